#include "calc/currency_amount.h"

#include "calc/decimal_number.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace calc {

namespace {

// 2^63 as a double: the first value past the count's range. -2^63 itself still fits.
constexpr double CountLimit = 9223372036854775808.0;

// Half-to-even by hand, so the result does not depend on the floating-point rounding mode.
double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;  // exact: both lie within one unit of each other
    if (fraction > 0.5) {
        return below + 1.0;
    }
    if (fraction < 0.5) {
        return below;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// An amount out of range: thrown where the build has exceptions; the web page's core has none,
// and no bill within its bounds comes near the range.
[[noreturn]] void Overflow(const char* what) {
#if __cpp_exceptions
    throw std::overflow_error(what);
#else
    (void)what;
    std::abort();
#endif
}

}  // namespace

CurrencyAmount CurrencyAmount::FromDouble(double yuan) {
    const double rounded = RoundHalfToEven(yuan * static_cast<double>(CountsPerYuan));
    // Written so that NaN fails the test too.
    if (!(rounded >= -CountLimit && rounded < CountLimit)) {
        Overflow("currency amount out of range");
    }
    return CurrencyAmount{static_cast<std::int64_t>(rounded)};
}

std::string CurrencyAmount::ToText() const {
    return DecimalText(count, FractionDigits, TrailingZeros::Dropped);
}

CurrencyAmount operator-(CurrencyAmount minuend, CurrencyAmount subtrahend) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    const std::int64_t a = minuend.count;
    const std::int64_t b = subtrahend.count;
    if ((b > 0 && a < lowest + b) || (b < 0 && a > highest + b)) {
        Overflow("currency difference out of range");
    }
    return CurrencyAmount{a - b};
}

}  // namespace calc
