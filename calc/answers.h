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
// What settings longer than that are refused with: no tariff's settings come near it.
inline constexpr std::string_view LongSettingsMessage = "电价设置过长，无法读取";

// The bill for the entry by name (ReadQuestion's) under the settings (ReadTariff's):
//   {"report": the four report lines, "reportFen": those of its amounts with digits below the
//    fen, to the fen (only where there are any),
//    "tiers": [{"name", "range", "kWh", "price", "charge", "fen" where the charge has digits
//    below the fen} for each tier reached, or with valley prices for each period and each higher
//    tier's step, named 加价 or, where the tier is cheaper, 减价],
//    "total": {"name", "kWh", "charge", "fen"?}, "bar": [the kWh of each tier reached],
//    "next": the kWh before the next tier in words,
//    "tariff": the tariff in force in words}
// or {"refusal": the message, "field": the box at fault where it is not the month's kWh}.
// Settings that are not a tariff are refused as an entry is; settings longer than LongestText
// with LongSettingsMessage.
std::string AnswerBill(std::string_view entries, std::string_view settings) noexcept;

// The bill for the entry under DefaultTariff, answered as AnswerBill answers: what a page that
// has read no settings asks, so that it needs nothing that reads them.
std::string AnswerDefaultBill(std::string_view entries) noexcept;

// The tariff that settings make:
//   {"settings": the settings by name, as they are kept, "isDefault": true or false,
//    "by": "month" or "year", "valley": with valley prices, "summer": with summer limits,
//    "takesSummer": whether summer limits can be added (by the month, with more than one tier),
//    "shoulder": with a flat period's prices (three periods), "wet": with wet-season prices,
//    "tariff": the tariff in words,
//    "kWhLabel": what the month's kWh box holds, where it is not the whole month,
//    "entries": [{"name", "label", "unit"} for each box the bill needs beyond the month's kWh],
//    "fields": [{"name", "label", "unit", "value"} for each of its settings' fields]}
// or {"refusal": the message that names the field at fault, or LongSettingsMessage}.
std::string AnswerTariff(std::string_view settings) noexcept;

// The tariff that settings make, made over into the kind that kind names ("by=year&valley=1&
// summer=0", as ReadKind reads it): answered as AnswerTariff answers, or with the refusal of the
// settings, or of the tariff made where it cannot be one.
std::string AnswerTariffKind(std::string_view settings, std::string_view kind) noexcept;

// The year of the kept bills (ReadKeptBills's) under the settings:
//   {"by": "month" or "year",
//    "months": [for each month 1 to 12, {"month", "billsBefore": the kept bills before it,
//     "usedBefore" and "monthsBilled": what they give its bill (本年已用, 本年计费月数),
//     "through": the kept kWh up to its end, "limits": [each tier's last kWh for its bill; by
//     the year, for the months billed from the first kept month]}],
//    "forecast": by the year, the year at the kept months' average in words, or why there is
//     none yet}
// or {"refusal"} where the settings or the kept bills cannot be read.
std::string AnswerYear(std::string_view settings, std::string_view kept) noexcept;

// The bill of the entry (as AnswerBill reads it) checked against the amount the paper bill
// charges (its box, "charged"), under the settings; others are the other tariffs the household
// may be on, a line each ("name\tsettings"):
//   {"charged": the amount as read, to the digits typed ("98.66", "98.7", "99"),
//    "agrees": true or false, "finding": 与账单相符 or the difference in words,
//    "explanations": [{"text": what makes them agree and the bill it gives, "entries": the boxes
//     to change by name, "settings": the tariff to change to, where another}], the likeliest
//     first, at most MostExplanations,
//    "tried": where nothing explains the difference, that nothing did and what was tried}
// or {"refusal", "field"?} as AnswerBill refuses, the amount's box named where it is at fault.
std::string AnswerCheck(std::string_view entries, std::string_view settings,
                        std::string_view others) noexcept;

// The default tariff, answered as AnswerTariff answers.
std::string AnswerDefaultTariff() noexcept;

}  // namespace calc
