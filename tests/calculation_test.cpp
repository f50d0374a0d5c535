#include "calc/calculation.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/case_name.h"
#include "tests/expected_values.h"
#include "tests/tariff_of.h"

namespace calc {

// A failed row shows the outcome as text, not as the bytes of the record.
void PrintTo(const CalculationOutcome& outcome, std::ostream* os) {
    *os << (outcome.kind == CalculationOutcome::Kind::Report ? "report " : "refusal ")
        << testing::PrintToString(std::string(outcome.Text()));
}

}  // namespace calc

namespace {

using calc::CalculationOutcome;
using calc::ConsumptionReading;
using calc::ReadConsumption;
using calc::RunCalculation;
using Verdict = ConsumptionReading::Verdict;

// What the user reads when an entry is refused, as every front end's tests expect it.
constexpr std::string_view Rejection = expected::refusal;
constexpr std::string_view OutOfRangeRefusal = expected::outOfRange;

// The entries front ends call can never throw, whatever calculation they are given.
static_assert(noexcept(RunCalculation(std::string_view())));

ConsumptionReading Accepted(std::int16_t consumption) {
    return {.verdict = Verdict::Accepted, .consumption = consumption};
}
const ConsumptionReading NotNumeric{.verdict = Verdict::NotNumeric};
const ConsumptionReading NotPositive{.verdict = Verdict::NotPositive};
const ConsumptionReading OutOfRange{.verdict = Verdict::OutOfRange};

struct EntryCase {
    const char* name;
    std::string entry;
    ConsumptionReading expected;
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class ReadConsumptionTest : public testing::TestWithParam<EntryCase> {};

TEST_P(ReadConsumptionTest, ReadsEntry) {
    EXPECT_EQ(ReadConsumption(GetParam().entry), GetParam().expected) << GetParam().entry;
}

INSTANTIATE_TEST_SUITE_P(
    Plain, ReadConsumptionTest,
    testing::Values(EntryCase{"Integer", "200", Accepted(200)},
                    EntryCase{"BlanksAround", "  200 ", Accepted(200)},
                    EntryCase{"TabsAround", "\t200\t", Accepted(200)},
                    EntryCase{"NoBreakSpace", "\u00A0200\u00A0", Accepted(200)},
                    EntryCase{"IdeographicSpace", "\u3000200\u3000", Accepted(200)},
                    EntryCase{"PlusSign", "+7", Accepted(7)},
                    EntryCase{"LeadingZeros", "007", Accepted(7)},
                    EntryCase{"Exponent", "1e3", Accepted(1000)},
                    EntryCase{"UpperExponent", "1E3", Accepted(1000)},
                    EntryCase{"NegativeExponent", "25e-1", Accepted(2)},
                    EntryCase{"SignedExponent", "2.5e+1", Accepted(25)},
                    EntryCase{"TrailingPoint", "5.", Accepted(5)},
                    EntryCase{"LeadingPoint", ".6", Accepted(1)},
                    EntryCase{"Largest", "32767", Accepted(32767)},
                    EntryCase{"LargestWithFraction", "32767.4", Accepted(32767)}),
    CaseName<EntryCase>);

INSTANTIATE_TEST_SUITE_P(
    Rounding, ReadConsumptionTest,
    testing::Values(
        EntryCase{"HalfDownToEven", "180.5", Accepted(180)},
        EntryCase{"HalfUpToEven", "3.5", Accepted(4)}, EntryCase{"TwoAndHalf", "2.5", Accepted(2)},
        EntryCase{"OneAndHalf", "1.5", Accepted(2)}, EntryCase{"AboveHalf", "0.6", Accepted(1)},
        EntryCase{"BarelyAboveHalf", "0.5000000000000000000001", Accepted(1)},
        EntryCase{"FiveThenOneMoreDigit", "7.52", Accepted(8)},
        EntryCase{"BarelyAboveTwoAndHalf", "2.50000000000000000001", Accepted(3)},
        EntryCase{"HalfWithTrailingZeros", "2.5000", Accepted(2)},
        EntryCase{"BelowHalf", "0.4", NotPositive}, EntryCase{"ExactlyHalf", "0.5", NotPositive},
        EntryCase{"BarelyBelowHalf", "0.4999999999999999999999", NotPositive}),
    CaseName<EntryCase>);

INSTANTIATE_TEST_SUITE_P(
    NotPositiveEntries, ReadConsumptionTest,
    testing::Values(EntryCase{"Zero", "0", NotPositive},
                    EntryCase{"NegativeZero", "-0", NotPositive},
                    EntryCase{"ZeroPointZero", "0.0", NotPositive},
                    EntryCase{"Negative", "-5", NotPositive},
                    EntryCase{"LowestRoundsIntoRange", "-32768.5", NotPositive},
                    EntryCase{"Lowest", "-32768", NotPositive},
                    EntryCase{"TinyExponent", "1e-999999999999999999999", NotPositive}),
    CaseName<EntryCase>);

INSTANTIATE_TEST_SUITE_P(
    OutOfRangeEntries, ReadConsumptionTest,
    testing::Values(EntryCase{"JustAbove", "32768", OutOfRange},
                    EntryCase{"HalfRoundsAbove", "32767.5", OutOfRange},
                    EntryCase{"FortyThousand", "40000", OutOfRange},
                    EntryCase{"WouldWrapTo200", "65736", OutOfRange},
                    EntryCase{"NegativeFortyThousand", "-40000", OutOfRange},
                    EntryCase{"JustBelowLowest", "-32769", OutOfRange},
                    EntryCase{"Million", "1e6", OutOfRange},
                    EntryCase{"ManyDigits", "123456789012345678901234567890", OutOfRange},
                    EntryCase{"HugeExponent", "1e999999999999999999999", OutOfRange},
                    EntryCase{"HugeNegativeExponentOnHugeNumber", "-1e999999999999999999999",
                              OutOfRange}),
    CaseName<EntryCase>);

INSTANTIATE_TEST_SUITE_P(FullWidth, ReadConsumptionTest,
                         testing::Values(EntryCase{"Digits", "２００", Accepted(200)},
                                         EntryCase{"AllDigits", "１２３４５．６７８９",
                                                   Accepted(12346)},
                                         EntryCase{"MixedWidths", "2０0", Accepted(200)},
                                         EntryCase{"SignAndExponent", "＋１ｅ３", Accepted(1000)},
                                         EntryCase{"UpperExponent", "１Ｅ２", Accepted(100)},
                                         EntryCase{"Minus", "－５", NotPositive},
                                         EntryCase{"ChineseNumeral", "一百", NotNumeric},
                                         // Full-width forms are ASCII's twins, so each
                                         // refused ASCII mark is refused full-width, the
                                         // first and last forms included; the byte pattern
                                         // before the first names no form at all, not a blank.
                                         EntryCase{"FirstForm", "！２００", NotNumeric},
                                         EntryCase{"LastForm", "２００～", NotNumeric},
                                         EntryCase{"Letter", "１ａ", NotNumeric},
                                         EntryCase{"BeforeFirstForm",
                                                   "\xef\xbc\x80"
                                                   "200",
                                                   NotNumeric},
                                         EntryCase{"AfterLastForm", "２００｟", NotNumeric},
                                         // A byte that cannot end the sequence must not be
                                         // read as if it did ("\xef\xbd" "P" would give '0').
                                         EntryCase{"BrokenSequence",
                                                   "1\xef\xbd"
                                                   "P",
                                                   NotNumeric}),
                         CaseName<EntryCase>);

INSTANTIATE_TEST_SUITE_P(
    NotNumericEntries, ReadConsumptionTest,
    testing::Values(
        EntryCase{"Empty", "", NotNumeric}, EntryCase{"Blanks", " \t\u3000", NotNumeric},
        EntryCase{"Letters", "abc", NotNumeric}, EntryCase{"TrailingLetters", "12abc", NotNumeric},
        EntryCase{"LonePoint", ".", NotNumeric}, EntryCase{"LonePlus", "+", NotNumeric},
        EntryCase{"LoneMinus", "-", NotNumeric}, EntryCase{"ExponentOnly", "e5", NotNumeric},
        EntryCase{"ExponentWithoutDigits", "1e", NotNumeric},
        EntryCase{"ExponentSignWithoutDigits", "1e+", NotNumeric},
        EntryCase{"PointBeforeExponentOnly", ".e5", NotNumeric},
        EntryCase{"BlankAfterSign", "- 5", NotNumeric},
        EntryCase{"BlankInside", "2 00", NotNumeric}, EntryCase{"TwoSigns", "+-5", NotNumeric},
        EntryCase{"TwoPoints", "1.2.3", NotNumeric}, EntryCase{"GroupComma", "1,000", NotNumeric},
        EntryCase{"GroupSpace", "1 000", NotNumeric}, EntryCase{"CommaDecimal", "1,5", NotNumeric},
        EntryCase{"YuanSign", "¥200", NotNumeric}, EntryCase{"DollarSign", "$200", NotNumeric},
        EntryCase{"TrailingSign", "200-", NotNumeric},
        EntryCase{"Parentheses", "(200)", NotNumeric}, EntryCase{"HexPrefix", "0x10", NotNumeric},
        EntryCase{"BasicHexPrefix", "&H10", NotNumeric}, EntryCase{"Infinity", "inf", NotNumeric},
        EntryCase{"InfinityWord", "Infinity", NotNumeric}, EntryCase{"NaN", "nan", NotNumeric},
        EntryCase{"Newline", "200\n", NotNumeric},
        EntryCase{"EmbeddedNul",
                  std::string("2\0"
                              "00",
                              4),
                  NotNumeric},
        EntryCase{"InvalidUtf8",
                  "\xff"
                  "200",
                  NotNumeric},
        EntryCase{"TruncatedFullWidthDigit", "\xef\xbc", NotNumeric},
        EntryCase{"OverlongSpace",
                  "\xc0\xa0"
                  "200",
                  NotNumeric},
        EntryCase{"FullWidthComma", "１，０００", NotNumeric}),
    CaseName<EntryCase>);

TEST(ReadConsumptionLongEntry, ZerosThenOneThenExponentIsExactlyOne) {
    const std::string entry = "0." + std::string(999999, '0') + "1e1000000";
    EXPECT_EQ(ReadConsumption(entry), Accepted(1));
}

TEST(ReadConsumptionLongEntry, MillionLeadingZerosAreStillTheNumber) {
    EXPECT_EQ(ReadConsumption(std::string(1'000'000, '0') + "200"), Accepted(200));
}

TEST(ReadConsumptionLongEntry, MillionDigitsAreOutOfRange) {
    EXPECT_EQ(ReadConsumption(std::string(1'000'000, '9')), OutOfRange);
}

TEST(ReadConsumptionLongEntry, MillionBlanksAroundAreAccepted) {
    const std::string blanks(500'000, ' ');
    EXPECT_EQ(ReadConsumption(blanks + "200" + blanks), Accepted(200));
}

const std::string ReportFor200 =
    "本月用电共200度\r\n"
    "非阶梯电价电费为: 114.6元\r\n"
    "阶梯电价电费为: 115.6元\r\n"
    "电费多支出: 1元\r\n";

struct OutcomeCase {
    const char* name;
    std::string entry;
    CalculationOutcome expected;
    friend void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }
};

class RunCalculationTest : public testing::TestWithParam<OutcomeCase> {};

TEST_P(RunCalculationTest, GivesOutcome) {
    EXPECT_EQ(RunCalculation(GetParam().entry), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RunCalculationTest,
    testing::Values(
        OutcomeCase{"Two100", "200", CalculationOutcome::Report(ReportFor200)},
        OutcomeCase{"Two100FullWidth", " ２００ ", CalculationOutcome::Report(ReportFor200)},
        OutcomeCase{"One", "1",
                    CalculationOutcome::Report(
                        "本月用电共1度\r\n非阶梯电价电费为: 0.573元\r\n阶梯电价电费为: 0.573元\r\n"
                        "电费多支出: 0元\r\n")},
        OutcomeCase{
            "FirstInTier3", "401",
            CalculationOutcome::Report("本月用电共401度\r\n非阶梯电价电费为: 229.773元\r\n"
                                       "阶梯电价电费为: 241.073元\r\n电费多支出: 11.3元\r\n")},
        OutcomeCase{
            "Largest", "32767",
            CalculationOutcome::Report("本月用电共32767度\r\n非阶梯电价电费为: 18775.491元\r\n"
                                       "阶梯电价电费为: 28496.591元\r\n电费多支出: 9721.1元\r\n")},
        OutcomeCase{"ReportsRoundedValue", "1.5",
                    CalculationOutcome::Report(
                        "本月用电共2度\r\n非阶梯电价电费为: 1.146元\r\n阶梯电价电费为: 1.146元\r\n"
                        "电费多支出: 0元\r\n")},
        OutcomeCase{"Empty", "", CalculationOutcome::Refusal(Rejection)},
        OutcomeCase{"Letters", "abc", CalculationOutcome::Refusal(Rejection)},
        OutcomeCase{"Zero", "0", CalculationOutcome::Refusal(Rejection)},
        OutcomeCase{"Negative", "-5", CalculationOutcome::Refusal(Rejection)},
        OutcomeCase{"OutOfRange", "40000", CalculationOutcome::Refusal(OutOfRangeRefusal)},
        OutcomeCase{"WouldWrapTo200", "65736", CalculationOutcome::Refusal(OutOfRangeRefusal)},
        OutcomeCase{"NegativeOutOfRange", "-40000",
                    CalculationOutcome::Refusal(OutOfRangeRefusal)}),
    CaseName<OutcomeCase>);

#if __cpp_exceptions
// A calculation that fails in any way, by running out of memory or otherwise, is answered with
// the refusal rather than escaping to the front end.
struct FailureCase {
    const char* name;
    calc::Calculation failing;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class FailingCalculationTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailingCalculationTest, IsRefused) {
    EXPECT_EQ(RunCalculation("200", calc::DefaultTariff, GetParam().failing),
              CalculationOutcome::Refusal(Rejection));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingCalculationTest,
    testing::Values(FailureCase{"OutOfMemory",
                                [](std::string_view, const calc::Tariff&) -> CalculationOutcome {
                                    throw std::bad_alloc();
                                }},
                    FailureCase{"Overflow",
                                [](std::string_view, const calc::Tariff&) -> CalculationOutcome {
                                    throw std::overflow_error("amount out of range");
                                }},
                    FailureCase{"NotAStandardException",
                                [](std::string_view, const calc::Tariff&) -> CalculationOutcome {
                                    throw 42;
                                }}),
    CaseName<FailureCase>);
#endif  // The web page's core is built without exceptions: nothing there can throw.

// For every consumption the report is the four lines with the exact amounts, the amounts taken
// in integers from the prices in thousandths of a yuan.
TEST(RunCalculationTest, EveryConsumptionsReportIsExact) {
    constexpr std::int64_t CountsPerThousandth = 10;
    constexpr std::int64_t Base = 573 * CountsPerThousandth;
    constexpr std::int64_t Tier2 = 623 * CountsPerThousandth;
    constexpr std::int64_t Tier3 = 873 * CountsPerThousandth;
    std::int64_t tiered = 0;
    for (int kWh = 1; kWh <= std::numeric_limits<std::int16_t>::max(); ++kWh) {
        tiered += kWh <= 180 ? Base : kWh <= 400 ? Tier2 : Tier3;
        const calc::CurrencyAmount flat{Base * kWh};
        const std::string expected =
            "本月用电共" + std::to_string(kWh) + "度\r\n非阶梯电价电费为: " + flat.ToText() +
            "元\r\n阶梯电价电费为: " + calc::CurrencyAmount{tiered}.ToText() +
            "元\r\n电费多支出: " + calc::CurrencyAmount{tiered - flat.count}.ToText() + "元\r\n";
        ASSERT_EQ(RunCalculation(std::to_string(kWh)).Text(), expected);
    }
}

TEST(RunCalculationTest, TakesTheHouseholdsTariff) {
    const calc::Tariff own = TariffOf({1, 2}, {10'000, 20'000, 30'000});
    EXPECT_EQ(RunCalculation("3", own),
              CalculationOutcome::Report("本月用电共3度\r\n非阶梯电价电费为: 3元\r\n"
                                         "阶梯电价电费为: 6元\r\n电费多支出: 3元\r\n"));
    EXPECT_EQ(RunCalculation("x", own), CalculationOutcome::Refusal(Rejection));
}

TEST(ComposeReportTest, EveryLineEndsInCrLf) {
    const std::string report = calc::ComposeReport(calc::CalculateBills(200));
    EXPECT_EQ(std::count(report.begin(), report.end(), '\r'), 4);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4);
    EXPECT_TRUE(report.ends_with("\r\n"));
    EXPECT_EQ(report.find('\n'), report.find('\r') + 1);
}

}  // namespace
