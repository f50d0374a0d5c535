/*
 * Property checks for a fuzzer that feeds the calculator and then examines the JSON answers it
 * returns. ParseAnswer turns an answer into JSON. CheckBill and CheckTariff then test that the
 * answer agrees with itself: the report lines, the totals, the tier details, the bar, the flags
 * and the asked entries. Amounts are re-read here from their decimal text as hundred-millionths of
 * a yuan, using a parser of this file's own. Every failed property goes through Require, which
 * prints the property and aborts so the fuzzer records a crash. SplitInput cuts one fuzz input
 * into two texts at its NUL bytes.
 */
#include "tests/fuzz/answer_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "calc/answers.h"
#include "calc/calculation.h"
#include "calc/tariff_fields.h"

namespace fuzz {

namespace {

using nlohmann::json;

// An amount's fraction is read as exactly eight digits, so one yuan is 100,000,000 counts.
constexpr int ExactDigits = 8;
// Report lines are separated by CR LF, and the last line also ends with one.
constexpr std::string_view LineEnd = "\r\n";

// Exact decimal text as the core writes amounts, in hundred-millionths; independent of the core's
// own reader, so a fault there cannot hide one in the writer.
std::int64_t Counts(std::string_view text) {
    // Example: "-0.05" is negative; whole is 0; fraction "05" is padded to 05000000, giving
    // 5,000,000; the result is -5,000,000. The text "103.14" gives 103 * 100,000,000 + 14,000,000.
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative ? 1 : 0);
    const std::size_t point = text.find('.');
    std::int64_t whole = 0;
    for (const char c : text.substr(0, point)) {
        Require(c >= '0' && c <= '9', "an amount's whole part is digits");
        whole = whole * 10 + (c - '0');
    }
    std::int64_t fraction = 0;
    // With no point the whole text is the integer part, and the fraction is taken as eight zeros.
    const std::string_view digits = point == std::string_view::npos ? "" : text.substr(point + 1);
    Require(digits.size() <= ExactDigits, "an amount has at most eight decimals");
    // Every one of the eight places is read, with '0' past the digits given, so shorter fractions
    // scale correctly.
    for (int i = 0; i < ExactDigits; ++i) {
        const char c = i < static_cast<int>(digits.size()) ? digits[i] : '0';
        Require(c >= '0' && c <= '9', "an amount's fraction is digits");
        fraction = fraction * 10 + (c - '0');
    }
    const std::int64_t counts = whole * 100'000'000 + fraction;
    return negative ? -counts : counts;
}

// kWh values arrive as JSON strings of decimal digits only, with no sign or point, and so stoll
// sees only digits.
std::int64_t Whole(const json& text) {
    const std::string digits = text.get<std::string>();
    Require(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos,
            "kWh are digits");
    return std::stoll(digits);
}

// The report's four values: what follows each label, up to the unit and the line's end.
std::vector<std::string> ReportValues(std::string_view report) {
    std::vector<std::string> values;
    // The four labels must appear in this order, each at the start of what remains, so a missing,
    // extra or reordered line fails.
    for (const std::string_view label :
         {"本月用电共", "非阶梯电价电费为: ", "阶梯电价电费为: ", "电费多支出: "}) {
        Require(report.starts_with(label), "each report line starts with its label");
        report.remove_prefix(label.size());
        const std::size_t end = report.find(LineEnd);
        Require(end != std::string_view::npos, "each report line ends in CR LF");
        // Only the first line, the consumption, is in 度 (kWh); the three amounts are in 元 (yuan).
        const std::string_view unit = values.empty() ? "度" : "元";
        const std::string_view value = report.substr(0, end);
        Require(value.ends_with(unit), "each report value has its unit");
        values.emplace_back(value.substr(0, value.size() - unit.size()));
        report.remove_prefix(end + LineEnd.size());
    }
    Require(report.empty(), "a report has four lines");
    return values;
}

void CheckReport(const json& bill) {
    const std::vector<std::string> values = ReportValues(bill.at("report").get<std::string>());
    // The consumption line holds a whole kWh count, and its range is 1 to HighestConsumption.
    const std::int64_t consumption = std::stoll(values[0]);
    Require(consumption >= 1 && consumption <= calc::HighestConsumption, "consumption in range");
    const std::int64_t flat = Counts(values[1]);
    const std::int64_t tiered = Counts(values[2]);
    // The extra cost must be exactly the tiered bill less the flat bill, to the hundred-millionth,
    // and not merely equal after rounding.
    Require(tiered - flat == Counts(values[3]), "tiered less flat is the extra cost");
    const json& total = bill.at("total");
    Require(Whole(total.at("kWh")) == consumption, "the total's kWh are the consumption");
    Require(Counts(total.at("charge").get<std::string>()) == tiered,
            "the total's charge is the tiered bill");
    std::int64_t charges = 0;
    std::int64_t periodKWh = 0;
    bool hasPeriods = false;
    // Every tier line's charge counts toward the total. kWh are summed only over the peak, flat
    // and valley period lines.
    for (const json& line : bill.at("tiers")) {
        charges += Counts(line.at("charge").get<std::string>());
        const std::string name = line.at("name").get<std::string>();
        if (name == "峰电" || name == "平电" || name == "谷电") {
            hasPeriods = true;
            periodKWh += Whole(line.at("kWh"));
        }
    }
    Require(charges == tiered, "the detail's charges add up to the total");
    // The periods' kWh are checked only when the detail has any period lines at all.
    Require(!hasPeriods || periodKWh == consumption, "the periods' kWh are the consumption");
    std::int64_t barKWh = 0;
    // The bar's parts are kWh per tier, and together they must cover the whole consumption.
    for (const json& part : bill.at("bar")) {
        barKWh += part.get<std::int64_t>();
    }
    Require(barKWh == consumption, "the tiers' kWh are the consumption");
}

// The names of the boxes a tariff's answer asks for.
std::vector<std::string> EntryNames(const json& tariff) {
    std::vector<std::string> names;
    for (const json& entry : tariff.at("entries")) {
        names.push_back(entry.at("name").get<std::string>());
    }
    return names;
}

// Exact, whole-string comparison of names, not prefix matching.
bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace

void Require(bool condition, const char* property) {
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", property);
        std::abort();
    }
}

json ParseAnswer(const std::string& answer) {
    // With exceptions off, bad JSON or malformed UTF-8 gives a discarded value and not a throw,
    // and Require turns that into an abort.
    const json parsed = json::parse(answer, nullptr, false);
    Require(!parsed.is_discarded(), "the answer is valid JSON, its strings well-formed UTF-8");
    Require(parsed.is_object(), "the answer is an object");
    return parsed;
}

void CheckBill(const json& bill, std::string_view settings) {
    // An answer without a refusal is a bill, and its report and details must agree.
    if (!bill.contains("refusal")) {
        CheckReport(bill);
        return;
    }
    const std::string message = bill.at("refusal").get<std::string>();
    Require(!message.empty(), "a refusal says why");
    // A refusal that names a box is checked against the tariff's entries, which are rebuilt from
    // the same settings.
    if (bill.contains("field")) {
        const json tariff = ParseAnswer(calc::AnswerTariff(settings));
        Require(Contains(EntryNames(tariff), bill.at("field").get<std::string>()),
                "a refused box is one the tariff asks for");
        return;
    }
    // With no box named, the message must be one of the entry's or the settings' fixed texts.
    Require(message == calc::RejectionMessage || message == calc::OutOfRangeMessage ||
                message == calc::LongSettingsMessage ||
                message == "峰电用电量须为0至32767之间的度数" ||
                message == "峰谷用电量合计须为1至32767之间的度数" ||
                message == "峰平谷用电量合计须为1至32767之间的度数",
            "a refusal without a box is the entry's or the settings'");
}

void CheckTariff(const json& tariff) {
    // A refused tariff must be one whose message begins with a field's label or with the settings'
    // label.
    if (tariff.contains("refusal")) {
        const std::string message = tariff.at("refusal").get<std::string>();
        Require(message.starts_with("第") || message.starts_with("夏季") ||
                    message.starts_with("丰水期") || message.starts_with("电价设置") ||
                    message.starts_with("计档方式") || message.starts_with(calc::ExtraLabel) ||
                    message.starts_with(calc::FreeLabel) ||
                    message.starts_with(calc::HeatMonthsLabel) ||
                    message.starts_with(calc::UntieredMonthsLabel) ||
                    message.starts_with(calc::YearStartLabel),
                "a tariff's refusal names the field at fault or the settings");
        return;
    }
    const std::string settings = tariff.at("settings").get<std::string>();
    // Round trip: answering the tariff's own settings string again must give JSON equal to this
    // answer.
    Require(ParseAnswer(calc::AnswerTariff(settings)) == tariff,
            "kept and read again, the settings give the same tariff");
    bool hasLimit = false;
    bool hasValley = false;
    bool hasSummer = false;
    bool hasShoulder = false;
    bool hasWet = false;
    bool hasUntiered = false;
    // Each flag is set by whether any field has the given name; wetMonths and heatMonths both
    // count as a wet season.
    for (const json& field : tariff.at("fields")) {
        const std::string name = field.at("name").get<std::string>();
        hasLimit = hasLimit || name == "limit1";
        hasValley = hasValley || name == "valley1";
        hasSummer = hasSummer || name == "summerMonths";
        hasShoulder = hasShoulder || name == "shoulder1";
        hasWet = hasWet || name == "wetMonths" || name == "heatMonths";
        hasUntiered = hasUntiered || name == "untieredMonths";
    }
    const bool byYear = tariff.at("by") == "year";
    const std::vector<std::string> entries = EntryNames(tariff);
    Require(tariff.at("valley") == hasValley, "the valley flag follows the valley prices");
    Require(tariff.at("summer") == hasSummer, "the summer flag follows the summer months");
    Require(tariff.at("shoulder") == hasShoulder, "the flat period's flag follows its prices");
    Require(tariff.at("wet") == hasWet, "the wet season's flag follows its months");
    // A shoulder (flat) period is allowed only alongside valley prices.
    Require(!hasShoulder || hasValley, "a flat period only with valley prices");
    // Summer limits are offered only for tariffs tiered by the month that have a limit1 field.
    Require(tariff.at("takesSummer") == (!byYear && hasLimit),
            "summer limits are offered by the month, with more than one tier");
    Require(Contains(entries, "valleyKWh") == hasValley, "valley prices ask the valley kWh");
    Require(Contains(entries, "shoulderKWh") == hasShoulder, "a flat period asks its kWh");
    // The bill's month is asked when any field depends on it: summer months, a wet or heating
    // season, or months without tiers.
    Require(Contains(entries, "month") == (hasSummer || hasWet || hasUntiered),
            "summer limits, a season's prices and months without tiers ask the bill's month");
    Require(Contains(entries, "used") == byYear, "a tariff by the year asks the kWh so far");
}

TwoTexts SplitInput(const unsigned char* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    // Without a NUL the whole input is the first text, and the second is empty.
    if (zero == std::string_view::npos) {
        return {input, {}};
    }
    const std::string_view second = input.substr(zero + 1);
    // Bytes after a second NUL are dropped: "a\0b\0c" splits into "a" and "b".
    return {input.substr(0, zero), second.substr(0, second.find('\0'))};
}

}  // namespace fuzz
