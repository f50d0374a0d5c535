// The calculation core as the web page calls it: C functions that take the entry's UTF-8 and
// answer with the outcome, so the page's script only moves strings.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "calc/calculation.h"

namespace {

// The answer's first character tells its kind; the rest is the report, or the message to show.
constexpr char ReportMark = 'R';
constexpr char RefusalMark = 'X';

}  // namespace

extern "C" {

// The outcome for an entry, in memory from malloc that the caller frees; null when there is no
// memory for it, and the caller then shows TavrinRejectionMessage.
char* TavrinCalculate(const char* utf8Entry) {
    const calc::CalculationOutcome outcome = calc::RunCalculation(utf8Entry);
    const std::string_view text = outcome.Text();
    auto* answer = static_cast<char*>(std::malloc(text.size() + 2));
    if (answer != nullptr) {
        answer[0] =
            outcome.kind == calc::CalculationOutcome::Kind::Report ? ReportMark : RefusalMark;
        std::memcpy(answer + 1, text.data(), text.size());
        answer[text.size() + 1] = '\0';
    }
    return answer;
}

// The refusal, for when the page cannot even ask: a fixed text that needs no memory.
const char* TavrinRejectionMessage() {
    return calc::RejectionMessage.data();
}

}  // extern "C"
