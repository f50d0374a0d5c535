// Whether a paper bill's amount is the bill worked out, and where it is not, what would make
// them agree: another running total, another count of months billed, another bill's month, or
// another of the region's tariffs. Every amount exact, compared as the paper shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/exact_amount.h"
#include "calc/tariff.h"

namespace calc {

// The box of the amount the paper bill charges, beside the bill's other boxes; optional.
inline constexpr std::string_view ChargedName = "charged";
inline constexpr std::string_view ChargedLabel = "账单金额";
// Far above any bill: 32767 kWh at 10 yuan each is under 330 000 yuan.
inline constexpr std::int64_t HighestChargedFen = 99'999'999;

// The amount as the household typed it: in fen, and the fen its last digit stands for (1 where
// typed to the fen, 10 to 0.1 yuan, 100 to the yuan), which the bill is rounded to before they
// are compared.
struct ChargedAmount {
    std::int64_t fen = 0;
    std::int64_t stepFen = 1;
};

struct ChargedReading {
    bool given = false;     // false for an empty box: nothing to check
    ChargedAmount amount;   // when given and read
    std::string complaint;  // when given and not read: what is wrong, naming the box
};

ChargedReading ReadCharged(std::string_view text);

// Whether the bill, rounded halves up to the amount's step, is the amount.
bool Agrees(ExactAmount bill, ChargedAmount charged);

// The amount as read, to the digits it was typed to: "98.66", "98.7", "99".
std::string ChargedText(ChargedAmount charged);

// Another tariff the household may be on: as the page names it, and its settings.
struct OtherTariff {
    std::string label;
    std::string settings;
};

// Reads the other tariffs, a line each: the name, a tab, the settings. Lines that are not so
// are left out.
std::vector<OtherTariff> ReadOtherTariffs(std::string_view text);

// What would make the bill agree, in a sentence, with what to change: entries by name for the
// boxes, and where another tariff does it, its settings.
struct Explanation {
    std::string text;
    std::string entries;
    std::string settings;
};

// The most explanations told: the likeliest few, not every running total.
inline constexpr std::size_t MostExplanations = 3;

struct BillCheck {
    bool agrees = false;
    std::string finding;                    // 与账单相符, or the difference
    std::vector<Explanation> explanations;  // where it does not agree; the likeliest first
    std::string tried;                      // where none explains it: what was tried
};

// Checks the bill of the entries (read for the tariff, as ReadQuestion reads them, with the
// tariff in force it works out) against the amount charged, and where they differ looks for what
// explains it, in this order: the running total nearest the one typed (by the year), another count
// of months billed, another bill's month (where the month changes the limits or prices), another of
// the tariffs given, then another of those with another running total.
BillCheck CheckBill(std::string_view entries, const Tariff& tariff, const BillQuestion& question,
                    const Tariff& inForce, ChargedAmount charged,
                    const std::vector<OtherTariff>& others);

}  // namespace calc
