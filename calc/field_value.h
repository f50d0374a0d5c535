// A setting's value as a household types it: a whole number (a limit, a month) or a price with a
// fixed number of decimals, read exactly, or what is wrong with it in words that follow the
// field's name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

struct FieldValue {
    std::int64_t value = 0;  // a whole number of the unit scaled by 10^decimals
    std::string complaint;   // empty when the value was read
};

// Reads text as a number with at most decimals decimals, scaled by 10^decimals, from lowest to
// highest (as scaled). A whole number (no decimals) out of range is told its range; a price is
// told it must be above zero, or its highest, or how many decimals it may have.
FieldValue ReadField(std::string_view text, std::int64_t decimals, std::int64_t lowest,
                     std::int64_t highest);

// What a value out of range is told: "须为1至12之间的整数" for (1, 12, "整数").
std::string BetweenText(std::int64_t lowest, std::int64_t highest, std::string_view what);

}  // namespace calc
