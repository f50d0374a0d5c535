#include "calc/field_value.h"

#include <optional>

#include "calc/decimal_number.h"
#include "calc/exact_amount.h"
#include "calc/joined_text.h"
#include "calc/tariff_words.h"

namespace calc {

namespace {

// Whole-number digits no limit or price can have more of: past them the value is out of range
// whatever the digits, and the arithmetic below stays small.
constexpr std::int64_t MaxWholeDigits = 6;
constexpr int DecimalBase = 10;

// The number's digits scaled by 10^decimals; the caller has checked that they fit.
std::int64_t Scaled(const DecimalNumber& number, std::int64_t decimals) {
    std::int64_t value = 0;
    for (const char digit : number.digits) {
        value = value * DecimalBase + (digit - '0');
    }
    for (std::int64_t i = 0; i < number.exponent + decimals; ++i) {
        value *= DecimalBase;
    }
    return number.negative ? -value : value;
}

}  // namespace

FieldValue ReadField(std::string_view text, std::int64_t decimals, std::int64_t lowest,
                     std::int64_t highest) {
    const bool isWhole = decimals == 0;
    const std::optional<DecimalNumber> number = ReadDecimal(text);
    if (!number) {
        return {0, "须为数字"};
    }
    const std::string outOfRange = isWhole
                                       ? BetweenText(lowest, highest, "整数")
                                       : Joined({"不能超过", ExactAmount{highest}.ToText(), "元"});
    if (!isWhole && (number->negative || number->digits.empty())) {
        return {0, "须大于0"};
    }
    const auto digitCount = static_cast<std::int64_t>(number->digits.size());
    if (digitCount + number->exponent > MaxWholeDigits) {
        return {0, outOfRange};
    }
    if (number->exponent + decimals < 0) {
        return {0,
                isWhole ? outOfRange : Joined({"最多", ChineseNumerals[decimals - 1], "位小数"})};
    }
    const std::int64_t value = Scaled(*number, decimals);
    if (value < lowest || value > highest) {
        return {0, outOfRange};
    }
    return {value, {}};
}

std::string BetweenText(std::int64_t lowest, std::int64_t highest, std::string_view what) {
    return Joined({"须为", WholeText(lowest), "至", WholeText(highest), "之间的", what});
}

}  // namespace calc
