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
constexpr std::string_view YearKWhUnit = "度/年";

using FieldWriter = std::vector<TariffField>::iterator;

// A field for each tier but the top one: its limit of a kind (the limit, or the summer one).
void WriteLimits(FieldWriter& field, const Tariff& tariff, std::string_view kind,
                 std::string_view unit, std::optional<std::int32_t> Tier::*limit) {
    for (std::size_t number = 1; number < tariff.tiers.size(); ++number) {
        *field++ = TariffField{FieldName(kind, number), FieldLabel(kind, number), unit,
                               WholeText(*(tariff.tiers[number - 1].*limit))};
    }
}

// A field for each tier: its price of a kind (the price, or the valley price).
void WritePrices(FieldWriter& field, const Tariff& tariff, std::string_view kind) {
    const bool valley = tariff.HasValley();
    for (std::size_t number = 1; number <= tariff.tiers.size(); ++number) {
        const Tier& tier = tariff.tiers[number - 1];
        *field++ = TariffField{FieldName(kind, number), FieldLabel(kind, number, valley), PriceUnit,
                               (kind == PriceName ? tier.price : *tier.valleyPrice).ToText()};
    }
}

}  // namespace

std::string FieldName(std::string_view kind, std::size_t number) {
    return Joined({kind, WholeText(static_cast<std::int64_t>(number))});
}

std::string FieldLabel(std::string_view kind, std::size_t number, bool valley) {
    std::string_view label = LimitLabel;
    if (kind == PriceName) {
        label = valley ? PeakPriceLabel : PriceLabel;
    } else if (kind == ValleyName) {
        label = ValleyPriceLabel;
    } else if (kind == SummerName) {
        label = SummerLimitLabel;
    }
    return Joined({TierName(number), label});
}

std::vector<TariffField> FieldsOf(const Tariff& tariff) {
    const std::size_t tierCount = tariff.tiers.size();
    const bool valley = tariff.HasValley();
    const bool summer = tariff.HasSummer();
    // Sized once and written in order, which keeps the page's core smaller than growing it.
    const std::size_t limitCount = tierCount - 1;
    std::vector<TariffField> fields((summer ? 2 * limitCount + 1 : limitCount) +
                                    (valley ? 2 * tierCount : tierCount));
    auto field = fields.begin();
    WriteLimits(field, tariff, LimitName, tariff.period == TierPeriod::Year ? YearKWhUnit : KWhUnit,
                &Tier::lastKWh);
    if (summer) {
        WriteLimits(field, tariff, SummerName, KWhUnit, &Tier::summerLastKWh);
        *field++ = TariffField{std::string(SummerMonthsName), std::string(SummerMonthsLabel),
                               MonthUnit, MonthsText(tariff.summerMonths)};
    }
    WritePrices(field, tariff, PriceName);
    if (valley) {
        WritePrices(field, tariff, ValleyName);
    }
    assert(field == fields.end());
    return fields;
}

}  // namespace calc
