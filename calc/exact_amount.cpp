/*
 * Writes an ExactAmount as text in two forms, its exact decimals or its value rounded to whole
 * fen, both through DecimalText.
 */
#include "calc/exact_amount.h"

#include "calc/decimal_number.h"

namespace calc {

std::string ExactAmount::ToText() const {
    return DecimalText(count, ExactFractionDigits, TrailingZeros::Dropped);
}

std::int64_t ExactAmount::Fen() const {
    const std::int64_t magnitude = count < 0 ? -count : count;
    // Adding half a fen before dividing rounds halves up on the magnitude, so away from zero:
    // -2500000 counts (-2.5 fen) give -3.
    const std::int64_t fen = (magnitude + ExactCountsPerFen / 2) / ExactCountsPerFen;
    return count < 0 ? -fen : fen;
}

std::string ExactAmount::FenText() const {
    return DecimalText(Fen(), FenDigits, TrailingZeros::Kept);
}

}  // namespace calc
