#include "calc/exact_amount.h"

#include "calc/decimal_number.h"

namespace calc {

namespace {

constexpr int FenDigits = 2;

// Sign, whole yuan and fraction digits, padded to digits places and trimmed of trailing zeros
// when trim is set.
std::string Decimal(std::int64_t count, std::int64_t countsPerYuan, int digits, bool trim) {
    const std::int64_t magnitude = count < 0 ? -count : count;
    std::string text = count < 0 ? "-" : "";
    text += WholeText(magnitude / countsPerYuan);
    std::string fraction = WholeText(magnitude % countsPerYuan);
    fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
    if (trim) {
        fraction.erase(fraction.find_last_not_of('0') + 1);
    }
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

}  // namespace

std::string ExactAmount::ToText() const {
    return Decimal(count, ExactCountsPerYuan, ExactFractionDigits, true);
}

std::string ExactAmount::FenText() const {
    const std::int64_t magnitude = count < 0 ? -count : count;
    const std::int64_t fen = (magnitude + ExactCountsPerFen / 2) / ExactCountsPerFen;
    return Decimal(count < 0 ? -fen : fen, ExactCountsPerYuan / ExactCountsPerFen, FenDigits,
                   false);
}

}  // namespace calc
