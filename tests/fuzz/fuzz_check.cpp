// Arbitrary bytes as a paper bill's check: the entry's boxes (the amount charged among them),
// then after a zero byte the settings, and after another the other tariffs, as a crafted link and
// the catalogue can give them: every answer must be valid JSON, a refusal, or a finding whose
// explanations are few, and each of which, applied to the boxes and the settings, agrees.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/answers.h"
#include "calc/bill_check.h"
#include "tests/fuzz/answer_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TwoTexts texts = fuzz::SplitInput(data, size);
    const fuzz::TwoTexts rest = fuzz::SplitInput(
        reinterpret_cast<const std::uint8_t*>(texts.second.data()), texts.second.size());
    const std::string entries(texts.first);
    const std::string settings(rest.first);
    const std::string others(rest.second);
    const nlohmann::json answer = fuzz::ParseAnswer(calc::AnswerCheck(entries, settings, others));
    if (answer.contains("refusal")) {
        return 0;
    }
    const nlohmann::json& explanations = answer["explanations"];
    const bool agrees = answer["agrees"].get<bool>();
    fuzz::Require(explanations.size() <= calc::MostExplanations, "a few explanations at most");
    fuzz::Require(!agrees || explanations.empty(), "a bill that agrees needs no explanation");
    fuzz::Require(agrees || !explanations.empty() || answer.contains("tried"),
                  "a difference explained, or what was tried said");
    for (const nlohmann::json& explanation : explanations) {
        // The explanation's boxes first: a box is read where it is first named.
        const std::string changed = explanation["entries"].get<std::string>();
        const std::string applied = changed.empty() ? entries : changed + "&" + entries;
        const std::string tariff = explanation.contains("settings")
                                       ? explanation["settings"].get<std::string>()
                                       : settings;
        const nlohmann::json again = fuzz::ParseAnswer(calc::AnswerCheck(applied, tariff, others));
        fuzz::Require(!again.contains("refusal") && again["agrees"].get<bool>(),
                      "an explanation applied agrees");
    }
    return 0;
}
