// Arbitrary doubles and counts through CurrencyAmount: overflow surfaces as
// std::overflow_error and nothing else, results agree with a wider reference, and ToText reads
// back as exactly count / 10000.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/currency_amount.h"

namespace {

using calc::CurrencyAmount;
__extension__ typedef __int128 Wide;

constexpr double CountLimit = 0x1p63;
constexpr Wide CountsPerYuan = 10000;
constexpr std::size_t MaxFractionDigits = 4;
constexpr Wide LowestCount = INT64_MIN;
constexpr Wide HighestCount = INT64_MAX;

void Require(bool condition, const char* property) {
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", property);
        std::abort();
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The amount that text names, in ten-thousandths; aborts when the text is not in the fixed form.
Wide ReadBack(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    Require(!whole.empty() && (whole == "0" || whole[0] != '0'), "whole part without padding");
    Require(
        point == std::string_view::npos ||
            (!fraction.empty() && fraction.size() <= MaxFractionDigits && fraction.back() != '0'),
        "one to four fraction digits, no trailing zero");
    Wide value = 0;
    for (const char d : whole) {
        Require(IsDigit(d), "digits only");
        value = value * 10 + (d - '0');
    }
    Wide scaledFraction = 0;
    for (std::size_t i = 0; i < MaxFractionDigits; ++i) {
        const char d = i < fraction.size() ? fraction[i] : '0';
        Require(IsDigit(d), "digits only");
        scaledFraction = scaledFraction * 10 + (d - '0');
    }
    value = value * CountsPerYuan + scaledFraction;
    Require(!negative || value != 0, "no negative zero");
    return negative ? -value : value;
}

void CheckFromDouble(double yuan) {
    // nearbyint rounds half-to-even in the default rounding mode: an independent reference.
    const double reference = std::nearbyint(yuan * 10000.0);
    const bool fits = reference >= -CountLimit && reference < CountLimit;
    try {
        const CurrencyAmount amount = CurrencyAmount::FromDouble(yuan);
        Require(fits, "FromDouble fails when the result does not fit");
        Require(amount.count == static_cast<std::int64_t>(reference), "FromDouble rounds");
    } catch (const std::overflow_error&) {
        Require(!fits, "FromDouble fails only when the result does not fit");
    }
}

void CheckDifference(std::int64_t a, std::int64_t b) {
    const Wide exact = Wide{a} - Wide{b};
    const bool fits = exact >= LowestCount && exact <= HighestCount;
    try {
        const CurrencyAmount difference = CurrencyAmount{a} - CurrencyAmount{b};
        Require(fits, "subtraction fails when the result does not fit");
        Require(difference.count == exact, "subtraction is exact");
    } catch (const std::overflow_error&) {
        Require(!fits, "subtraction fails only when the result does not fit");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A double and two counts, from as many bytes as there are; the rest are zeros.
    unsigned char bytes[sizeof(double) + 2 * sizeof(std::int64_t)] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double yuan = 0;
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::memcpy(&yuan, bytes, sizeof yuan);
    std::memcpy(&a, bytes + sizeof yuan, sizeof a);
    std::memcpy(&b, bytes + sizeof yuan + sizeof a, sizeof b);

    CheckFromDouble(yuan);
    CheckDifference(a, b);
    CheckDifference(b, a);
    Require(ReadBack(CurrencyAmount{a}.ToText()) == a, "ToText reads back as the count");
    Require(ReadBack(CurrencyAmount{b}.ToText()) == b, "ToText reads back as the count");
    return 0;
}
