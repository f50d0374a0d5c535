#include "calc/tariff_kind.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "calc/named_values.h"
#include "calc/tariff_settings.h"

namespace calc {

namespace {

// A month's limit from a year's: a twelfth, as a year of one month has it, above the tier below
// and within a month.
std::int32_t MonthLimit(std::int32_t yearLimit, std::int32_t below) {
    return std::min(std::max(PartYearLimit(yearLimit, 1), below + 1), HighestTierLimit);
}

void ChangePeriod(Tariff& tariff, TierPeriod period) {
    if (tariff.period == period) {
        return;
    }
    std::int32_t below = 0;
    for (Tier& tier : tariff.tiers) {
        if (!tier.lastKWh) {
            continue;
        }
        tier.lastKWh = period == TierPeriod::Year ? *tier.lastKWh * MonthsInYear
                                                  : MonthLimit(*tier.lastKWh, below);
        below = *tier.lastKWh;
    }
    tariff.period = period;
}

}  // namespace

TariffKind KindOf(const Tariff& tariff) {
    return {tariff.period, tariff.HasValley(), tariff.HasSummer()};
}

TariffKind ReadKind(std::string_view text) {
    TariffKind kind;
    for (const NamedValue& value : ReadNamedValues(text)) {
        if (value.name == PeriodName) {
            kind.period = value.value == ByYear ? TierPeriod::Year : TierPeriod::Month;
        } else if (value.name == ValleyKindName) {
            kind.valley = value.value == KindOn;
        } else if (value.name == SummerKindName) {
            kind.summer = value.value == KindOn;
        }
    }
    kind.summer = kind.summer && kind.period == TierPeriod::Month;
    return kind;
}

Tariff AsKind(const Tariff& tariff, TariffKind kind) {
    Tariff made = tariff;
    // Summer limits go first: a year has none, and a month's are the ones a year's become.
    if (!kind.summer) {
        made.summerMonths = 0;
        for (Tier& tier : made.tiers) {
            tier.summerLastKWh.reset();
        }
    }
    ChangePeriod(made, kind.period);
    const bool addSummer = kind.summer && made.TakesSummer() && !made.HasSummer();
    for (Tier& tier : made.tiers) {
        if (!kind.valley) {
            tier.valleyPrice.reset();
        } else if (!tier.valleyPrice) {
            tier.valleyPrice = tier.price;
        }
        if (addSummer) {
            tier.summerLastKWh = tier.lastKWh;
        }
    }
    if (addSummer) {
        made.summerMonths = FirstSummerMonths;
    }
    return made;
}

}  // namespace calc
