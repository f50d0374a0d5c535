/*
 * Tests calc::CurrencyAmount, whose count holds ten-thousandths of a yuan: ToText writes a count
 * as plain decimal text, FromDouble turns a double in yuan into a count, and subtraction gives an
 * exact difference of counts. Each behaviour is a parameterized suite over a table of named cases,
 * with the int64 extremes as edge values. The overflow suites are compiled only when exceptions
 * are enabled, and expect std::overflow_error where a result leaves the int64 range or the double
 * is infinite or NaN.
 */
#include "calc/currency_amount.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "tests/case_name.h"

namespace {

using calc::CurrencyAmount;

// The int64 ends of the count; at four decimals they are the extremes that ToText, FromDouble and
// subtraction must reach without wrapping.
constexpr std::int64_t LowestCount = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t HighestCount = std::numeric_limits<std::int64_t>::max();

// PrintTo makes gtest show a failing case by its name rather than by its fields; each case struct
// below does the same.
struct TextCase {
    const char* name;
    std::int64_t count;
    const char* text;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class ToTextTest : public testing::TestWithParam<TextCase> {};

// Four decimals are implied: 500 counts is 0.0500 yuan, written "0.05" once the trailing zeros go.
TEST_P(ToTextTest, PrintsPlainDecimal) {
    EXPECT_EQ(CurrencyAmount{GetParam().count}.ToText(), GetParam().text);
}

// The cases pin the text's form: trailing fraction zeros dropped (1031400 gives 103.1400, written
// "103.14"), no point when the fraction is all zeros (110000 gives "11"), leading fraction zeros
// kept (1 gives "0.0001"), no group separators, and a minus sign before the magnitude, including
// at LowestCount, whose magnitude does not fit an int64.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ToTextTest,
    testing::Values(TextCase{"Zero", 0, "0"}, TextCase{"FiveFen", 500, "0.05"},
                    TextCase{"BelowOneYuanKeepsLeadingZero", 5730, "0.573"},
                    TextCase{"SmallestUnit", 1, "0.0001"},
                    TextCase{"WholeYuanHasNoPoint", 110000, "11"},
                    TextCase{"TrailingZerosDropped", 1031400, "103.14"},
                    TextCase{"OneDecimal", 2292000, "229.2"},
                    TextCase{"NoGroupSeparators", 187754910, "18775.491"},
                    TextCase{"Negative", -15000, "-1.5"},
                    TextCase{"NegativeBelowOneYuan", -1, "-0.0001"},
                    TextCase{"MostNegative", LowestCount, "-922337203685477.5808"},
                    TextCase{"MostPositive", HighestCount, "922337203685477.5807"}),
    CaseName<TextCase>);

struct RoundingCase {
    const char* name;
    double yuan;
    std::int64_t count;
    friend void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }
};

class FromDoubleTest : public testing::TestWithParam<RoundingCase> {};

// Rounding is to the nearest count, and a tie goes to the even count: 0.00025 yuan is 2.5 counts
// and is expected as 2, while 0.00035 is 3.5 counts and is expected as 4.
TEST_P(FromDoubleTest, RoundsToNearestCountHalfToEven) {
    EXPECT_EQ(CurrencyAmount::FromDouble(GetParam().yuan).count, GetParam().count);
}

// 180 * 0.573 and 103.13999999999999 both land a hair below 103.14 as doubles; times 10000 that is
// just under 1031400, and it must round to 1031400, not truncate to 1031399. Negative zero gives
// count 0.
INSTANTIATE_TEST_SUITE_P(
    Values, FromDoubleTest,
    testing::Values(RoundingCase{"Zero", 0.0, 0}, RoundingCase{"NegativeZero", -0.0, 0},
                    RoundingCase{"JustBelowDecimal", 103.13999999999999, 1031400},
                    RoundingCase{"TariffProduct", 180 * 0.573, 1031400},
                    RoundingCase{"HalfGoesDownToEven", 0.00025, 2},
                    RoundingCase{"HalfGoesUpToEven", 0.00035, 4},
                    RoundingCase{"NegativeHalfGoesToEven", -0.00025, -2},
                    RoundingCase{"NegativeHalfGoesUpInMagnitudeToEven", -0.00035, -4},
                    RoundingCase{"JustAboveHalf", 1.00005, 10001},
                    RoundingCase{"JustBelowHalf", 0.00015, 1},
                    RoundingCase{"MostNegativeFits", -922337203685477.5808, LowestCount}),
    CaseName<RoundingCase>);

#if __cpp_exceptions
// A double in yuan that FromDouble must refuse.
struct OverflowCase {
    const char* name;
    double yuan;
    friend void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }
};

class FromDoubleOverflowTest : public testing::TestWithParam<OverflowCase> {};

// Rejection happens before conversion to int64, so out-of-range, infinite and NaN inputs surface
// as overflow_error instead of a wrapped count.
TEST_P(FromDoubleOverflowTest, Throws) {
    EXPECT_THROW(CurrencyAmount::FromDouble(GetParam().yuan), std::overflow_error);
}

// The largest amount times 10000 rounds, as a double, to 2^63: it must fail, not wrap.
INSTANTIATE_TEST_SUITE_P(
    Values, FromDoubleOverflowTest,
    testing::Values(OverflowCase{"MostPositiveRoundsPastRange", 922337203685477.5807},
                    OverflowCase{"FarAbove", 1e300}, OverflowCase{"FarBelow", -1e300},
                    OverflowCase{"BelowLowest", -922337203685478.0},
                    OverflowCase{"PositiveInfinity", std::numeric_limits<double>::infinity()},
                    OverflowCase{"NegativeInfinity", -std::numeric_limits<double>::infinity()},
                    OverflowCase{"NaN", std::numeric_limits<double>::quiet_NaN()}),
    CaseName<OverflowCase>);
#endif

// The minuend and subtrahend are counts, and difference is the expected count of minuend minus
// subtrahend.
struct DifferenceCase {
    const char* name;
    std::int64_t minuend;
    std::int64_t subtrahend;
    std::int64_t difference;
    friend void PrintTo(const DifferenceCase& c, std::ostream* os) { *os << c.name; }
};

class SubtractionTest : public testing::TestWithParam<DifferenceCase> {};

// Exact means the difference is in whole counts with no rounding, right up to the int64 ends.
TEST_P(SubtractionTest, IsExact) {
    const DifferenceCase& c = GetParam();
    EXPECT_EQ((CurrencyAmount{c.minuend} - CurrencyAmount{c.subtrahend}).count, c.difference);
}

// ReachesLowest is -1 - HighestCount, exactly -2^63. ReachesHighest is -1 - (-2^63) = 2^63 - 1.
// Both hit the range's edges without passing them.
INSTANTIATE_TEST_SUITE_P(
    Values, SubtractionTest,
    testing::Values(DifferenceCase{"ExtraCost", 2402000, 2292000, 110000},
                    DifferenceCase{"Negative", 0, 15000, -15000},
                    DifferenceCase{"ReachesLowest", -1, HighestCount, LowestCount},
                    DifferenceCase{"ReachesHighest", -1, LowestCount, HighestCount},
                    DifferenceCase{"LowestMinusZero", LowestCount, 0, LowestCount}),
    CaseName<DifferenceCase>);

// Out of range fails rather than wraps; without exceptions (the web page's core) it stops.
#if __cpp_exceptions
class SubtractionOverflowTest : public testing::TestWithParam<DifferenceCase> {};

// Each case is one count beyond the range (LowestCount - 1, HighestCount + 1), or a negation of
// LowestCount that no int64 can hold.
TEST_P(SubtractionOverflowTest, Throws) {
    const DifferenceCase& c = GetParam();
    EXPECT_THROW(CurrencyAmount{c.minuend} - CurrencyAmount{c.subtrahend}, std::overflow_error);
}

INSTANTIATE_TEST_SUITE_P(Values, SubtractionOverflowTest,
                         testing::Values(DifferenceCase{"BelowLowest", LowestCount, 1, 0},
                                         DifferenceCase{"AboveHighest", HighestCount, -1, 0},
                                         DifferenceCase{"ZeroMinusLowest", 0, LowestCount, 0},
                                         DifferenceCase{"HighestMinusLowest", HighestCount,
                                                        LowestCount, 0}),
                         CaseName<DifferenceCase>);
#endif

}  // namespace
