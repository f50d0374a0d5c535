// The calculation core as the web page calls it: one C function that takes the entry's UTF-8 and
// answers with the outcome, so the page's script only moves strings.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "calc/calculation.h"

namespace {

// The answer's first character tells its kind; the rest is the report, or the message to show.
constexpr char ReportMark = 'R';
constexpr char RefusalMark = 'X';

std::string Answer(const char* utf8Entry) {
    // An entry the core cannot take in (memory running out for a huge one, say) is refused like
    // any other: no exception reaches JavaScript.
    try {
        const calc::CalculationOutcome outcome = calc::RunCalculation(utf8Entry);
        const bool report = outcome.kind == calc::CalculationOutcome::Kind::Report;
        return (report ? ReportMark : RefusalMark) + outcome.text;
    } catch (const std::exception&) {
        return RefusalMark + std::string(calc::RejectionMessage);
    }
}

}  // namespace

extern "C" {

// The outcome for an entry, in memory from malloc that the caller frees; null when there is
// none to be had.
char* TavrinCalculate(const char* utf8Entry) {
    const std::string answer = Answer(utf8Entry);
    auto* copy = static_cast<char*>(std::malloc(answer.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, answer.c_str(), answer.size() + 1);
    }
    return copy;
}

}  // extern "C"
