// The three-tier residential tariff: splits a month's consumption over the tiers and prices it.
#pragma once

#include <cstdint>

#include "calc/currency_amount.h"

namespace calc {

// Last kilowatt-hour of each of the first two tiers; everything above Tier2Limit is tier 3.
inline constexpr std::int16_t Tier1Limit = 180;
inline constexpr std::int16_t Tier2Limit = 400;
inline constexpr std::int16_t Tier2Width = Tier2Limit - Tier1Limit;

// Yuan per kWh. BaseRate is both the flat price and the price of tier 1.
inline constexpr double BaseRate = 0.573;
inline constexpr double Tier2Rate = 0.623;
inline constexpr double Tier3Rate = 0.873;

// Kilowatt-hours charged at each tier's rate.
struct TierSplit {
    std::int16_t tier1 = 0;
    std::int16_t tier2 = 0;
    std::int16_t tier3 = 0;

    friend bool operator==(const TierSplit&, const TierSplit&) = default;
};

struct BillSummary {
    std::int16_t consumption = 0;
    TierSplit split;
    CurrencyAmount flatBill;    // whole consumption at BaseRate
    CurrencyAmount tieredBill;  // the split priced tier by tier
    CurrencyAmount extraCost;   // tieredBill - flatBill
};

// Both take a consumption of 1 to 32767 kWh; anything else is a caller's bug.
TierSplit SplitTiers(std::int16_t consumption);
BillSummary CalculateBills(std::int16_t consumption);

}  // namespace calc
