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

// 陕西 峰谷: its year from July, its winter without tiers, said in the tariff's words; a winter
// bill is all at the first tier's prices, a May bill on the seven tiered months' limits.
TEST(DescribeTariffTest, GivesMonthsWithoutTiersAndTheYearsFirstMonth) {
    calc::Tariff tariff =
        TariffOfKind(calc::TierPeriod::Year, {2160, 4200}, {54'830'000, 59'830'000, 84'830'000},
                     {29'830'000, 34'830'000, 59'830'000});
    tariff.untieredMonths = 0b1100'0000'0111;
    tariff.yearStart = 7;
    EXPECT_EQ(calc::DescribeTariff(tariff),
              "按年计档，7月至次年6月为一年：第一档1–2160度 峰0.5483元/度 谷0.2983元/度，"
              "第二档2161–4200度 峰0.5983元/度 谷0.3483元/度，第三档4201度以上 峰0.8483元/度 "
              "谷0.5983元/度；1-3,11-12月不分档，全部按第一档电价，不计入全年累计，"
              "全年上限按其余月数折算");
    const calc::BillQuestion december{.peakKWh = 1, .month = 12};
    EXPECT_EQ(calc::DescribeInForce(tariff, december, calc::TariffInForce(tariff, december)),
              "12月不分档，全部按第一档电价：第一档1度以上 峰0.5483元/度 谷0.2983元/度");
    const calc::BillQuestion may{.peakKWh = 1, .month = 5};
    EXPECT_EQ(calc::DescribeInForce(tariff, may, calc::TariffInForce(tariff, may)),
              "按年计档，7月至次年6月为一年（本年7个月分档，上限按月数折算），5月分档计价："
              "第一档1–1260度 峰0.5483元/度 谷0.2983元/度，第二档1261–2450度 峰0.5983元/度 "
              "谷0.3483元/度，第三档2451度以上 峰0.8483元/度 谷0.5983元/度");
}

// 山东 峰谷's heating season is named as such.
TEST(DescribeTariffTest, NamesTheHeatingSeason) {
    calc::Tariff tariff =
        WithWet(TariffOfKind(calc::TierPeriod::Month, {}, {57'690'000}, {37'690'000}),
                0b1100'0000'0111, {57'690'000}, {34'690'000});
    tariff.heatingSeason = true;
    EXPECT_EQ(
        calc::DescribeTariff(tariff),
        "第一档1度以上 峰0.5769元/度 谷0.3769元/度；采暖期（1-3,11-12月）第一档 峰0.5769元/度 "
        "谷0.3469元/度");
    const calc::BillQuestion question{.peakKWh = 1, .month = 4};
    EXPECT_EQ(calc::DescribeInForce(tariff, question, calc::TariffInForce(tariff, question)),
              "4月按非采暖期电价：第一档1度以上 峰0.5769元/度 谷0.3769元/度");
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
