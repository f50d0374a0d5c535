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

TierSplit SplitTiers(std::int16_t consumption, const Tariff& tariff) {
    assert(consumption >= 1 && 1 <= tariff.tier1Limit && tariff.tier1Limit < tariff.tier2Limit);
    const int kWh = consumption;
    const int tier2Width = tariff.tier2Limit - tariff.tier1Limit;
    return TierSplit{
        .tier1 = static_cast<std::int16_t>(std::min(kWh, int{tariff.tier1Limit})),
        .tier2 = static_cast<std::int16_t>(std::clamp(kWh - tariff.tier1Limit, 0, tier2Width)),
        .tier3 = static_cast<std::int16_t>(std::max(kWh - tariff.tier2Limit, 0)),
    };
}

BillSummary CalculateBills(std::int16_t consumption, const Tariff& tariff) {
    const TierSplit split = SplitTiers(consumption, tariff);
    const CurrencyAmount flatBill =
        CurrencyAmount::FromDouble(Priced(consumption, tariff.baseRate));
    // One conversion of the summed products, added in tier order.
    const CurrencyAmount tieredBill = CurrencyAmount::FromDouble(
        Priced(split.tier1, tariff.baseRate) + Priced(split.tier2, tariff.tier2Rate) +
        Priced(split.tier3, tariff.tier3Rate));
    return BillSummary{
        .consumption = consumption,
        .split = split,
        .flatBill = flatBill,
        .tieredBill = tieredBill,
        .extraCost = tieredBill - flatBill,
    };
}

std::array<TierCharge, 3> TiersOf(const Tariff& tariff) {
    return {TierCharge{1, 1, tariff.tier1Limit, 0, tariff.baseRate, {}},
            TierCharge{2,
                       static_cast<std::int16_t>(tariff.tier1Limit + 1),
                       tariff.tier2Limit,
                       0,
                       tariff.tier2Rate,
                       {}},
            TierCharge{
                3, static_cast<std::int16_t>(tariff.tier2Limit + 1), 0, 0, tariff.tier3Rate, {}}};
}

TierDetail DetailTiers(std::int16_t consumption, const Tariff& tariff) {
    const BillSummary bill = CalculateBills(consumption, tariff);
    TierDetail detail{
        .tiers = TiersOf(tariff),
        .reached = 0,
        .total = bill.tieredBill,
        .kWhToNextTier = 0,
    };
    detail.tiers[0].kWh = bill.split.tier1;
    detail.tiers[1].kWh = bill.split.tier2;
    detail.tiers[2].kWh = bill.split.tier3;
    for (TierCharge& tier : detail.tiers) {
        if (tier.kWh == 0) {
            break;
        }
        // Each exact, as the bill is, so the charges add up to it to the ten-thousandth.
        tier.charge = CurrencyAmount::FromDouble(Priced(tier.kWh, tier.price));
        ++detail.reached;
    }
    const TierCharge& last = detail.tiers[detail.reached - 1];
    detail.kWhToNextTier =
        last.lastKWh == 0 ? 0 : static_cast<std::int16_t>(last.lastKWh - consumption);
    return detail;
}

}  // namespace calc
