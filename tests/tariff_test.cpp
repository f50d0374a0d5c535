#include "calc/tariff.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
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

// Counts of ten-thousandths straight from integer thousandths, with no floating point at all.
constexpr std::int64_t CountsPerThousandth = 10;
constexpr std::int64_t BaseThousandths = 573;
constexpr std::int64_t Tier2Thousandths = 623;
constexpr std::int64_t Tier3Thousandths = 873;
constexpr int Tier1LastKwh = 180;
constexpr int Tier2LastKwh = 400;

TEST(TariffTest, EveryConsumptionMatchesIntegerOracle) {
    for (int kWh = 1; kWh <= std::numeric_limits<std::int16_t>::max(); ++kWh) {
        const std::int64_t t1 = std::min(kWh, Tier1LastKwh);
        const std::int64_t t2 = std::clamp(kWh, Tier1LastKwh, Tier2LastKwh) - Tier1LastKwh;
        const std::int64_t t3 = std::max(kWh, Tier2LastKwh) - Tier2LastKwh;
        const std::int64_t flat = BaseThousandths * kWh * CountsPerThousandth;
        const std::int64_t tiered =
            (BaseThousandths * t1 + Tier2Thousandths * t2 + Tier3Thousandths * t3) *
            CountsPerThousandth;

        const BillSummary bill = CalculateBills(static_cast<std::int16_t>(kWh));
        ASSERT_EQ(bill.split,
                  (TierSplit{static_cast<std::int16_t>(t1), static_cast<std::int16_t>(t2),
                             static_cast<std::int16_t>(t3)}))
            << kWh;
        ASSERT_EQ(bill.flatBill.count, flat) << kWh;
        ASSERT_EQ(bill.tieredBill.count, tiered) << kWh;
        ASSERT_EQ(bill.extraCost.count, tiered - flat) << kWh;
        ASSERT_GE(bill.extraCost.count, 0) << kWh;
    }
}

}  // namespace
