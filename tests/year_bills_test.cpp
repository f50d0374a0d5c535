#include "calc/year_bills.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/tariff_settings.h"
#include "tests/case_name.h"

namespace {

using calc::KeptBill;

// Amounts in thousandths of a yuan, as the bills here come out.
constexpr std::int64_t CountsPerThousandth = calc::ExactCountsPerYuan / 1000;

// A kept bill of month with its peak (or only) and valley kWh, and its tiered bill.
KeptBill Kept(int month, std::int16_t peakKWh, std::int16_t valleyKWh = 0,
              std::int64_t tieredThousandths = 0) {
    return KeptBill{.month = month,
                    .peakKWh = peakKWh,
                    .shoulderKWh = 0,
                    .valleyKWh = valleyKWh,
                    .tieredBill = calc::ExactAmount{tieredThousandths * CountsPerThousandth}};
}

// A kept bill of 50 peak, 30 flat and 20 valley kWh.
KeptBill ThreePeriods(int month, std::int64_t tieredThousandths) {
    KeptBill bill = Kept(month, 50, 20, tieredThousandths);
    bill.shoulderKWh = 30;
    return bill;
}

calc::Tariff TariffOf(std::string_view settings) {
    const calc::TariffReading reading = calc::ReadTariff(settings);
    EXPECT_TRUE(reading.accepted) << reading.message;
    return reading.tariff;
}

struct SoFarCase {
    const char* name;
    std::vector<KeptBill> kept;
    int month;
    int billsBefore;
    std::int32_t usedBefore;
    int months;
    std::string settings = {};  // the default tariff's calendar year where empty
    friend void PrintTo(const SoFarCase& c, std::ostream* os) { *os << c.name; }
};

// 陕西's year runs from July to June; on 峰谷 its November to March are billed outside the tiers.
const std::string Shaanxi =
    "by=year&limit1=2160&limit2=4200&price1=0.4983&price2=0.5483&price3=0.7983&yearStart=7";
const std::string ShaanxiValley =
    "by=year&limit1=2160&limit2=4200&price1=0.5483&price2=0.5983&price3=0.8483&valley1=0.2983&"
    "valley2=0.3483&valley3=0.5983&untieredMonths=1-3,11-12&yearStart=7";

class YearBeforeTest : public testing::TestWithParam<SoFarCase> {};

TEST_P(YearBeforeTest, AddsUpTheMonthsBefore) {
    const calc::Tariff tariff =
        GetParam().settings.empty() ? calc::DefaultTariff : TariffOf(GetParam().settings);
    const calc::YearSoFar soFar = calc::YearBefore(GetParam().kept, GetParam().month, tariff);
    EXPECT_EQ(soFar.billsBefore, GetParam().billsBefore);
    EXPECT_EQ(soFar.usedBefore, GetParam().usedBefore);
    EXPECT_EQ(soFar.months, GetParam().months);
}

INSTANTIATE_TEST_SUITE_P(
    Kept, YearBeforeTest,
    testing::Values(
        SoFarCase{"NothingKept", {}, 7, 0, 0, 12},
        // Peak and valley kWh alike; the bill's own month and later ones do not count.
        SoFarCase{"FromJanuary",
                  {Kept(1, 300), Kept(2, 150, 50), Kept(4, 999), Kept(3, 400)},
                  4,
                  3,
                  900,
                  12},
        // A household that started in March is billed for ten months this year.
        SoFarCase{"FromMarch", {Kept(3, 200), Kept(5, 300)}, 7, 2, 500, 10},
        SoFarCase{"OnlyLaterBills", {Kept(8, 200)}, 7, 0, 0, 12},
        SoFarCase{"December", {Kept(11, 1)}, 12, 1, 1, 2},
        // February's year began in July: last year's July to January count, this
        // March and June do not.
        SoFarCase{
            "YearFromJuly",
            {Kept(7, 300), Kept(8, 400), Kept(3, 999), Kept(12, 100), Kept(1, 200), Kept(6, 50)},
            2,
            4,
            1000,
            12,
            Shaanxi},
        SoFarCase{
            "YearFromJulyStartedInOctober", {Kept(10, 100), Kept(11, 200)}, 1, 2, 300, 9, Shaanxi},
        // November to March are kept but not counted: May rests on July's and
        // April's 500 kWh, over the seven months with tiers.
        SoFarCase{"MonthsWithoutTiersLeftOut",
                  {Kept(7, 300), Kept(11, 500), Kept(12, 600), Kept(4, 200)},
                  5,
                  4,
                  500,
                  7,
                  ShaanxiValley},
        // From December: April, May and June are its months with tiers.
        SoFarCase{"StartedInAMonthWithoutTiers", {Kept(12, 600)}, 4, 1, 0, 3, ShaanxiValley}),
    CaseName<SoFarCase>);

const std::string ByYear = "by=year&limit1=2760&limit2=4800&price1=0.538&price2=0.588&price3=0.838";

struct ForecastCase {
    const char* name;
    std::string settings;
    std::vector<KeptBill> kept;
    std::optional<calc::YearForecast> forecast;
    friend void PrintTo(const ForecastCase& c, std::ostream* os) { *os << c.name; }
};

calc::YearForecast Forecast(int monthsKept, std::int32_t yearKWh, std::int64_t yearThousandths,
                            std::optional<int> nextTierMonth = std::nullopt,
                            std::size_t nextTier = 0) {
    return {.monthsKept = monthsKept,
            .yearKWh = yearKWh,
            .yearBill = calc::ExactAmount{yearThousandths * CountsPerThousandth},
            .nextTierMonth = nextTierMonth,
            .nextTier = nextTier};
}

class ForecastYearTest : public testing::TestWithParam<ForecastCase> {};

TEST_P(ForecastYearTest, GoesOnAtTheAverage) {
    const std::optional<calc::YearForecast> made =
        calc::ForecastYear(TariffOf(GetParam().settings), GetParam().kept);
    ASSERT_EQ(made.has_value(), GetParam().forecast.has_value());
    if (!made) {
        return;
    }
    const calc::YearForecast& expected = *GetParam().forecast;
    EXPECT_EQ(made->monthsKept, expected.monthsKept);
    EXPECT_EQ(made->yearKWh, expected.yearKWh);
    EXPECT_EQ(made->yearBill.ToText(), expected.yearBill.ToText());
    EXPECT_EQ(made->nextTierMonth, expected.nextTierMonth);
    EXPECT_EQ(made->nextTier, expected.nextTier);
}

INSTANTIATE_TEST_SUITE_P(
    Kept, ForecastYearTest,
    testing::Values(
        ForecastCase{"ByTheMonthNone",
                     "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873",
                     {Kept(1, 300), Kept(2, 200)},
                     std::nullopt},
        ForecastCase{"OneMonthNone", ByYear, {Kept(1, 300, 0, 161'400)}, std::nullopt},
        // 250 kWh a month from March: 3000 in the year, kWh 2751 to 3000 in December, 240 of
        // them past 2760. 3000 × 0.538 + 240 × 0.05 = 1626, the kept 161.4 and 107.6 among it.
        ForecastCase{"NextTierInDecember",
                     ByYear,
                     {Kept(2, 200, 0, 107'600), Kept(1, 300, 0, 161'400)},
                     Forecast(2, 3000, 1'626'000, 12, 2)},
        // 200 a month, three quarters peak: 2400 kWh, never past 2760. Each month 150 × 0.568 +
        // 50 × 0.288 = 99.6, twelve of them.
        ForecastCase{"ValleyPricesNoNextTier",
                     "by=year&limit1=2760&limit2=4800&price1=0.568&price2=0.618&price3=0.868&"
                     "valley1=0.288&valley2=0.338&valley3=0.588",
                     {Kept(1, 150, 50, 99'600), Kept(2, 150, 50, 99'600)},
                     Forecast(2, 2400, 1'195'200)},
        // From July the limits are half the year's, 1380 and 2400: 1200 kWh kept, 600 a month
        // after, past 1380 in September. 3600 × 0.538 + 1020 × 0.05 + 1200 × 0.3 = 2347.8,
        // the kept 645.6 among it.
        ForecastCase{"PartYear",
                     ByYear,
                     {Kept(7, 600, 0, 322'800), Kept(8, 600, 0, 322'800)},
                     Forecast(2, 3600, 2'347'800, 9, 2)},
        // Already in the top tier, no next one; nine months of 2500 kWh at 0.838, the kept
        // bills' amounts left at 0 here: 18855.
        ForecastCase{
            "TopTier", ByYear, {Kept(1, 3000), Kept(3, 2000)}, Forecast(2, 27500, 18'855'000)},
        // 100.5 a month: the running total rounds half up, whole kWh each month (101, 100,
        // 101...), 1206 in the year, all at 0.538.
        ForecastCase{"AverageNotWhole",
                     ByYear,
                     {Kept(1, 100, 0, 53'800), Kept(2, 101, 0, 54'338)},
                     Forecast(2, 1206, 648'828)},
        // Kept bills that end exactly on the first limit, 2760, are still in the first tier:
        // the next is the second, from March (4140), not the third. The months after, kWh 2761
        // to 16560, the kept amounts left at 0: 2040 × 0.588 + 11760 × 0.838 = 11054.4.
        ForecastCase{"KeptBillsEndOnTheLimit",
                     ByYear,
                     {Kept(1, 1380), Kept(2, 1380)},
                     Forecast(2, 16560, 11'054'400, 3, 2)},
        // 230 a month reaches 2760 in December and goes no further: no next tier. The months
        // after, kWh 461 to 2760, all at 0.538: 1237.4.
        ForecastCase{"YearOnlyReachesTheLimit",
                     ByYear,
                     {Kept(1, 230), Kept(2, 230)},
                     Forecast(2, 2760, 1'237'400)},
        // Three periods, December in the wet season: its 100 kWh split as October's and
        // November's, 50 peak, 30 flat and 20 valley, at the wet prices: 20 + 9 + 4 = 33.
        // 陕西 峰谷 from July at 300 a month: the limits 1260 and 2450 of its seven months with
        // tiers; November to March at 0.5483 outside them, so the first limit is passed in
        // April (1200 + 300), not in November. Each month 164.49 until April's 60 × 0.5483 +
        // 240 × 0.5983 = 176.49, then 179.49: 2015.88.
        ForecastCase{"YearFromJulyWithoutTiersInWinter",
                     ShaanxiValley,
                     {Kept(7, 300, 0, 164'490), Kept(8, 300, 0, 164'490)},
                     Forecast(2, 3600, 2'015'880, 4, 2)},
        ForecastCase{"WetMonthThreePeriods",
                     "by=year&limit1=2760&price1=0.6&price2=0.65&shoulder1=0.5&shoulder2=0.55&"
                     "valley1=0.3&valley2=0.35&wetMonths=12&wet1=0.4&wet2=0.45&wetShoulder1=0.3&"
                     "wetShoulder2=0.35&wetValley1=0.2&wetValley2=0.25",
                     {ThreePeriods(10, 51'000), ThreePeriods(11, 51'000)},
                     Forecast(2, 300, 135'000)}),
    CaseName<ForecastCase>);

struct ReadCase {
    const char* name;
    std::string text;
    std::optional<std::vector<KeptBill>> kept;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadKeptBillsTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadKeptBillsTest, ReadsBillsOrNothing) {
    const auto read = calc::ReadKeptBills(GetParam().text);
    ASSERT_EQ(read.has_value(), GetParam().kept.has_value());
    if (!read) {
        return;
    }
    ASSERT_EQ(read->size(), GetParam().kept->size());
    for (std::size_t i = 0; i < read->size(); ++i) {
        const KeptBill& made = (*read)[i];
        const KeptBill& expected = (*GetParam().kept)[i];
        EXPECT_EQ(made.month, expected.month);
        EXPECT_EQ(made.peakKWh, expected.peakKWh);
        EXPECT_EQ(made.shoulderKWh, expected.shoulderKWh);
        EXPECT_EQ(made.valleyKWh, expected.valleyKWh);
        EXPECT_EQ(made.tieredBill, expected.tieredBill);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kept, ReadKeptBillsTest,
    testing::Values(
        ReadCase{"Nothing", "", std::vector<KeptBill>{}},
        ReadCase{"TwoBills", "month=3&peak=120&valley=30&bill=56.3&month=1&peak=300&bill=161.4",
                 std::vector{Kept(3, 120, 30, 56'300), Kept(1, 300, 0, 161'400)}},
        ReadCase{"EightDecimalsAndAZeroBill",
                 "month=12&peak=0&bill=0&month=11&peak=1&bill=0.33576875",
                 std::vector{Kept(12, 0), KeptBill{.month = 11,
                                                   .peakKWh = 1,
                                                   .shoulderKWh = 0,
                                                   .valleyKWh = 0,
                                                   .tieredBill = calc::ExactAmount{33'576'875}}}},
        ReadCase{"AMonthTwice", "month=3&peak=1&month=3&peak=2", std::nullopt},
        ReadCase{"MonthOutOfRange", "month=13&peak=1", std::nullopt},
        ReadCase{"MonthZero", "month=0&peak=1", std::nullopt},
        ReadCase{"APartBeforeAnyMonth", "peak=1&month=3", std::nullopt},
        ReadCase{"KWhNotWhole", "month=3&peak=1.5", std::nullopt},
        ReadCase{"KWhNegative", "month=3&peak=-1", std::nullopt},
        ReadCase{"PeriodsPastTheMost", "month=3&peak=20000&valley=20000", std::nullopt},
        ReadCase{"NineDecimals", "month=3&peak=1&bill=0.123456789", std::nullopt},
        ReadCase{"AnUnknownPart", "month=3&peak=1&used=5", std::nullopt}),
    CaseName<ReadCase>);

// Kept bills whose running total ends exactly on a limit: the next bill's first kWh is the
// next tier's. 1380 + 1380 = 2760 kept, then 100 kWh in March all at 0.588.
TEST(YearBeforeTest, ABillAfterKeptBillsEndingOnALimitStartsTheNextTier) {
    const calc::YearSoFar soFar = calc::YearBefore({Kept(1, 1380), Kept(2, 1380)}, 3);
    ASSERT_EQ(soFar.usedBefore, 2760);
    const calc::BillQuestion question{
        .peakKWh = 100, .usedBefore = soFar.usedBefore, .months = soFar.months, .month = 3};
    const calc::Tariff tariff = TariffOf(ByYear);
    const calc::BillSummary bill = calc::PriceBill(question, calc::TariffInForce(tariff, question));
    EXPECT_EQ(bill.split, (calc::TierSplit{0, 100, 0}));
    EXPECT_EQ(bill.tieredBill.ToText(), "58.8");
}

TEST(AsTariffTakesTest, CountsThePeriodsATariffLacksAsPeak) {
    KeptBill three = ThreePeriods(5, 0);
    const auto twoPeriods = calc::AsTariffTakes(
        TariffOf("limit1=180&limit2=400&price1=0.6&price2=0.65&price3=0.9&valley1=0.3&"
                 "valley2=0.35&valley3=0.6"),
        {three});
    EXPECT_EQ(twoPeriods[0].peakKWh, 80);
    EXPECT_EQ(twoPeriods[0].shoulderKWh, 0);
    EXPECT_EQ(twoPeriods[0].valleyKWh, 20);
    const auto noPeriods = calc::AsTariffTakes(TariffOf(ByYear), {three});
    EXPECT_EQ(noPeriods[0].peakKWh, 100);
    EXPECT_EQ(noPeriods[0].valleyKWh + noPeriods[0].shoulderKWh, 0);
}

}  // namespace
