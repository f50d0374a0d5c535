// Arbitrary bytes as the settings and (after a zero byte) the kind a household switches to: the
// answer must be valid JSON and a tariff or a refusal as the tariff's answer is, and whatever
// tariff the kind change makes, the settings' reader takes as it stands.
#include <cstddef>
#include <cstdint>

#include "calc/answers.h"
#include "calc/tariff_kind.h"
#include "calc/tariff_settings.h"
#include "tests/fuzz/answer_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TwoTexts texts = fuzz::SplitInput(data, size);
    fuzz::CheckTariff(fuzz::ParseAnswer(calc::AnswerTariffKind(texts.first, texts.second)));
    const calc::TariffReading reading = calc::ReadTariff(texts.first);
    if (!reading.accepted) {
        return 0;
    }
    const calc::TariffKind kind = calc::ReadKind(texts.second);
    const calc::Tariff made = calc::AsKind(reading.tariff, kind);
    const calc::TariffKind madeKind = calc::KindOf(made);
    fuzz::Require(madeKind.valley == kind.valley && madeKind.shoulder == kind.shoulder &&
                      madeKind.wet == kind.wet && made.period == kind.period,
                  "the kind change makes the kind asked for");
    if (calc::IsTariff(made)) {
        const calc::TariffReading again = calc::ReadTariff(calc::WriteTariff(made));
        fuzz::Require(again.accepted && again.tariff == made,
                      "the reader takes what the kind change makes");
    }
    return 0;
}
