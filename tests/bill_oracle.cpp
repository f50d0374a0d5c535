#include "tests/bill_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// The oracle walks the bill one kWh at a time along the running total: the limits in force
// worked out here (summer by the month, the year's times months / 12 rounded half up), each kWh
// priced at its tier's price for its period (the peak kWh first, then the valley ones). With
// equal steps that is the paper bill's peak × first peak price + valley × first valley price
// + each higher tier's kWh × its step, whatever way the kWh fall between the periods.
namespace {

// A tier's price for a period (0 the peak, 1 the flat period, 2 the valley), in the wet season or
// not.
std::int64_t PriceOf(const calc::Tier& tier, int period, bool wet) {
    const std::optional<calc::ExactAmount> prices[2][3] = {
        {tier.price, tier.shoulderPrice, tier.valleyPrice},
        {tier.wetPrice, tier.wetShoulderPrice, tier.wetValleyPrice}};
    return prices[wet ? 1 : 0][period]->count;
}

}  // namespace

void ExpectBillsAsTheOracle(const calc::Tariff& tariff, const calc::BillQuestion& asked,
                            const int lastConsumption) {
    const bool summer = (tariff.summerMonths & calc::MonthBit(asked.month)) != 0;
    // A month without tiers is billed as one tier, the first's prices; by the year the months
    // counted are at most the months with tiers.
    const bool untiered = (tariff.untieredMonths & calc::MonthBit(asked.month)) != 0;
    int tieredMonths = 0;
    for (int month = 1; month <= 12; ++month) {
        tieredMonths += (tariff.untieredMonths & calc::MonthBit(month)) != 0 ? 0 : 1;
    }
    const std::int64_t months = std::min(asked.months, tieredMonths);
    std::vector<std::int64_t> limits;  // the last kWh in force, the top tier's unbounded
    for (const calc::Tier& tier : tariff.tiers) {
        if (untiered) {
            limits.push_back(std::numeric_limits<std::int64_t>::max());
            break;
        }
        const std::optional<std::int32_t> last = summer ? tier.summerLastKWh : tier.lastKWh;
        std::int64_t limit = last ? *last : std::numeric_limits<std::int64_t>::max();
        // A larger household's kWh a month, twelve of them in a year's limit.
        const bool byYear = tariff.period == calc::TierPeriod::Year;
        const std::int64_t extra = std::int64_t{tariff.extraKWh} * (byYear ? 12 : 1);
        if (last) {
            limit += extra;
        }
        if (last && byYear) {
            const std::int64_t twelfths = limit * months;
            limit = twelfths / 12 + (twelfths % 12 >= 6 ? 1 : 0);
        }
        limits.push_back(limit);
    }
    const std::int64_t usedBefore = tariff.period == calc::TierPeriod::Year ? asked.usedBefore : 0;
    const bool hasValley = tariff.HasValley();
    const bool hasShoulder = tariff.HasShoulder();
    const bool wet = (tariff.wetMonths & calc::MonthBit(asked.month)) != 0;
    const calc::Tariff inForce = calc::TariffInForce(tariff, asked);
    ASSERT_TRUE(calc::IsTariff(inForce));
    for (int consumption = 1; consumption <= lastConsumption; ++consumption) {
        calc::BillQuestion question = asked;
        question.valleyKWh = static_cast<std::int16_t>(hasValley ? consumption * 2 / 5 : 0);
        question.shoulderKWh = static_cast<std::int16_t>(hasShoulder ? consumption / 5 : 0);
        question.peakKWh =
            static_cast<std::int16_t>(consumption - question.valleyKWh - question.shoulderKWh);
        std::vector<std::int64_t> kWhInTier(limits.size());
        std::int64_t flat = 0;
        std::int64_t tiered = 0;
        std::size_t tier = 0;
        for (int kWh = 1; kWh <= consumption; ++kWh) {
            while (usedBefore + kWh > limits[tier]) {
                ++tier;
            }
            // Along the bill: its peak kWh, then the flat period's, then the valley's.
            const int period = kWh <= question.peakKWh                          ? 0
                               : kWh <= question.peakKWh + question.shoulderKWh ? 1
                                                                                : 2;
            tiered += PriceOf(tariff.tiers[tier], period, wet);
            flat += PriceOf(tariff.tiers[0], period, wet);
            ++kWhInTier[tier];
            // A 低保 or 五保 household's first kWh of the bill cost nothing, which the bill
            // takes off at the first tier's price.
            if (kWh <= tariff.freeKWh) {
                tiered -= PriceOf(tariff.tiers[0], period, wet);
                flat -= PriceOf(tariff.tiers[0], period, wet);
            }
        }
        const calc::BillSummary bill = calc::PriceBill(question, inForce);
        ASSERT_EQ(bill.consumption, consumption);
        ASSERT_EQ(bill.split, calc::TierSplit(kWhInTier.begin(), kWhInTier.end())) << consumption;
        ASSERT_EQ(bill.flatBill.count, flat) << consumption;
        ASSERT_EQ(bill.tieredBill.count, tiered) << consumption;
        ASSERT_EQ(bill.extraCost.count, tiered - flat) << consumption;

        const calc::TierDetail detail = calc::DetailTiers(bill, inForce);
        std::int64_t chargeSum = 0;
        for (const calc::PeriodCharge& period : detail.periods) {
            ASSERT_EQ(period.charge.count, period.kWh * period.price.count) << consumption;
            chargeSum += period.charge.count;
        }
        ASSERT_EQ(detail.periods.size(), hasValley ? (hasShoulder ? 3U : 2U) : 0U);
        std::int64_t kWhSum = 0;
        for (const calc::TierCharge& reached : detail.reached) {
            const std::size_t index = reached.number - 1;
            ASSERT_EQ(reached.kWh, kWhInTier[index]) << consumption;
            ASSERT_EQ(
                reached.lastKWh.value_or(std::numeric_limits<std::int32_t>::max()),
                std::min<std::int64_t>(limits[index], std::numeric_limits<std::int32_t>::max()))
                << consumption;
            kWhSum += reached.kWh;
            chargeSum += reached.charge.count;
        }
        ASSERT_EQ(kWhSum, consumption);
        ASSERT_EQ(detail.free.kWh, std::min<std::int64_t>(tariff.freeKWh, consumption));
        chargeSum += detail.free.charge.count;
        ASSERT_EQ(chargeSum, tiered) << consumption;
        ASSERT_EQ(detail.total, bill.tieredBill) << consumption;
        const std::int64_t last = limits[detail.reached.back().number - 1];
        ASSERT_EQ(detail.kWhToNextTier,
                  tier + 1 < limits.size()
                      ? std::optional<std::int32_t>(last - usedBefore - consumption)
                      : std::nullopt)
            << consumption;
    }
}
