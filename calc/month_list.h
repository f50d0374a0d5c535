// Months as a household writes them in the settings: "5-10", "1,3,6-8", with the separators a
// Chinese input method types read as their ASCII twins.
#pragma once

#include <string>
#include <string_view>

#include "calc/tariff.h"

namespace calc {

struct MonthsReading {
    MonthSet months = 0;
    std::string complaint;  // when refused: what is wrong, after the field's name
};

// Reads months and ranges of months, each range from an earlier month to a later one (a range
// that would wrap past December is refused, not read as no month).
MonthsReading ReadMonths(std::string_view text);

// The months as ReadMonths reads them, runs of months as ranges: "5-10", "1,3,6-8".
std::string MonthsText(MonthSet months);

}  // namespace calc
