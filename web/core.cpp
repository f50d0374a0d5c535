// The calculation core as the web page calls it: C functions that take UTF-8 texts and answer
// with one text, so the page's script only moves strings.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/calculation.h"
#include "calc/tariff_text.h"

namespace {

// An answer's first character tells its kind; the rest is what to show, or the message.
constexpr char ReportMark = 'R';
constexpr char RefusalMark = 'X';
// Between the two parts of an answer: the report and its tiers, or a tariff's settings and its
// description. No part holds it.
constexpr char PartEnd = '\f';

// The answer in memory from malloc that the caller frees; null when there is no memory for it.
char* Answer(bool isReport, std::string_view text) {
    auto* answer = static_cast<char*>(std::malloc(text.size() + 2));
    if (answer != nullptr) {
        answer[0] = isReport ? ReportMark : RefusalMark;
        std::memcpy(answer + 1, text.data(), text.size());
        answer[text.size() + 1] = '\0';
    }
    return answer;
}

char* TariffAnswer(const calc::Tariff& tariff) noexcept {
    try {
        return Answer(true, calc::WriteTariff(tariff) + PartEnd + calc::DescribeTariff(tariff));
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

extern "C" {

// The report for an entry under the tariff's settings (as TavrinReadTariff accepted them), then
// its tiers; or the refusal. Null when there is no memory for the answer, and the caller then
// shows TavrinRejectionMessage.
char* TavrinCalculate(const char* utf8Entry, const char* tariffFields) {
    using Kind = calc::CalculationOutcome::Kind;
    try {
        const calc::TariffReading tariff = calc::ReadTariff(tariffFields);
        if (!tariff.accepted) {
            return Answer(false, calc::RejectionMessage);
        }
        const calc::CalculationOutcome report = calc::RunCalculation(utf8Entry, tariff.tariff);
        const calc::CalculationOutcome tiers = calc::RunTierDetail(utf8Entry, tariff.tariff);
        if (report.kind == Kind::Refused || tiers.kind == Kind::Refused) {
            // Both are refused alike, unless one of them failed on its own.
            return Answer(false, tiers.kind == Kind::Refused ? tiers.message : report.message);
        }
        return Answer(true, report.report + PartEnd + tiers.report);
    } catch (...) {
        return nullptr;
    }
}

// A household's settings, five fields a line: the settings as they will be kept, then the tariff
// in words; or the message that names the field at fault.
char* TavrinReadTariff(const char* fields) {
    try {
        const calc::TariffReading reading = calc::ReadTariff(fields);
        return reading.accepted ? TariffAnswer(reading.tariff) : Answer(false, reading.message);
    } catch (...) {
        return nullptr;
    }
}

// The default tariff, answered as TavrinReadTariff answers.
char* TavrinDefaultTariff() {
    return TariffAnswer(calc::DefaultTariff);
}

// The mark that begins a report's answer, and what ends each of its parts but the last, so the
// page need not know them.
int TavrinReportMark() {
    return ReportMark;
}
int TavrinPartEnd() {
    return PartEnd;
}

// The refusal, for when the page cannot even ask: a fixed text that needs no memory.
const char* TavrinRejectionMessage() {
    return calc::RejectionMessage.data();
}

}  // extern "C"
