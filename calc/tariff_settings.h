// A household's tariff as its settings: read by name into a Tariff (or refused with a message
// that names the field), and written back the one way it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/exact_amount.h"
#include "calc/fixed_text.h"
#include "calc/tariff.h"
#include "calc/tariff_words.h"

namespace calc {

// The settings name each value: "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873",
// a limit (the tier's last kWh) for every tier but the top one and a price for every tier; the
// number of prices is the number of tiers. Other kinds add names: "by=year" for tiers counted by
// the year (by the month without it), a valley price for every tier ("valley1"...) and with three
// periods a flat period's price ("shoulder1"...), summer limits ("summer1"...) with their months
// ("summerMonths=5-10"), wet-season prices ("wet1"..., "wetShoulder1"..., "wetValley1"...)
// with their months ("wetMonths=6-10"), a larger household's kWh more in each tier a month
// ("extra=100"), and a 低保 or 五保 household's kWh free each month ("free=15"). A heating season
// of its own prices gives its months as "heatMonths=11-3" instead of wetMonths, with the same
// prices' names; months without tiers are "untieredMonths=11-3", and by the year a year that
// starts in July "yearStart=7". Older settings are
// five values in a row, separated by ',' or by '\n': the two limits, then the three prices.
inline constexpr std::string_view LimitName = "limit";
inline constexpr std::string_view PriceName = "price";
inline constexpr std::string_view ValleyName = "valley";
inline constexpr std::string_view SummerName = "summer";
inline constexpr std::string_view SummerMonthsName = "summerMonths";
inline constexpr std::string_view ShoulderName = "shoulder";
inline constexpr std::string_view WetName = "wet";
inline constexpr std::string_view WetShoulderName = "wetShoulder";
inline constexpr std::string_view WetValleyName = "wetValley";
inline constexpr std::string_view WetMonthsName = "wetMonths";
inline constexpr std::string_view HeatMonthsName = "heatMonths";
inline constexpr std::string_view UntieredMonthsName = "untieredMonths";
inline constexpr std::string_view YearStartName = "yearStart";
inline constexpr std::string_view ExtraName = "extra";
inline constexpr std::string_view FreeName = "free";
inline constexpr std::string_view PeriodName = "by";
inline constexpr std::string_view ByMonth = "month";
inline constexpr std::string_view ByYear = "year";
inline constexpr std::size_t OlderTierCount = 3;
inline constexpr std::size_t OlderFieldCount = 2 * OlderTierCount - 1;

// A tier limit's range: above HighestTierLimit the top tier could hold no month's consumption at
// all. A year's limits reach further.
inline constexpr std::int32_t LowestTierLimit = 1;
inline constexpr std::int32_t HighestTierLimit = 32766;
inline constexpr std::int32_t HighestYearTierLimit = 999'999;
// A larger household's kWh more in each tier a month: regions give 100; far more is a typo.
inline constexpr std::int32_t HighestExtraKWh = 1000;
// A 低保 or 五保 household's free kWh a month: regions give 10 or 15.
inline constexpr std::int32_t HighestFreeKWh = 100;
// The highest price of a kWh, 10 yuan; prices have at most eight decimals, as tariffs publish them.
inline constexpr ExactAmount HighestPrice{10 * ExactCountsPerYuan};
inline constexpr int PriceDecimals = ExactFractionDigits;
// The most characters of a name that is no setting which a refusal quotes.
inline constexpr std::size_t ShownNameLength = 16;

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

// Reads settings by name, or older ones. A name that is no setting is refused, quoted only where
// it is printable ASCII (so never malformed, invisible or reordering text), shortened past
// ShownNameLength characters.
TariffReading ReadTariff(std::string_view settings);

// The settings by name as ReadTariff reads them back, prices written as the report writes money.
std::string WriteTariff(const Tariff& tariff);

}  // namespace calc
