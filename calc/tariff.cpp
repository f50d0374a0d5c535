#include "calc/tariff.h"

#include <algorithm>
#include <cassert>

namespace calc {

namespace {

// kWh at a price, through the double product as the bills have always been priced.
double Priced(std::int16_t kWh, CurrencyAmount price) {
    return static_cast<double>(kWh) * price.ToDouble();
}

}  // namespace

bool IsTariff(const Tariff& tariff) {
    if (tariff.tiers.empty() || tariff.tiers.back().lastKWh.has_value()) {
        return false;
    }
    int previousLast = 0;
    for (std::size_t i = 0; i + 1 < tariff.tiers.size(); ++i) {
        const std::optional<std::int16_t> last = tariff.tiers[i].lastKWh;
        if (!last || *last <= previousLast) {
            return false;
        }
        previousLast = *last;
    }
    return std::all_of(tariff.tiers.begin(), tariff.tiers.end(),
                       [](const Tier& tier) { return tier.price.count > 0; });
}

TierSplit SplitTiers(std::int16_t consumption, const Tariff& tariff) {
    assert(consumption >= 1 && IsTariff(tariff));
    TierSplit split;
    split.reserve(tariff.tiers.size());
    int firstKWh = 1;
    for (const Tier& tier : tariff.tiers) {
        const int last = tier.lastKWh.value_or(consumption);
        split.push_back(static_cast<std::int16_t>(
            std::max(std::min(int{consumption}, last) - firstKWh + 1, 0)));
        firstKWh = last + 1;
    }
    return split;
}

BillSummary CalculateBills(std::int16_t consumption, const Tariff& tariff) {
    TierSplit split = SplitTiers(consumption, tariff);
    const CurrencyAmount flatBill =
        CurrencyAmount::FromDouble(Priced(consumption, tariff.tiers.front().price));
    // One conversion of the summed products, added in tier order.
    double tiered = 0;
    for (std::size_t i = 0; i < split.size(); ++i) {
        tiered += Priced(split[i], tariff.tiers[i].price);
    }
    const CurrencyAmount tieredBill = CurrencyAmount::FromDouble(tiered);
    return BillSummary{
        .consumption = consumption,
        .split = std::move(split),
        .flatBill = flatBill,
        .tieredBill = tieredBill,
        .extraCost = tieredBill - flatBill,
    };
}

std::vector<TierCharge> TiersOf(const Tariff& tariff) {
    std::vector<TierCharge> tiers;
    tiers.reserve(tariff.tiers.size());
    std::int16_t firstKWh = 1;
    for (const Tier& tier : tariff.tiers) {
        tiers.push_back(TierCharge{.number = tiers.size() + 1,
                                   .firstKWh = firstKWh,
                                   .lastKWh = tier.lastKWh,
                                   .kWh = 0,
                                   .price = tier.price,
                                   .charge = {}});
        firstKWh = static_cast<std::int16_t>(tier.lastKWh.value_or(0) + 1);
    }
    return tiers;
}

TierDetail DetailTiers(std::int16_t consumption, const Tariff& tariff) {
    return DetailTiers(CalculateBills(consumption, tariff), tariff);
}

TierDetail DetailTiers(const BillSummary& bill, const Tariff& tariff) {
    const std::int16_t consumption = bill.consumption;
    TierDetail detail{.reached = TiersOf(tariff), .total = bill.tieredBill, .kWhToNextTier = {}};
    std::size_t reached = 0;
    for (TierCharge& tier : detail.reached) {
        tier.kWh = bill.split[tier.number - 1];
        if (tier.kWh == 0) {
            break;
        }
        // Each exact, as the bill is, so the charges add up to it to the ten-thousandth.
        tier.charge = CurrencyAmount::FromDouble(Priced(tier.kWh, tier.price));
        ++reached;
    }
    detail.reached.resize(reached);
    if (const std::optional<std::int16_t> last = detail.reached.back().lastKWh) {
        detail.kWhToNextTier = static_cast<std::int16_t>(*last - consumption);
    }
    return detail;
}

}  // namespace calc
