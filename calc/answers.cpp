#include "calc/answers.h"

#include <string>

#include "calc/calculation.h"
#include "calc/decimal_number.h"
#include "calc/json_text.h"
#include "calc/tariff_text.h"

namespace calc {

namespace {

void OpenObject(std::string& json) {
    if (!json.empty() && json.back() == '}') {
        json += ',';
    }
    json += '{';
}

std::string RefusalAnswer(std::string_view message) {
    std::string json = "{";
    AppendJsonPart(json, "refusal", message);
    return json + '}';
}

std::string BillAnswer(std::string_view entry, std::string_view settings) {
    const TariffReading tariff = ReadTariff(settings);
    if (!tariff.accepted) {
        return RefusalAnswer(RejectionMessage);
    }
    // The entry read once, the month split once: the report and the tiers come from one bill.
    const ConsumptionReading reading = ReadConsumption(entry);
    if (reading.verdict != ConsumptionReading::Verdict::Accepted) {
        return RefusalAnswer(RefusalMessage(reading.verdict));
    }
    const BillSummary bill = CalculateBills(reading.consumption, tariff.tariff);
    const TierDetail detail = DetailTiers(bill, tariff.tariff);
    const std::int16_t consumption = bill.consumption;
    std::string json = "{";
    AppendJsonPart(json, "report", ComposeReport(bill));
    AppendJsonName(json, "tiers");
    json += '[';
    for (const TierCharge& tier : detail.reached) {
        OpenObject(json);
        AppendJsonPart(json, "name", TierName(tier.number));
        AppendJsonPart(json, "range", RangeText(tier));
        AppendJsonPart(json, "kWh", WholeText(tier.kWh));
        AppendJsonPart(json, "price", tier.price.ToText());
        AppendJsonPart(json, "charge", tier.charge.ToText());
        json += '}';
    }
    json += ']';
    AppendJsonName(json, "total");
    json += '{';
    AppendJsonPart(json, "name", "合计");
    AppendJsonPart(json, "kWh", WholeText(consumption));
    AppendJsonPart(json, "charge", detail.total.ToText());
    json += '}';
    AppendJsonPart(json, "next", NextTierText(detail));
    AppendJsonPart(json, "tariff", DescribeTariff(tariff.tariff));
    return json + '}';
}

std::string TariffAnswer(const Tariff& tariff) {
    std::string json = "{";
    AppendJsonPart(json, "settings", WriteTariff(tariff));
    AppendJsonName(json, "isDefault");
    json += tariff == DefaultTariff ? "true" : "false";
    AppendJsonPart(json, "tariff", DescribeTariff(tariff));
    AppendJsonName(json, "fields");
    json += '[';
    for (const TariffField& field : FieldsOf(tariff)) {
        OpenObject(json);
        AppendJsonPart(json, "name", field.name);
        AppendJsonPart(json, "label", field.label);
        AppendJsonPart(json, "unit", field.unit);
        AppendJsonPart(json, "value", field.value);
        json += '}';
    }
    json += ']';
    return json + '}';
}

std::string SettingsAnswer(std::string_view settings) {
    const TariffReading reading = ReadTariff(settings);
    return reading.accepted ? TariffAnswer(reading.tariff) : RefusalAnswer(reading.message);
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

std::string AnswerBill(std::string_view entry, std::string_view settings) noexcept {
    return Guarded([&] {
        return entry.size() > LongestText || settings.size() > LongestText
                   ? RefusalAnswer(RejectionMessage)
                   : BillAnswer(entry, settings);
    });
}

std::string AnswerTariff(std::string_view settings) noexcept {
    return Guarded([&] {
        return settings.size() > LongestText ? RefusalAnswer(RejectionMessage)
                                             : SettingsAnswer(settings);
    });
}

std::string AnswerDefaultTariff() noexcept {
    return Guarded([] { return TariffAnswer(DefaultTariff); });
}

}  // namespace calc
