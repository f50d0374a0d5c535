/*
 * Tests the five-field tariff text, two limits then three prices, and the tier report for a typed
 * consumption. ReadTariff either accepts and gives the tariff, or refuses with a message naming
 * the first field at fault. WriteTariff's text must read back to the same tariff, and
 * DescribeTariff gives one range and price per tier. RunTierDetail's report has a tab-separated
 * row per tier reached, a total row, then the kWh left to the next tier or a top-tier line.
 */
#include "calc/tariff_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "calc/calculation.h"
#include "tests/case_name.h"

namespace {

using calc::CalculationOutcome;
using calc::CurrencyAmount;
using calc::Tariff;

// Prices are in ten-thousandths of a yuan: 5730 is 0.573.
constexpr Tariff Default{180, 400, CurrencyAmount{5730}, CurrencyAmount{6230},
                         CurrencyAmount{8730}};

struct SettingsCase {
    const char* name;
    // The fields in order, one per line.
    std::string fields;
    bool accepted;
    // Compared only for accepted cases; Refuses leaves it default.
    Tariff tariff;        // when accepted
    std::string message;  // when refused
    friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

SettingsCase Accepts(const char* name, std::string fields, Tariff tariff) {
    return {name, std::move(fields), true, tariff, ""};
}

SettingsCase Refuses(const char* name, std::string fields, std::string message) {
    return {name, std::move(fields), false, Tariff{}, std::move(message)};
}

class ReadTariffTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(ReadTariffTest, AcceptsATariffOrNamesTheField) {
    const calc::TariffReading reading = calc::ReadTariff(GetParam().fields);
    EXPECT_EQ(reading.accepted, GetParam().accepted);
    EXPECT_EQ(reading.message, GetParam().message);
    // The tariff of a refused reading is not checked.
    if (GetParam().accepted) {
        EXPECT_EQ(reading.tariff, GetParam().tariff);
    }
}

// Accepted forms include 4e2 read as 400, full-width digits and point, blanks around a field, and
// a trailing zero. Limits run 1 to 32766 and the first must be below the second. Prices must be
// above 0 with at most four decimals; 10 passes and 10.0001 does not. Too few or too many fields,
// empty input included, get one message about the count.
INSTANTIATE_TEST_SUITE_P(
    Settings, ReadTariffTest,
    testing::Values(
        Accepts("Default", "180\n400\n0.573\n0.623\n0.873", Default),
        Accepts("AsTypedWithBlanksAndFullWidth", " １８０ \n4e2\n0.5730\n．623\n0.873 ", Default),
        Accepts("ExtremeValues", "1\n32766\n0.0001\n10\n10.0000",
                {1, 32766, CurrencyAmount{1}, CurrencyAmount{100'000}, CurrencyAmount{100'000}}),
        Accepts("FourDecimals", "150\n350\n0.5731\n0.6234\n1.2345",
                {150, 350, CurrencyAmount{5731}, CurrencyAmount{6234}, CurrencyAmount{12'345}}),
        Refuses("LimitNotANumber", "abc\n400\n0.573\n0.623\n0.873", "第一档上限须为数字"),
        Refuses("LimitEmpty", "180\n\n0.573\n0.623\n0.873", "第二档上限须为数字"),
        Refuses("LimitZero", "0\n400\n0.573\n0.623\n0.873", "第一档上限须为1至32766之间的整数"),
        Refuses("LimitWithFraction", "180.5\n400\n0.573\n0.623\n0.873",
                "第一档上限须为1至32766之间的整数"),
        Refuses("LimitAboveHighest", "180\n32767\n0.573\n0.623\n0.873",
                "第二档上限须为1至32766之间的整数"),
        Refuses("LimitFarAboveHighest", "180\n1e30\n0.573\n0.623\n0.873",
                "第二档上限须为1至32766之间的整数"),
        Refuses("LimitsEqual", "400\n400\n0.573\n0.623\n0.873", "第一档上限须小于第二档上限"),
        Refuses("LimitsDescending", "401\n400\n0.573\n0.623\n0.873", "第一档上限须小于第二档上限"),
        Refuses("PriceNotANumber", "180\n400\n0.573\n0,623\n0.873", "第二档电价须为数字"),
        Refuses("PriceZero", "180\n400\n0\n0.623\n0.873", "第一档电价须大于0"),
        Refuses("PriceNegative", "180\n400\n0.573\n0.623\n-0.873", "第三档电价须大于0"),
        Refuses("PriceAboveTen", "180\n400\n0.573\n10.0001\n0.873", "第二档电价不能超过10元"),
        Refuses("PriceFarAboveTen", "180\n400\n1e20\n0.623\n0.873", "第一档电价不能超过10元"),
        Refuses("PriceWithFiveDecimals", "180\n400\n0.57301\n0.623\n0.873",
                "第一档电价最多四位小数"),
        Refuses("FourFields", "180\n400\n0.573\n0.623", "电价设置须为五项：两档上限和三档电价"),
        Refuses("SixFields", "180\n400\n0.573\n0.623\n0.873\n1",
                "电价设置须为五项：两档上限和三档电价"),
        Refuses("Nothing", "", "电价设置须为五项：两档上限和三档电价")),
    CaseName<SettingsCase>);

TEST(WriteTariffTest, WritesWhatReadTariffReadsBack) {
    // Trailing zeros are dropped: 5730 is written as 0.573, 100'000 as 10.
    EXPECT_EQ(calc::WriteTariff(calc::DefaultTariff), "180\n400\n0.573\n0.623\n0.873");
    const Tariff own{1, 32766, CurrencyAmount{1}, CurrencyAmount{100'000}, CurrencyAmount{12'345}};
    EXPECT_EQ(calc::WriteTariff(own), "1\n32766\n0.0001\n10\n1.2345");
    EXPECT_EQ(calc::ReadTariff(calc::WriteTariff(own)).tariff, own);
}

TEST(DescribeTariffTest, GivesEachTiersRangeAndPrice) {
    EXPECT_EQ(calc::DescribeTariff(calc::DefaultTariff),
              "第一档1–180度 0.573元/度，第二档181–400度 0.623元/度，第三档401度以上 0.873元/度");
    // Limits 1 and 2 give the one-kWh ranges 1–1 and 2–2, and the top tier from 3.
    EXPECT_EQ(calc::DescribeTariff(
                  {1, 2, CurrencyAmount{1}, CurrencyAmount{20'000}, CurrencyAmount{100'000}}),
              "第一档1–1度 0.0001元/度，第二档2–2度 2元/度，第三档3度以上 10元/度");
}

struct DetailCase {
    const char* name;
    std::string entry;
    Tariff tariff;
    CalculationOutcome expected;
    friend void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }
};

class RunTierDetailTest : public testing::TestWithParam<DetailCase> {};

TEST_P(RunTierDetailTest, GivesTheBillTierByTier) {
    EXPECT_EQ(calc::RunTierDetail(GetParam().entry, GetParam().tariff), GetParam().expected);
}

const Tariff Own{150, 350, CurrencyAmount{5731}, CurrencyAmount{6234}, CurrencyAmount{9999}};

// Two100: 20 × 0.623 = 12.46, and 400 − 200 = 200 kWh left. Largest: 32367 × 0.873 = 28256.391.
// OwnTariff: 85.965 + 124.68 + 0.9999 = 211.6449, top tier reached. Non-numbers and entries
// outside 1 to 32767 are refused.
INSTANTIATE_TEST_SUITE_P(
    Entries, RunTierDetailTest,
    testing::Values(
        DetailCase{"One", "1", Default,
                   CalculationOutcome::Report("第一档\t1–180度\t1\t0.573\t0.573\n"
                                              "合计\t\t1\t\t0.573\n"
                                              "距第二档还剩179度\n")},
        DetailCase{"Tier1Full", "180", Default,
                   CalculationOutcome::Report("第一档\t1–180度\t180\t0.573\t103.14\n"
                                              "合计\t\t180\t\t103.14\n"
                                              "距第二档还剩0度\n")},
        DetailCase{"Two100", "200", Default,
                   CalculationOutcome::Report("第一档\t1–180度\t180\t0.573\t103.14\n"
                                              "第二档\t181–400度\t20\t0.623\t12.46\n"
                                              "合计\t\t200\t\t115.6\n"
                                              "距第三档还剩200度\n")},
        DetailCase{"Largest", "32767", Default,
                   CalculationOutcome::Report("第一档\t1–180度\t180\t0.573\t103.14\n"
                                              "第二档\t181–400度\t220\t0.623\t137.06\n"
                                              "第三档\t401度以上\t32367\t0.873\t28256.391\n"
                                              "合计\t\t32767\t\t28496.591\n"
                                              "已到最高档，没有下一档\n")},
        DetailCase{"OwnTariff", "351", Own,
                   CalculationOutcome::Report("第一档\t1–150度\t150\t0.5731\t85.965\n"
                                              "第二档\t151–350度\t200\t0.6234\t124.68\n"
                                              "第三档\t351度以上\t1\t0.9999\t0.9999\n"
                                              "合计\t\t351\t\t211.6449\n"
                                              "已到最高档，没有下一档\n")},
        DetailCase{"NotANumber", "abc", Own, CalculationOutcome::Refusal("请输入数字（正整数）")},
        DetailCase{"OutOfRange", "40000", Default,
                   CalculationOutcome::Refusal("请输入1至32767之间的用电度数")}),
    CaseName<DetailCase>);

}  // namespace
