// Arbitrary bytes as the typed entry: whatever comes back must be a well-formed report of the
// bill it names, or one of the two refusals, and plain integers must read the plain way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calculation.h"

namespace {

using calc::ConsumptionReading;
using Verdict = ConsumptionReading::Verdict;

constexpr int LowestConsumption = -32768;
constexpr int HighestConsumption = 32767;
constexpr std::size_t MaxConsumptionDigits = 5;
constexpr std::size_t ReportLines = 4;
constexpr std::string_view ReportLead = "本月用电共";
constexpr std::string_view ConsumptionUnit = "度\r\n";

void Require(bool condition, const char* property) {
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", property);
        std::abort();
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// How an entry of only ASCII digits, with an optional sign and blanks around, must read;
// nothing for any other entry.
std::optional<ConsumptionReading> ReadPlainInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t firstSignificant = text.find_first_not_of('0');
    const std::string_view digits =
        firstSignificant == std::string_view::npos ? "" : text.substr(firstSignificant);
    if (digits.size() > MaxConsumptionDigits) {
        return ConsumptionReading{.verdict = Verdict::OutOfRange};
    }
    int magnitude = 0;
    for (const char d : digits) {
        magnitude = magnitude * 10 + (d - '0');
    }
    const int value = negative ? -magnitude : magnitude;
    if (value < LowestConsumption || value > HighestConsumption) {
        return ConsumptionReading{.verdict = Verdict::OutOfRange};
    }
    if (value <= 0) {
        return ConsumptionReading{.verdict = Verdict::NotPositive};
    }
    return ConsumptionReading{.verdict = Verdict::Accepted,
                              .consumption = static_cast<std::int16_t>(value)};
}

// The consumption the report's first line names, or nothing when the line is malformed.
std::optional<int> ReportedConsumption(std::string_view report) {
    if (!report.starts_with(ReportLead)) {
        return std::nullopt;
    }
    report.remove_prefix(ReportLead.size());
    std::size_t length = 0;
    while (length < report.size() && IsDigit(report[length])) {
        ++length;
    }
    if (length == 0 || length > MaxConsumptionDigits || report[0] == '0' ||
        !report.substr(length).starts_with(ConsumptionUnit)) {
        return std::nullopt;
    }
    return std::stoi(std::string(report.substr(0, length)));
}

void CheckReport(const std::string& report) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < report.size(); ++i) {
        if (report[i] == '\n') {
            Require(i > 0 && report[i - 1] == '\r', "every LF follows a CR");
            ++lines;
        } else if (report[i] == '\r') {
            Require(i + 1 < report.size() && report[i + 1] == '\n', "every CR precedes an LF");
        }
    }
    Require(lines == ReportLines, "a report has four lines");
    Require(report.ends_with("\r\n"), "the last line ends in CR LF");
    const std::optional<int> consumption = ReportedConsumption(report);
    Require(consumption.has_value(), "the first line names the consumption");
    Require(*consumption >= 1 && *consumption <= HighestConsumption, "consumption in range");
    Require(report ==
                calc::ComposeReport(calc::CalculateBills(static_cast<std::int16_t>(*consumption))),
            "the report is the bill of the consumption it names");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view entry(reinterpret_cast<const char*>(data), size);
    const calc::CalculationOutcome outcome = calc::RunCalculation(entry);
    const ConsumptionReading reading = calc::ReadConsumption(entry);

    if (outcome.kind == calc::CalculationOutcome::Kind::Report) {
        Require(reading.verdict == Verdict::Accepted, "a report only for an accepted entry");
        CheckReport(outcome.report);
        Require(
            outcome.report.find(std::to_string(reading.consumption) + "度") != std::string::npos,
            "the report is for the consumption read");
    } else {
        Require(reading.verdict != Verdict::Accepted, "a refusal only for a refused entry");
        const std::string_view expected = reading.verdict == Verdict::OutOfRange
                                              ? calc::OutOfRangeMessage
                                              : calc::RejectionMessage;
        Require(outcome.message == expected, "the refusal text matches the reason");
    }

    if (const std::optional<ConsumptionReading> plain = ReadPlainInteger(entry)) {
        Require(reading == *plain, "a plain integer reads the plain way");
    }
    return 0;
}
