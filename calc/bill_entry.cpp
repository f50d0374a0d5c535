#include "calc/bill_entry.h"

#include <optional>

#include "calc/calculation.h"
#include "calc/decimal_number.h"
#include "calc/joined_text.h"
#include "calc/named_values.h"
#include "calc/tariff_text.h"

namespace calc {

namespace {

constexpr std::string_view ValleyLabel = "谷电用电量";
constexpr std::string_view UsedLabel = "本年已用";
constexpr std::string_view MonthsLabel = "本年计费月数";
constexpr std::string_view MonthLabel = "账单月份";
constexpr std::string_view MonthsUnit = "个月";

std::string Between(std::string_view label, std::int64_t lowest, std::int64_t highest,
                    std::string_view what) {
    return Joined({label, BetweenText(lowest, highest, what)});
}

QuestionReading Refused(std::string message, std::string_view field = {}) {
    return {.accepted = false, .question = {}, .message = std::move(message), .field = field};
}

}  // namespace

std::string_view KWhLabel(const Tariff& tariff) {
    return tariff.HasValley() ? PeakLabel : std::string_view{};
}

std::vector<EntryField> EntriesOf(const Tariff& tariff) {
    std::vector<EntryField> entries;
    if (tariff.HasValley()) {
        entries.push_back({ValleyKWhName, ValleyLabel, KWhUnit});
    }
    if (tariff.period == TierPeriod::Year) {
        entries.push_back({UsedName, UsedLabel, KWhUnit});
        entries.push_back({MonthsName, MonthsLabel, MonthsUnit});
    }
    if (tariff.HasSummer()) {
        entries.push_back({MonthName, MonthLabel, MonthUnit});
    }
    return entries;
}

QuestionReading ReadQuestion(std::string_view entries, const Tariff& tariff) {
    const std::vector<NamedValue> values = ReadNamedValues(entries);
    // A box left out reads as one left empty.
    const auto valueOf = [&](std::string_view name) -> std::string_view {
        for (const NamedValue& value : values) {
            if (value.name == name) {
                return value.value;
            }
        }
        return {};
    };
    BillQuestion question;
    if (tariff.HasValley()) {
        const auto peak = ReadRoundedWhole(valueOf(KWhName), 0, HighestConsumption);
        if (!peak) {
            return Refused(Between(PeakLabel, 0, HighestConsumption, "度数"));
        }
        const auto valley = ReadRoundedWhole(valueOf(ValleyKWhName), 0, HighestConsumption);
        if (!valley) {
            return Refused(Between(ValleyLabel, 0, HighestConsumption, "度数"), ValleyKWhName);
        }
        if (*peak + *valley < LowestConsumption || *peak + *valley > HighestConsumption) {
            return Refused(
                Between("峰谷用电量合计", LowestConsumption, HighestConsumption, "度数"));
        }
        question.peakKWh = static_cast<std::int16_t>(*peak);
        question.valleyKWh = static_cast<std::int16_t>(*valley);
    } else {
        const ConsumptionReading reading = ReadConsumption(valueOf(KWhName));
        if (reading.verdict != ConsumptionReading::Verdict::Accepted) {
            return Refused(std::string(RefusalMessage(reading.verdict)));
        }
        question.peakKWh = reading.consumption;
    }
    if (tariff.period == TierPeriod::Year) {
        const auto used = ReadRoundedWhole(valueOf(UsedName), 0, HighestUsedBefore);
        if (!used) {
            return Refused(Between(UsedLabel, 0, HighestUsedBefore, "度数"), UsedName);
        }
        question.usedBefore = *used;
        const std::string_view monthsText = valueOf(MonthsName);
        const auto months = monthsText.empty() ? std::optional<std::int32_t>(MonthsInYear)
                                               : ReadRoundedWhole(monthsText, 1, MonthsInYear);
        if (!months) {
            return Refused(Between(MonthsLabel, 1, MonthsInYear, "整数"), MonthsName);
        }
        question.months = *months;
        if (!HasRisingLimits(TariffInForce(tariff, question))) {
            return Refused(
                Joined({MonthsLabel, "为", WholeText(*months), "时，折算后的各档上限不再递增"}),
                MonthsName);
        }
    }
    if (tariff.HasSummer()) {
        const auto month = ReadRoundedWhole(valueOf(MonthName), 1, MonthsInYear);
        if (!month) {
            return Refused(Between(MonthLabel, 1, MonthsInYear, "整数"), MonthName);
        }
        question.month = *month;
    }
    return {.accepted = true, .question = question, .message = {}, .field = {}};
}

}  // namespace calc
