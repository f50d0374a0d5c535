#include "calc/decimal_number.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace calc {

namespace {

// Any exponent beyond this is as good as infinite; saturating keeps the arithmetic in range.
constexpr std::int64_t ExponentCap = 1'000'000'000'000'000;
constexpr int DecimalBase = 10;

// The blanks an entry may hold beside ' ' and '\t'.
constexpr std::array<std::string_view, 2> WideBlanks{"\u00A0", "\u3000"};
// What a Chinese input method types in full-width mode: U+FF01 to U+FF5E, the twins of ASCII's
// '!' to '~', which UTF-8 writes as EF BC 81 to EF BD 9E.
constexpr std::size_t FullWidthBytes = 3;
constexpr unsigned char FullWidthLead = 0xEF;
constexpr unsigned char FullWidthFirstBlock = 0xBC;
constexpr unsigned char FullWidthLastBlock = 0xBD;
constexpr unsigned char ContinuationMask = 0xC0;
constexpr unsigned char ContinuationBits = 0x80;
constexpr int ContinuationShift = 6;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAllowedAscii(char c) {
    return IsDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ' ||
           c == '\t';
}

// The ASCII twin of the full-width form that text starts with: ' ' plus the form's offset from
// U+FF00. Where text starts with none, ' ', which no form is the twin of.
char FullWidthTwin(std::string_view text) {
    if (text.size() < FullWidthBytes || static_cast<unsigned char>(text[0]) != FullWidthLead) {
        return ' ';
    }
    const auto block = static_cast<unsigned char>(text[1]);
    const auto last = static_cast<unsigned char>(text[2]);
    if (block < FullWidthFirstBlock || block > FullWidthLastBlock ||
        (last & ContinuationMask) != ContinuationBits) {
        return ' ';
    }
    return static_cast<char>(' ' + ((block - FullWidthFirstBlock) << ContinuationShift) +
                             (last - ContinuationBits));
}

std::string_view TakeDigits(std::string_view& text) {
    // By count rather than by iterator pair, which older standard libraries lack.
    const auto count = std::find_if_not(text.begin(), text.end(), IsDigit) - text.begin();
    const std::string_view digits = text.substr(0, static_cast<std::size_t>(count));
    text.remove_prefix(digits.size());
    return digits;
}

bool TakeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    return negative;
}

// An exponent, "e" or "E" then [sign] digits, taken from the text's start: 0 where there is
// none, nothing where the "e" has no digits after it. It saturates at ExponentCap.
std::optional<std::int64_t> TakeExponent(std::string_view& text) {
    if (!text.starts_with('e') && !text.starts_with('E')) {
        return 0;
    }
    text.remove_prefix(1);
    const bool negative = TakeSign(text);
    const std::string_view digits = TakeDigits(text);
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t exponent = 0;
    for (const char d : digits) {
        exponent = std::min(exponent * DecimalBase + (d - '0'), ExponentCap);
    }
    return negative ? -exponent : exponent;
}

// The number whose digits are whole then fraction, times 10^exponent, without leading or
// trailing zeros.
DecimalNumber Normalised(bool negative, std::string_view whole, std::string_view fraction,
                         std::int64_t exponent) {
    DecimalNumber number{.negative = negative, .digits = {}, .exponent = 0};
    number.digits.append(whole).append(fraction);
    const std::size_t significant = number.digits.find_first_not_of('0');
    if (significant == std::string::npos) {
        number.digits.clear();
        return number;
    }
    const std::size_t lastSignificant = number.digits.find_last_not_of('0');
    const auto trailingZeros =
        static_cast<std::int64_t>(number.digits.size() - lastSignificant - 1);
    number.digits = number.digits.substr(significant, lastSignificant - significant + 1);
    number.exponent = exponent - static_cast<std::int64_t>(fraction.size()) + trailingZeros;
    return number;
}

// [sign] digits [. digits] [(e|E) [sign] digits], with digits on at least one side of the point.
std::optional<DecimalNumber> ParseDecimal(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const bool negative = TakeSign(text);
    const std::string_view whole = TakeDigits(text);
    std::string_view fraction;
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        fraction = TakeDigits(text);
    }
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> exponent = TakeExponent(text);
    if (!exponent || !text.empty()) {
        return std::nullopt;
    }
    return Normalised(negative, whole, fraction, *exponent);
}

}  // namespace

std::optional<std::string> NormaliseEntry(std::string_view utf8) {
    std::string ascii;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char c = utf8[pos];
        if (IsAllowedAscii(c)) {
            ascii += c == '\t' ? ' ' : c;
            ++pos;
            continue;
        }
        const std::string_view rest = utf8.substr(pos);
        const auto blank = std::find_if(WideBlanks.begin(), WideBlanks.end(),
                                        [rest](std::string_view b) { return rest.starts_with(b); });
        if (blank != WideBlanks.end()) {
            ascii += ' ';
            pos += blank->size();
            continue;
        }
        const char twin = FullWidthTwin(rest);
        if (twin == ' ' || !IsAllowedAscii(twin)) {
            return std::nullopt;
        }
        ascii += twin;
        pos += FullWidthBytes;
    }
    return ascii;
}

std::optional<DecimalNumber> ReadDecimal(std::string_view utf8) {
    const std::optional<std::string> ascii = NormaliseEntry(utf8);
    return ascii ? ParseDecimal(*ascii) : std::nullopt;
}

std::string WholeText(std::int64_t value) {
    // Digit by digit from the last, into room for the widest value and its sign: a fraction of
    // std::to_chars's code and tables, which the web page carries on every visit. The magnitude
    // is unsigned, so the lowest value has one.
    char buffer[24];
    char* first = std::end(buffer);
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % DecimalBase);
        magnitude /= DecimalBase;
    } while (magnitude != 0);
    if (value < 0) {
        *--first = '-';
    }
    return std::string(first, std::end(buffer));
}

std::string DecimalText(std::int64_t count, int fractionDigits, TrailingZeros zeros) {
    std::int64_t unit = 1;
    for (int i = 0; i < fractionDigits; ++i) {
        unit *= DecimalBase;
    }
    // Unsigned, so the lowest count has a magnitude too; once divided by a unit of 10 or more it
    // fits a signed whole number again.
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const auto unsignedUnit = static_cast<std::uint64_t>(unit);
    std::string text = count < 0 ? "-" : "";
    text += WholeText(static_cast<std::int64_t>(magnitude / unsignedUnit));
    // A one before the fraction keeps its leading zeros in the digits; it is dropped after.
    std::string fraction =
        WholeText(unit + static_cast<std::int64_t>(magnitude % unsignedUnit)).substr(1);
    if (zeros == TrailingZeros::Dropped) {
        fraction.erase(fraction.find_last_not_of('0') + 1);
    }
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

}  // namespace calc
