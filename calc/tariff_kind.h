// A tariff's kind, as the settings offer the choice: tiers by the month or by the year, with or
// without valley prices (and with them, a flat period's), with or without summer limits and
// wet-season prices; and a tariff made over into another kind,
// so that a household switching kinds starts from its own figures rather than from blank boxes.
#pragma once

#include <string_view>

#include "calc/tariff.h"

namespace calc {

struct TariffKind {
    TierPeriod period = TierPeriod::Month;
    bool valley = false;
    bool summer = false;    // by the month only
    bool shoulder = false;  // with valley prices only
    bool wet = false;

    friend bool operator==(const TariffKind&, const TariffKind&) = default;
};

// The names of a kind as the page sends it: "by=year&valley=1&shoulder=0&summer=0&wet=0". A "1"
// turns a part on, anything else (or no value) leaves it off.
inline constexpr std::string_view ValleyKindName = "valley";
inline constexpr std::string_view SummerKindName = "summer";
inline constexpr std::string_view ShoulderKindName = "shoulder";
inline constexpr std::string_view WetKindName = "wet";
inline constexpr std::string_view KindOn = "1";
// The months that get summer limits when a household first turns them on; it edits them after.
inline constexpr MonthSet FirstSummerMonths =
    MonthBit(5) | MonthBit(6) | MonthBit(7) | MonthBit(8) | MonthBit(9) | MonthBit(10);
// Likewise the months of wet-season prices.
inline constexpr MonthSet FirstWetMonths =
    MonthBit(6) | MonthBit(7) | MonthBit(8) | MonthBit(9) | MonthBit(10);

TariffKind KindOf(const Tariff& tariff);

// The kind that the page's text names; an unknown period is by the month, summer limits are
// dropped by the year, where they do not apply, and a flat period's prices without valley prices.
TariffKind ReadKind(std::string_view text);

// The tariff as the kind: from the month to the year each limit times twelve, back each limit a
// twelfth (halves up, kept rising and within a month's range); a valley price, where there was
// none, equal to the tier's price, and so a flat period's; summer limits, where there were none,
// equal to the limits, for FirstSummerMonths, where the tariff takes them (not with a single
// tier); wet-season prices, where there were none, equal to the year round's, for FirstWetMonths
// (and where the wet season had no price for a period, its peak price). Parts the kind does not
// have are dropped. The result may fail IsTariff only
// where a year's limits are too close to give rising monthly ones.
Tariff AsKind(const Tariff& tariff, TariffKind kind);

}  // namespace calc
