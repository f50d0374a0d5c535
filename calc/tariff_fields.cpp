#include "calc/tariff_fields.h"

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

// A field for each tier but the top one: its limit of a kind (the limit, or the summer one).
void AppendLimits(std::vector<TariffField>& fields, const Tariff& tariff, std::string_view kind,
                  std::string_view unit, std::optional<std::int32_t> Tier::*limit) {
    for (std::size_t number = 1; number < tariff.tiers.size(); ++number) {
        fields.push_back({FieldName(kind, number), FieldLabel(kind, number), unit,
                          WholeText(*(tariff.tiers[number - 1].*limit))});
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
    const bool valley = tariff.HasValley();
    std::vector<TariffField> fields;
    AppendLimits(fields, tariff, LimitName,
                 tariff.period == TierPeriod::Year ? YearKWhUnit : KWhUnit, &Tier::lastKWh);
    if (tariff.HasSummer()) {
        AppendLimits(fields, tariff, SummerName, KWhUnit, &Tier::summerLastKWh);
        fields.push_back({std::string(SummerMonthsName), std::string(SummerMonthsLabel), MonthUnit,
                          MonthsText(tariff.summerMonths)});
    }
    for (std::size_t number = 1; number <= tariff.tiers.size(); ++number) {
        fields.push_back({FieldName(PriceName, number), FieldLabel(PriceName, number, valley),
                          PriceUnit, tariff.tiers[number - 1].price.ToText()});
    }
    for (std::size_t number = 1; valley && number <= tariff.tiers.size(); ++number) {
        fields.push_back({FieldName(ValleyName, number), FieldLabel(ValleyName, number), PriceUnit,
                          tariff.tiers[number - 1].valleyPrice->ToText()});
    }
    return fields;
}

}  // namespace calc
