#include "calc/tariff_words.h"

#include <gtest/gtest.h>

#include "tests/tariff_of.h"

namespace {

TEST(DescribeTariffTest, GivesEachTiersRangeAndPrice) {
    EXPECT_EQ(calc::DescribeTariff(calc::DefaultTariff),
              "第一档1–180度 0.573元/度，第二档181–400度 0.623元/度，第三档401度以上 0.873元/度");
    EXPECT_EQ(calc::DescribeTariff(TariffOf({1, 2}, {1, 20'000, 100'000})),
              "第一档1–1度 0.0001元/度，第二档2–2度 2元/度，第三档3度以上 10元/度");
    EXPECT_EQ(calc::DescribeTariff(TariffOf({}, {5731})), "第一档1度以上 0.5731元/度");
    // Summer limits follow, with their months, whichever month the summer starts in.
    EXPECT_EQ(
        calc::DescribeTariff(TariffOfKind(calc::TierPeriod::Month, {200, 400}, {1, 2, 3}, {},
                                          {260, 600}, 0b1010'1110'0001)),
        "第一档1–200度 0.00000001元/度，第二档201–400度 0.00000002元/度，第三档401度以上 "
        "0.00000003元/度；夏季（1,6-8,10,12月）第一档1–260度，第二档261–600度，第三档601度以上");
    EXPECT_EQ(calc::DescribeTariff(TariffOfKind(calc::TierPeriod::Month, {200, 400}, {1, 2, 3}, {},
                                                {260, 600}, 0b0011'1111'0000)),
              "第一档1–200度 0.00000001元/度，第二档201–400度 0.00000002元/度，第三档401度以上 "
              "0.00000003元/度；夏季（5-10月）第一档1–260度，第二档261–600度，第三档601度以上");
}

TEST(TierNameTest, CountsInChineseUpToTheMostTiers) {
    EXPECT_EQ(calc::TierName(1), "第一档");
    EXPECT_EQ(calc::TierName(4), "第四档");
    EXPECT_EQ(calc::TierName(calc::MostTiers), "第十档");
}

// A higher tier's step is worded as what it is: dearer, or cheaper as a wet season's can be.
TEST(StepTextTest, SaysWhetherATierCostsMoreOrLess) {
    EXPECT_EQ(calc::StepText(calc::ExactAmount{5'000'000}), "高0.05元");
    EXPECT_EQ(calc::StepText(calc::ExactAmount{0}), "高0元");
    EXPECT_EQ(calc::StepText(calc::ExactAmount{-5'000'000}), "低0.05元");
    EXPECT_EQ(calc::StepName(2, calc::ExactAmount{5'000'000}), "第二档加价");
    EXPECT_EQ(calc::StepName(3, calc::ExactAmount{-1}), "第三档减价");
}

}  // namespace
