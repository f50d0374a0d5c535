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
    return {tariff.period, tariff.HasValley(), tariff.HasSummer(), tariff.HasShoulder(),
            tariff.HasWet()};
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
        } else if (value.name == ShoulderKindName) {
            kind.shoulder = value.value == KindOn;
        } else if (value.name == WetKindName) {
            kind.wet = value.value == KindOn;
        }
    }
    kind.summer = kind.summer && kind.period == TierPeriod::Month;
    kind.shoulder = kind.shoulder && kind.valley;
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
    const bool hadWet = made.HasWet();
    // A period's price where the kind has the period: as it was, else from price; else none.
    const auto periodPrice = [](bool has, const std::optional<ExactAmount>& was,
                                const std::optional<ExactAmount>& price) {
        return has ? (was ? was : price) : std::nullopt;
    };
    for (Tier& tier : made.tiers) {
        tier.valleyPrice = periodPrice(kind.valley, tier.valleyPrice, tier.price);
        tier.shoulderPrice = periodPrice(kind.shoulder, tier.shoulderPrice, tier.price);
        // A new wet season starts as the year round; a period new to it, from its peak price.
        const std::optional<ExactAmount> wetPeak = hadWet ? tier.wetPrice : tier.price;
        tier.wetPrice = kind.wet ? wetPeak : std::nullopt;
        tier.wetShoulderPrice = periodPrice(kind.wet && kind.shoulder, tier.wetShoulderPrice,
                                            hadWet ? wetPeak : tier.shoulderPrice);
        tier.wetValleyPrice = periodPrice(kind.wet && kind.valley, tier.wetValleyPrice,
                                          hadWet ? wetPeak : tier.valleyPrice);
        if (addSummer) {
            tier.summerLastKWh = tier.lastKWh;
        }
    }
    if (addSummer) {
        made.summerMonths = FirstSummerMonths;
    }
    made.wetMonths = kind.wet ? (hadWet ? made.wetMonths : FirstWetMonths) : MonthSet{0};
    made.heatingSeason = made.heatingSeason && made.HasWet();
    // Only a year by the year starts after January.
    if (made.period == TierPeriod::Month) {
        made.yearStart = 1;
    }
    // Free kWh are priced at the one first tier's price: valley prices have none to take.
    if (kind.valley) {
        made.freeKWh = 0;
    }
    return made;
}

}  // namespace calc
