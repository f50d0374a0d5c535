#include "calc/tariff.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/case_name.h"

namespace {

using calc::BillSummary;
using calc::CalculateBills;
using calc::TierSplit;

struct WorkedCase {
    const char* name;
    std::int16_t consumption;
    TierSplit split;
    const char* flatBill;
    const char* tieredBill;
    const char* extraCost;
    friend void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.name; }
};

class WorkedBillTest : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedBillTest, MatchesHandWorkedBill) {
    const WorkedCase& c = GetParam();
    const BillSummary bill = CalculateBills(c.consumption);
    EXPECT_EQ(bill.consumption, c.consumption);
    EXPECT_EQ(bill.split, c.split);
    EXPECT_EQ(calc::SplitTiers(c.consumption), c.split);
    EXPECT_EQ(bill.flatBill.ToText(), c.flatBill);
    EXPECT_EQ(bill.tieredBill.ToText(), c.tieredBill);
    EXPECT_EQ(bill.extraCost.ToText(), c.extraCost);
}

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

constexpr calc::CurrencyAmount Yuan(std::int64_t tenThousandths) {
    return calc::CurrencyAmount{tenThousandths};
}

const TariffCase Tariffs[] = {
    {"Default", calc::DefaultTariff},
    {"FourDecimals", {150, 350, Yuan(5731), Yuan(6234), Yuan(9999)}},
    {"LowestLimits", {1, 2, Yuan(5000), Yuan(7000), Yuan(9000)}},
    {"HighestLimits", {32765, 32766, Yuan(1), Yuan(99'999), Yuan(100'000)}},
    {"EqualPrices", {180, 400, Yuan(5730), Yuan(5730), Yuan(5730)}},
    {"ExtremePrices", {1, 32766, Yuan(100'000), Yuan(1), Yuan(100'000)}},
    {"FallingPrices", {200, 300, Yuan(9876), Yuan(5432), Yuan(1234)}},
};

class EveryConsumptionTest : public testing::TestWithParam<TariffCase> {};

// The oracle adds one kWh at a time at the price of the tier that kWh falls in, in integers: no
// split formula and no floating point. Every bill and every tier's charge must be its exact sum.
TEST_P(EveryConsumptionTest, BillsAndTiersAreExact) {
    const calc::Tariff& tariff = GetParam().tariff;
    const std::array<std::int64_t, 3> prices{tariff.baseRate.count, tariff.tier2Rate.count,
                                             tariff.tier3Rate.count};
    std::array<std::int64_t, 3> kWhInTier{};
    std::array<std::int64_t, 3> chargeInTier{};
    std::int64_t tiered = 0;
    for (int kWh = 1; kWh <= std::numeric_limits<std::int16_t>::max(); ++kWh) {
        const std::size_t tier = kWh <= tariff.tier1Limit ? 0 : kWh <= tariff.tier2Limit ? 1 : 2;
        kWhInTier[tier] += 1;
        chargeInTier[tier] += prices[tier];
        tiered += prices[tier];
        const std::int64_t flat = prices[0] * kWh;
        const auto consumption = static_cast<std::int16_t>(kWh);

        const BillSummary bill = CalculateBills(consumption, tariff);
        ASSERT_EQ(bill.split, (TierSplit{static_cast<std::int16_t>(kWhInTier[0]),
                                         static_cast<std::int16_t>(kWhInTier[1]),
                                         static_cast<std::int16_t>(kWhInTier[2])}))
            << kWh;
        ASSERT_EQ(bill.flatBill.count, flat) << kWh;
        ASSERT_EQ(bill.tieredBill.count, tiered) << kWh;
        ASSERT_EQ(bill.extraCost.count, tiered - flat) << kWh;

        const calc::TierDetail detail = calc::DetailTiers(consumption, tariff);
        ASSERT_EQ(detail.reached, tier + 1) << kWh;
        std::int64_t kWhSum = 0;
        std::int64_t chargeSum = 0;
        for (const calc::TierCharge& reached : detail.Reached()) {
            const auto index = static_cast<std::size_t>(reached.tier - 1);
            ASSERT_EQ(reached.kWh, kWhInTier[index]) << kWh;
            ASSERT_EQ(reached.price.count, prices[index]) << kWh;
            ASSERT_EQ(reached.charge.count, chargeInTier[index]) << kWh;
            kWhSum += reached.kWh;
            chargeSum += reached.charge.count;
        }
        ASSERT_EQ(kWhSum, kWh);
        ASSERT_EQ(chargeSum, tiered) << kWh;
        ASSERT_EQ(detail.total, bill.tieredBill) << kWh;
        const std::int64_t nextTierStart = tier == 0   ? tariff.tier1Limit + 1
                                           : tier == 1 ? tariff.tier2Limit + 1
                                                       : 0;
        ASSERT_EQ(detail.kWhToNextTier, nextTierStart == 0 ? 0 : nextTierStart - 1 - kWh) << kWh;
    }
}

INSTANTIATE_TEST_SUITE_P(Tariffs, EveryConsumptionTest, testing::ValuesIn(Tariffs),
                         CaseName<TariffCase>);

// A tier's range as the month's detail gives it: where each tier starts and ends.
TEST(DetailTiersTest, RangesFollowTheLimits) {
    const calc::Tariff tariff{150, 350, Yuan(5731), Yuan(6234), Yuan(9999)};
    const calc::TierDetail detail = calc::DetailTiers(351, tariff);
    ASSERT_EQ(detail.reached, 3U);
    EXPECT_EQ(detail.tiers[0], (calc::TierCharge{1, 1, 150, 150, Yuan(5731), Yuan(859'650)}));
    EXPECT_EQ(detail.tiers[1], (calc::TierCharge{2, 151, 350, 200, Yuan(6234), Yuan(1'246'800)}));
    EXPECT_EQ(detail.tiers[2], (calc::TierCharge{3, 351, 0, 1, Yuan(9999), Yuan(9999)}));
    EXPECT_EQ(detail.kWhToNextTier, 0);
}

}  // namespace
