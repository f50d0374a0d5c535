#include "calc/calculation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "calc/decimal_number.h"

namespace calc {

namespace {

constexpr std::string_view ReportLead = "本月用电共";
constexpr std::string_view ConsumptionUnit = "度";
constexpr std::string_view FlatBillLabel = "非阶梯电价电费为: ";
constexpr std::string_view TieredBillLabel = "阶梯电价电费为: ";
constexpr std::string_view ExtraCostLabel = "电费多支出: ";
constexpr std::string_view MoneyUnit = "元";
constexpr std::string_view LineEnd = "\r\n";

// What a consumption's 16 bits hold. A number beyond them is out of range; one within them that
// is not positive is refused as not a positive whole number.
constexpr int LowestStorable = std::numeric_limits<std::int16_t>::min();
constexpr int HighestStorable = std::numeric_limits<std::int16_t>::max();
static_assert(HighestConsumption == HighestStorable && LowestConsumption == 1);

// Whole numbers with more integer digits than this are out of range whatever they hold.
constexpr std::int64_t MaxIntegerDigits = 7;
constexpr int FirstWithTooManyDigits = 10'000'000;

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

// The entry as a whole number, rounded as RoundedMagnitude rounds it; nothing when it is not a
// number.
std::optional<int> RoundedValue(std::string_view utf8Entry) {
    const std::optional<DecimalNumber> number = ReadDecimal(utf8Entry);
    if (!number) {
        return std::nullopt;
    }
    const int magnitude = RoundedMagnitude(*number);
    return number->negative ? -magnitude : magnitude;
}

void AppendLine(std::string& report, std::string_view label, std::string_view value,
                std::string_view unit) {
    report.append(label).append(value).append(unit).append(LineEnd);
}

CalculationOutcome RunGuarded(std::string_view utf8Entry, const Tariff& tariff,
                              Calculation calculation) noexcept {
#if __cpp_exceptions
    try {
        return calculation(utf8Entry, tariff);
    } catch (...) {
        // Whatever went wrong, the user gets the refusal and nothing else changes.
        return CalculationOutcome::Refusal(RejectionMessage);
    }
#else
    // Built without exceptions (the web page's core), nothing can be thrown.
    return calculation(utf8Entry, tariff);
#endif
}

}  // namespace

ConsumptionReading ReadConsumption(std::string_view utf8Entry) {
    using Verdict = ConsumptionReading::Verdict;
    const std::optional<int> read = RoundedValue(utf8Entry);
    if (!read) {
        return {.verdict = Verdict::NotNumeric};
    }
    const int value = *read;
    if (value < LowestStorable || value > HighestStorable) {
        return {.verdict = Verdict::OutOfRange};
    }
    if (value <= 0) {
        return {.verdict = Verdict::NotPositive};
    }
    return {.verdict = Verdict::Accepted, .consumption = static_cast<std::int16_t>(value)};
}

std::optional<std::int32_t> ReadRoundedWhole(std::string_view utf8Entry, std::int32_t lowest,
                                             std::int32_t highest) {
    const std::optional<int> value = RoundedValue(utf8Entry);
    if (!value || *value < lowest || *value > highest) {
        return std::nullopt;
    }
    return *value;
}

std::string ComposeReport(const BillSummary& summary) {
    std::string report;
    AppendLine(report, ReportLead, WholeText(summary.consumption), ConsumptionUnit);
    AppendLine(report, FlatBillLabel, summary.flatBill.ToText(), MoneyUnit);
    AppendLine(report, TieredBillLabel, summary.tieredBill.ToText(), MoneyUnit);
    AppendLine(report, ExtraCostLabel, summary.extraCost.ToText(), MoneyUnit);
    return report;
}

std::string_view RefusalMessage(ConsumptionReading::Verdict verdict) {
    using Verdict = ConsumptionReading::Verdict;
    switch (verdict) {
        case Verdict::OutOfRange:
            return OutOfRangeMessage;
        case Verdict::Accepted:
        case Verdict::NotNumeric:
        case Verdict::NotPositive:
            break;
    }
    return RejectionMessage;
}

CalculationOutcome CalculateOutcome(std::string_view utf8Entry, const Tariff& tariff) {
    const ConsumptionReading reading = ReadConsumption(utf8Entry);
    if (reading.verdict != ConsumptionReading::Verdict::Accepted) {
        return CalculationOutcome::Refusal(RefusalMessage(reading.verdict));
    }
    return CalculationOutcome::Report(ComposeReport(CalculateBills(reading.consumption, tariff)));
}

CalculationOutcome RunCalculation(std::string_view utf8Entry, const Tariff& tariff,
                                  Calculation calculation) noexcept {
    return RunGuarded(utf8Entry, tariff, calculation);
}

}  // namespace calc
