#include "calc/tariff.h"

#include <algorithm>
#include <cassert>

namespace calc {

TierSplit SplitTiers(std::int16_t consumption) {
    assert(consumption >= 1);
    const int kWh = consumption;
    return TierSplit{
        .tier1 = static_cast<std::int16_t>(std::min(kWh, int{Tier1Limit})),
        .tier2 = static_cast<std::int16_t>(std::clamp(kWh - Tier1Limit, 0, int{Tier2Width})),
        .tier3 = static_cast<std::int16_t>(std::max(kWh - Tier2Limit, 0)),
    };
}

BillSummary CalculateBills(std::int16_t consumption) {
    const TierSplit split = SplitTiers(consumption);
    const CurrencyAmount flatBill =
        CurrencyAmount::FromDouble(static_cast<double>(consumption) * BaseRate);
    // One conversion of the summed products, added in tier order.
    const CurrencyAmount tieredBill = CurrencyAmount::FromDouble(
        static_cast<double>(split.tier1) * BaseRate + static_cast<double>(split.tier2) * Tier2Rate +
        static_cast<double>(split.tier3) * Tier3Rate);
    return BillSummary{
        .consumption = consumption,
        .split = split,
        .flatBill = flatBill,
        .tieredBill = tieredBill,
        .extraCost = tieredBill - flatBill,
    };
}

}  // namespace calc
