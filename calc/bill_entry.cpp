#include "calc/bill_entry.h"

#include <array>
#include <cstddef>
#include <optional>
#include <tuple>

#include "calc/calculation.h"
#include "calc/decimal_number.h"
#include "calc/field_value.h"
#include "calc/joined_text.h"
#include "calc/named_values.h"
#include "calc/tariff_words.h"

namespace calc {

namespace {

constexpr std::string_view ValleyLabel = "谷电用电量";
constexpr std::string_view ShoulderLabel = "平电用电量";
constexpr std::string_view UsedLabel = "本年已用";
constexpr std::string_view MonthsLabel = "本年计费月数";
constexpr std::string_view MonthLabel = "账单月份";
constexpr std::string_view MonthsUnit = "个月";

std::string Between(std::string_view label, std::int64_t lowest, std::int64_t highest,
                    std::string_view what) {
    return Joined({label, BetweenText(lowest, highest, what)});
}

// Makes the reading a refusal; false, so that a reader can return it.
bool Refuse(QuestionReading& reading, std::string message, std::string_view field = {}) {
    reading.accepted = false;
    reading.message = std::move(message);
    reading.field = field;
    return false;
}

// The boxes of the entry as typed, by name.
using Boxes = std::vector<NamedValue>;

// Each reads its boxes into the reading's question, or makes the reading a refusal and says so.
bool ReadKWh(const Boxes& boxes, const Tariff& tariff, QuestionReading& reading) {
    BillQuestion& question = reading.question;
    if (!tariff.HasValley()) {
        const ConsumptionReading read = ReadConsumption(ValueOf(boxes, KWhName));
        if (read.verdict != ConsumptionReading::Verdict::Accepted) {
            return Refuse(reading, std::string(RefusalMessage(read.verdict)));
        }
        question.peakKWh = read.consumption;
        return true;
    }
    // Each period's box in the order the page shows them; the flat period's only with three.
    // Each is at most HighestConsumption, so it fits its period's kWh.
    const bool shoulder = tariff.HasShoulder();
    std::int32_t total = 0;
    for (const auto& [name, label, kWh] :
         {std::tuple{KWhName, PeakLabel, &question.peakKWh},
          std::tuple{ShoulderKWhName, ShoulderLabel, &question.shoulderKWh},
          std::tuple{ValleyKWhName, ValleyLabel, &question.valleyKWh}}) {
        if (name == ShoulderKWhName && !shoulder) {
            continue;
        }
        const auto value = ReadRoundedWhole(ValueOf(boxes, name), 0, HighestConsumption);
        if (!value) {
            return Refuse(reading, Between(label, 0, HighestConsumption, "度数"),
                          name == KWhName ? std::string_view{} : name);
        }
        *kWh = static_cast<std::int16_t>(*value);
        total += *value;
    }
    if (total < LowestConsumption || total > HighestConsumption) {
        return Refuse(reading, Between(shoulder ? "峰平谷用电量合计" : "峰谷用电量合计",
                                       LowestConsumption, HighestConsumption, "度数"));
    }
    return true;
}

bool ReadYear(const Boxes& boxes, const Tariff& tariff, QuestionReading& reading) {
    if (tariff.period != TierPeriod::Year) {
        return true;
    }
    const auto used = ReadRoundedWhole(ValueOf(boxes, UsedName), 0, HighestUsedBefore);
    if (!used) {
        return Refuse(reading, Between(UsedLabel, 0, HighestUsedBefore, "度数"), UsedName);
    }
    const std::string_view monthsText = ValueOf(boxes, MonthsName);
    const auto months = monthsText.empty() ? std::optional<std::int32_t>(MonthsInYear)
                                           : ReadRoundedWhole(monthsText, 1, MonthsInYear);
    if (!months) {
        return Refuse(reading, Between(MonthsLabel, 1, MonthsInYear, "整数"), MonthsName);
    }
    reading.question.usedBefore = *used;
    reading.question.months = *months;
    return true;
}

bool ReadMonth(const Boxes& boxes, const Tariff& tariff, QuestionReading& reading) {
    if (!tariff.ByBillMonth()) {
        return true;
    }
    const auto month = ReadRoundedWhole(ValueOf(boxes, MonthName), 1, MonthsInYear);
    if (!month) {
        return Refuse(reading, Between(MonthLabel, 1, MonthsInYear, "整数"), MonthName);
    }
    reading.question.month = *month;
    return true;
}

}  // namespace

std::string_view KWhLabel(const Tariff& tariff) {
    return tariff.HasValley() ? PeakLabel : std::string_view{};
}

std::vector<EntryField> EntriesOf(const Tariff& tariff) {
    // Gathered in a fixed array and copied once: the page's core then carries no code to grow
    // the list.
    std::array<EntryField, 5> entries{};
    std::size_t count = 0;
    if (tariff.HasShoulder()) {
        entries[count++] = {ShoulderKWhName, ShoulderLabel, KWhUnit};
    }
    if (tariff.HasValley()) {
        entries[count++] = {ValleyKWhName, ValleyLabel, KWhUnit};
    }
    if (tariff.period == TierPeriod::Year) {
        entries[count++] = {UsedName, UsedLabel, KWhUnit};
        entries[count++] = {MonthsName, MonthsLabel, MonthsUnit};
    }
    if (tariff.ByBillMonth()) {
        entries[count++] = {MonthName, MonthLabel, MonthUnit};
    }
    return {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count)};
}

QuestionReading ReadQuestion(std::string_view entries, const Tariff& tariff, Tariff& inForce) {
    const Boxes boxes = ReadNamedValues(entries);
    QuestionReading reading{.accepted = true, .question = {}, .message = {}, .field = {}};
    const bool read = ReadKWh(boxes, tariff, reading) && ReadYear(boxes, tariff, reading) &&
                      ReadMonth(boxes, tariff, reading);
    if (!read) {
        return reading;
    }
    inForce = TariffInForce(tariff, reading.question);
    if (tariff.period == TierPeriod::Year && !HasRisingLimits(inForce)) {
        Refuse(reading,
               Joined({MonthsLabel, "为", WholeText(reading.question.months),
                       "时，折算后的各档上限不再递增"}),
               MonthsName);
    }
    return reading;
}

}  // namespace calc
