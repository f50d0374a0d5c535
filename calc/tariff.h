// The three-tier residential tariff: splits a month's consumption over the tiers and prices it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "calc/currency_amount.h"

namespace calc {

// Last kilowatt-hour of each of the first two tiers; everything above Tier2Limit is tier 3.
inline constexpr std::int16_t Tier1Limit = 180;
inline constexpr std::int16_t Tier2Limit = 400;

// Yuan per kWh, exact to the ten-thousandth. BaseRate is both the flat price and tier 1's.
inline constexpr CurrencyAmount BaseRate{5730};
inline constexpr CurrencyAmount Tier2Rate{6230};
inline constexpr CurrencyAmount Tier3Rate{8730};

// A tariff: two tier limits in whole kWh (1 <= tier1Limit < tier2Limit) and three positive
// prices. A household's own comes from its settings; the desktop windows use DefaultTariff.
struct Tariff {
    std::int16_t tier1Limit = Tier1Limit;
    std::int16_t tier2Limit = Tier2Limit;
    CurrencyAmount baseRate = BaseRate;
    CurrencyAmount tier2Rate = Tier2Rate;
    CurrencyAmount tier3Rate = Tier3Rate;

    friend bool operator==(const Tariff&, const Tariff&) = default;
};

inline constexpr Tariff DefaultTariff{};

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
    CurrencyAmount flatBill;    // whole consumption at the base rate
    CurrencyAmount tieredBill;  // the split priced tier by tier
    CurrencyAmount extraCost;   // tieredBill - flatBill
};

// One tier the month reached: its range of kWh, what of the month fell in it, and its charge.
struct TierCharge {
    int tier = 1;               // 1, 2 or 3
    std::int16_t firstKWh = 1;  // the tier's range; the top tier has no last kWh
    std::int16_t lastKWh = 0;   // 0 for the top tier
    std::int16_t kWh = 0;
    CurrencyAmount price;
    CurrencyAmount charge;

    friend bool operator==(const TierCharge&, const TierCharge&) = default;
};

struct TierDetail {
    std::array<TierCharge, 3> tiers;  // the tiers reached, in order, then unused ones
    std::size_t reached = 0;          // how many tiers the month reached
    CurrencyAmount total;             // the tiered bill: the charges' sum
    std::int16_t kWhToNextTier = 0;   // before the next tier starts; 0 in the top tier

    std::span<const TierCharge> Reached() const { return {tiers.data(), reached}; }
};

// The tariff's three tiers: each one's range and price, with nothing of a month in them yet.
std::array<TierCharge, 3> TiersOf(const Tariff& tariff);

// Each takes a consumption of 1 to 32767 kWh and a tariff as described above; anything else is
// a caller's bug.
TierSplit SplitTiers(std::int16_t consumption, const Tariff& tariff = DefaultTariff);
BillSummary CalculateBills(std::int16_t consumption, const Tariff& tariff = DefaultTariff);
TierDetail DetailTiers(std::int16_t consumption, const Tariff& tariff = DefaultTariff);

}  // namespace calc
