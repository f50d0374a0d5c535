// The tiered residential tariff: a list of tiers, each up to its last kWh at its own price; splits
// a month's consumption over them and prices it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/currency_amount.h"
#include "calc/exact_amount.h"

namespace calc {

// The default tariff's last kilowatt-hour of the first two tiers; everything above Tier2Limit is
// in its top tier.
inline constexpr std::int16_t Tier1Limit = 180;
inline constexpr std::int16_t Tier2Limit = 400;

// Yuan per kWh, exact to the ten-thousandth. BaseRate is both the flat price and the first tier's.
inline constexpr CurrencyAmount BaseRate{5730};
inline constexpr CurrencyAmount Tier2Rate{6230};
inline constexpr CurrencyAmount Tier3Rate{8730};

// How a tariff counts its tiers: on the month's kWh, or on the year's running total.
enum class TierPeriod { Month, Year };

// Months as bits, January the lowest.
using MonthSet = std::uint16_t;
inline constexpr int MonthsInYear = 12;
constexpr MonthSet MonthBit(int month) {
    return static_cast<MonthSet>(1U << static_cast<unsigned>(month - 1));
}

// One tier: it ends at its last kWh, or never (the top tier), and each of its kWh costs price.
// With valley prices, price is the peak (or flat) price and valleyPrice the valley's, and with
// three periods shoulderPrice is the flat period's (平) between them; with summer limits,
// summerLastKWh is where the tier ends in the summer months. With wet-season prices, the wet
// ones stand for price, shoulderPrice and valleyPrice in the wet months.
struct Tier {
    std::optional<std::int32_t> lastKWh;
    ExactAmount price;
    std::optional<ExactAmount> valleyPrice;
    std::optional<std::int32_t> summerLastKWh;
    std::optional<ExactAmount> shoulderPrice{};
    std::optional<ExactAmount> wetPrice{};
    std::optional<ExactAmount> wetShoulderPrice{};
    std::optional<ExactAmount> wetValleyPrice{};

    friend bool operator==(const Tier&, const Tier&) = default;
};

// A tariff: one tier or more, whose last kWh rise (the first at least 1), every one but the top
// ending, at positive prices; counted by the month or by the year. Either every tier has a valley
// price or none has, and likewise a flat period's price, which only a tariff with valley prices
// has; each higher tier then raises every period's price by the same step, so a bill never needs
// to know how a tier's kWh split between the periods. Summer limits, for a tariff counted by the
// month with more than one tier, are a second set of rising limits for summerMonths. Wet-season
// prices are a second set of prices, one for each price the tier has and with steps as equal,
// for wetMonths. The first tier's prices are also the flat prices. A larger household (一户多人口)
// has extraKWh more in every tier each month, with more than one tier: each limit, summer ones
// too, ends that much later (by the year, twelve times that). A household's own comes from its
// settings; the desktop windows use DefaultTariff. A 低保 or 五保 household has freeKWh of each
// month's bill free, at the first tier's price, without valley prices: they still count in the
// tiers, and the bill is that much less. The season of its own prices is the wet season (丰水期),
// or with heatingSeason the heating season (采暖期); only the words differ. In untieredMonths (a
// heating season without tiers) every kWh is billed at the first tier's prices, outside the
// tiers: by the year they do not count in the running total, and the year's limits are for its
// other months only (the limits times those months / 12). By the year, the tiers' year starts in
// yearStart (陕西's in July), not always in January.
struct Tariff {
    std::vector<Tier> tiers;
    TierPeriod period = TierPeriod::Month;
    MonthSet summerMonths = 0;    // none without summer limits
    MonthSet wetMonths = 0;       // none without wet-season prices
    std::int32_t extraKWh = 0;    // a larger household's kWh more in each tier a month
    std::int32_t freeKWh = 0;     // a 低保 or 五保 household's kWh free of charge a month
    bool heatingSeason = false;   // the season of its own prices is the heating season
    MonthSet untieredMonths = 0;  // none where every month is billed on the tiers
    int yearStart = 1;            // by the year: the tiers' year's first month

    bool HasValley() const { return tiers.front().valleyPrice.has_value(); }
    bool HasShoulder() const { return tiers.front().shoulderPrice.has_value(); }
    bool HasSummer() const { return summerMonths != 0; }
    bool HasWet() const { return wetMonths != 0; }
    bool HasExtra() const { return extraKWh != 0; }
    bool HasFree() const { return freeKWh != 0; }
    // Whether the bill's month matters: it picks summer limits or wet-season prices.
    bool ByBillMonth() const { return HasSummer() || HasWet() || HasUntiered(); }
    // Whether summer limits can apply: by the month, with a tier above the first to limit.
    bool TakesSummer() const { return period == TierPeriod::Month && tiers.size() > 1; }
    // Whether month (1 to 12) takes the summer limits.
    bool IsSummer(int month) const { return (summerMonths & MonthBit(month)) != 0; }
    bool IsWet(int month) const { return (wetMonths & MonthBit(month)) != 0; }
    bool HasUntiered() const { return untieredMonths != 0; }
    bool IsUntiered(int month) const { return (untieredMonths & MonthBit(month)) != 0; }
    // The months of a year billed on the tiers.
    int TieredMonths() const { return MonthsInYear - std::popcount(untieredMonths); }
    // A month's place in the tiers' year: 0 for yearStart, 11 for the month before it.
    int YearIndex(int month) const { return (month - yearStart + MonthsInYear) % MonthsInYear; }

    friend bool operator==(const Tariff&, const Tariff&) = default;
};

inline const Tariff DefaultTariff{{
    Tier{Tier1Limit, ExactAmount::FromCurrency(BaseRate), std::nullopt, std::nullopt},
    Tier{Tier2Limit, ExactAmount::FromCurrency(Tier2Rate), std::nullopt, std::nullopt},
    Tier{std::nullopt, ExactAmount::FromCurrency(Tier3Rate), std::nullopt, std::nullopt},
}};

// What a bill asks beyond the tariff, as the paper bill and the household give it.
struct BillQuestion {
    std::int16_t peakKWh = 0;  // every kWh of the bill where the tariff has no valley prices
    std::int16_t valleyKWh = 0;
    std::int32_t usedBefore = 0;  // by the year: the kWh billed earlier this year
    // By the year: the months billed this year, 1 to 12; with months without tiers, of the
    // months with them (fewer count as all of those).
    int months = MonthsInYear;
    int month = 1;                 // the bill's month, 1 to 12: summer limits, wet-season prices
    std::int16_t shoulderKWh = 0;  // with three periods, the flat period's

    std::int16_t Consumption() const {
        return static_cast<std::int16_t>(peakKWh + shoulderKWh + valleyKWh);
    }
};

// Whether tiers make a tariff as described above, prices and limits aside from their range.
bool IsTariff(const Tariff& tariff);

// Whether the tiers' limits rise from at least 1, every tier's but the top one's: the part of
// IsTariff that a part year's rounding can break.
bool HasRisingLimits(const Tariff& tariff);

// Whether each tier has a positive price for each period the tariff has and no other, in the wet
// season too where it has one, and every higher tier raises them all by the same step.
bool HasEqualSteps(const Tariff& tariff);

// A year's limit for a part year of months (1 to 12): limit × months / 12, to the nearest kWh,
// halves up.
std::int32_t PartYearLimit(std::int32_t limit, int months);

// Where a tariff by the year's limits, cut to a part year, no longer rise: the fewest months
// billed on the tiers at which they do not, and the tier (from 1) whose limit is then no more
// than the one below's (or under 1 kWh).
struct PartYearFault {
    int months = 0;
    std::size_t tier = 0;
};

// The first PartYearFault over 1 to TieredMonths() months; none where the limits rise at every
// count, as by the month they always do.
std::optional<PartYearFault> FindPartYearFault(const Tariff& tariff);

// The tariff whose limits and prices the bill is placed on: the summer limits in a summer month,
// a larger household's kWh added to each limit, the wet-season prices in a wet month, and by the
// year the year's limits times months / 12, rounded to the nearest kWh (halves up), months at
// most the year's tiered ones; in a month without tiers, the first tier alone. Summer limits,
// the larger household's kWh, wet-season prices and the months are resolved, so the result has
// none of them. It may fail HasRisingLimits, and so IsTariff, where a
// part year rounds two limits to one.
Tariff TariffInForce(const Tariff& tariff, const BillQuestion& question);

// By the year, the limits of a part year of months billed on the tiers, as any month with tiers
// has them, whichever months go without.
Tariff YearLimits(const Tariff& tariff, int months);

// kWh charged in each tier, one entry per tier of the tariff.
using TierSplit = std::vector<std::int16_t>;

struct BillSummary {
    std::int16_t consumption = 0;
    std::int32_t usedBefore = 0;  // the running total before the bill, by the year
    std::int16_t peakKWh = 0;
    std::int16_t valleyKWh = 0;
    std::int16_t shoulderKWh = 0;
    TierSplit split;
    ExactAmount flatBill;      // every kWh at the first tier's price of its period, less freeCharge
    ExactAmount tieredBill;    // the split priced tier by tier, less freeCharge
    ExactAmount extraCost;     // tieredBill - flatBill
    std::int16_t freeKWh = 0;  // the bill's kWh free of charge, at most its consumption
    ExactAmount freeCharge;    // what they would have cost at the first tier's price
};

// One tier of the tariff with what of the bill fell in it: its range of kWh, its kWh, its price
// and charge. With valley prices, price is the tier's step above the first tier and charge its
// kWh at that step; the periods' charges carry the rest.
struct TierCharge {
    std::size_t number = 1;  // 1 for the first tier
    std::int32_t firstKWh = 1;
    std::optional<std::int32_t> lastKWh;  // none for the top tier
    std::int16_t kWh = 0;
    ExactAmount price;
    ExactAmount charge;

    friend bool operator==(const TierCharge&, const TierCharge&) = default;
};

// The periods of a day that a tariff with valley prices prices apart.
enum class Period { Peak, Shoulder, Valley };

// With valley prices, one period of the bill: its kWh at the first tier's price for it.
struct PeriodCharge {
    Period period = Period::Peak;
    std::int16_t kWh = 0;
    ExactAmount price;
    ExactAmount charge;

    friend bool operator==(const PeriodCharge&, const PeriodCharge&) = default;
};

// A tier's price for a period, the year round's or the wet season's; none where the tier has no
// such price.
std::optional<ExactAmount> PriceFor(const Tier& tier, Period period, bool wet);

// A higher tier whose price for a period lies another step above the first tier's than its peak
// price does.
struct UnequalStep {
    std::size_t number = 2;  // the tier's, 2 for the second
    ExactAmount step;        // its price for the period less the first tier's
    ExactAmount peakStep;    // its peak price less the first tier's
};

// The first such tier, comparing every one to the top, for a period of the year round or the wet
// season where the tiers have that period's price and the peak's; none where every tier steps
// them alike.
std::optional<UnequalStep> FirstUnequalStep(const std::vector<Tier>& tiers, Period period,
                                            bool wet);

struct TierDetail {
    std::vector<PeriodCharge> periods;  // peak, flat (with three periods), valley; or none
    std::vector<TierCharge> reached;    // the tiers the bill reached, in order
    // A 低保 or 五保 household's free kWh, their price and what they take off (negative); no kWh
    // where the tariff has none.
    PeriodCharge free;
    ExactAmount total;  // the tiered bill: the charges' sum
    // kWh left (on the year, by the year) before the next tier starts; none in the top tier.
    std::optional<std::int32_t> kWhToNextTier;
};

// The tariff's tiers: each one's range and price, with nothing of a bill in them yet.
std::vector<TierCharge> TiersOf(const Tariff& tariff);

// Each takes a question whose consumption is 1 to 32767 kWh (with no valley or flat period's kWh
// where the tariff has no such prices), and a tariff in force for which IsTariff holds; anything
// else is a caller's bug.
BillSummary PriceBill(const BillQuestion& question, const Tariff& inForce);
// The tiers the bill reached, from the bill that PriceBill made under the tariff in force.
TierDetail DetailTiers(const BillSummary& bill, const Tariff& inForce);

// A month's bill under a tariff counted by the month, without valley prices or summer limits.
TierSplit SplitTiers(std::int16_t consumption, const Tariff& tariff = DefaultTariff);
BillSummary CalculateBills(std::int16_t consumption, const Tariff& tariff = DefaultTariff);
TierDetail DetailTiers(std::int16_t consumption, const Tariff& tariff = DefaultTariff);

}  // namespace calc
