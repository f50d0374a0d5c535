// Money exact to the hundred-millionth of a yuan: prices as tariffs publish them, up to eight
// decimals, and what they charge, added and multiplied in whole numbers.
#pragma once

#include <cstdint>
#include <string>

#include "calc/currency_amount.h"

namespace calc {

inline constexpr int ExactFractionDigits = 8;
inline constexpr std::int64_t ExactCountsPerYuan = 100'000'000;
// A fen is a hundredth of a yuan: what a printed bill shows.
inline constexpr std::int64_t ExactCountsPerFen = ExactCountsPerYuan / 100;
inline constexpr int FenDigits = 2;

// Every amount of a bill stays far inside the count's range: at most 32767 kWh at 10 yuan each
// is about 3.3 × 10^13 counts, against the count's 9.2 × 10^18.
struct ExactAmount {
    // Hundred-millionths of a yuan.
    std::int64_t count = 0;

    static constexpr ExactAmount FromCurrency(CurrencyAmount amount) {
        return ExactAmount{amount.count * (ExactCountsPerYuan / CountsPerYuan)};
    }

    // Plain decimal text as CurrencyAmount writes it, with up to eight fraction digits, so an
    // amount of four decimals or fewer reads the same in either.
    std::string ToText() const;

    // Whether the amount has digits below the fen, so a bill prints it rounded.
    bool IsBelowFen() const { return count % ExactCountsPerFen != 0; }

    // The amount in whole fen as a bill prints it: halves away from zero.
    std::int64_t Fen() const;

    // The amount to the fen as a bill prints it: two decimals, halves away from zero.
    std::string FenText() const;

    friend bool operator==(const ExactAmount&, const ExactAmount&) = default;
};

constexpr ExactAmount operator+(ExactAmount a, ExactAmount b) {
    return ExactAmount{a.count + b.count};
}
constexpr ExactAmount operator-(ExactAmount a, ExactAmount b) {
    return ExactAmount{a.count - b.count};
}
// kWh at a price.
constexpr ExactAmount operator*(std::int64_t kWh, ExactAmount price) {
    return ExactAmount{kWh * price.count};
}

}  // namespace calc
