#include "calc/answers.h"

#include <array>
#include <string>
#include <utility>

#include "calc/bill_check.h"
#include "calc/bill_entry.h"
#include "calc/calculation.h"
#include "calc/decimal_number.h"
#include "calc/joined_text.h"
#include "calc/json_text.h"
#include "calc/named_values.h"
#include "calc/tariff_fields.h"
#include "calc/tariff_kind.h"
#include "calc/tariff_settings.h"
#include "calc/tariff_words.h"
#include "calc/year_bills.h"

namespace calc {

namespace {

void OpenObject(std::string& json) {
    if (!json.empty() && json.back() == '}') {
        json += ',';
    }
    json += '{';
}

// An amount to the fen, as a printed bill shows it.
std::string FenNote(ExactAmount amount) {
    return Joined({"约", amount.FenText(), "元"});
}

// The refusal, and where a box of the bill beside the month's kWh is at fault, its name.
std::string RefusalAnswer(std::string_view message, std::string_view field = {}) {
    std::string json = "{";
    AppendJsonPart(json, "refusal", message);
    if (!field.empty()) {
        AppendJsonPart(json, "field", field);
    }
    return json + '}';
}

// A charge, with the amount to the fen beside it where it has digits below the fen.
void AppendCharge(std::string& json, ExactAmount charge) {
    AppendJsonPart(json, "charge", charge.ToText());
    if (charge.IsBelowFen()) {
        AppendJsonPart(json, "fen", FenNote(charge));
    }
}

// A line of the bill's detail.
void AppendLine(std::string& json, std::string_view name, std::string_view range, std::int64_t kWh,
                ExactAmount price, ExactAmount charge) {
    OpenObject(json);
    AppendJsonPart(json, "name", name);
    AppendJsonPart(json, "range", range);
    AppendJsonPart(json, "kWh", WholeText(kWh));
    AppendJsonPart(json, "price", price.ToText());
    AppendCharge(json, charge);
    json += '}';
}

// The report's amounts to the fen, where any has digits below the fen.
void AppendReportFen(std::string& json, const BillSummary& bill) {
    std::string fen;
    for (const auto& [label, amount] :
         {std::pair{"非阶梯电价电费", bill.flatBill}, std::pair{"阶梯电价电费", bill.tieredBill},
          std::pair{"电费多支出", bill.extraCost}}) {
        if (amount.IsBelowFen()) {
            fen += Joined({fen.empty() ? "按分计：" : "，", label, FenNote(amount)});
        }
    }
    if (!fen.empty()) {
        AppendJsonPart(json, "reportFen", fen);
    }
}

// The bill's lines: each tier reached; with valley prices each period, then each higher tier's
// step, which its kWh cost more (or less) whatever the period.
void AppendDetail(std::string& json, const TierDetail& detail, bool valley) {
    AppendJsonName(json, "tiers");
    json += '[';
    for (const PeriodCharge& period : detail.periods) {
        constexpr std::array<std::string_view, 3> periodNames{"峰电", "平电", "谷电"};
        AppendLine(json, periodNames[static_cast<std::size_t>(period.period)], "", period.kWh,
                   period.price, period.charge);
    }
    for (const TierCharge& tier : detail.reached) {
        if (!valley) {
            AppendLine(json, TierName(tier.number), RangeText(tier), tier.kWh, tier.price,
                       tier.charge);
        } else if (tier.number > 1) {
            AppendLine(json, StepName(tier.number, tier.price), RangeText(tier), tier.kWh,
                       tier.price, tier.charge);
        }
    }
    // Free kWh, counted in the tiers above, taken off at the first tier's price.
    if (detail.free.kWh > 0) {
        AppendLine(json, "低保五保免费电量", "", detail.free.kWh, detail.free.price,
                   detail.free.charge);
    }
    json += ']';
}

// The total, and each tier's share of the bill, whatever lines the detail lists.
void AppendTotalAndBar(std::string& json, const BillSummary& bill, const TierDetail& detail) {
    AppendJsonName(json, "total");
    json += '{';
    AppendJsonPart(json, "name", "合计");
    AppendJsonPart(json, "kWh", WholeText(bill.consumption));
    AppendCharge(json, detail.total);
    json += '}';
    AppendJsonName(json, "bar");
    json += '[';
    for (const TierCharge& tier : detail.reached) {
        json += json.back() == '[' ? "" : ",";
        json += WholeText(tier.kWh);
    }
    json += ']';
}

std::string BillAnswer(std::string_view entries, const Tariff& tariff) {
    Tariff inForce;
    const QuestionReading reading = ReadQuestion(entries, tariff, inForce);
    if (!reading.accepted) {
        return RefusalAnswer(reading.message, reading.field);
    }
    // The entry read once, the tariff in force worked out once, the bill priced once: the report
    // and the tiers come from one bill.
    const BillSummary bill = PriceBill(reading.question, inForce);
    const TierDetail detail = DetailTiers(bill, inForce);
    std::string json = "{";
    AppendJsonPart(json, "report", ComposeReport(bill));
    AppendReportFen(json, bill);
    AppendDetail(json, detail, inForce.HasValley());
    AppendTotalAndBar(json, bill, detail);
    // A month without tiers has no next tier to come: it is not the top tier reached.
    AppendJsonPart(json, "next",
                   tariff.IsUntiered(reading.question.month) ? Joined({"本月", UntieredText()})
                                                             : NextTierText(detail));
    AppendJsonPart(json, "tariff", DescribeInForce(tariff, reading.question, inForce));
    return json + '}';
}

void AppendFlag(std::string& json, std::string_view name, bool on) {
    AppendJsonName(json, name);
    json += on ? "true" : "false";
}

std::string CheckAnswer(std::string_view entries, const Tariff& tariff, std::string_view others) {
    Tariff inForce;
    const QuestionReading reading = ReadQuestion(entries, tariff, inForce);
    if (!reading.accepted) {
        return RefusalAnswer(reading.message, reading.field);
    }
    const ChargedReading charged = ReadCharged(ValueOf(ReadNamedValues(entries), ChargedName));
    if (!charged.given || !charged.complaint.empty()) {
        return RefusalAnswer(charged.given ? charged.complaint : Joined({"请填写", ChargedLabel}),
                             ChargedName);
    }
    const BillCheck check = CheckBill(entries, tariff, reading.question, inForce, charged.amount,
                                      ReadOtherTariffs(others));
    std::string json = "{";
    AppendJsonPart(json, "charged", ChargedText(charged.amount));
    AppendFlag(json, "agrees", check.agrees);
    AppendJsonPart(json, "finding", check.finding);
    AppendJsonName(json, "explanations");
    json += '[';
    for (const Explanation& explanation : check.explanations) {
        OpenObject(json);
        AppendJsonPart(json, "text", explanation.text);
        AppendJsonPart(json, "entries", explanation.entries);
        if (!explanation.settings.empty()) {
            AppendJsonPart(json, "settings", explanation.settings);
        }
        json += '}';
    }
    json += ']';
    if (!check.tried.empty()) {
        AppendJsonPart(json, "tried", check.tried);
    }
    return json + '}';
}

// A box the page shows, opened for the caller to add to and close: its name, label and unit.
void AppendBox(std::string& json, std::string_view name, std::string_view label,
               std::string_view unit) {
    OpenObject(json);
    AppendJsonPart(json, "name", name);
    AppendJsonPart(json, "label", label);
    AppendJsonPart(json, "unit", unit);
}

// The boxes a bill under the tariff needs beside the month's kWh, and the settings' boxes.
void AppendBoxes(std::string& json, const Tariff& tariff) {
    AppendJsonName(json, "entries");
    json += '[';
    for (const EntryField& entry : EntriesOf(tariff)) {
        AppendBox(json, entry.name, entry.label, entry.unit);
        json += '}';
    }
    json += ']';
    AppendJsonName(json, "fields");
    json += '[';
    for (const TariffField& field : FieldsOf(tariff)) {
        AppendBox(json, field.name, field.label, field.unit);
        AppendJsonPart(json, "value", field.value);
        json += '}';
    }
    json += ']';
}

std::string TariffAnswer(const Tariff& tariff) {
    // The settings are written one way only, so equal settings are the same tariff.
    const std::string settings = WriteTariff(tariff);
    std::string json = "{";
    AppendJsonPart(json, "settings", settings);
    AppendFlag(json, "isDefault", settings == WriteTariff(DefaultTariff));
    AppendJsonPart(json, "by", tariff.period == TierPeriod::Year ? ByYear : ByMonth);
    AppendFlag(json, "valley", tariff.HasValley());
    AppendFlag(json, "summer", tariff.HasSummer());
    AppendFlag(json, "takesSummer", tariff.TakesSummer());
    AppendFlag(json, "shoulder", tariff.HasShoulder());
    AppendFlag(json, "wet", tariff.HasWet());
    AppendJsonPart(json, "season", SeasonName(tariff));
    AppendJsonPart(json, "tariff", DescribeTariff(tariff));
    if (!KWhLabel(tariff).empty()) {
        AppendJsonPart(json, "kWhLabel", Joined({KWhLabel(tariff), "（", KWhUnit, "）"}));
    }
    AppendBoxes(json, tariff);
    return json + '}';
}

std::string SettingsAnswer(std::string_view settings) {
    const TariffReading reading = ReadTariff(settings);
    return reading.accepted ? TariffAnswer(reading.tariff) : RefusalAnswer(reading.message);
}

std::string KindAnswer(std::string_view settings, std::string_view kind) {
    const TariffReading reading = ReadTariff(settings);
    return reading.accepted ? SettingsAnswer(WriteTariff(AsKind(reading.tariff, ReadKind(kind))))
                            : RefusalAnswer(reading.message);
}

// A tariff's limits as they stand for a bill: each tier's last kWh but the top one's.
void AppendLimits(std::string& json, const Tariff& inForce) {
    AppendJsonName(json, "limits");
    json += '[';
    for (const Tier& tier : inForce.tiers) {
        if (tier.lastKWh) {
            json += json.back() == '[' ? "" : ",";
            json += WholeText(*tier.lastKWh);
        }
    }
    json += ']';
}

// The year at the kept months' average, worded as the estimate it is.
std::string ForecastText(const Tariff& tariff, const std::vector<KeptBill>& kept) {
    const std::optional<YearForecast> forecast = ForecastYear(tariff, kept);
    if (!forecast) {
        return Joined({"已存", WholeText(static_cast<std::int64_t>(kept.size())), "个月账单；存满",
                       WholeText(FewestForecastMonths), "个月后可估算全年"});
    }
    const std::string next = forecast->nextTierMonth
                                 ? Joined({"预计", WholeText(*forecast->nextTierMonth), "月进入",
                                           TierName(forecast->nextTier)})
                                 : std::string{"预计年内不会进入更高一档"};
    return Joined({"估算（按已存", WholeText(forecast->monthsKept), "个月账单的月均用电）：", next,
                   "，全年用电约", WholeText(forecast->yearKWh), "度，全年电费约",
                   forecast->yearBill.FenText(), "元。仅供参考，以实际账单为准"});
}

std::string YearAnswer(const Tariff& tariff, const std::vector<KeptBill>& kept) {
    const bool byYear = tariff.period == TierPeriod::Year;
    // By the year the limits are the year's, shortened where the kept bills start after its first
    // month.
    const int yearMonths = YearBefore(kept, MonthsInYear + 1, tariff).months;
    std::string json = "{";
    AppendJsonPart(json, "by", byYear ? ByYear : ByMonth);
    AppendJsonPart(json, "yearStart", WholeText(tariff.yearStart));
    AppendJsonName(json, "months");
    json += '[';
    for (int month = 1; month <= MonthsInYear; ++month) {
        const YearSoFar before = YearBefore(kept, month, tariff);
        OpenObject(json);
        AppendJsonPart(json, "month", WholeText(month));
        AppendJsonPart(json, "billsBefore", WholeText(before.billsBefore));
        AppendJsonPart(json, "usedBefore", WholeText(before.usedBefore));
        AppendJsonPart(json, "monthsBilled", WholeText(before.months));
        AppendJsonPart(json, "through", WholeText(YearThrough(kept, month, tariff).usedBefore));
        AppendFlag(json, "untiered", tariff.IsUntiered(month));
        AppendLimits(
            json, TariffInForce(tariff, BillQuestion{.months = byYear ? yearMonths : MonthsInYear,
                                                     .month = month}));
        json += '}';
    }
    json += ']';
    if (byYear) {
        AppendJsonPart(json, "forecast", ForecastText(tariff, kept));
    }
    return json + '}';
}

std::string KeptYearAnswer(std::string_view settings, std::string_view keptText) {
    const TariffReading reading = ReadTariff(settings);
    const std::optional<std::vector<KeptBill>> kept = ReadKeptBills(keptText);
    if (!reading.accepted || !kept) {
        return RefusalAnswer(RejectionMessage);
    }
    return YearAnswer(reading.tariff, AsTariffTakes(reading.tariff, *kept));
}

// The one failure policy of every answer: whatever goes wrong, the refusal, or nothing when
// there is no memory even for that.
template <typename Question>
std::string Guarded(Question question) noexcept {
#if __cpp_exceptions
    try {
        return question();
    } catch (...) {
        try {
            return RefusalAnswer(RejectionMessage);
        } catch (...) {
            return {};
        }
    }
#else
    // Built without exceptions (the web page's core), nothing can be thrown; LongestText keeps
    // every answer far inside the memory the core may take.
    return question();
#endif
}

}  // namespace

std::string AnswerBill(std::string_view entries, std::string_view settings) noexcept {
    return Guarded([&] {
        if (settings.size() > LongestText) {
            return RefusalAnswer(LongSettingsMessage);
        }
        if (entries.size() > LongestText) {
            return RefusalAnswer(RejectionMessage);
        }
        const TariffReading tariff = ReadTariff(settings);
        return tariff.accepted ? BillAnswer(entries, tariff.tariff)
                               : RefusalAnswer(RejectionMessage);
    });
}

std::string AnswerCheck(std::string_view entries, std::string_view settings,
                        std::string_view others) noexcept {
    return Guarded([&] {
        if (settings.size() > LongestText) {
            return RefusalAnswer(LongSettingsMessage);
        }
        if (entries.size() > LongestText || others.size() > LongestText) {
            return RefusalAnswer(RejectionMessage);
        }
        const TariffReading tariff = ReadTariff(settings);
        return tariff.accepted ? CheckAnswer(entries, tariff.tariff, others)
                               : RefusalAnswer(RejectionMessage);
    });
}

std::string AnswerDefaultBill(std::string_view entries) noexcept {
    return Guarded([&] {
        return entries.size() > LongestText ? RefusalAnswer(RejectionMessage)
                                            : BillAnswer(entries, DefaultTariff);
    });
}

std::string AnswerTariff(std::string_view settings) noexcept {
    return Guarded([&] {
        return settings.size() > LongestText ? RefusalAnswer(LongSettingsMessage)
                                             : SettingsAnswer(settings);
    });
}

std::string AnswerTariffKind(std::string_view settings, std::string_view kind) noexcept {
    return Guarded([&] {
        return settings.size() > LongestText || kind.size() > LongestText
                   ? RefusalAnswer(LongSettingsMessage)
                   : KindAnswer(settings, kind);
    });
}

std::string AnswerYear(std::string_view settings, std::string_view kept) noexcept {
    return Guarded([&] {
        return settings.size() > LongestText || kept.size() > LongestText
                   ? RefusalAnswer(LongSettingsMessage)
                   : KeptYearAnswer(settings, kept);
    });
}

std::string AnswerDefaultTariff() noexcept {
    return Guarded([] { return TariffAnswer(DefaultTariff); });
}

}  // namespace calc
