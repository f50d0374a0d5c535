#include "calc/decimal_number.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <limits>

#include "tests/case_name.h"

namespace {

struct WholeCase {
    const char* name;
    std::int64_t value;
    const char* text;
    friend void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }
};

class WholeTextTest : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeTextTest, WritesPlainDigits) {
    EXPECT_EQ(calc::WholeText(GetParam().value), GetParam().text);
}

// Every figure of a report, a tier and a limit is written by WholeText, digit by digit: the
// zero that has one digit, the carries at powers of ten, and the ends of the range, where the
// lowest value's magnitude is not an int64's.
INSTANTIATE_TEST_SUITE_P(
    Values, WholeTextTest,
    testing::Values(
        WholeCase{"Zero", 0, "0"}, WholeCase{"OneDigit", 7, "7"},
        WholeCase{"PowerOfTen", 1000, "1000"}, WholeCase{"NoGroupSeparators", 999'999, "999999"},
        WholeCase{"HighestConsumption", 32767, "32767"}, WholeCase{"MinusOne", -1, "-1"},
        WholeCase{"NegativeTen", -10, "-10"},
        WholeCase{"Highest", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        WholeCase{"Lowest", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}),
    CaseName<WholeCase>);

}  // namespace
