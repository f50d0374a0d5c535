// Arbitrary bytes as the settings and (after a zero byte) the kept bills the page hands over: the
// answer must be valid JSON, a refusal or a year of twelve months whose running totals only grow
// along the tiers' year, each month's from the bills before it, and whose limits rise; a forecast
// by the year only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/answers.h"
#include "tests/fuzz/answer_checks.h"

namespace {

std::int64_t Whole(const nlohmann::json& part) {
    return std::stoll(part.get<std::string>());
}

void CheckYear(const nlohmann::json& year) {
    if (year.contains("refusal")) {
        fuzz::Require(year["refusal"].is_string() && year.size() == 1, "a refusal alone");
        return;
    }
    const nlohmann::json& months = year["months"];
    fuzz::Require(months.is_array() && months.size() == 12, "twelve months");
    // The running totals grow along the tiers' year, from its first month.
    const std::int64_t start = Whole(year["yearStart"]);
    fuzz::Require(start >= 1 && start <= 12, "a year starts in one of its months");
    for (std::size_t index = 0; index < months.size(); ++index) {
        fuzz::Require(Whole(months[index]["month"]) == static_cast<std::int64_t>(index + 1),
                      "the months in order");
    }
    std::int64_t used = 0;
    std::int64_t bills = 0;
    for (std::size_t place = 0; place < months.size(); ++place) {
        const nlohmann::json& month = months[(static_cast<std::size_t>(start) - 1 + place) % 12];
        fuzz::Require(Whole(month["usedBefore"]) == used, "a month's total is the one before's");
        fuzz::Require(Whole(month["billsBefore"]) >= bills, "bills before only grow");
        fuzz::Require(Whole(month["through"]) >= used, "a month's end holds what came before");
        const std::int64_t billed = Whole(month["monthsBilled"]);
        fuzz::Require(billed >= 1 && billed <= 12, "months billed in a year");
        used = Whole(month["through"]);
        bills = Whole(month["billsBefore"]);
        std::int64_t limit = 0;
        for (const nlohmann::json& next : month["limits"]) {
            fuzz::Require(next.get<std::int64_t>() > limit, "limits rise from 1");
            limit = next.get<std::int64_t>();
        }
    }
    fuzz::Require(year.contains("forecast") == (year["by"] == "year"), "a forecast by the year");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TwoTexts texts = fuzz::SplitInput(data, size);
    CheckYear(fuzz::ParseAnswer(calc::AnswerYear(texts.first, texts.second)));
    return 0;
}
