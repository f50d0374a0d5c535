// Arbitrary bytes as a tariff's settings, as an address or the device's storage holds them: the
// answer must be valid JSON, a tariff that reads back as itself with flags and boxes that follow
// its fields, or a refusal that names the field at fault. What the reader takes is a tariff whose
// limits rise in every part year.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/answers.h"
#include "calc/tariff_settings.h"
#include "tests/fuzz/answer_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view settings = fuzz::SplitInput(data, size).first;
    fuzz::CheckTariff(fuzz::ParseAnswer(calc::AnswerTariff(settings)));
    const calc::TariffReading reading = calc::ReadTariff(settings);
    if (reading.accepted) {
        fuzz::Require(calc::IsTariff(reading.tariff), "what the reader takes is a tariff");
        fuzz::Require(!calc::FindPartYearFault(reading.tariff),
                      "its limits rise in every part year");
        const calc::TariffReading again = calc::ReadTariff(calc::WriteTariff(reading.tariff));
        fuzz::Require(again.accepted && again.tariff == reading.tariff,
                      "written and read again, the tariff is the same");
    }
    return 0;
}
