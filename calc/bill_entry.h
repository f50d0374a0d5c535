// What the page asks for a bill beyond the tariff, by name as the settings are: the month's kWh
// (or the peak, flat period's and valley kWh), and by the year the kWh used earlier and the
// months billed, and with summer limits or wet-season prices the bill's month.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/tariff.h"

namespace calc {

// "kWh=120&shoulderKWh=60&valleyKWh=80&used=1500&months=12&month=7"; a tariff reads only the
// names it needs.
inline constexpr std::string_view KWhName = "kWh";
inline constexpr std::string_view ShoulderKWhName = "shoulderKWh";
inline constexpr std::string_view ValleyKWhName = "valleyKWh";
inline constexpr std::string_view UsedName = "used";
inline constexpr std::string_view MonthsName = "months";
inline constexpr std::string_view MonthName = "month";

// The kWh billed earlier this year: what a year's highest limit can hold.
inline constexpr std::int32_t HighestUsedBefore = 999'999;

// One box of the entry as the page shows it: its name, its label and its unit.
struct EntryField {
    std::string_view name;
    std::string_view label;
    std::string_view unit;

    friend bool operator==(const EntryField&, const EntryField&) = default;
};

inline constexpr std::string_view PeakLabel = "峰电用电量";

// What the box of the month's kWh holds where it is not the whole month: the peak kWh, with
// valley prices; empty otherwise.
std::string_view KWhLabel(const Tariff& tariff);

// The boxes a bill under the tariff needs beside the month's kWh (KWhName).
std::vector<EntryField> EntriesOf(const Tariff& tariff);

struct QuestionReading {
    bool accepted = false;
    BillQuestion question;   // when accepted
    std::string message;     // when refused: what is wrong, naming the box
    std::string_view field;  // when refused: the box at fault, empty for the month's kWh
};

// Reads the entry by name for the tariff, and works out once the tariff in force for it
// (TariffInForce's) into inForce. The month's kWh are refused with the fixed messages of a single
// entry; every other box with a message that names it, the months billed too where a part year's
// limits would not rise.
QuestionReading ReadQuestion(std::string_view entries, const Tariff& tariff, Tariff& inForce);

}  // namespace calc
