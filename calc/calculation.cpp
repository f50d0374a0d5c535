#include "calc/calculation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace calc {

namespace {

constexpr std::string_view ReportLead = "本月用电共";
constexpr std::string_view ConsumptionUnit = "度";
constexpr std::string_view FlatBillLabel = "非阶梯电价电费为: ";
constexpr std::string_view TieredBillLabel = "阶梯电价电费为: ";
constexpr std::string_view ExtraCostLabel = "电费多支出: ";
constexpr std::string_view MoneyUnit = "元";
constexpr std::string_view LineEnd = "\r\n";

constexpr int LowestConsumption = std::numeric_limits<std::int16_t>::min();
constexpr int HighestConsumption = std::numeric_limits<std::int16_t>::max();

// Whole numbers with more integer digits than this are out of range whatever they hold.
constexpr std::int64_t MaxIntegerDigits = 5;
constexpr int FirstWithTooManyDigits = 100'000;
// Any exponent beyond this is as good as infinite; saturating keeps the arithmetic in range.
constexpr std::int64_t ExponentCap = 1'000'000'000'000'000;

// The ASCII reading of the non-ASCII characters an entry may hold: blanks, and what a
// Chinese input method types in full-width mode.
struct WideForm {
    std::string_view utf8;
    char ascii;
};
constexpr std::array WideForms{
    WideForm{"\u00A0", ' '}, WideForm{"\u3000", ' '}, WideForm{"０", '0'}, WideForm{"１", '1'},
    WideForm{"２", '2'},     WideForm{"３", '3'},     WideForm{"４", '4'}, WideForm{"５", '5'},
    WideForm{"６", '6'},     WideForm{"７", '7'},     WideForm{"８", '8'}, WideForm{"９", '9'},
    WideForm{"．", '.'},     WideForm{"＋", '+'},     WideForm{"－", '-'}, WideForm{"ｅ", 'e'},
    WideForm{"Ｅ", 'E'},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAllowedAscii(char c) {
    return IsDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' ' ||
           c == '\t';
}

// The entry in plain ASCII with every blank as ' ', or nothing when it holds a character no
// number may contain. Matching whole sequences also turns away malformed UTF-8.
std::optional<std::string> NormaliseEntry(std::string_view utf8) {
    std::string ascii;
    ascii.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char c = utf8[pos];
        if (IsAllowedAscii(c)) {
            ascii += c == '\t' ? ' ' : c;
            ++pos;
            continue;
        }
        const std::string_view rest = utf8.substr(pos);
        const auto form =
            std::find_if(WideForms.begin(), WideForms.end(),
                         [rest](const WideForm& f) { return rest.starts_with(f.utf8); });
        if (form == WideForms.end()) {
            return std::nullopt;
        }
        ascii += form->ascii;
        pos += form->utf8.size();
    }
    return ascii;
}

// An exact decimal: digits × 10^exponent.
struct DecimalNumber {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    std::int64_t exponent = 0;
};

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

// [sign] digits [. digits] [(e|E) [sign] digits], with digits on at least one side of the point.
std::optional<DecimalNumber> ParseDecimal(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    DecimalNumber number;
    number.negative = TakeSign(text);
    const std::string_view whole = TakeDigits(text);
    std::string_view fraction;
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        fraction = TakeDigits(text);
    }
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }

    std::int64_t exponent = 0;
    if (text.starts_with('e') || text.starts_with('E')) {
        text.remove_prefix(1);
        const bool negativeExponent = TakeSign(text);
        const std::string_view exponentDigits = TakeDigits(text);
        if (exponentDigits.empty()) {
            return std::nullopt;
        }
        for (const char d : exponentDigits) {
            exponent = std::min(exponent * 10 + (d - '0'), ExponentCap);
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    if (!text.empty()) {
        return std::nullopt;
    }

    number.digits.reserve(whole.size() + fraction.size());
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

// |number| rounded half-to-even; anything of more than MaxIntegerDigits digits comes back as
// the first such whole number, which is already out of every range we check.
int RoundedMagnitude(const DecimalNumber& number) {
    const auto count = static_cast<std::int64_t>(number.digits.size());
    const std::int64_t integerDigits = count + number.exponent;
    if (number.digits.empty() || integerDigits < 0) {
        return 0;
    }
    if (integerDigits > MaxIntegerDigits) {
        return FirstWithTooManyDigits;
    }
    int whole = 0;
    for (std::int64_t i = 0; i < integerDigits; ++i) {
        whole = whole * 10 + (i < count ? number.digits[static_cast<std::size_t>(i)] - '0' : 0);
    }
    if (integerDigits >= count) {
        return whole;
    }
    // The fraction's digits end in a non-zero one, so a leading 5 with more after it is
    // above one half.
    const std::string_view fraction = std::string_view(number.digits).substr(integerDigits);
    const bool aboveHalf = fraction[0] > '5' || (fraction[0] == '5' && fraction.size() > 1);
    const bool exactlyHalf = fraction == "5";
    return whole + ((aboveHalf || (exactlyHalf && whole % 2 != 0)) ? 1 : 0);
}

void AppendLine(std::string& report, std::string_view label, std::string_view value,
                std::string_view unit) {
    report.append(label).append(value).append(unit).append(LineEnd);
}

}  // namespace

ConsumptionReading ReadConsumption(std::string_view utf8Entry) {
    using Verdict = ConsumptionReading::Verdict;
    const std::optional<std::string> ascii = NormaliseEntry(utf8Entry);
    const std::optional<DecimalNumber> number =
        ascii ? ParseDecimal(*ascii) : std::optional<DecimalNumber>{};
    if (!number) {
        return {.verdict = Verdict::NotNumeric};
    }
    const int magnitude = RoundedMagnitude(*number);
    const int value = number->negative ? -magnitude : magnitude;
    if (value < LowestConsumption || value > HighestConsumption) {
        return {.verdict = Verdict::OutOfRange};
    }
    if (value <= 0) {
        return {.verdict = Verdict::NotPositive};
    }
    return {.verdict = Verdict::Accepted, .consumption = static_cast<std::int16_t>(value)};
}

std::string ComposeReport(const BillSummary& summary) {
    std::string report;
    AppendLine(report, ReportLead, std::to_string(summary.consumption), ConsumptionUnit);
    AppendLine(report, FlatBillLabel, summary.flatBill.ToText(), MoneyUnit);
    AppendLine(report, TieredBillLabel, summary.tieredBill.ToText(), MoneyUnit);
    AppendLine(report, ExtraCostLabel, summary.extraCost.ToText(), MoneyUnit);
    return report;
}

CalculationOutcome CalculateOutcome(std::string_view utf8Entry) {
    using Verdict = ConsumptionReading::Verdict;
    const ConsumptionReading reading = ReadConsumption(utf8Entry);
    switch (reading.verdict) {
        case Verdict::Accepted:
            return CalculationOutcome::Report(ComposeReport(CalculateBills(reading.consumption)));
        case Verdict::OutOfRange:
            return CalculationOutcome::Refusal(OutOfRangeMessage);
        case Verdict::NotNumeric:
        case Verdict::NotPositive:
            break;
    }
    return CalculationOutcome::Refusal(RejectionMessage);
}

CalculationOutcome RunCalculation(std::string_view utf8Entry, Calculation calculation) noexcept {
    try {
        return calculation(utf8Entry);
    } catch (...) {
        // Whatever went wrong, the user gets the refusal and nothing else changes.
        return CalculationOutcome::Refusal(RejectionMessage);
    }
}

}  // namespace calc
