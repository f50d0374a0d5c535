// The tiered residential tariff: a list of tiers, each up to its last kWh at its own price; splits
// a month's consumption over them and prices it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/currency_amount.h"

namespace calc {

// The default tariff's last kilowatt-hour of the first two tiers; everything above Tier2Limit is
// in its top tier.
inline constexpr std::int16_t Tier1Limit = 180;
inline constexpr std::int16_t Tier2Limit = 400;

// Yuan per kWh, exact to the ten-thousandth. BaseRate is both the flat price and the first tier's.
inline constexpr CurrencyAmount BaseRate{5730};
inline constexpr CurrencyAmount Tier2Rate{6230};
inline constexpr CurrencyAmount Tier3Rate{8730};

// One tier: it ends at its last kWh, or never (the top tier), and each of its kWh costs price.
struct Tier {
    std::optional<std::int16_t> lastKWh;
    CurrencyAmount price;

    friend bool operator==(const Tier&, const Tier&) = default;
};

// A tariff: one tier or more, whose last kWh rise (the first at least 1), every one but the top
// ending, at positive prices. The first tier's price is also the flat price. A household's own
// comes from its settings; the desktop windows use DefaultTariff.
struct Tariff {
    std::vector<Tier> tiers;

    friend bool operator==(const Tariff&, const Tariff&) = default;
};

inline const Tariff DefaultTariff{{
    Tier{Tier1Limit, BaseRate},
    Tier{Tier2Limit, Tier2Rate},
    Tier{std::nullopt, Tier3Rate},
}};

// Whether tiers make a tariff as described above, prices and limits aside from their range.
bool IsTariff(const Tariff& tariff);

// Kilowatt-hours charged at each tier's price, one entry per tier of the tariff.
using TierSplit = std::vector<std::int16_t>;

struct BillSummary {
    std::int16_t consumption = 0;
    TierSplit split;
    CurrencyAmount flatBill;    // whole consumption at the first tier's price
    CurrencyAmount tieredBill;  // the split priced tier by tier
    CurrencyAmount extraCost;   // tieredBill - flatBill
};

// One tier of the tariff with what of a month fell in it: its range of kWh, its kWh and charge.
struct TierCharge {
    std::size_t number = 1;  // 1 for the first tier
    std::int16_t firstKWh = 1;
    std::optional<std::int16_t> lastKWh;  // none for the top tier
    std::int16_t kWh = 0;
    CurrencyAmount price;
    CurrencyAmount charge;

    friend bool operator==(const TierCharge&, const TierCharge&) = default;
};

struct TierDetail {
    std::vector<TierCharge> reached;  // the tiers the month reached, in order
    CurrencyAmount total;             // the tiered bill: the charges' sum
    // kWh left before the next tier starts; none in the top tier.
    std::optional<std::int16_t> kWhToNextTier;
};

// The tariff's tiers: each one's range and price, with nothing of a month in them yet.
std::vector<TierCharge> TiersOf(const Tariff& tariff);

// Each takes a consumption of 1 to 32767 kWh and a tariff for which IsTariff holds; anything else
// is a caller's bug.
TierSplit SplitTiers(std::int16_t consumption, const Tariff& tariff = DefaultTariff);
BillSummary CalculateBills(std::int16_t consumption, const Tariff& tariff = DefaultTariff);
TierDetail DetailTiers(std::int16_t consumption, const Tariff& tariff = DefaultTariff);
// The same, from the bill that CalculateBills made under the tariff: the month is split once.
TierDetail DetailTiers(const BillSummary& bill, const Tariff& tariff);

}  // namespace calc
