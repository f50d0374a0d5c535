/*
 * Checks that ReadNamedValues splits ampersand-separated text into ordered name/value pairs. It
 * decodes percent escapes in either hex case and plus as a space, keeps damaged escapes as they
 * are, and skips empty parts. It also checks that AppendNamedValue's escaped output reads back to
 * the same pairs.
 */
#include "calc/named_values.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/case_name.h"

namespace {

using calc::NamedValue;

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<NamedValue> values;
    // Failures then name the case, such as "Plain", instead of printing its whole text and pairs.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadNamedValuesTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNamedValuesTest, ReadsEachPairInOrder) {
    EXPECT_EQ(calc::ReadNamedValues(GetParam().text), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNamedValuesTest,
    testing::Values(ReadCase{"Plain", "a=1&b=2", {{"a", "1"}, {"b", "2"}}},
                    ReadCase{"EscapesAndBlanks", "a%3D=%E4%B8%80+%26", {{"a=", "一 &"}}},
                    ReadCase{"LowerCaseEscape", "a=%e4%b8%80", {{"a", "一"}}},
                    ReadCase{"DamagedEscapesKept", "a=%G1%4&b=%", {{"a", "%G1%4"}, {"b", "%"}}},
                    ReadCase{"EmptyPartsSkipped", "&&a=1&&", {{"a", "1"}}},
                    ReadCase{"NameWithoutValue", "a&b=", {{"a", ""}, {"b", ""}}},
                    ReadCase{"ValueHoldsAnAssignment", "a=1=2", {{"a", "1=2"}}},
                    ReadCase{"Nothing", "", {}}),
    CaseName<ReadCase>);

TEST(AppendNamedValueTest, WhatIsWrittenIsReadBack) {
    std::string text;
    calc::AppendNamedValue(text, "price1", "0.573");
    calc::AppendNamedValue(text, "odd name", "一&=+%");
    // The space becomes %20 rather than plus, and each of & = + % is escaped, so reading back
    // cannot mistake the value for separators.
    EXPECT_EQ(text, "price1=0.573&odd%20name=%E4%B8%80%26%3D%2B%25");
    EXPECT_EQ(calc::ReadNamedValues(text),
              (std::vector<NamedValue>{{"price1", "0.573"}, {"odd name", "一&=+%"}}));
}

}  // namespace
