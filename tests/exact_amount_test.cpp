#include "calc/exact_amount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "tests/case_name.h"

namespace {

struct AmountCase {
    const char* name;
    std::int64_t count;
    const char* text;
    const char* fenText;
    friend void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }
};

class ExactAmountTextTest : public testing::TestWithParam<AmountCase> {};

TEST_P(ExactAmountTextTest, WritesTheExactAmountAndTheAmountToTheFen) {
    const calc::ExactAmount amount{GetParam().count};
    EXPECT_EQ(amount.ToText(), GetParam().text);
    EXPECT_EQ(amount.FenText(), GetParam().fenText);
}

// The fraction keeps the zeros that lead it and drops those that trail it; to the fen, halves
// go away from zero, two decimals always show, and what rounds to none has no sign.
INSTANTIATE_TEST_SUITE_P(
    Values, ExactAmountTextTest,
    testing::Values(AmountCase{"Zero", 0, "0", "0.00"},
                    AmountCase{"WholeYuan", 300'000'000, "3", "3.00"},
                    AmountCase{"SmallestCount", 1, "0.00000001", "0.00"},
                    AmountCase{"SmallestNegative", -1, "-0.00000001", "0.00"},
                    AmountCase{"FiveFen", 5'000'000, "0.05", "0.05"},
                    AmountCase{"NegativeFiveFen", -5'000'000, "-0.05", "-0.05"},
                    AmountCase{"HalfFenRoundsUp", 500'000, "0.005", "0.01"},
                    AmountCase{"NegativeHalfFenRoundsAway", -500'000, "-0.005", "-0.01"},
                    AmountCase{"BelowHalfFen", 499'999, "0.00499999", "0.00"},
                    AmountCase{"PublishedPrice", 58'886'875, "0.58886875", "0.59"},
                    AmountCase{"CarryIntoYuan", 199'999'999, "1.99999999", "2.00"},
                    AmountCase{"LargeBill", 3'276'700'000'000, "32767", "32767.00"}),
    CaseName<AmountCase>);

}  // namespace
