// What every answer of the core to the page must hold, whatever text it was asked with: each is
// valid JSON (its strings well-formed UTF-8), a bill agrees with itself, a tariff reads back as
// itself, and a refusal names the field at fault. Each check aborts the fuzzer where it fails.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace fuzz {

// Aborts with the property's name where the condition does not hold.
void Require(bool condition, const char* property);

// The answer parsed as strict JSON: invalid UTF-8 or any other flaw aborts.
nlohmann::json ParseAnswer(const std::string& answer);

// A bill's answer under the settings: a report whose tiered bill less its flat bill is its extra
// cost, whose consumption is the sum of the tiers' kWh and of the periods', and whose detail's
// charges add up to its total; or a refusal naming a box the tariff asks for, or the entry's.
void CheckBill(const nlohmann::json& bill, std::string_view settings);

// A tariff's answer: its settings, kept and read again, give the same answer, and its flags and
// boxes agree with its fields; or a refusal that names a field.
void CheckTariff(const nlohmann::json& tariff);

// The texts a fuzz input holds, split at its first zero byte: what the page passes as two C
// strings, each ending at its first zero byte.
struct TwoTexts {
    std::string_view first;
    std::string_view second;
};
TwoTexts SplitInput(const unsigned char* data, std::size_t size);

}  // namespace fuzz
