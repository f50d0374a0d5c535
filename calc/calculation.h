// What the Calculate button does short of the window: reads the typed entry and turns it into
// the bill report or a refusal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calc/fixed_text.h"
#include "calc/tariff.h"

namespace calc {

// Shown for text that is not a number, and for a number that rounds to zero or less.
inline constexpr std::string_view RejectionMessage = "请输入数字（正整数）";
// A month's consumption in whole kWh: what its 16 bits hold, from the first kWh.
inline constexpr std::int16_t LowestConsumption = 1;
inline constexpr std::int16_t HighestConsumption = 32767;

inline constexpr auto OutOfRangeText = FixedText<64>{}
                                           .Append("请输入")
                                           .AppendWhole(LowestConsumption)
                                           .Append("至")
                                           .AppendWhole(HighestConsumption)
                                           .Append("之间的用电度数");
// Shown for a number whose rounded value lies beyond what a month's consumption can hold.
inline constexpr std::string_view OutOfRangeMessage = OutOfRangeText.View();

// The report, or a refusal with one of the fixed messages above. A refusal holds no memory of its
// own, so answering with one cannot fail even when memory has run out.
struct CalculationOutcome {
    enum class Kind { Report, Refused };
    Kind kind = Kind::Refused;
    std::string report;                           // UTF-8, the whole report, when a Report
    std::string_view message = RejectionMessage;  // when Refused

    static CalculationOutcome Report(std::string text) noexcept {
        return {.kind = Kind::Report, .report = std::move(text), .message = {}};
    }
    static CalculationOutcome Refusal(std::string_view fixedMessage) noexcept {
        return {.kind = Kind::Refused, .report = {}, .message = fixedMessage};
    }

    // What to show: the report, or the message.
    std::string_view Text() const noexcept { return kind == Kind::Report ? report : message; }

    friend bool operator==(const CalculationOutcome&, const CalculationOutcome&) = default;
};

struct ConsumptionReading {
    enum class Verdict { Accepted, NotNumeric, NotPositive, OutOfRange };
    Verdict verdict = Verdict::NotNumeric;
    std::int16_t consumption = 0;  // 1 to 32767, meaningful only when Accepted

    friend bool operator==(const ConsumptionReading&, const ConsumptionReading&) = default;
};

// Reads a decimal number (optional sign, digits with an optional fraction, optional exponent),
// with blanks around it, and rounds its exact value half-to-even to whole kilowatt-hours.
// Full-width digits and signs count as their ASCII twins. Never depends on the process locale.
ConsumptionReading ReadConsumption(std::string_view utf8Entry);

// Reads a number as ReadConsumption does, rounded half-to-even to a whole number; nothing when it
// is not a number or lies outside lowest to highest.
std::optional<std::int32_t> ReadRoundedWhole(std::string_view utf8Entry, std::int32_t lowest,
                                             std::int32_t highest);

// The fixed message that refuses an entry read with this verdict (any but Accepted).
std::string_view RefusalMessage(ConsumptionReading::Verdict verdict);

// The four CR LF terminated report lines.
std::string ComposeReport(const BillSummary& summary);

// The work of Calculate under a tariff, which may throw: memory may run out for a huge entry.
CalculationOutcome CalculateOutcome(std::string_view utf8Entry, const Tariff& tariff);
using Calculation = CalculationOutcome (*)(std::string_view utf8Entry, const Tariff& tariff);

// What every front end calls for the report. It cannot throw: any failure of the calculation,
// running out of memory included, is answered with the refusal. A test may put in another
// calculation.
CalculationOutcome RunCalculation(std::string_view utf8Entry, const Tariff& tariff = DefaultTariff,
                                  Calculation calculation = CalculateOutcome) noexcept;

}  // namespace calc
