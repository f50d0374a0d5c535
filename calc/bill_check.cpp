/*
 * Checks the amount a paper bill charges against the tiered charge the core works out, and on a
 * mismatch searches for entries or tariffs that would make the two agree. ReadCharged reads the
 * typed amount together with its precision (stepFen), which Agrees turns into a rounding window
 * and ChargedText prints back. CheckBill prices the question once. When the amounts differ, it
 * tries other running totals and other counts of months billed for year tariffs, other bill months
 * where the tariff prices by bill month, and then the tariffs from ReadOtherTariffs, in that
 * order. The running-total search never prices each total in turn: it splits 0 to
 * HighestUsedBefore into stretches where the bill moves linearly and solves each stretch with
 * integer division.
 */
#include "calc/bill_check.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "calc/bill_entry.h"
#include "calc/decimal_number.h"
#include "calc/field_value.h"
#include "calc/joined_text.h"
#include "calc/named_values.h"
#include "calc/tariff_settings.h"

namespace calc {

namespace {

// Put after ChargedLabel in ReadCharged's complaint when the text is not an amount in range.
constexpr std::string_view ChargedComplaint = "须为0至999999.99之间的元数，最多两位小数";
// The rounding step in fen of an amount typed with one decimal, and of one typed with none.
constexpr std::int64_t FenPerTenth = 10;
constexpr std::int64_t FenPerYuan = 100;

// How many digits were typed after the decimal point, in the entry as plain ASCII; 0 without one.
int TypedDecimals(std::string_view ascii) {
    const std::size_t point = ascii.find('.');
    if (point == std::string_view::npos) {
        return 0;
    }
    const std::string_view fraction = ascii.substr(point + 1);
    // The digits run up to the first non-digit or to the end, since find_first_not_of gives npos
    // when all are digits: "98.7" gives 1 and "98." gives 0.
    return static_cast<int>(std::min(fraction.find_first_not_of("0123456789"), fraction.size()));
}

std::string FenAmountText(std::int64_t fen) {
    // Trailing zeros are kept so that every difference is shown to the fen.
    return DecimalText(fen, FenDigits, TrailingZeros::Kept);
}

ExactAmount TieredBill(const BillQuestion& question, const Tariff& inForce) {
    // Only the tiered charge is kept, because that is the charge the paper bill is compared with.
    return PriceBill(question, inForce).tieredBill;
}

// What a bill that agrees tells, after what makes it agree.
std::string AgreesText(std::string_view what, ExactAmount bill) {
    return Joined({what, "时与账单相符（阶梯电价电费", bill.FenText(), "元）"});
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero, so one is taken off when there is a remainder and the
    // signs differ: -7 / 2 truncates to -3, and FloorDiv gives -4.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    // Rounds up by negation: CeilDiv(7, 2) is -FloorDiv(-7, 2), which is 4.
    return -FloorDiv(-a, b);
}

// Both ends are included.
struct KWhRange {
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
};

// The running totals from lowest to highest at which the bill agrees, on a stretch where each
// kWh more before it moves the same kWh of the bill from one tier to the same other, so that the
// bill changes by the same amount each time.
std::optional<KWhRange> AgreeingOn(BillQuestion question, const Tariff& inForce,
                                   ChargedAmount charged, KWhRange stretch) {
    // The slope is sampled once, from the stretch's first total to the next, which holds only
    // because the stretch is linear by construction.
    question.usedBefore = stretch.lowest;
    const std::int64_t first = TieredBill(question, inForce).count;
    std::int64_t change = 0;
    if (stretch.highest > stretch.lowest) {
        question.usedBefore = stretch.lowest + 1;
        change = TieredBill(question, inForce).count - first;
    }
    // The bills that round to the amount: from low to high.
    const std::int64_t width = charged.stepFen * ExactCountsPerFen;
    // The amounts that round to the typed one lie half a step either side of it, so "98.7" (step
    // 10 fen) takes bills from about 98.65 to just under 98.75. high is the last count inside,
    // matching the exclusive end in Agrees.
    const std::int64_t low = charged.fen * ExactCountsPerFen - width / 2;
    const std::int64_t high = low + width - 1;
    std::int64_t fewest = 0;
    std::int64_t most = stretch.highest - stretch.lowest;
    // Solves low <= first + change * k <= high for the k kWh past the stretch's start. With first
    // 100, change 30, low 150 and high 249, fewest is ceil(50/30) = 2 and most is floor(149/30) =
    // 4.
    if (change == 0) {
        // A flat stretch agrees everywhere or nowhere.
        most = first >= low && first <= high ? most : -1;
    } else if (change > 0) {
        fewest = std::max(fewest, CeilDiv(low - first, change));
        most = std::min(most, FloorDiv(high - first, change));
    } else {
        fewest = std::max(fewest, CeilDiv(first - high, -change));
        most = std::min(most, FloorDiv(first - low, -change));
    }
    // This also refuses the empty stretch a duplicate start makes, whose most is -1.
    if (fewest > most) {
        return std::nullopt;
    }
    return KWhRange{static_cast<std::int32_t>(stretch.lowest + fewest),
                    static_cast<std::int32_t>(stretch.lowest + most)};
}

// Where the bill's slope can change as the running total grows: where its first kWh or its last
// crosses a limit.
std::vector<std::int32_t> StretchStarts(const Tariff& inForce, std::int32_t kWh) {
    // HighestUsedBefore + 1 only closes the last stretch; it is never a running total tried.
    std::vector<std::int32_t> starts{0, HighestUsedBefore + 1};
    for (const Tier& tier : inForce.tiers) {
        if (!tier.lastKWh) {
            continue;
        }
        // The bill's last kWh reaches the limit at a running total of lastKWh minus kWh, and its
        // first kWh does so at lastKWh.
        for (const std::int32_t start : {*tier.lastKWh - kWh, *tier.lastKWh}) {
            if (start > 0 && start <= HighestUsedBefore) {
                starts.push_back(start);
            }
        }
    }
    // A handful of starts: put in order by insertion, which needs no sorting code in the core.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        for (std::size_t j = i; j > 0 && starts[j - 1] > starts[j]; --j) {
            std::swap(starts[j - 1], starts[j]);
        }
    }
    return starts;
}

// The range of running totals at which the bill agrees nearest the one typed; none where no
// running total does.
std::optional<KWhRange> NearestRunningTotal(const BillQuestion& question, const Tariff& inForce,
                                            ChargedAmount charged) {
    const std::vector<std::int32_t> starts = StretchStarts(inForce, question.Consumption());
    std::vector<KWhRange> ranges;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const auto found =
            AgreeingOn(question, inForce, charged, KWhRange{starts[i], starts[i + 1] - 1});
        if (!found) {
            continue;
        }
        // Agreeing ranges that meet across a stretch boundary become one range, so the span
        // reported is whole.
        if (!ranges.empty() && ranges.back().highest + 1 == found->lowest) {
            ranges.back().highest = found->highest;
        } else {
            ranges.push_back(*found);
        }
    }
    const std::int32_t typed = question.usedBefore;
    const auto distance = [typed](const KWhRange& range) {
        return std::abs(std::clamp(typed, range.lowest, range.highest) - typed);
    };
    std::optional<KWhRange> best;
    for (const KWhRange& range : ranges) {
        // The strict comparison keeps the earlier, lower range when two are equally near; a range
        // holding the typed total is at distance 0.
        if (!best || distance(range) < distance(*best)) {
            best = range;
        }
    }
    return best;
}

// The explanation by another running total, under a tariff read for the question; none where
// none agrees. before names the tariff where it is another.
std::optional<Explanation> ByRunningTotal(const BillQuestion& question, const Tariff& inForce,
                                          ChargedAmount charged, std::string_view before) {
    const std::optional<KWhRange> range = NearestRunningTotal(question, inForce, charged);
    if (!range) {
        return std::nullopt;
    }
    // The agreeing total closest to the one typed, which is also the value put in the entries.
    const std::int32_t at = std::clamp(question.usedBefore, range->lowest, range->highest);
    BillQuestion agreeing = question;
    agreeing.usedBefore = at;
    // A single total is named alone; a range is named with its ends and the example total.
    const std::string span =
        range->lowest == range->highest
            ? Joined({"为", WholeText(at), "度"})
            : Joined({"在", WholeText(range->lowest), "至", WholeText(range->highest), "度之间（如",
                      WholeText(at), "度）"});
    std::string entries;
    AppendNamedValue(entries, UsedName, WholeText(at));
    return Explanation{
        AgreesText(Joined({before, "本年已用", span}), TieredBill(agreeing, inForce)), entries, {}};
}

// Another count of months billed, by the year, that agrees, the nearest first.
void ByMonthsBilled(const Tariff& tariff, const BillQuestion& question, ChargedAmount charged,
                    std::vector<Explanation>& found) {
    // Distances 1 to 11 are tried, the lower count before the higher, so the nearest counts come
    // first.
    for (int distance = 1; distance < MonthsInYear; ++distance) {
        for (const int months : {question.months - distance, question.months + distance}) {
            if (months < 1 || months > MonthsInYear) {
                continue;
            }
            BillQuestion other = question;
            other.months = months;
            const Tariff inForce = TariffInForce(tariff, other);
            // Counts whose tariff in force lacks rising limits are passed over unpriced.
            if (!HasRisingLimits(inForce)) {
                continue;
            }
            const ExactAmount bill = TieredBill(other, inForce);
            if (Agrees(bill, charged)) {
                std::string entries;
                AppendNamedValue(entries, MonthsName, WholeText(months));
                found.push_back(Explanation{
                    AgreesText(Joined({"本年计费月数为", WholeText(months), "个月"}), bill),
                    entries,
                    {}});
            }
        }
    }
}

// The other bill's months whose limits and prices agree, told in one sentence.
std::optional<Explanation> ByBillMonth(const Tariff& tariff, const BillQuestion& question,
                                       ChargedAmount charged) {
    std::string months;
    std::optional<ExactAmount> firstBill;
    std::string entries;
    for (int month = 1; month <= MonthsInYear; ++month) {
        BillQuestion other = question;
        other.month = month;
        const ExactAmount bill = TieredBill(other, TariffInForce(tariff, other));
        // The typed month is priced too but never reported.
        if (month == question.month || !Agrees(bill, charged)) {
            continue;
        }
        // Every agreeing month is named, but the bill and the entry to change come from the first
        // one, the lowest month.
        months += months.empty() ? "" : "、";
        months += WholeText(month);
        if (!firstBill) {
            firstBill = bill;
            AppendNamedValue(entries, MonthName, WholeText(month));
        }
    }
    if (!firstBill) {
        return std::nullopt;
    }
    return Explanation{AgreesText(Joined({"账单月份为", months, "月"}), *firstBill), entries, {}};
}

// Each other tariff that agrees with the entries as typed, then each that does with another
// running total.
void ByOtherTariffs(std::string_view entries, const Tariff& tariff, ChargedAmount charged,
                    const std::vector<OtherTariff>& others, std::vector<Explanation>& found) {
    std::vector<Explanation> withTotal;
    for (const OtherTariff& other : others) {
        const TariffReading reading = ReadTariff(other.settings);
        // Unreadable settings and the tariff already in use are skipped; so are tariffs under
        // which the entries cannot be read.
        if (!reading.accepted || reading.tariff == tariff) {
            continue;
        }
        Tariff inForce;
        const QuestionReading question = ReadQuestion(entries, reading.tariff, inForce);
        if (!question.accepted) {
            continue;
        }
        const std::string named = Joined({"按「", other.label, "」"});
        const ExactAmount bill = TieredBill(question.question, inForce);
        if (Agrees(bill, charged)) {
            found.push_back(
                Explanation{AgreesText(Joined({named, "计算"}), bill), {}, other.settings});
        } else if (reading.tariff.period == TierPeriod::Year) {
            if (auto found = ByRunningTotal(question.question, inForce, charged,
                                            Joined({named, "计算、"}))) {
                found->settings = other.settings;
                withTotal.push_back(std::move(*found));
            }
        }
    }
    for (Explanation& explanation : withTotal) {
        found.push_back(std::move(explanation));
    }
}

// What the search tried, for when nothing explains the difference.
std::string TriedText(const Tariff& tariff, const std::vector<OtherTariff>& others) {
    std::string tried;
    const auto add = [&](std::string_view what) {
        tried += tried.empty() ? "" : "；";
        tried += what;
    };
    // These mirror the searches CheckBill runs for the same tariff.
    if (tariff.period == TierPeriod::Year) {
        add(Joined({"本年已用0至", WholeText(HighestUsedBefore), "度"}));
        add("本年计费月数1至12个月");
    }
    if (tariff.ByBillMonth()) {
        add("账单月份1至12月");
    }
    if (!others.empty()) {
        std::string names;
        for (const OtherTariff& other : others) {
            names += Joined({"「", other.label, "」"});
        }
        add(Joined({"本地区其他电价", names}));
    }
    // With no search to report, the text asks for the kWh and settings to be checked instead.
    if (tried.empty()) {
        return "当前电价下没有其他可试的算法。请核对用电量和电价设置";
    }
    return Joined({"已尝试：", tried});
}

}  // namespace

ChargedReading ReadCharged(std::string_view text) {
    const std::optional<std::string> ascii = NormaliseEntry(text);
    // Blank text means no amount was given, so the caller asks for one instead of complaining.
    if (ascii && ascii->find_first_not_of(' ') == std::string::npos) {
        return {};
    }
    const FieldValue read = ReadField(text, FenDigits, 0, HighestChargedFen);
    if (!ascii || !read.complaint.empty()) {
        return {.given = true, .amount = {}, .complaint = Joined({ChargedLabel, ChargedComplaint})};
    }
    const int decimals = TypedDecimals(*ascii);
    // The step records the precision typed: two or more decimals count to the fen, one decimal to
    // the tenth, none to the yuan.
    const std::int64_t step = decimals >= FenDigits ? 1 : decimals == 1 ? FenPerTenth : FenPerYuan;
    return {.given = true, .amount = {.fen = read.value, .stepFen = step}, .complaint = {}};
}

bool Agrees(ExactAmount bill, ChargedAmount charged) {
    const std::int64_t width = charged.stepFen * ExactCountsPerFen;
    const std::int64_t low = charged.fen * ExactCountsPerFen - width / 2;
    // A bill agrees when it falls in the half-open window around the amount, the bills that round
    // to it at the typed precision.
    return bill.count >= low && bill.count < low + width;
}

std::string ChargedText(ChargedAmount charged) {
    // The amount is printed back to as many digits as were typed, so "98.7" is not shown as 98.70.
    if (charged.stepFen == 1) {
        return DecimalText(charged.fen, FenDigits, TrailingZeros::Kept);
    }
    return charged.stepFen == FenPerTenth
               ? DecimalText(charged.fen / FenPerTenth, 1, TrailingZeros::Kept)
               : WholeText(charged.fen / FenPerYuan);
}

std::vector<OtherTariff> ReadOtherTariffs(std::string_view text) {
    std::vector<OtherTariff> others;
    while (!text.empty()) {
        // The last line may lack a newline. Lines with no tab or an empty name are dropped, and
        // everything after the first tab is the settings.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos && tab > 0) {
            others.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
        }
    }
    return others;
}

BillCheck CheckBill(std::string_view entries, const Tariff& tariff, const BillQuestion& question,
                    const Tariff& inForce, ChargedAmount charged,
                    const std::vector<OtherTariff>& others) {
    const ExactAmount bill = TieredBill(question, inForce);
    BillCheck check;
    check.agrees = Agrees(bill, charged);
    if (check.agrees) {
        check.finding = "与账单相符";
        return check;
    }
    // A positive difference means the paper bill charges more than the computed one.
    const std::int64_t difference = charged.fen - bill.Fen();
    check.finding =
        Joined({"与账单不符：账单金额比算出的阶梯电价电费", difference > 0 ? "多" : "少",
                FenAmountText(std::abs(difference)), "元"});
    std::vector<Explanation>& found = check.explanations;
    // The searches run in order of likelihood, and the cut to MostExplanations keeps the earliest
    // ones.
    if (tariff.period == TierPeriod::Year) {
        if (auto byTotal = ByRunningTotal(question, inForce, charged, {})) {
            found.push_back(std::move(*byTotal));
        }
        ByMonthsBilled(tariff, question, charged, found);
    }
    if (tariff.ByBillMonth()) {
        if (auto byMonth = ByBillMonth(tariff, question, charged)) {
            found.push_back(std::move(*byMonth));
        }
    }
    ByOtherTariffs(entries, tariff, charged, others, found);
    if (found.size() > MostExplanations) {
        found.resize(MostExplanations);
    }
    // The tried text is given only when no explanation was found.
    if (found.empty()) {
        check.tried = Joined({"未能找到与账单相符的算法。", TriedText(tariff, others)});
    }
    return check;
}

}  // namespace calc
