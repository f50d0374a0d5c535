// The calculation core as the web page calls it: C functions that take UTF-8 texts and hand back
// the core's answer, JSON with named parts, in memory the page frees. Only bytes move here; what
// an answer says, and what a failure answers, the core decides.
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/answers.h"
#include "calc/calculation.h"

namespace {

// The answer in memory from malloc that the caller frees; null when the core had no answer or
// there is no memory for it, and the caller then shows TavrinRejectionMessage.
char* Handed(const std::string& answer) noexcept {
    if (answer.empty()) {
        return nullptr;
    }
    auto* handed = static_cast<char*>(std::malloc(answer.size() + 1));
    if (handed != nullptr) {
        std::memcpy(handed, answer.c_str(), answer.size() + 1);
    }
    return handed;
}

}  // namespace

extern "C" {

// The bill for an entry under a household's settings (calc::AnswerBill).
char* TavrinBill(const char* utf8Entry, const char* settings) {
    return Handed(calc::AnswerBill(utf8Entry, settings));
}

// The bill for an entry under the default tariff (calc::AnswerDefaultBill).
char* TavrinDefaultBill(const char* utf8Entry) {
    return Handed(calc::AnswerDefaultBill(utf8Entry));
}

// The bill checked against the amount a paper bill charges (calc::AnswerCheck).
char* TavrinCheck(const char* utf8Entry, const char* settings, const char* others) {
    return Handed(calc::AnswerCheck(utf8Entry, settings, others));
}

// The tariff that settings make, or the message that names the field at fault
// (calc::AnswerTariff).
char* TavrinTariff(const char* settings) {
    return Handed(calc::AnswerTariff(settings));
}

// The tariff that settings make, made over into another kind (calc::AnswerTariffKind).
char* TavrinTariffKind(const char* settings, const char* kind) {
    return Handed(calc::AnswerTariffKind(settings, kind));
}

// The year of the kept bills under a household's settings (calc::AnswerYear).
char* TavrinYear(const char* settings, const char* kept) {
    return Handed(calc::AnswerYear(settings, kept));
}

// The default tariff, answered as TavrinTariff answers.
char* TavrinDefaultTariff() {
    return Handed(calc::AnswerDefaultTariff());
}

// The refusal, for when the page cannot even ask: a fixed text that needs no memory.
const char* TavrinRejectionMessage() {
    return calc::RejectionMessage.data();
}

}  // extern "C"
