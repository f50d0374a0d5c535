/*
 * Checks the tiered electricity bill calculator in three ways. It compares bills with hand-worked
 * sums under the default tariff. It runs an integer oracle over every consumption from 1 to 32767
 * kWh for a range of tariffs. It passes tariff kinds to ExpectBillsAsTheOracle: monthly and yearly
 * tiers, valley, shoulder and wet-season prices, summer limits, larger households, free kWh and
 * untiered months. KindOf, WithExtra, WithFree and WithUntiered take or build a tariff and return
 * it with one change, so they nest into the shared kinds. Direct tests cover free kWh, extra kWh,
 * DetailTiers ranges, and which shapes IsTariff and HasRisingLimits accept.
 */
#include "calc/tariff.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/bill_oracle.h"
#include "tests/case_name.h"
#include "tests/tariff_of.h"

namespace {

using calc::BillSummary;
using calc::CalculateBills;
using calc::TierSplit;

// One hand-worked bill under the default tariff: the expected split and the three amounts as
// ToText writes them, trailing zeros dropped (57.3), and 0 when there is no extra cost.
struct WorkedCase {
    const char* name;
    // int16, so the top case, 32767, is the largest consumption the type holds.
    std::int16_t consumption;
    TierSplit split;
    const char* flatBill;
    const char* tieredBill;
    const char* extraCost;
    // gtest uses PrintTo to name the case in failure output instead of dumping its bytes.
    friend void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.name; }
};

class WorkedBillTest : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedBillTest, MatchesHandWorkedBill) {
    const WorkedCase& c = GetParam();
    const BillSummary bill = CalculateBills(c.consumption);
    EXPECT_EQ(bill.consumption, c.consumption);
    EXPECT_EQ(bill.split, c.split);
    // The split is checked a second time through SplitTiers alone, so that path and CalculateBills
    // must agree.
    EXPECT_EQ(calc::SplitTiers(c.consumption), c.split);
    EXPECT_EQ(bill.flatBill.ToText(), c.flatBill);
    EXPECT_EQ(bill.tieredBill.ToText(), c.tieredBill);
    EXPECT_EQ(bill.extraCost.ToText(), c.extraCost);
}

// The cases sit at each tier's edges. 181 puts one kWh in tier two: tiered 103.14 + 0.623 =
// 103.763, flat 181 × 0.573 = 103.713, extra 0.05. 401 adds 0.873 to 240.2 for 241.073. 32767
// gives 32367 kWh in the third tier.
INSTANTIATE_TEST_SUITE_P(
    Consumptions, WorkedBillTest,
    testing::Values(
        WorkedCase{"One", 1, {1, 0, 0}, "0.573", "0.573", "0"},
        WorkedCase{"Hundred", 100, {100, 0, 0}, "57.3", "57.3", "0"},
        WorkedCase{"Tier1Full", 180, {180, 0, 0}, "103.14", "103.14", "0"},
        WorkedCase{"FirstInTier2", 181, {180, 1, 0}, "103.713", "103.763", "0.05"},
        WorkedCase{"Two100", 200, {180, 20, 0}, "114.6", "115.6", "1"},
        WorkedCase{"LastBeforeTier2Full", 399, {180, 219, 0}, "228.627", "239.577", "10.95"},
        WorkedCase{"Tier2Full", 400, {180, 220, 0}, "229.2", "240.2", "11"},
        WorkedCase{"FirstInTier3", 401, {180, 220, 1}, "229.773", "241.073", "11.3"},
        WorkedCase{"Thousand", 1000, {180, 220, 600}, "573", "764", "191"},
        WorkedCase{"Largest", 32767, {180, 220, 32367}, "18775.491", "28496.591", "9721.1"}),
    CaseName<WorkedCase>);

// Tariffs a household may set: the default, four-decimal prices, the lowest and the highest
// limits, equal prices, the extreme prices, and a top tier cheaper than the first.
struct TariffCase {
    const char* name;
    calc::Tariff tariff;
    friend void PrintTo(const TariffCase& c, std::ostream* os) { *os << c.name; }
};

// Takes an amount in ten-thousandths of a yuan: Yuan(859'650) is 85.965.
constexpr calc::ExactAmount Yuan(std::int64_t tenThousandths) {
    return calc::ExactAmount::FromCurrency(calc::CurrencyAmount{tenThousandths});
}

// Each tariff leaves its top tier open, and each tier gets at least one kWh below 32768.
// HighestLimits and TenTiers put only kWh 32767 in their top tier, and OneTier has no limit at
// all.
const TariffCase Tariffs[] = {
    {"Default", calc::DefaultTariff},
    {"FourDecimals", TariffOf({150, 350}, {5731, 6234, 9999})},
    {"LowestLimits", TariffOf({1, 2}, {5000, 7000, 9000})},
    {"HighestLimits", TariffOf({32765, 32766}, {1, 99'999, 100'000})},
    {"EqualPrices", TariffOf({180, 400}, {5730, 5730, 5730})},
    {"ExtremePrices", TariffOf({1, 32766}, {100'000, 1, 100'000})},
    {"FallingPrices", TariffOf({200, 300}, {9876, 5432, 1234})},
    {"OneTier", TariffOf({}, {5731})},
    {"FourTiers", TariffOf({100, 200, 300}, {5000, 6000, 7000, 8000})},
    {"TenTiers",
     TariffOf({1, 2, 3, 5, 8, 13, 21, 34, 32766}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 100'000})},
};

class EveryConsumptionTest : public testing::TestWithParam<TariffCase> {};

// The oracle adds one kWh at a time at the price of the tier that kWh falls in, in integers: no
// split formula and no floating point. Every bill and every tier's charge must be its exact sum.
TEST_P(EveryConsumptionTest, BillsAndTiersAreExact) {
    const calc::Tariff& tariff = GetParam().tariff;
    const std::size_t tierCount = tariff.tiers.size();
    // Per-tier totals, indexed from 0, that grow by one kWh at a time in step with the loop.
    std::vector<std::int64_t> kWhInTier(tierCount);
    std::vector<std::int64_t> chargeInTier(tierCount);
    std::int64_t tiered = 0;
    std::size_t tier = 0;
    // int rather than int16, so ++kWh after 32767 cannot overflow before the loop test ends it.
    for (int kWh = 1; kWh <= std::numeric_limits<std::int16_t>::max(); ++kWh) {
        // Moves at most one tier per kWh. That is enough because each limit here is above the one
        // before. An open top tier has no lastKWh and is never left. With LowestLimits {1, 2}, kWh
        // 2 moves to the second tier and kWh 3 to the third.
        if (tariff.tiers[tier].lastKWh && kWh > *tariff.tiers[tier].lastKWh) {
            ++tier;
        }
        const std::int64_t price = tariff.tiers[tier].price.count;
        kWhInTier[tier] += 1;
        chargeInTier[tier] += price;
        tiered += price;
        // The flat bill prices every kWh at the first tier's price.
        const std::int64_t flat = tariff.tiers[0].price.count * kWh;
        const auto consumption = static_cast<std::int16_t>(kWh);

        const BillSummary bill = CalculateBills(consumption, tariff);
        // ASSERT stops at the first wrong kWh rather than reporting thousands, and << kWh names
        // that kWh.
        ASSERT_EQ(bill.split, TierSplit(kWhInTier.begin(), kWhInTier.end())) << kWh;
        ASSERT_EQ(bill.flatBill.count, flat) << kWh;
        ASSERT_EQ(bill.tieredBill.count, tiered) << kWh;
        ASSERT_EQ(bill.extraCost.count, tiered - flat) << kWh;

        const calc::TierDetail detail = calc::DetailTiers(consumption, tariff);
        // The detail lists each tier up to and including the one the last kWh fell in.
        ASSERT_EQ(detail.reached.size(), tier + 1) << kWh;
        std::int64_t kWhSum = 0;
        std::int64_t chargeSum = 0;
        for (const calc::TierCharge& reached : detail.reached) {
            // Tier numbers in the detail count from 1.
            const std::size_t index = reached.number - 1;
            ASSERT_EQ(reached.kWh, kWhInTier[index]) << kWh;
            ASSERT_EQ(reached.price.count, tariff.tiers[index].price.count) << kWh;
            ASSERT_EQ(reached.charge.count, chargeInTier[index]) << kWh;
            ASSERT_EQ(reached.lastKWh, tariff.tiers[index].lastKWh) << kWh;
            kWhSum += reached.kWh;
            chargeSum += reached.charge.count;
        }
        ASSERT_EQ(kWhSum, kWh);
        ASSERT_EQ(chargeSum, tiered) << kWh;
        ASSERT_EQ(detail.total, bill.tieredBill) << kWh;
        // The kWh left before the current tier's limit: 0 at the limit itself (180 under the
        // default tariff), and none in the open top tier.
        const std::optional<std::int16_t> last = tariff.tiers[tier].lastKWh;
        ASSERT_EQ(detail.kWhToNextTier,
                  last ? std::optional<std::int16_t>(*last - kWh) : std::nullopt)
            << kWh;
    }
}

INSTANTIATE_TEST_SUITE_P(Tariffs, EveryConsumptionTest, testing::ValuesIn(Tariffs),
                         CaseName<TariffCase>);

// Tariffs of every kind with the questions a household asks of them. Prices here are in
// hundred-millionths of a yuan, as published.
struct KindCase {
    const char* name;
    calc::Tariff tariff;
    calc::BillQuestion question;  // peak and valley kWh aside: the test runs through them
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

// Builds one tier per price. Tiers past the end of limits get no limit, which makes the open top
// tier. Valley prices, when given, must have one entry per price. Summer limits past the list's
// end are none.
calc::Tariff KindOf(calc::TierPeriod period, std::vector<std::optional<std::int32_t>> limits,
                    std::vector<std::int64_t> prices, std::vector<std::int64_t> valleys = {},
                    std::vector<std::optional<std::int32_t>> summers = {},
                    calc::MonthSet summerMonths = 0) {
    calc::Tariff tariff{.tiers = {}, .period = period, .summerMonths = summerMonths};
    for (std::size_t i = 0; i < prices.size(); ++i) {
        tariff.tiers.push_back(calc::Tier{
            i < limits.size() ? limits[i] : std::nullopt, calc::ExactAmount{prices[i]},
            valleys.empty() ? std::nullopt : std::optional(calc::ExactAmount{valleys[i]}),
            summers.empty() || i >= summers.size() ? std::nullopt : summers[i]});
    }
    return tariff;
}

constexpr auto Month = calc::TierPeriod::Month;
constexpr auto Year = calc::TierPeriod::Year;
// Bit n stands for month n + 1, so bits 4 to 9 are May to October.
constexpr calc::MonthSet MayToOctober = 0b0000'0011'1111'0000;

// The question has no peak or valley kWh, and the test fills them in. usedBefore, months and month
// go in as given.
calc::BillQuestion Asked(std::int32_t usedBefore, int months, int month) {
    return calc::BillQuestion{
        .peakKWh = 0, .valleyKWh = 0, .usedBefore = usedBefore, .months = months, .month = month};
}

constexpr calc::MonthSet JuneToOctober = 0b0000'0011'1110'0000;
// The heating season, across the new year.
constexpr calc::MonthSet NovemberToMarch = 0b0000'1100'0000'0111;

// Three periods with summer limits, as 深圳 publishes them.
const calc::Tariff ThreePeriods =
    WithShoulder(KindOf(Month, {200, 400}, {108'806'875, 113'806'875, 138'806'875},
                        {33'576'875, 38'576'875, 63'576'875}, {260, 600}, MayToOctober),
                 {66'286'875, 71'286'875, 96'286'875});

// Wet-season prices, the second tier then cheaper than the first, as 四川 publishes them.
const calc::Tariff WetSeason =
    WithWet(KindOf(Month, {180, 280}, {52'240'000, 62'240'000, 82'240'000}), JuneToOctober,
            {52'240'000, 47'240'000, 62'240'000});
// Valley prices both outside and inside the wet months.
const calc::Tariff WetSeasonValley = WithWet(
    KindOf(Month, {180, 280}, {52'240'000, 62'240'000, 82'240'000},
           {25'350'000, 35'350'000, 55'350'000}),
    JuneToOctober, {52'240'000, 47'240'000, 62'240'000}, {17'500'000, 12'500'000, 27'500'000});
// Yearly limits with shoulder, valley and wet prices all at once.
const calc::Tariff WetThreePeriodsByTheYear =
    WithWet(WithShoulder(KindOf(Year, {2160, 4200}, {90'000'001, 95'000'001, 120'000'001},
                                {30'000'000, 35'000'000, 60'000'000}),
                         {60'000'000, 65'000'000, 90'000'000}),
            JuneToOctober, {80'000'000, 75'000'000, 90'000'000},
            {20'000'000, 15'000'000, 30'000'000}, {50'000'000, 45'000'000, 60'000'000});

// Yearly limits of 2760 and 4800 with valley prices. Several cases share it, and LargerYearValley
// adds 100 extra kWh to it.
const calc::Tariff YearValley = KindOf(Year, {2760, 4800}, {56'800'000, 61'800'000, 86'800'000},
                                       {28'800'000, 33'800'000, 58'800'000});

// A larger household's 100 kWh more in each tier a month: by the month with summer limits, and
// by the year (1200 more a year, shortened in a part year).
calc::Tariff WithExtra(calc::Tariff tariff, std::int32_t extraKWh) {
    // The tariff is taken and returned by value, so WithExtra nests inside WithFree and the shared
    // tariffs above are left as they are.
    tariff.extraKWh = extraKWh;
    return tariff;
}
const calc::Tariff LargerSummer = WithExtra(
    KindOf(Month, {200, 400}, {58'886'875, 63'886'875, 88'886'875}, {}, {260, 600}, MayToOctober),
    100);
const calc::Tariff LargerYearValley = WithExtra(YearValley, 100);

// A 低保 or 五保 household's 15 kWh a month free, by the month with summer limits and by the
// year, a larger household's too.
calc::Tariff WithFree(calc::Tariff tariff, std::int32_t freeKWh) {
    // Returns the given tariff with freeKWh set, so it wraps the other builders as WithExtra does.
    tariff.freeKWh = freeKWh;
    return tariff;
}
const calc::Tariff FreeSummer = WithFree(
    KindOf(Month, {200, 400}, {58'886'875, 63'886'875, 88'886'875}, {}, {260, 600}, MayToOctober),
    15);
// Extra and free kWh together on yearly limits.
const calc::Tariff FreeLargerYear =
    WithFree(WithExtra(KindOf(Year, {2880, 4800}, {48'830'000, 53'830'000, 78'830'000}), 100), 15);

// Months of their own: 山东 峰谷's heating season (November to March, across the new year) with
// its valley 0.03 lower; 陕西 峰谷 by the year from July, whose November to March are billed at the
// first tier's prices outside the tiers and whose year's limits are its seven other months'.
calc::Tariff HeatingSeason() {
    // The season's peak prices equal the regular ones. Its valley prices are 0.03 lower:
    // 37'690'000 becomes 34'690'000.
    calc::Tariff tariff = WithWet(KindOf(Year, {2520, 4800}, {57'690'000, 62'690'000, 87'690'000},
                                         {37'690'000, 42'690'000, 67'690'000}),
                                  NovemberToMarch, {57'690'000, 62'690'000, 87'690'000},
                                  {34'690'000, 39'690'000, 64'690'000});
    tariff.heatingSeason = true;
    return tariff;
}
// yearStart is the month the tariff's year begins with, January unless given.
calc::Tariff WithUntiered(calc::Tariff tariff, calc::MonthSet months, int yearStart = 1) {
    tariff.untieredMonths = months;
    tariff.yearStart = yearStart;
    return tariff;
}
// A year starting in July, with November to March off the tiers.
const calc::Tariff UntieredYearValley =
    WithUntiered(KindOf(Year, {2160, 4200}, {49'830'000, 54'830'000, 79'830'000},
                        {29'830'000, 34'830'000, 59'830'000}),
                 NovemberToMarch, 7);
// Monthly tiers, with untiered months and 10 kWh free each month.
const calc::Tariff UntieredMonthFree = WithFree(
    WithUntiered(KindOf(Month, {180, 350}, {49'830'000, 54'830'000, 79'830'000}), NovemberToMarch),
    10);

// Each tariff is paired with one question, so both sides of a branch, such as summer or not and
// wet or dry, are run on the same tariff.
const KindCase Kinds[] = {
    {"MonthEightDecimals", KindOf(Month, {200, 400}, {58'886'875, 63'886'875, 88'886'875}),
     Asked(0, 12, 1)},
    {"MonthValley",
     KindOf(Month, {180, 400}, {56'800'000, 61'800'000, 86'800'000},
            {28'800'000, 33'800'000, 58'800'000}),
     Asked(0, 12, 1)},
    {"YearFromNothing", KindOf(Year, {2760, 4800}, {53'800'000, 58'800'000, 83'800'000}),
     Asked(0, 12, 1)},
    {"YearInsideTheFirstTier", KindOf(Year, {2760, 4800}, {53'800'000, 58'800'000, 83'800'000}),
     Asked(1500, 12, 1)},
    {"YearAtTheFirstLimit", KindOf(Year, {2760, 4800}, {53'800'000, 58'800'000, 83'800'000}),
     Asked(2760, 12, 1)},
    {"YearCrossingBothLimits", KindOf(Year, {2760, 4800}, {53'800'000, 58'800'000, 83'800'000}),
     Asked(2700, 12, 1)},
    {"YearInTheTopTier", KindOf(Year, {2760, 4800}, {53'800'000, 58'800'000, 83'800'000}),
     Asked(6000, 12, 1)},
    {"YearValley", YearValley, Asked(2700, 12, 1)},
    {"PartYearValley", YearValley, Asked(1000, 5, 1)},
    {"PartYearLimitsNotWhole", KindOf(Year, {1002, 2002}, {50'000'001, 60'000'000, 70'000'000}),
     Asked(400, 7, 1)},
    {"SummerMonth",
     KindOf(Month, {200, 400}, {50'000'000, 55'000'000, 80'000'000}, {}, {260, 600}, MayToOctober),
     Asked(0, 12, 7)},
    {"NotASummerMonth",
     KindOf(Month, {200, 400}, {50'000'000, 55'000'000, 80'000'000}, {}, {260, 600}, MayToOctober),
     Asked(0, 12, 11)},
    // A wet season's second tier, cheaper than the first at both periods.
    {"CheaperSecondTierValley",
     KindOf(Month, {60, 180}, {50'000'000, 45'000'000, 80'000'000},
            {30'000'000, 25'000'000, 60'000'000}),
     Asked(0, 12, 1)},
    {"SummerValleyEightDecimals",
     KindOf(Month, {200, 400}, {58'886'875, 63'886'875, 88'886'875},
            {30'123'456, 35'123'456, 60'123'456}, {260, 600}, MayToOctober),
     Asked(0, 12, 5)},
    {"ThreePeriodsSummerMonth", ThreePeriods, Asked(0, 12, 7)},
    {"ThreePeriodsNotASummerMonth", ThreePeriods, Asked(0, 12, 12)},
    {"WetMonth", WetSeason, Asked(0, 12, 6)},
    {"DryMonth", WetSeason, Asked(0, 12, 5)},
    {"WetMonthValley", WetSeasonValley, Asked(0, 12, 10)},
    {"DryMonthValley", WetSeasonValley, Asked(0, 12, 11)},
    {"WetThreePeriodsPartYear", WetThreePeriodsByTheYear, Asked(1500, 7, 7)},
    {"DryThreePeriodsByTheYear", WetThreePeriodsByTheYear, Asked(3000, 12, 1)},
    {"LargerHouseholdSummerMonth", LargerSummer, Asked(0, 12, 5)},
    {"LargerHouseholdNotASummerMonth", LargerSummer, Asked(0, 12, 4)},
    {"LargerHouseholdByTheYear", LargerYearValley, Asked(3800, 12, 1)},
    {"LargerHouseholdPartYear", LargerYearValley, Asked(1000, 5, 1)},
    {"FreeKWhSummerMonth", FreeSummer, Asked(0, 12, 7)},
    {"FreeKWhByTheYear", FreeLargerYear, Asked(4000, 12, 1)},
    {"FreeKWhPartYear", FreeLargerYear, Asked(300, 5, 1)},
    {"HeatingSeasonInJanuary", HeatingSeason(), Asked(2400, 12, 1)},
    {"HeatingSeasonOverInApril", HeatingSeason(), Asked(2400, 12, 4)},
    // A December without tiers, whatever the running total: every kWh at the first tier's.
    {"UntieredDecemberByTheYear", UntieredYearValley, Asked(3000, 12, 12)},
    // May on the tiers, the year's limits 1260 and 2450 (2160 and 4200 × 7 / 12).
    {"TieredMayByTheYearFromJuly", UntieredYearValley, Asked(1200, 12, 5)},
    {"TieredMayPartYear", UntieredYearValley, Asked(500, 3, 5)},
    {"UntieredMonthFreeKWh", UntieredMonthFree, Asked(0, 12, 2)},
    {"TieredMonthFreeKWh", UntieredMonthFree, Asked(0, 12, 7)},
};

// 北京's 低保 household, 15 kWh free: a 100 kWh month is 85 × 0.4883, and the bill's lines, the
// first tier's 100 kWh and the free 15 taken off, add up to it. Free kWh past the bill's own are
// not paid back.
TEST(FreeKWhTest, TakenOffBothBillsAtTheFirstTiersPrice) {
    const calc::Tariff tariff =
        WithFree(KindOf(Month, {240, 400}, {48'830'000, 53'830'000, 78'830'000}), 15);
    const calc::BillSummary bill = calc::CalculateBills(100, tariff);
    // All 100 kWh fall below the first limit of 240.
    EXPECT_EQ(bill.split, (calc::TierSplit{100, 0, 0}));
    // 85 × 0.4883 = 41.5055 on both bills. The free kWh come off the flat bill too, so the extra
    // cost stays 0.
    EXPECT_EQ(bill.flatBill.ToText(), "41.5055");
    EXPECT_EQ(bill.tieredBill.ToText(), "41.5055");
    EXPECT_EQ(bill.extraCost.ToText(), "0");
    const calc::TierDetail detail = calc::DetailTiers(bill, tariff);
    // The free line charges 15 kWh at the first tier's 48'830'000: −15 × 48'830'000 =
    // −732'450'000.
    EXPECT_EQ(detail.free,
              (calc::PeriodCharge{calc::Period::Peak, 15, calc::ExactAmount{48'830'000},
                                  calc::ExactAmount{-732'450'000}}));
    // 100 × 48'830'000 = 4'883'000'000, less 732'450'000, gives 4'150'550'000, which is 41.5055.
    EXPECT_EQ(detail.reached.front().charge + detail.free.charge, detail.total);
    // 10 kWh with 15 free gives a bill of 0, not a negative one.
    EXPECT_EQ(calc::CalculateBills(10, tariff).tieredBill.ToText(), "0");
    // Free kWh are priced at the first tier's price: not with valley prices.
    calc::Tariff valley = WithFree(YearValley, 15);
    EXPECT_FALSE(calc::IsTariff(valley));
}

// 北京's larger household: 2880 + 1200 kWh a year in the first tier, 4800 + 1200 in the second;
// kWh 4001 to 4200 of its year: 80 at 0.4883 and 120 at 0.5383.
TEST(LargerHouseholdTest, EachLimitEndsLaterByTheExtraKWh) {
    const calc::Tariff tariff =
        WithExtra(KindOf(Year, {2880, 4800}, {48'830'000, 53'830'000, 78'830'000}), 100);
    // 200 peak kWh after 4000 already used this year.
    const calc::BillQuestion question{.peakKWh = 200, .usedBefore = 4000};
    const calc::Tariff inForce = calc::TariffInForce(tariff, question);
    // 2880 + 12 × 100 = 4080, and 4800 + 1200 = 6000.
    EXPECT_EQ(inForce.tiers[0].lastKWh, 4080);
    EXPECT_EQ(inForce.tiers[1].lastKWh, 6000);
    // The extra is folded into the limits, so the tariff in force has none left to add again.
    EXPECT_FALSE(inForce.HasExtra());
    const calc::BillSummary bill = calc::PriceBill(question, inForce);
    EXPECT_EQ(bill.split, (calc::TierSplit{80, 120, 0}));
    // 80 × 0.4883 = 39.064, plus 120 × 0.5383 = 64.596.
    EXPECT_EQ(bill.tieredBill.ToText(), "103.66");
    // One tier has no limit to move.
    EXPECT_FALSE(calc::IsTariff(WithExtra(KindOf(Month, {}, {50'000'000}), 100)));
}

class EveryKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(EveryKindTest, BillsAndTiersAreExact) {
    const KindCase& kind = GetParam();
    ExpectBillsAsTheOracle(kind.tariff, kind.question, KindConsumptions);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindTest, testing::ValuesIn(Kinds), CaseName<KindCase>);

// A tier's range as the month's detail gives it: where each tier starts and ends.
TEST(DetailTiersTest, RangesFollowTheLimits) {
    const calc::Tariff tariff = TariffOf({150, 350}, {5731, 6234, 9999});
    // 351 is the first kWh of the third tier.
    const calc::TierDetail detail = calc::DetailTiers(351, tariff);
    ASSERT_EQ(detail.reached.size(), 3U);
    // The fields are number, first kWh, last kWh, kWh billed, price and charge: 150 × 5731 =
    // 859'650.
    EXPECT_EQ(detail.reached[0], (calc::TierCharge{1, 1, 150, 150, Yuan(5731), Yuan(859'650)}));
    EXPECT_EQ(detail.reached[1], (calc::TierCharge{2, 151, 350, 200, Yuan(6234), Yuan(1'246'800)}));
    EXPECT_EQ(detail.reached[2],
              (calc::TierCharge{3, 351, std::nullopt, 1, Yuan(9999), Yuan(9999)}));
    EXPECT_EQ(detail.kWhToNextTier, std::nullopt);
}

struct ShapeCase {
    const char* name;
    calc::Tariff tariff;
    bool isTariff;
    bool hasRisingLimits;  // the part a part year's rounding can break, whatever the prices
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class IsTariffTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(IsTariffTest, TellsATariffFromOtherTiers) {
    // Each case is checked by both functions, because a shape can fail IsTariff while its limits
    // still rise.
    EXPECT_EQ(calc::IsTariff(GetParam().tariff), GetParam().isTariff);
    EXPECT_EQ(calc::HasRisingLimits(GetParam().tariff), GetParam().hasRisingLimits);
}

// PriceZero and the period cases are refused by IsTariff while HasRisingLimits still holds, since
// the latter looks only at limits. In FlatPeriodStepUnequal the shoulder rises 2 to 4 while peak
// and valley each rise by 1. WetMonthThirteen sets bit 12, a thirteenth month.
INSTANTIATE_TEST_SUITE_P(
    Shapes, IsTariffTest,
    testing::Values(ShapeCase{"Default", calc::DefaultTariff, true, true},
                    ShapeCase{"OneTier", TariffOf({}, {1}), true, true},
                    ShapeCase{"NoTier", calc::Tariff{}, false, false},
                    ShapeCase{"TopTierEnds", TariffOf({180, 400}, {1, 2}), false, false},
                    ShapeCase{"LowerTierOpen",
                              calc::Tariff{{calc::Tier{std::nullopt, Yuan(1), {}, {}},
                                            calc::Tier{std::nullopt, Yuan(2), {}, {}}}},
                              false, false},
                    ShapeCase{"LimitsFall", TariffOf({400, 180}, {1, 2, 3}), false, false},
                    ShapeCase{"LimitsEqual", TariffOf({180, 180}, {1, 2, 3}), false, false},
                    ShapeCase{"FirstLimitZero", TariffOf({0, 180}, {1, 2, 3}), false, false},
                    ShapeCase{"PriceZero", TariffOf({180}, {1, 0}), false, true},
                    ShapeCase{"SummerOnOneTier", KindOf(Month, {}, {1}, {}, {}, MayToOctober),
                              false, true},
                    ShapeCase{"ThreePeriods", ThreePeriods, true, true},
                    ShapeCase{"FlatPeriodWithoutValley",
                              WithShoulder(KindOf(Month, {}, {2}), {1}), false, true},
                    ShapeCase{"FlatPeriodStepUnequal",
                              WithShoulder(KindOf(Month, {100}, {3, 4}, {1, 2}), {2, 4}), false,
                              true},
                    ShapeCase{"WetSeason", WetSeasonValley, true, true},
                    ShapeCase{"WetPricesWithoutMonths",
                              WithWet(KindOf(Month, {}, {2}), 0, {1}), false, true},
                    ShapeCase{"WetMonthsWithoutPrices",
                              [] {
                                  // A lambda, because there is no builder that sets wet months
                                  // without wet prices.
                                  calc::Tariff tariff = KindOf(Month, {}, {2});
                                  tariff.wetMonths = JuneToOctober;
                                  return tariff;
                              }(),
                              false, true},
                    ShapeCase{"WetMonthThirteen", WithWet(KindOf(Month, {}, {2}), 1U << 12, {1}),
                              false, true},
                    ShapeCase{"WetValleyMissing",
                              WithWet(KindOf(Month, {}, {2}, {1}), JuneToOctober, {1}), false,
                              true},
                    ShapeCase{"WetValleyWithoutValley",
                              WithWet(KindOf(Month, {}, {2}), JuneToOctober, {1}, {1}), false,
                              true},
                    ShapeCase{"WetStepUnequal",
                              WithWet(KindOf(Month, {100}, {3, 4}, {1, 2}), JuneToOctober,
                                      {3, 4}, {1, 3}),
                              false, true}),
    CaseName<ShapeCase>);

}  // namespace
