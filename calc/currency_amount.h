// Exact money in yuan: a fixed-point count of ten-thousandths of a yuan.
#pragma once

#include <cstdint>
#include <string>

namespace calc {

// An amount's decimal places, and the counts in a yuan they make.
inline constexpr int FractionDigits = 4;
inline constexpr std::int64_t CountsPerYuan = 10000;

struct CurrencyAmount {
    // Ten-thousandths of a yuan.
    std::int64_t count = 0;

    // Rounds yuan * 10000 to the nearest count, halfway cases to even.
    // Throws std::overflow_error when the result does not fit, or when yuan is not finite.
    static CurrencyAmount FromDouble(double yuan);

    // Plain decimal text: optional "-", whole yuan, and only when non-zero "." with up to
    // four fraction digits, trailing zeros dropped. Always "." whatever the process locale.
    std::string ToText() const;

    // The amount in yuan as the nearest double.
    double ToDouble() const {
        return static_cast<double>(count) / static_cast<double>(CountsPerYuan);
    }

    friend bool operator==(const CurrencyAmount&, const CurrencyAmount&) = default;
};

// Exact difference; throws std::overflow_error when it does not fit.
CurrencyAmount operator-(CurrencyAmount minuend, CurrencyAmount subtrahend);

}  // namespace calc
