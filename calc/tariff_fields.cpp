#include "calc/tariff_fields.h"

#include <cassert>
#include <cstdint>
#include <optional>

#include "calc/decimal_number.h"
#include "calc/joined_text.h"
#include "calc/month_list.h"
#include "calc/tariff_settings.h"
#include "calc/tariff_words.h"

namespace calc {

namespace {

constexpr std::string_view LimitLabel = "上限";
constexpr std::string_view PriceLabel = "电价";
constexpr std::string_view ValleyPriceLabel = "谷电价";
constexpr std::string_view ShoulderPriceLabel = "平电价";
constexpr std::string_view WetLabel = "丰水期";
constexpr std::string_view HeatLabel = "采暖期";
constexpr std::string_view YearKWhUnit = "度/年";
constexpr std::string_view MonthKWhUnit = "度/月";

using FieldWriter = std::vector<TariffField>::iterator;

// A field for each tier but the top one: its limit of a kind (the limit, or the summer one).
void WriteLimits(FieldWriter& field, const Tariff& tariff, std::string_view kind,
                 std::string_view unit, std::optional<std::int32_t> Tier::*limit) {
    for (std::size_t number = 1; number < tariff.tiers.size(); ++number) {
        *field++ = TariffField{FieldName(kind, number), FieldLabel(kind, number), unit,
                               WholeText(*(tariff.tiers[number - 1].*limit))};
    }
}

// A field for each tier: its price of a kind (the price, the flat period's or the valley's, the
// year round or in the wet season).
void WritePrices(FieldWriter& field, const Tariff& tariff, std::string_view kind) {
    const bool valley = tariff.HasValley();
    for (std::size_t number = 1; number <= tariff.tiers.size(); ++number) {
        *field++ = TariffField{FieldName(kind, number),
                               FieldLabel(kind, number, valley, tariff.heatingSeason), PriceUnit,
                               PriceOf(tariff.tiers[number - 1], kind)->ToText()};
    }
}

// A tier's price of a kind other than the year round's peak, to set.
std::optional<ExactAmount>& PriceMember(Tier& tier, std::string_view kind) {
    if (kind == ShoulderName) {
        return tier.shoulderPrice;
    }
    if (kind == ValleyName) {
        return tier.valleyPrice;
    }
    if (kind == WetShoulderName) {
        return tier.wetShoulderPrice;
    }
    return kind == WetValleyName ? tier.wetValleyPrice : tier.wetPrice;
}

// A field for each of the tariff's prices, the year round's or the wet season's: the peak's (or
// only) price of each tier, then the flat period's and the valley's where it has them.
void WritePriceSet(FieldWriter& field, const Tariff& tariff, bool wet) {
    WritePrices(field, tariff, wet ? WetName : PriceName);
    if (tariff.HasShoulder()) {
        WritePrices(field, tariff, wet ? WetShoulderName : ShoulderName);
    }
    if (tariff.HasValley()) {
        WritePrices(field, tariff, wet ? WetValleyName : ValleyName);
    }
}

}  // namespace

std::optional<ExactAmount> PriceOf(const Tier& tier, std::string_view kind) {
    Period period = Period::Peak;
    if (kind == ShoulderName || kind == WetShoulderName) {
        period = Period::Shoulder;
    } else if (kind == ValleyName || kind == WetValleyName) {
        period = Period::Valley;
    }
    return PriceFor(tier, period, kind.starts_with(WetName));
}

void SetPrice(Tier& tier, std::string_view kind, ExactAmount price) {
    if (kind == PriceName) {
        tier.price = price;
    } else {
        PriceMember(tier, kind) = price;
    }
}

std::string FieldName(std::string_view kind, std::size_t number) {
    return Joined({kind, WholeText(static_cast<std::int64_t>(number))});
}

std::string FieldLabel(std::string_view kind, std::size_t number, bool valley, bool heating) {
    const bool wet = kind.starts_with(WetName);
    std::string_view label = LimitLabel;
    if (kind == PriceName || kind == WetName) {
        label = valley ? PeakPriceLabel : PriceLabel;
    } else if (kind == ValleyName || kind == WetValleyName) {
        label = ValleyPriceLabel;
    } else if (kind == ShoulderName || kind == WetShoulderName) {
        label = ShoulderPriceLabel;
    } else if (kind == SummerName) {
        label = SummerLimitLabel;
    }
    return Joined({TierName(number), wet ? (heating ? HeatLabel : WetLabel) : "", label});
}

std::vector<TariffField> FieldsOf(const Tariff& tariff) {
    const std::size_t tierCount = tariff.tiers.size();
    const bool valley = tariff.HasValley();
    const bool shoulder = tariff.HasShoulder();
    const bool summer = tariff.HasSummer();
    const bool wet = tariff.HasWet();
    // Sized once and written in order, which keeps the page's core smaller than growing it.
    const std::size_t limitCount = tierCount - 1;
    const std::size_t priceCount = tierCount * (1 + std::size_t{valley} + std::size_t{shoulder});
    std::vector<TariffField> fields(
        (summer ? 2 * limitCount + 1 : limitCount) + (wet ? 2 * priceCount + 1 : priceCount) +
        std::size_t{tariff.HasUntiered()} + std::size_t{tariff.yearStart != 1} +
        std::size_t{tariff.HasExtra()} + std::size_t{tariff.HasFree()});
    auto field = fields.begin();
    WriteLimits(field, tariff, LimitName, tariff.period == TierPeriod::Year ? YearKWhUnit : KWhUnit,
                &Tier::lastKWh);
    if (summer) {
        WriteLimits(field, tariff, SummerName, KWhUnit, &Tier::summerLastKWh);
        *field++ = TariffField{std::string(SummerMonthsName), std::string(SummerMonthsLabel),
                               MonthUnit, MonthsText(tariff.summerMonths)};
    }
    WritePriceSet(field, tariff, false);
    if (wet) {
        const bool heating = tariff.heatingSeason;
        *field++ = TariffField{std::string(heating ? HeatMonthsName : WetMonthsName),
                               std::string(heating ? HeatMonthsLabel : WetMonthsLabel), MonthUnit,
                               MonthsText(tariff.wetMonths)};
        WritePriceSet(field, tariff, true);
    }
    if (tariff.HasUntiered()) {
        *field++ = TariffField{std::string(UntieredMonthsName), std::string(UntieredMonthsLabel),
                               MonthUnit, MonthsText(tariff.untieredMonths)};
    }
    if (tariff.yearStart != 1) {
        *field++ = TariffField{std::string(YearStartName), std::string(YearStartLabel), MonthUnit,
                               WholeText(tariff.yearStart)};
    }
    if (tariff.HasExtra()) {
        *field++ = TariffField{std::string(ExtraName), std::string(ExtraLabel), MonthKWhUnit,
                               WholeText(tariff.extraKWh)};
    }
    if (tariff.HasFree()) {
        *field++ = TariffField{std::string(FreeName), std::string(FreeLabel), MonthKWhUnit,
                               WholeText(tariff.freeKWh)};
    }
    assert(field == fields.end());
    return fields;
}

}  // namespace calc
