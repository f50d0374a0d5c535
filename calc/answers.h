// What the page asks the core, each question answered once, as JSON with named parts, so the
// page reads the answer by name and never by position. None of them can throw: a failure is
// answered with the refusal, and where even that finds no memory the answer is empty, which the
// page shows as RejectionMessage.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

// The longest entry or settings read; a longer one is refused unread, so a pasted flood of text
// cannot take the memory that an answer needs.
inline constexpr std::size_t LongestText = 64 * 1024;

// The bill for an entry under the settings (ReadTariff's):
//   {"report": the four report lines,
//    "tiers": [{"name", "range", "kWh", "price", "charge"} for each tier reached],
//    "total": {"name", "kWh", "charge"}, "next": the kWh before the next tier in words,
//    "tariff": the tariff in words}
// or {"refusal": the message}. Settings that are not a tariff are refused as an entry is.
std::string AnswerBill(std::string_view entry, std::string_view settings) noexcept;

// The tariff that settings make:
//   {"settings": the settings by name, as they are kept, "isDefault": true or false,
//    "tariff": the tariff in words,
//    "fields": [{"name", "label", "unit", "value"} for each of its settings' fields]}
// or {"refusal": the message that names the field at fault}.
std::string AnswerTariff(std::string_view settings) noexcept;

// The default tariff, answered as AnswerTariff answers.
std::string AnswerDefaultTariff() noexcept;

}  // namespace calc
