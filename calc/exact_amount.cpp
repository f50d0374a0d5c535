#include "calc/exact_amount.h"

#include "calc/decimal_number.h"

namespace calc {

std::string ExactAmount::ToText() const {
    return DecimalText(count, ExactFractionDigits, TrailingZeros::Dropped);
}

std::string ExactAmount::FenText() const {
    const std::int64_t magnitude = count < 0 ? -count : count;
    const std::int64_t fen = (magnitude + ExactCountsPerFen / 2) / ExactCountsPerFen;
    return DecimalText(count < 0 ? -fen : fen, FenDigits, TrailingZeros::Kept);
}

}  // namespace calc
