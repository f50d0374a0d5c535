// Arbitrary bytes as a bill's question, the entry's boxes then (after a zero byte) the settings,
// as a crafted link and the device's storage can give them: every answer must be valid JSON, a
// bill that agrees with itself, or a refusal that names the box at fault.
#include <cstddef>
#include <cstdint>

#include "calc/answers.h"
#include "tests/fuzz/answer_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TwoTexts texts = fuzz::SplitInput(data, size);
    fuzz::CheckBill(fuzz::ParseAnswer(calc::AnswerBill(texts.first, texts.second)), texts.second);
    return 0;
}
