// The tariff's settings as the page shows them: a box for each field, with its name in the
// settings, its label and unit, and its value; and the labels by which a refusal names a field.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tariff.h"

namespace calc {

inline constexpr std::string_view SummerMonthsLabel = "夏季月份";
inline constexpr std::string_view SummerLimitLabel = "夏季上限";
inline constexpr std::string_view PeakPriceLabel = "峰电价";
inline constexpr std::string_view WetMonthsLabel = "丰水期月份";
inline constexpr std::string_view HeatMonthsLabel = "采暖期月份";
inline constexpr std::string_view UntieredMonthsLabel = "不分档月份";
inline constexpr std::string_view YearStartLabel = "计档年度起始月份";
inline constexpr std::string_view ExtraLabel = "多人口每档每月增加电量";
inline constexpr std::string_view FreeLabel = "低保五保每月免费电量";

struct TariffField {
    std::string name;
    std::string label;
    std::string_view unit;
    std::string value;

    friend bool operator==(const TariffField&, const TariffField&) = default;
};

// The tariff's fields: its limits in tier order, its summer limits and months, then its prices,
// flat period's and valley prices, then the wet season's months and prices in the same order,
// then the months without tiers and the month the year starts in, then a larger household's kWh and
// a 低保 or 五保 household's free kWh, last, so that a region's settings with them are those
// without and the kWh after.
std::vector<TariffField> FieldsOf(const Tariff& tariff);

// A tier's field by name, "limit1", of a kind of the settings (LimitName, PriceName...).
std::string FieldName(std::string_view kind, std::size_t number);

// A tier's price of a kind of the settings (PriceName, ShoulderName, ValleyName, or the wet
// season's), where it has one.
std::optional<ExactAmount> PriceOf(const Tier& tier, std::string_view kind);
void SetPrice(Tier& tier, std::string_view kind, ExactAmount price);

// A tier's field by label, "第一档上限"; with valley prices a price is the peak's, and the season's
// prices are the heating season's (采暖期) with heating, else the wet season's (丰水期).
std::string FieldLabel(std::string_view kind, std::size_t number, bool valley = false,
                       bool heating = false);

}  // namespace calc
