// The tariff in words: a household's settings read into a Tariff (or refused with a message that
// names the field), the tariff written back as those settings, its fields as the page shows them,
// and its tiers described for the page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fixed_text.h"
#include "calc/tariff.h"

namespace calc {

// The settings name each value: "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873",
// a limit (the tier's last kWh) for every tier but the top one and a price for every tier; the
// number of prices is the number of tiers. Other kinds add names: "by=year" for tiers counted by
// the year (by the month without it), a valley price for every tier ("valley1"...), and summer
// limits ("summer1"...) with their months ("summerMonths=5-10"). Older settings are five values
// in a row, separated by ',' or by '\n': the two limits, then the three prices.
inline constexpr std::string_view LimitName = "limit";
inline constexpr std::string_view PriceName = "price";
inline constexpr std::string_view ValleyName = "valley";
inline constexpr std::string_view SummerName = "summer";
inline constexpr std::string_view SummerMonthsName = "summerMonths";
inline constexpr std::string_view PeriodName = "by";
inline constexpr std::string_view ByMonth = "month";
inline constexpr std::string_view ByYear = "year";
// The units of every kWh and every month the page shows.
inline constexpr std::string_view KWhUnit = "度";
inline constexpr std::string_view MonthUnit = "月";
inline constexpr std::size_t OlderTierCount = 3;
inline constexpr std::size_t OlderFieldCount = 2 * OlderTierCount - 1;

// The most tiers a tariff may have, and the numerals that count them in their names.
inline constexpr std::size_t MostTiers = 10;
inline constexpr std::array<std::string_view, MostTiers> ChineseNumerals{
    "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
// A tier limit's range: above HighestTierLimit the top tier could hold no month's consumption at
// all. A year's limits reach further.
inline constexpr std::int32_t LowestTierLimit = 1;
inline constexpr std::int32_t HighestTierLimit = 32766;
inline constexpr std::int32_t HighestYearTierLimit = 999'999;
// The highest price of a kWh, 10 yuan; prices have at most eight decimals, as tariffs publish them.
inline constexpr ExactAmount HighestPrice{10 * ExactCountsPerYuan};
inline constexpr int PriceDecimals = ExactFractionDigits;

// Shown for older settings that do not have their five values, as a damaged address gives them.
inline constexpr auto OlderFieldsText = FixedText<64>{}
                                            .Append("电价设置须为")
                                            .Append(ChineseNumerals[OlderFieldCount - 1])
                                            .Append("项：两档上限和")
                                            .Append(ChineseNumerals[OlderTierCount - 1])
                                            .Append("档电价");
inline constexpr std::string_view OlderFieldsMessage = OlderFieldsText.View();

struct TariffReading {
    bool accepted = false;
    Tariff tariff;        // when accepted
    std::string message;  // when refused: what is wrong, naming the field
};

TariffReading ReadTariff(std::string_view settings);
// The settings by name as ReadTariff reads them back, prices written as the report writes money.
std::string WriteTariff(const Tariff& tariff);

// What a value out of range is told: "须为1至12之间的整数" for (1, 12, "整数").
std::string BetweenText(std::int64_t lowest, std::int64_t highest, std::string_view what);

// "第一档" for the first tier, and so on up to MostTiers.
std::string TierName(std::size_t number);

// One of the settings' fields as the page shows it: its name in the settings, its label, its
// unit and its value.
struct TariffField {
    std::string name;
    std::string label;
    std::string_view unit;
    std::string value;

    friend bool operator==(const TariffField&, const TariffField&) = default;
};

// The tariff's fields: its limits in tier order, its summer limits and months, then its prices
// and valley prices.
std::vector<TariffField> FieldsOf(const Tariff& tariff);

// A tier's range in words: "1–180度", or "401度以上" for the top one.
std::string RangeText(const TierCharge& tier);

// One line a household compares with its paper bill: how the tiers count, each tier's range and
// prices, and the summer limits with their months.
std::string DescribeTariff(const Tariff& tariff);

// The tariff a bill is placed on, in words: which limits apply and why (summer or not, a part
// year), then the tiers as DescribeTariff gives them.
std::string DescribeInForce(const Tariff& tariff, const BillQuestion& question);

// Months as the settings write them: "5-10", "1,3,6-8".
std::string MonthsText(MonthSet months);

// The line after the tier detail: the kWh left before the next tier, or that there is none.
std::string NextTierText(const TierDetail& detail);

}  // namespace calc
