#include "calc/exact_amount.h"

#include "calc/decimal_number.h"

namespace calc {

namespace {

// Sign, whole yuan and fraction digits, as many as countsPerYuan (a power of ten) has zeros,
// trimmed of trailing zeros when trim is set.
std::string Decimal(std::int64_t count, std::int64_t countsPerYuan, bool trim) {
    const std::int64_t magnitude = count < 0 ? -count : count;
    std::string text = count < 0 ? "-" : "";
    text += WholeText(magnitude / countsPerYuan);
    // A one before the fraction keeps its leading zeros in the digits; it is dropped after.
    std::string fraction = WholeText(countsPerYuan + magnitude % countsPerYuan).substr(1);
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
    return Decimal(count, ExactCountsPerYuan, true);
}

std::string ExactAmount::FenText() const {
    const std::int64_t magnitude = count < 0 ? -count : count;
    const std::int64_t fen = (magnitude + ExactCountsPerFen / 2) / ExactCountsPerFen;
    return Decimal(count < 0 ? -fen : fen, ExactCountsPerYuan / ExactCountsPerFen, false);
}

}  // namespace calc
