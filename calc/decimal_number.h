// Numbers as people type them: an exact decimal read from text, never through floating point
// and never through the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// An exact decimal: digits × 10^exponent.
struct DecimalNumber {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    std::int64_t exponent = 0;
};

// The entry in plain ASCII, full-width digits and signs as their ASCII twins and every blank a
// Chinese input method types as ' ', or nothing when it holds a character no number may contain.
// Matching whole sequences also turns away malformed UTF-8.
std::optional<std::string> NormaliseEntry(std::string_view utf8);

// Reads a decimal number (optional sign, digits with an optional fraction, optional exponent),
// with blanks around it. Full-width digits and signs, and the blanks a Chinese input method
// types, count as their ASCII twins. Nothing when the text is anything else.
std::optional<DecimalNumber> ReadDecimal(std::string_view utf8);

// A whole number as plain decimal text: optional "-", then digits; never the process locale's.
std::string WholeText(std::int64_t value);

// Whether DecimalText keeps a fraction's trailing zeros (a bill's amount to the fen) or drops
// them (an exact amount).
enum class TrailingZeros { Kept, Dropped };

// A count of units of 10^-fractionDigits (1 or more) as decimal text: optional "-", the whole
// part, and '.' with the fraction's digits unless they are all dropped.
std::string DecimalText(std::int64_t count, int fractionDigits, TrailingZeros zeros);

}  // namespace calc
