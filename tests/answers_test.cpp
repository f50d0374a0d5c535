#include "calc/answers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/case_name.h"
#include "tests/expected_values.h"

namespace {

constexpr const char* DefaultSettings =
    "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873";
constexpr const char* OwnSettings = "150,350,0.5731,0.6234,0.9999";
constexpr const char* DefaultTariffWords =
    "第一档1–180度 0.573元/度，第二档181–400度 0.623元/度，第三档401度以上 0.873元/度";

// The report's lines as JSON writes their ends.
std::string Report(const std::string& consumption, const std::string& flat,
                   const std::string& tiered, const std::string& extra) {
    const std::string end = "\\u000d\\u000a";
    return "本月用电共" + consumption + "度" + end + "非阶梯电价电费为: " + flat + "元" + end +
           "阶梯电价电费为: " + tiered + "元" + end + "电费多支出: " + extra + "元" + end;
}

std::string Tier(const std::string& name, const std::string& range, const std::string& kWh,
                 const std::string& price, const std::string& charge) {
    return R"({"name":")" + name + R"(","range":")" + range + R"(","kWh":")" + kWh +
           R"(","price":")" + price + R"(","charge":")" + charge + R"("})";
}

std::string Bill(const std::string& report, const std::string& tiers, const std::string& kWh,
                 const std::string& total, const std::string& next, const std::string& tariff) {
    return R"({"report":")" + report + R"(","tiers":[)" + tiers +
           R"(],"total":{"name":"合计","kWh":")" + kWh + R"(","charge":")" + total +
           R"("},"next":")" + next + R"(","tariff":")" + tariff + R"("})";
}

std::string Refusal(std::string_view message) {
    return R"({"refusal":")" + std::string(message) + R"("})";
}

struct BillCase {
    const char* name;
    std::string entry;
    std::string settings;
    std::string answer;
    friend void PrintTo(const BillCase& c, std::ostream* os) { *os << c.name; }
};

class AnswerBillTest : public testing::TestWithParam<BillCase> {};

TEST_P(AnswerBillTest, AnswersOnceWithNamedParts) {
    EXPECT_EQ(calc::AnswerBill(GetParam().entry, GetParam().settings), GetParam().answer);
}

const std::string Tier1Full = Tier("第一档", "1–180度", "180", "0.573", "103.14");
const std::string Tier2Full = Tier("第二档", "181–400度", "220", "0.623", "137.06");

INSTANTIATE_TEST_SUITE_P(
    Entries, AnswerBillTest,
    testing::Values(
        BillCase{"One", "1", DefaultSettings,
                 Bill(Report("1", "0.573", "0.573", "0"),
                      Tier("第一档", "1–180度", "1", "0.573", "0.573"), "1", "0.573",
                      "距第二档还剩179度", DefaultTariffWords)},
        BillCase{"Tier1Full", "180", DefaultSettings,
                 Bill(Report("180", "103.14", "103.14", "0"), Tier1Full, "180", "103.14",
                      "距第二档还剩0度", DefaultTariffWords)},
        BillCase{"Two100", "200", DefaultSettings,
                 Bill(Report("200", "114.6", "115.6", "1"),
                      Tier1Full + "," + Tier("第二档", "181–400度", "20", "0.623", "12.46"), "200",
                      "115.6", "距第三档还剩200度", DefaultTariffWords)},
        BillCase{"Largest", "32767", DefaultSettings,
                 Bill(Report("32767", "18775.491", "28496.591", "9721.1"),
                      Tier1Full + "," + Tier2Full + "," +
                          Tier("第三档", "401度以上", "32367", "0.873", "28256.391"),
                      "32767", "28496.591", "已到最高档，没有下一档", DefaultTariffWords)},
        BillCase{"OwnTariffFromOlderSettings", "351", OwnSettings,
                 Bill(Report("351", "201.1581", "211.6449", "10.4868"),
                      Tier("第一档", "1–150度", "150", "0.5731", "85.965") + "," +
                          Tier("第二档", "151–350度", "200", "0.6234", "124.68") + "," +
                          Tier("第三档", "351度以上", "1", "0.9999", "0.9999"),
                      "351", "211.6449", "已到最高档，没有下一档",
                      "第一档1–150度 0.5731元/度，第二档151–350度 0.6234元/度，"
                      "第三档351度以上 0.9999元/度")},
        BillCase{"FourTiers", "250",
                 "limit1=100&limit2=200&limit3=300&price1=0.5&price2=0.6&price3=0.7&price4=0.8",
                 Bill(Report("250", "125", "145", "20"),
                      Tier("第一档", "1–100度", "100", "0.5", "50") + "," +
                          Tier("第二档", "101–200度", "100", "0.6", "60") + "," +
                          Tier("第三档", "201–300度", "50", "0.7", "35"),
                      "250", "145", "距第四档还剩50度",
                      "第一档1–100度 0.5元/度，第二档101–200度 0.6元/度，第三档201–300度 "
                      "0.7元/度，第四档301度以上 0.8元/度")},
        BillCase{"OneTier", "10", "price1=0.5",
                 Bill(Report("10", "5", "5", "0"), Tier("第一档", "1度以上", "10", "0.5", "5"),
                      "10", "5", "已到最高档，没有下一档", "第一档1度以上 0.5元/度")},
        BillCase{"NotANumber", "abc", OwnSettings, Refusal(expected::refusal)},
        BillCase{"OutOfRange", "40000", DefaultSettings, Refusal(expected::outOfRange)},
        BillCase{"SettingsNotATariff", "200", "limit1=0", Refusal(expected::refusal)},
        BillCase{"EntryLongerThanAnyRead", std::string(calc::LongestText, ' ') + "1",
                 DefaultSettings, Refusal(expected::refusal)},
        BillCase{"EntryAsLongAsAnyRead", std::string(calc::LongestText - 1, ' ') + "1",
                 DefaultSettings,
                 Bill(Report("1", "0.573", "0.573", "0"),
                      Tier("第一档", "1–180度", "1", "0.573", "0.573"), "1", "0.573",
                      "距第二档还剩179度", DefaultTariffWords)}),
    CaseName<BillCase>);

std::string Field(const std::string& name, const std::string& label, const std::string& unit,
                  const std::string& value) {
    return R"({"name":")" + name + R"(","label":")" + label + R"(","unit":")" + unit +
           R"(","value":")" + value + R"("})";
}

TEST(AnswerTariffTest, GivesTheSettingsByNameTheWordsAndTheFields) {
    const std::string fields = Field("limit1", "第一档上限", "度", "180") + "," +
                               Field("limit2", "第二档上限", "度", "400") + "," +
                               Field("price1", "第一档电价", "元/度", "0.573") + "," +
                               Field("price2", "第二档电价", "元/度", "0.623") + "," +
                               Field("price3", "第三档电价", "元/度", "0.873");
    const std::string answer = R"({"settings":")" + std::string(DefaultSettings) +
                               R"(","isDefault":true,"tariff":")" + DefaultTariffWords +
                               R"(","fields":[)" + fields + "]}";
    EXPECT_EQ(calc::AnswerDefaultTariff(), answer);
    EXPECT_EQ(calc::AnswerTariff("180,400,0.573,0.623,0.873"), answer);
    EXPECT_EQ(calc::AnswerTariff("price1=2"),
              R"({"settings":"price1=2","isDefault":false,"tariff":"第一档1度以上 2元/度",)"
              R"("fields":[)" +
                  Field("price1", "第一档电价", "元/度", "2") + "]}");
}

TEST(AnswerTariffTest, RefusesNamingTheFieldAndEscapesWhatItQuotes) {
    EXPECT_EQ(calc::AnswerTariff("limit1=0&limit2=400&price1=1&price2=1&price3=1"),
              Refusal("第一档上限须为1至32766之间的整数"));
    EXPECT_EQ(calc::AnswerTariff("price1=1&%22%5C%0A=1"),
              Refusal(R"(电价设置中有无法识别的项：\"\\\u000a)"));
    EXPECT_EQ(calc::AnswerTariff(std::string(calc::LongestText + 1, '1')),
              Refusal(expected::refusal));
}

}  // namespace
