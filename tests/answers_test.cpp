/*
 * Checks the calculator core's JSON answers, mostly as whole strings: bills under monthly, yearly,
 * summer, wet-season, peak-valley and three-period tariffs, a tariff's settings and their
 * refusals, crafted settings that must be refused without echoing what cannot be shown, and the
 * year view with its forecast, where only parts are checked. Small builders write the expected
 * JSON with keys in the order the answers use, so any change of order, spacing, number text or
 * escaping fails a case. Each parameterised suite is named case by case through CaseName, and
 * PrintTo prints just a case's name.
 */
#include "calc/answers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/case_name.h"
#include "tests/expected_values.h"

namespace {

// The default tariff in named form, the form the tariff answers give settings back in.
constexpr const char* DefaultSettings =
    "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873";
// The positional form: limit1, limit2, price1, price2, price3 in that order, as the tier ranges
// 1–150 and 151–350 and the prices in OwnTariffFromOlderSettings show.
constexpr const char* OwnSettings = "150,350,0.5731,0.6234,0.9999";
// The expected words for the default tariff; the en dash in the ranges and the full-width commas
// are part of the text.
constexpr const char* DefaultTariffWords =
    "第一档1–180度 0.573元/度，第二档181–400度 0.623元/度，第三档401度以上 0.873元/度";

// The report's lines as JSON writes their ends.
std::string Report(const std::string& consumption, const std::string& flat,
                   const std::string& tiered, const std::string& extra) {
    // The report's CR LF line ends as they appear escaped inside a JSON string: these twelve
    // characters, not the control characters themselves.
    const std::string end = "\\u000d\\u000a";
    return "本月用电共" + consumption + "度" + end + "非阶梯电价电费为: " + flat + "元" + end +
           "阶梯电价电费为: " + tiered + "元" + end + "电费多支出: " + extra + "元" + end;
}

// A line of the detail; fen is the charge to the fen, given where it has digits below the fen.
std::string Tier(const std::string& name, const std::string& range, const std::string& kWh,
                 const std::string& price, const std::string& charge, const std::string& fen = "") {
    // Keys come in the fixed order name, range, kWh, price, charge, then fen; an empty fen leaves
    // the key out rather than writing an empty value.
    return R"({"name":")" + name + R"(","range":")" + range + R"(","kWh":")" + kWh +
           R"(","price":")" + price + R"(","charge":")" + charge + R"(")" +
           (fen.empty() ? "" : R"(,"fen":")" + fen + R"(")") + "}";
}

// The answer for a bill; reportFen and totalFen where amounts have digits below the fen.
// bar is each tier's kWh, as JSON numbers.
std::string Bill(const std::string& report, const std::string& tiers, const std::string& kWh,
                 const std::string& total, const std::string& bar, const std::string& next,
                 const std::string& tariff, const std::string& reportFen = "",
                 const std::string& totalFen = "") {
    // Keys come in the order report, reportFen, tiers, total, bar, next, tariff; either fen key is
    // left out when its argument is empty, so a bill whose amounts stop at the fen has neither.
    return R"({"report":")" + report + R"(")" +
           (reportFen.empty() ? "" : R"(,"reportFen":")" + reportFen + R"(")") + R"(,"tiers":[)" +
           tiers + R"(],"total":{"name":"合计","kWh":")" + kWh + R"(","charge":")" + total +
           R"(")" + (totalFen.empty() ? "" : R"(,"fen":")" + totalFen + R"(")") + R"(},"bar":[)" +
           bar + R"(],"next":")" + next + R"(","tariff":")" + tariff + R"("})";
}

// field: the box of the bill at fault, where it is not the month's kWh.
std::string Refusal(std::string_view message, std::string_view field = "") {
    // A refusal is one object holding the message and, only when a field is named, a field key.
    return R"({"refusal":")" + std::string(message) + R"(")" +
           (field.empty() ? "" : R"(,"field":")" + std::string(field) + R"(")") + "}";
}

struct BillCase {
    const char* name;
    std::string entry;
    // Tariff settings, in named or positional form.
    std::string settings;
    std::string answer;
    // Printing only the name keeps gtest's output from dumping the long expected JSON as the
    // parameter.
    friend void PrintTo(const BillCase& c, std::ostream* os) { *os << c.name; }
};

// Each BillCase runs as its own test, named after the case.
class AnswerBillTest : public testing::TestWithParam<BillCase> {};

// Compared as one string, so the answer must match the expected JSON exactly.
TEST_P(AnswerBillTest, AnswersOnceWithNamedParts) {
    EXPECT_EQ(calc::AnswerBill(GetParam().entry, GetParam().settings), GetParam().answer);
}

// The first tier filled: 180 × 0.573 = 103.14, reused by each default-tariff case past 180 kWh.
const std::string Tier1Full = Tier("第一档", "1–180度", "180", "0.573", "103.14");
// Each valley price is its tier's peak price less 0.28, so a tier's extra cost over the first is
// the same for both periods: 0.05 for the second tier, 0.3 for the third.
const std::string YearValleySettings =
    "by=year&limit1=2760&limit2=4800&price1=0.568&price2=0.618&price3=0.868&valley1=0.288&"
    "valley2=0.338&valley3=0.588";
// Months 5 to 10 take limits 260 and 600, the other months 200 and 400; prices run to eight
// decimal places.
const std::string SummerSettings =
    "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=5-10&price1=0.58886875&"
    "price2=0.63886875&price3=0.88886875";

// The second tier filled: 220 × 0.623 = 137.06.
const std::string Tier2Full = Tier("第二档", "181–400度", "220", "0.623", "137.06");
// For peak, shoulder and valley alike, the second tier costs 0.05 more than the first and the
// third 0.3 more.
const std::string ThreePeriodSettings =
    "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=5-10&price1=1.08806875&"
    "price2=1.13806875&price3=1.38806875&shoulder1=0.66286875&shoulder2=0.71286875&"
    "shoulder3=0.96286875&valley1=0.33576875&valley2=0.38576875&valley3=0.63576875";
// Months 6 to 10 take the wet prices, whose second tier, 0.4724, is below the first's 0.5224.
const std::string WetSeasonSettings =
    "limit1=180&limit2=280&price1=0.5224&price2=0.6224&price3=0.8224&wetMonths=6-10&wet1=0.5224&"
    "wet2=0.4724&wet3=0.6224";

INSTANTIATE_TEST_SUITE_P(
    Entries, AnswerBillTest,
    testing::Values(
        BillCase{"One", "kWh=1", DefaultSettings,
                 Bill(Report("1", "0.573", "0.573", "0"),
                      Tier("第一档", "1–180度", "1", "0.573", "0.573", "约0.57元"), "1", "0.573",
                      "1", "距第二档还剩179度", DefaultTariffWords,
                      "按分计：非阶梯电价电费约0.57元，阶梯电价电费约0.57元", "约0.57元")},
        BillCase{"Tier1Full", "kWh=180", DefaultSettings,
                 Bill(Report("180", "103.14", "103.14", "0"), Tier1Full, "180", "103.14", "180",
                      "距第二档还剩0度", DefaultTariffWords)},
        BillCase{"Two100", "kWh=200", DefaultSettings,
                 Bill(Report("200", "114.6", "115.6", "1"),
                      Tier1Full + "," + Tier("第二档", "181–400度", "20", "0.623", "12.46"), "200",
                      "115.6", "180,20", "距第三档还剩200度", DefaultTariffWords)},
        BillCase{
            "Largest", "kWh=32767", DefaultSettings,
            Bill(Report("32767", "18775.491", "28496.591", "9721.1"),
                 Tier1Full + "," + Tier2Full + "," +
                     Tier("第三档", "401度以上", "32367", "0.873", "28256.391", "约28256.39元"),
                 "32767", "28496.591", "180,220,32367", "已到最高档，没有下一档",
                 DefaultTariffWords, "按分计：非阶梯电价电费约18775.49元，阶梯电价电费约28496.59元",
                 "约28496.59元")},
        BillCase{
            "OwnTariffFromOlderSettings", "kWh=351", OwnSettings,
            Bill(Report("351", "201.1581", "211.6449", "10.4868"),
                 Tier("第一档", "1–150度", "150", "0.5731", "85.965", "约85.97元") + "," +
                     Tier("第二档", "151–350度", "200", "0.6234", "124.68") + "," +
                     Tier("第三档", "351度以上", "1", "0.9999", "0.9999", "约1.00元"),
                 "351", "211.6449", "150,200,1", "已到最高档，没有下一档",
                 "第一档1–150度 0.5731元/度，第二档151–350度 0.6234元/度，"
                 "第三档351度以上 0.9999元/度",
                 "按分计：非阶梯电价电费约201.16元，阶梯电价电费约211.64元，电费多支出约10.49元",
                 "约211.64元")},
        BillCase{"FourTiers", "kWh=250",
                 "limit1=100&limit2=200&limit3=300&price1=0.5&price2=0.6&price3=0.7&price4=0.8",
                 Bill(Report("250", "125", "145", "20"),
                      Tier("第一档", "1–100度", "100", "0.5", "50") + "," +
                          Tier("第二档", "101–200度", "100", "0.6", "60") + "," +
                          Tier("第三档", "201–300度", "50", "0.7", "35"),
                      "250", "145", "100,100,50", "距第四档还剩50度",
                      "第一档1–100度 0.5元/度，第二档101–200度 0.6元/度，第三档201–300度 "
                      "0.7元/度，第四档301度以上 0.8元/度")},
        BillCase{"OneTier", "kWh=10", "price1=0.5",
                 Bill(Report("10", "5", "5", "0"), Tier("第一档", "1度以上", "10", "0.5", "5"),
                      "10", "5", "10", "已到最高档，没有下一档", "第一档1度以上 0.5元/度")},
        // A household billed by the year with a peak-and-valley meter: 2700 kWh used before,
        // this bill 100 peak and 60 valley. Its kWh are 2701 to 2860 of the year: 60 in the
        // first tier, 100 in the second. 100 × 0.568 + 60 × 0.288 = 74.08, and the second
        // tier's 100 kWh cost 0.05 more each: 79.08.
        BillCase{"YearWithValleyPrices", "kWh=100&valleyKWh=60&used=2700&months=12",
                 YearValleySettings,
                 Bill(Report("160", "74.08", "79.08", "5"),
                      Tier("峰电", "", "100", "0.568", "56.8") + "," +
                          Tier("谷电", "", "60", "0.288", "17.28") + "," +
                          Tier("第二档加价", "2761–4800度", "100", "0.05", "5"),
                      "160", "79.08", "60,100", "距第三档还剩1940度",
                      "按年计档：第一档1–2760度 峰0.568元/度 谷0.288元/度，第二档2761–4800度 "
                      "峰0.618元/度 谷0.338元/度，第三档4801度以上 峰0.868元/度 谷0.588元/度")},
        // Five months billed this year: the limits are 2760 × 5 / 12 = 1150 and 4800 × 5 / 12
        // = 2000. 1100 used before, 200 now: 50 in the first tier, 150 in the second.
        BillCase{"PartYear", "kWh=200&used=1100&months=5",
                 "by=year&limit1=2760&limit2=4800&price1=0.538&price2=0.588&price3=0.838",
                 Bill(Report("200", "107.6", "115.1", "7.5"),
                      Tier("第一档", "1–1150度", "50", "0.538", "26.9") + "," +
                          Tier("第二档", "1151–2000度", "150", "0.588", "88.2"),
                      "200", "115.1", "50,150", "距第三档还剩700度",
                      "按年计档（本年5个月，上限按月数折算）：第一档1–1150度 0.538元/度，"
                      "第二档1151–2000度 0.588元/度，第三档2001度以上 0.838元/度")},
        // July is a summer month: the limits are 260 and 600. 260 × 0.58886875 = 153.105875,
        // 40 × 0.63886875 = 25.55475.
        BillCase{
            "SummerWithEightDecimalPrices", "kWh=300&month=7", SummerSettings,
            Bill(Report("300", "176.660625", "178.660625", "2"),
                 Tier("第一档", "1–260度", "260", "0.58886875", "153.105875", "约153.11元") + "," +
                     Tier("第二档", "261–600度", "40", "0.63886875", "25.55475", "约25.55元"),
                 "300", "178.660625", "260,40", "距第三档还剩300度",
                 "7月按夏季上限：第一档1–260度 0.58886875元/度，第二档261–600度 "
                 "0.63886875元/度，第三档601度以上 0.88886875元/度",
                 "按分计：非阶梯电价电费约176.66元，阶梯电价电费约178.66元", "约178.66元")},
        // January is not: 200 at the first price, 100 at the second.
        BillCase{
            "OutsideSummer", "kWh=300&month=1", SummerSettings,
            Bill(Report("300", "176.660625", "181.660625", "5"),
                 Tier("第一档", "1–200度", "200", "0.58886875", "117.77375", "约117.77元") + "," +
                     Tier("第二档", "201–400度", "100", "0.63886875", "63.886875", "约63.89元"),
                 "300", "181.660625", "200,100", "距第三档还剩100度",
                 "1月按非夏季上限：第一档1–200度 0.58886875元/度，第二档201–400度 "
                 "0.63886875元/度，第三档401度以上 0.88886875元/度",
                 "按分计：非阶梯电价电费约176.66元，阶梯电价电费约181.66元", "约181.66元")},
        // A second tier cheaper than the first, as a wet season's is: its kWh cost 0.05 less
        // whatever the period. 100 × 0.6 + 50 × 0.3 = 75, less 50 × 0.05: 72.5.
        BillCase{
            "CheaperSecondTierWithValleyPrices", "kWh=100&valleyKWh=50",
            "limit1=100&limit2=200&price1=0.6&price2=0.55&price3=0.9&valley1=0.3&"
            "valley2=0.25&valley3=0.6",
            Bill(Report("150", "75", "72.5", "-2.5"),
                 Tier("峰电", "", "100", "0.6", "60") + "," + Tier("谷电", "", "50", "0.3", "15") +
                     "," + Tier("第二档减价", "101–200度", "50", "-0.05", "-2.5"),
                 "150", "72.5", "100,50", "距第三档还剩50度",
                 "第一档1–100度 峰0.6元/度 谷0.3元/度，第二档101–200度 峰0.55元/度 "
                 "谷0.25元/度，第三档201度以上 峰0.9元/度 谷0.6元/度")},
        // Three periods in July, a summer month: limits 260 and 600. 100 × 1.08806875 + 150 ×
        // 0.66286875 + 100 × 0.33576875 = 241.8140625; kWh 261 to 350 cost 0.05 more each,
        // whatever the period: 4.5.
        BillCase{"ThreePeriods", "kWh=100&shoulderKWh=150&valleyKWh=100&month=7",
                 ThreePeriodSettings,
                 Bill(Report("350", "241.8140625", "246.3140625", "4.5"),
                      Tier("峰电", "", "100", "1.08806875", "108.806875", "约108.81元") + "," +
                          Tier("平电", "", "150", "0.66286875", "99.4303125", "约99.43元") + "," +
                          Tier("谷电", "", "100", "0.33576875", "33.576875", "约33.58元") + "," +
                          Tier("第二档加价", "261–600度", "90", "0.05", "4.5"),
                      "350", "246.3140625", "260,90", "距第三档还剩250度",
                      "7月按夏季上限：第一档1–260度 峰1.08806875元/度 平0.66286875元/度 "
                      "谷0.33576875元/度，第二档261–600度 峰1.13806875元/度 平0.71286875元/度 "
                      "谷0.38576875元/度，第三档601度以上 峰1.38806875元/度 平0.96286875元/度 "
                      "谷0.63576875元/度",
                      "按分计：非阶梯电价电费约241.81元，阶梯电价电费约246.31元", "约246.31元")},
        BillCase{"FlatPeriodNotANumber", "kWh=1&shoulderKWh=x&valleyKWh=0&month=1",
                 ThreePeriodSettings, Refusal("平电用电量须为0至32767之间的度数", "shoulderKWh")},
        BillCase{"ThreePeriodsNothing", "kWh=0&shoulderKWh=0&valleyKWh=0&month=1",
                 ThreePeriodSettings, Refusal("峰平谷用电量合计须为1至32767之间的度数")},
        // July is in the wet season: 180 × 0.5224 = 94.032 and 70 × 0.4724 = 33.068, 3.5 less
        // than all 250 at 0.5224 = 130.6.
        BillCase{"WetMonth", "kWh=250&month=7", WetSeasonSettings,
                 Bill(Report("250", "130.6", "127.1", "-3.5"),
                      Tier("第一档", "1–180度", "180", "0.5224", "94.032", "约94.03元") + "," +
                          Tier("第二档", "181–280度", "70", "0.4724", "33.068", "约33.07元"),
                      "250", "127.1", "180,70", "距第三档还剩30度",
                      "7月按丰水期电价：第一档1–180度 0.5224元/度，第二档181–280度 0.4724元/度，"
                      "第三档281度以上 0.6224元/度")},
        // November is not: 70 × 0.6224 = 43.568.
        BillCase{"DryMonth", "kWh=250&month=11", WetSeasonSettings,
                 Bill(Report("250", "130.6", "137.6", "7"),
                      Tier("第一档", "1–180度", "180", "0.5224", "94.032", "约94.03元") + "," +
                          Tier("第二档", "181–280度", "70", "0.6224", "43.568", "约43.57元"),
                      "250", "137.6", "180,70", "距第三档还剩30度",
                      "11月按非丰水期电价：第一档1–180度 0.5224元/度，第二档181–280度 "
                      "0.6224元/度，第三档281度以上 0.8224元/度")},
        BillCase{"WetSeasonMonthMissing", "kWh=250", WetSeasonSettings,
                 Refusal("账单月份须为1至12之间的整数", "month")},
        BillCase{"PeakAndValleyAboveAMonth", "kWh=20000&valleyKWh=20000&used=0", YearValleySettings,
                 Refusal("峰谷用电量合计须为1至32767之间的度数")},
        BillCase{"ValleyNotANumber", "kWh=1&valleyKWh=x&used=0", YearValleySettings,
                 Refusal("谷电用电量须为0至32767之间的度数", "valleyKWh")},
        // The top of the range the message states is billed: all of it in the top tier.
        BillCase{"UsedAtTheTopOfItsRange", "kWh=1&valleyKWh=1&used=999999&months=12",
                 YearValleySettings,
                 Bill(Report("2", "0.856", "1.456", "0.6"),
                      Tier("峰电", "", "1", "0.568", "0.568", "约0.57元") + "," +
                          Tier("谷电", "", "1", "0.288", "0.288", "约0.29元") + "," +
                          Tier("第三档加价", "4801度以上", "2", "0.3", "0.6"),
                      "2", "1.456", "2", "已到最高档，没有下一档",
                      "按年计档：第一档1–2760度 峰0.568元/度 谷0.288元/度，第二档2761–4800度 "
                      "峰0.618元/度 谷0.338元/度，第三档4801度以上 峰0.868元/度 谷0.588元/度",
                      "按分计：非阶梯电价电费约0.86元，阶梯电价电费约1.46元", "约1.46元")},
        BillCase{"UsedBeyondAYear", "kWh=1&valleyKWh=0&used=1000000", YearValleySettings,
                 Refusal("本年已用须为0至999999之间的度数", "used")},
        BillCase{"UsedMissing", "kWh=1&valleyKWh=0", YearValleySettings,
                 Refusal("本年已用须为0至999999之间的度数", "used")},
        BillCase{"NoMonthsBilled", "kWh=1&valleyKWh=0&used=0&months=0", YearValleySettings,
                 Refusal("本年计费月数须为1至12之间的整数", "months")},
        BillCase{"ThirteenMonths", "kWh=1&valleyKWh=0&used=0&months=13", YearValleySettings,
                 Refusal("本年计费月数须为1至12之间的整数", "months")},
        // Limits that would meet in a part year are refused with the tariff, before any bill.
        BillCase{"PartYearLimitsMeet", "kWh=1&used=0&months=1",
                 "by=year&limit1=5&limit2=6&price1=1&price2=2&price3=3",
                 Refusal(expected::refusal)},
        BillCase{"MonthThirteen", "kWh=1&month=13", SummerSettings,
                 Refusal("账单月份须为1至12之间的整数", "month")},
        BillCase{"NotANumber", "kWh=abc", OwnSettings, Refusal(expected::refusal)},
        BillCase{"OutOfRange", "kWh=40000", DefaultSettings, Refusal(expected::outOfRange)},
        BillCase{"SettingsNotATariff", "kWh=200", "limit1=0", Refusal(expected::refusal)},
        BillCase{"EntryLongerThanAnyRead", "kWh=" + std::string(calc::LongestText - 4, ' ') + "1",
                 DefaultSettings, Refusal(expected::refusal)},
        BillCase{"EntryAsLongAsAnyRead", "kWh=" + std::string(calc::LongestText - 5, ' ') + "1",
                 DefaultSettings,
                 Bill(Report("1", "0.573", "0.573", "0"),
                      Tier("第一档", "1–180度", "1", "0.573", "0.573", "约0.57元"), "1", "0.573",
                      "1", "距第二档还剩179度", DefaultTariffWords,
                      "按分计：非阶梯电价电费约0.57元，阶梯电价电费约0.57元", "约0.57元")}),
    CaseName<BillCase>);

// One entry of a tariff's fields list; the value is text even where it is a number.
std::string Field(const std::string& name, const std::string& label, const std::string& unit,
                  const std::string& value) {
    return R"({"name":")" + name + R"(","label":")" + label + R"(","unit":")" + unit +
           R"(","value":")" + value + R"("})";
}

TEST(AnswerTariffTest, GivesTheSettingsByNameTheWordsAndTheFields) {
    // The default tariff's five settings, in the order the fields list gives them.
    const std::string fields = Field("limit1", "第一档上限", "度", "180") + "," +
                               Field("limit2", "第二档上限", "度", "400") + "," +
                               Field("price1", "第一档电价", "元/度", "0.573") + "," +
                               Field("price2", "第二档电价", "元/度", "0.623") + "," +
                               Field("price3", "第三档电价", "元/度", "0.873");
    // The default tariff has no valley, summer, shoulder or wet prices and no entries; takesSummer
    // is true here and false for the one-price tariff below.
    const std::string answer =
        R"({"settings":")" + std::string(DefaultSettings) +
        R"(","isDefault":true,"by":"month","valley":false,"summer":false,"takesSummer":true,"shoulder":false,)"
        R"("wet":false,"season":"丰水期",)"
        R"("tariff":")" +
        DefaultTariffWords + R"(","entries":[],"fields":[)" + fields + "]}";
    EXPECT_EQ(calc::AnswerDefaultTariff(), answer);
    // The positional default gives the same answer as the default itself, its settings rewritten
    // by name and isDefault true.
    EXPECT_EQ(calc::AnswerTariff("180,400,0.573,0.623,0.873"), answer);
    // A single price gives one open tier, 1度以上, and a single field.
    EXPECT_EQ(
        calc::AnswerTariff("price1=2"),
        R"({"settings":"price1=2","isDefault":false,"by":"month","valley":false,)"
        R"("summer":false,"takesSummer":false,"shoulder":false,"wet":false,"season":"丰水期",)"
        R"("tariff":"第一档1度以上 2元/度","entries":[],)"
        R"("fields":[)" +
            Field("price1", "第一档电价", "元/度", "2") + "]}");
}

TEST(AnswerTariffTest, RefusesNamingTheFieldAndEscapesWhatItQuotes) {
    // A limit1 of 0 is refused with the range 1 to 32766, one below the largest kWh, and no field
    // key.
    EXPECT_EQ(calc::AnswerTariff("limit1=0&limit2=400&price1=1&price2=1&price3=1"),
              Refusal("第一档上限须为1至32766之间的整数"));
    // %22%5C decodes to a quote and a backslash; the refusal quotes the unknown name with both
    // escaped for JSON, so the answer stays valid.
    EXPECT_EQ(calc::AnswerTariff("price1=1&%22%5C=1"),
              Refusal(R"(电价设置中有无法识别的项：\"\\)"));
    // A fourth valley price on a three-tier tariff is refused for lacking the third tier's limit.
    EXPECT_EQ(calc::AnswerTariff(YearValleySettings + "&valley4=1"),
              Refusal("电价设置缺少第三档上限"));
}

// A crafted link's settings: every answer is valid JSON, quoting nothing that cannot be shown as
// it stands, and settings too long to be any tariff's are refused as settings.
struct CraftedCase {
    const char* name;
    // The settings, often percent-encoded in the query.
    std::string settings;
    std::string answer;
    friend void PrintTo(const CraftedCase& c, std::ostream* os) { *os << c.name; }
};

class CraftedSettingsTest : public testing::TestWithParam<CraftedCase> {};

TEST_P(CraftedSettingsTest, RefusesWithoutEchoingWhatCannotBeShown) {
    // Each setting is tried alone and again with by=year given through AnswerTariffKind; both must
    // give the same refusal.
    EXPECT_EQ(calc::AnswerTariff(GetParam().settings), GetParam().answer);
    EXPECT_EQ(calc::AnswerTariffKind(GetParam().settings, "by=year"), GetParam().answer);
}

// The message with no name quoted, for names that cannot be shown as they stand.
constexpr std::string_view UnknownName = "电价设置中有无法识别的项";

// Names that are not UTF-8, are cut mid-character, hold a line break, a direction override, a
// zero-width character or a blank, are empty, or are not ASCII are refused without quoting them. A
// printable name is quoted up to 16 characters; 17 or even 60000 are cut to 16 and marked with an
// ellipsis. Settings one character longer than LongestText get the too-long refusal.
INSTANTIATE_TEST_SUITE_P(
    Names, CraftedSettingsTest,
    testing::Values(
        CraftedCase{"NameNotUtf8", "price1=1&%95=1", Refusal(UnknownName)},
        CraftedCase{"NameCutShort", "price1=1&ab%E7%94=1", Refusal(UnknownName)},
        CraftedCase{"NameWithLineBreak", "price1=1&a%0Ab=1", Refusal(UnknownName)},
        CraftedCase{"NameWithRightToLeftOverride", "price1=1&%E2%80%AEabc=1", Refusal(UnknownName)},
        CraftedCase{"NameWithZeroWidthSpace", "price1=1&a%E2%80%8Bb=1", Refusal(UnknownName)},
        CraftedCase{"EmptyName", "price1=1&=1", Refusal(UnknownName)},
        CraftedCase{"NameNotAscii", "price1=1&%E9%A2%9C%E8%89%B2=1", Refusal(UnknownName)},
        CraftedCase{"NameWithABlank", "price1=1&a+b=1", Refusal(UnknownName)},
        CraftedCase{"NameOfSixteenCharacters", "price1=1&" + std::string(16, 'x') + "=1",
                    Refusal("电价设置中有无法识别的项：" + std::string(16, 'x'))},
        CraftedCase{"NameShortened", "price1=1&" + std::string(17, 'x') + "=1",
                    Refusal("电价设置中有无法识别的项：" + std::string(16, 'x') + "…")},
        CraftedCase{"FloodOfName", "price1=1&" + std::string(60'000, 'x') + "=1",
                    Refusal("电价设置中有无法识别的项：" + std::string(16, 'x') + "…")},
        CraftedCase{"LongerThanAnyRead", std::string(calc::LongestText + 1, '1'),
                    Refusal("电价设置过长，无法读取")}),
    CaseName<CraftedCase>);

TEST(AnswerBillTest, RefusesSettingsTooLongAsSettingsAndAnEntryTooLongAsAnEntry) {
    // Over-long settings get the settings' own too-long message, while an over-long entry gets the
    // entry's usual refusal.
    EXPECT_EQ(calc::AnswerBill("kWh=1", "price1=1&" + std::string(calc::LongestText, 'x')),
              Refusal("电价设置过长，无法读取"));
    EXPECT_EQ(calc::AnswerBill("kWh=1" + std::string(calc::LongestText, ' '), "price1=1"),
              Refusal(expected::refusal));
}

}  // namespace

namespace {

struct YearCase {
    const char* name;
    std::string settings;
    // The kept bills as one query of repeated month, peak, optional valley and bill keys.
    std::string kept;
    // Parts the answer holds, each exactly as written.
    std::vector<std::string> parts;
    friend void PrintTo(const YearCase& c, std::ostream* os) { *os << c.name; }
};

class AnswerYearTest : public testing::TestWithParam<YearCase> {};

// Only the presence of each part is checked; a failure prints the part and the whole answer.
TEST_P(AnswerYearTest, GivesEachMonthAndTheForecast) {
    const std::string answer = calc::AnswerYear(GetParam().settings, GetParam().kept);
    for (const std::string& part : GetParam().parts) {
        EXPECT_NE(answer.find(part), std::string::npos) << part << " in " << answer;
    }
}

// Year tiers of 2760 and 4800 kWh, with no valley or summer prices.
const std::string YearSettings =
    "by=year&limit1=2760&limit2=4800&price1=0.538&price2=0.588&"
    "price3=0.838";

// The first case keeps May before March, yet April counts one bill before it and June two, so the
// order of kept bills does not matter. Two bills for month 3 without amounts, and an unreadable
// price, each give a refusal object.
INSTANTIATE_TEST_SUITE_P(
    Kept, AnswerYearTest,
    testing::Values(
        // From March: ten months billed, the limits 2300 and 4000 (2760 and 4800 × 10 / 12); a
        // June bill rests on March's and May's 550 kWh, and the running total is 550 from May.
        YearCase{
            "ByTheYearFromMarch",
            YearSettings,
            "month=5&peak=300&bill=161.4&month=3&peak=250&bill=134.5",
            {R"({"by":"year","yearStart":"1","months":[{"month":"1","billsBefore":"0","usedBefore":"0",)"
             R"("monthsBilled":"12","through":"0","untiered":false,)"
             R"("limits":[2300,4000]})",
             R"({"month":"4","billsBefore":"1","usedBefore":"250","monthsBilled":"10",)"
             R"("through":"250",)",
             R"({"month":"6","billsBefore":"2","usedBefore":"550","monthsBilled":"10",)"
             R"("through":"550","untiered":false,"limits":[2300,4000]})",
             // 275 a kept month for June to December: 2475 in all, past 2300 in December
             // (550 + 7 × 275). The kept 295.9, then 1750 × 0.538 and 175 × 0.588:
             // 1340.3.
             "估算（按已存2个月账单的月均用电）：预计12月进入第二档，全年用电约2475度，"
             "全年电费约1340.30元。仅供参考，以实际账单为准"}},
        // Bills kept with valley kWh under a tariff that has no valley prices now: every kWh
        // at its tiers' prices, as peak ones. 1300 a month, 15600 in the year; the months after,
        // kWh 2601 to 15600, the kept amounts left at 0: 160 × 0.538 + 2040 × 0.588 + 10800 ×
        // 0.838 = 10336.
        YearCase{"ValleyKWhUnderATariffWithoutValleyPrices",
                 YearSettings,
                 "month=1&peak=1000&valley=500&bill=0&month=2&peak=800&valley=300&bill=0",
                 {"估算（按已存2个月账单的月均用电）：预计3月进入第二档，全年用电约15600度，"
                  "全年电费约10336.00元。仅供参考，以实际账单为准"}},
        YearCase{"ByTheYearOneBill",
                 YearSettings,
                 "month=1&peak=300&bill=161.4",
                 {R"("forecast":"已存1个月账单；存满2个月后可估算全年")"}},
        // By the month the summer months take their own limits, and there is no forecast.
        YearCase{"ByTheMonthSummerLimits",
                 "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873&summer1=260&"
                 "summer2=600&summerMonths=7-8",
                 "month=7&peak=300&bill=180",
                 {R"({"by":"month","yearStart":"1",)",
                  R"({"month":"6","billsBefore":"0","usedBefore":"0","monthsBilled":"12",)"
                  R"("through":"0","untiered":false,"limits":[180,400]})",
                  R"({"month":"7","billsBefore":"0","usedBefore":"0","monthsBilled":"12",)"
                  R"("through":"300","untiered":false,"limits":[260,600]})",
                  R"("through":"300","untiered":false,"limits":[180,400]}]})"}},
        YearCase{
            "KeptBillsUnread", YearSettings, "month=3&peak=1&month=3&peak=2", {R"({"refusal":")"}},
        YearCase{"SettingsUnread", "price1=x", "", {R"({"refusal":")"}}),
    CaseName<YearCase>);

}  // namespace

namespace {

// A month without tiers (陕西 峰谷's December) says so where the next tier would be named, not
// that the top tier is reached; May, on the tiers, names its next one.
TEST(AnswerBillTest, AMonthWithoutTiersHasNoNextTier) {
    // The year starts in July, and months 1 to 3 and 11 to 12 are billed without tiers.
    const std::string_view settings =
        "by=year&limit1=2160&limit2=4200&price1=0.5483&price2=0.5983&price3=0.8483&"
        "valley1=0.2983&valley2=0.3483&valley3=0.5983&untieredMonths=1-3,11-12&yearStart=7";
    // December is untiered, so next names the first-tier price rather than a tier to come.
    EXPECT_NE(calc::AnswerBill("kWh=300&valleyKWh=200&used=3000&month=12", settings)
                  .find(R"("next":"本月不分档，全部按第一档电价")"),
              std::string::npos);
    EXPECT_NE(calc::AnswerBill("kWh=100&valleyKWh=100&used=1200&month=5", settings)
                  .find(R"("next":"距第三档还剩1050度")"),
              std::string::npos);
}

// A 低保 or 五保 household's bill lists its free kWh as a line of their own, taken off at the
// first tier's price; the lines add up to the total: 100 × 0.4883 − 15 × 0.4883 = 41.5055.
TEST(AnswerBillTest, ListsFreeKWhAsALineOfTheirOwn) {
    // The free 15 kWh cost 15 × 0.4883 = 7.3245, so the total keeps all 100 kWh while its charge
    // is 48.83 less that.
    const std::string answer = calc::AnswerBill("kWh=100",
                                                "limit1=240&limit2=400&price1=0.4883&price2=0.5383&"
                                                "price3=0.7883&free=15");
    // The free line has an empty range and a negative charge, so the listed charges add up to the
    // total by themselves.
    for (const std::string part :
         {R"({"name":"第一档","range":"1–240度","kWh":"100","price":"0.4883","charge":"48.83")",
          R"({"name":"低保五保免费电量","range":"","kWh":"15","price":"0.4883",)"
          R"("charge":"-7.3245")",
          R"("total":{"name":"合计","kWh":"100","charge":"41.5055")",
          "阶梯电价电费为: 41.5055元"}) {
        EXPECT_NE(answer.find(part), std::string::npos) << part << " in " << answer;
    }
}

}  // namespace
