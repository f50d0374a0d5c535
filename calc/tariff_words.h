// The tariff in words, as the page shows it above the bill: each tier's range and prices, the
// limits in force for a bill and why, and how far the bill is from the next tier.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/tariff.h"

namespace calc {

// The units of every kWh, month and price the page shows.
inline constexpr std::string_view KWhUnit = "度";
inline constexpr std::string_view MonthUnit = "月";
inline constexpr std::string_view PriceUnit = "元/度";

// The most tiers a tariff may have, and the numerals that count them in their names.
inline constexpr std::size_t MostTiers = 10;
inline constexpr std::array<std::string_view, MostTiers> ChineseNumerals{
    "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// The season of the tariff's own prices, as a bill names it: 丰水期, or 采暖期.
std::string_view SeasonName(const Tariff& tariff);

// "第一档" for the first tier, and so on up to MostTiers.
std::string TierName(std::size_t number);

// With valley prices, a higher tier's line of the bill: what its kWh cost beside the first
// tier's prices, "第二档加价", or "第二档减价" where the tier is cheaper.
std::string StepName(std::size_t number, ExactAmount step);

// How far one price lies above another, "高0.05元", or below it, "低0.05元".
std::string StepText(ExactAmount step);

// A tier's range in words: "1–180度", or "401度以上" for the top one.
std::string RangeText(const TierCharge& tier);

// One line a household compares with its paper bill: how the tiers count, each tier's range and
// prices (each period's, where it has them), the summer limits with their months, and the wet
// season's prices with theirs.
std::string DescribeTariff(const Tariff& tariff);

// The tariff a bill is placed on (inForce, TariffInForce's for the question), in words: which
// limits and prices apply and why (summer or not, a part year, the wet season or not), then the
// tiers as DescribeTariff gives them.
std::string DescribeInForce(const Tariff& tariff, const BillQuestion& question,
                            const Tariff& inForce);

// The line after the tier detail: the kWh left before the next tier, or that there is none.
std::string NextTierText(const TierDetail& detail);

// How a month without tiers is billed: "不分档，全部按第一档电价".
std::string UntieredText();

}  // namespace calc
