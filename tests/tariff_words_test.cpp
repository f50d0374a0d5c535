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

// Three periods give each tier's three prices; a wet season its months and each tier's prices.
TEST(DescribeTariffTest, GivesEachPeriodsPriceAndTheWetSeasons) {
    const calc::Tariff wet =
        WithWet(WithShoulder(TariffOfKind(calc::TierPeriod::Year, {2160}, {90'000'000, 95'000'000},
                                          {30'000'000, 35'000'000}),
                             {60'000'000, 65'000'000}),
                0b0011'1110'0000, {80'000'000, 75'000'000}, {20'000'000, 15'000'000},
                {50'000'000, 45'000'000});
    EXPECT_EQ(calc::DescribeTariff(wet),
              "按年计档：第一档1–2160度 峰0.9元/度 平0.6元/度 谷0.3元/度，第二档2161度以上 "
              "峰0.95元/度 平0.65元/度 谷0.35元/度；丰水期（6-10月）第一档 峰0.8元/度 平0.5元/度 "
              "谷0.2元/度，第二档 峰0.75元/度 平0.45元/度 谷0.15元/度");
    // A bill by the year in a wet month of a part year says both why its limits and its prices.
    const calc::BillQuestion question{.peakKWh = 1, .months = 6, .month = 7};
    const calc::Tariff inForce = calc::TariffInForce(wet, question);
    EXPECT_EQ(calc::DescribeInForce(wet, question, inForce),
              "按年计档（本年6个月，上限按月数折算），7月按丰水期电价：第一档1–1080度 峰0.8元/度 "
              "平0.5元/度 谷0.2元/度，第二档1081度以上 峰0.75元/度 平0.45元/度 谷0.15元/度");
    const calc::BillQuestion wholeYear{.peakKWh = 1, .month = 1};
    EXPECT_EQ(calc::DescribeInForce(wet, wholeYear, calc::TariffInForce(wet, wholeYear)),
              "按年计档，1月按非丰水期电价：第一档1–2160度 峰0.9元/度 平0.6元/度 谷0.3元/度，"
              "第二档2161度以上 峰0.95元/度 平0.65元/度 谷0.35元/度");
}

// A larger household's tariff says so, with its limits as its bills have them: the month's and
// the summer's 100 kWh later, the year's 1200; a bill's words say it beside why its limits.
TEST(DescribeTariffTest, GivesALargerHouseholdsLimits) {
    calc::Tariff summer = TariffOfKind(calc::TierPeriod::Month, {200, 400}, {1, 2, 3}, {},
                                       {260, 600}, 0b0011'1111'0000);
    summer.extraKWh = 100;
    EXPECT_EQ(calc::DescribeTariff(summer),
              "一户多人口（每档每月多100度）：第一档1–300度 0.00000001元/度，第二档301–500度 "
              "0.00000002元/度，第三档501度以上 0.00000003元/度；夏季（5-10月）第一档1–360度，"
              "第二档361–700度，第三档701度以上");
    calc::Tariff year = TariffOfKind(calc::TierPeriod::Year, {2880, 4800}, {1, 2, 3});
    year.extraKWh = 100;
    const calc::BillQuestion question{.peakKWh = 1, .month = 1};
    EXPECT_EQ(calc::DescribeInForce(year, question, calc::TariffInForce(year, question)),
              "一户多人口（每档每月多100度），按年计档：第一档1–4080度 0.00000001元/度，"
              "第二档4081–6000度 0.00000002元/度，第三档6001度以上 0.00000003元/度");
}

// Free kWh end the tariff's words, and a bill's.
TEST(DescribeTariffTest, EndsWithFreeKWh) {
    calc::Tariff free = TariffOf({180, 400}, {5730, 6230, 8730});
    free.freeKWh = 15;
    EXPECT_EQ(calc::DescribeTariff(free),
              "第一档1–180度 0.573元/度，第二档181–400度 0.623元/度，第三档401度以上 0.873元/度；"
              "低保、五保户每月免费15度");
    free.extraKWh = 100;
    const calc::BillQuestion question{.peakKWh = 1, .month = 1};
    EXPECT_EQ(
        calc::DescribeInForce(free, question, calc::TariffInForce(free, question)),
        "一户多人口（每档每月多100度）：第一档1–280度 0.573元/度，第二档281–500度 0.623元/度，"
        "第三档501度以上 0.873元/度；低保、五保户每月免费15度");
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
