// The tariff in words: a household's settings read into a Tariff (or refused with a message that
// names the field), the tariff written back as those settings and described for the page, and a
// month's bill tier by tier.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/tariff.h"

namespace calc {

// The settings' five fields, in this order, one per line: the two tier limits in whole kWh, then
// the three prices in yuan per kWh.
inline constexpr char TariffFieldSeparator = '\n';

// The highest tier limit: above it the top tier could hold no consumption at all.
inline constexpr std::int16_t HighestTierLimit = 32766;
// The highest price of a kWh, 10 yuan; a price has at most four decimals, as money does.
inline constexpr CurrencyAmount HighestPrice{10 * CountsPerYuan};

// Shown for settings that do not have the five fields, as a damaged address gives them.
inline constexpr std::string_view TariffFieldsMessage = "电价设置须为五项：两档上限和三档电价";

struct TariffReading {
    bool accepted = false;
    Tariff tariff;        // when accepted
    std::string message;  // when refused: what is wrong, naming the field
};

TariffReading ReadTariff(std::string_view fields);
// The five fields as ReadTariff reads them back, prices written as the report writes money.
std::string WriteTariff(const Tariff& tariff);
// One line a household compares with its paper bill: each tier's range and price.
std::string DescribeTariff(const Tariff& tariff);

// The bill tier by tier: a line per tier reached, then the total, fields separated by tabs (the
// tier, its range, its kWh, its price, its charge), and last a line on the kWh before the next
// tier. Lines end in '\n'.
std::string ComposeTierDetail(const TierDetail& detail, std::int16_t consumption);

}  // namespace calc
