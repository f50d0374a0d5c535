#include "calc/bill_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/answers.h"
#include "calc/bill_entry.h"
#include "calc/tariff_settings.h"
#include "tests/case_name.h"

namespace {

// 200 kWh: 180 at 0.5 and 20 at 0.55, 101.00 yuan.
constexpr const char* ByMonth = "limit1=180&limit2=400&price1=0.5&price2=0.55&price3=0.8";
// By the year: 200 kWh after 2000 are 160 at 0.5 and 40 at 0.55, 102.00 yuan; each kWh more
// before moves one from the first tier to the second, 0.05 yuan more.
constexpr const char* ByYear = "by=year&limit1=2160&limit2=4200&price1=0.5&price2=0.55&price3=0.8";
// 200 kWh in June, 101.00 yuan; in July or August all in the first tier, 100.00.
constexpr const char* Summer =
    "limit1=180&limit2=400&summer1=260&summer2=600&summerMonths=7-8&"
    "price1=0.5&price2=0.55&price3=0.8";
// 100 kWh at 0.4883: 48.83 yuan.
constexpr const char* FenPrice = "limit1=180&limit2=400&price1=0.4883&price2=0.5383&price3=0.7883";
// The region's other tariff: 180 at 0.49 and 20 at 0.54, 99.00 yuan.
constexpr const char* HigherVoltage =
    "1千伏及以上\tlimit1=180&limit2=400&price1=0.49&price2=0.54&price3=0.79";

struct CheckCase {
    const char* name;
    std::string settings;
    std::string entries;
    std::string others;
    std::string answer;
};

std::ostream& operator<<(std::ostream& out, const CheckCase& row) {
    return out << row.name;
}

std::string Differs(const std::string& charged, const std::string& finding,
                    const std::string& explanations, const std::string& tried = "") {
    return R"({"charged":")" + charged +
           R"(","agrees":false,"finding":"与账单不符：账单金额比算出的阶梯电价电费)" + finding +
           R"(","explanations":[)" + explanations + "]" +
           (tried.empty() ? "" : R"(,"tried":")" + tried + R"(")") + "}";
}

std::string Explained(const std::string& text, const std::string& entries,
                      const std::string& settings = "") {
    return R"({"text":")" + text + R"(","entries":")" + entries + R"(")" +
           (settings.empty() ? "" : R"(,"settings":")" + settings + R"(")") + "}";
}

std::string Agrees(const std::string& charged) {
    return R"({"charged":")" + charged +
           R"(","agrees":true,"finding":"与账单相符","explanations":[]})";
}

class CheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, AnswersWhatTheAmountShows) {
    const CheckCase& row = GetParam();
    EXPECT_EQ(calc::AnswerCheck(row.entries, row.settings, row.others), row.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Bills, CheckTest,
    testing::Values(
        CheckCase{"AgreesToTheFen", ByMonth, "kWh=200&charged=101.00", "", Agrees("101.00")},
        CheckCase{"AgreesToTheYuanWhereTypedSo", ByMonth, "kWh=200&charged=１０１", "",
                  Agrees("101")},
        // 48.83 is 48.8 to the 0.1 yuan the amount is typed to, and not 48.80 to the fen.
        CheckCase{"AgreesOnlyToATenth", FenPrice, "kWh=100&charged=48.8", "", Agrees("48.8")},
        CheckCase{"DiffersToTheFen", FenPrice, "kWh=100&charged=48.80", "",
                  Differs("48.80", "少0.03元", "",
                          "未能找到与账单相符的算法。当前电价下没有其他可试的算法。请核对用电量"
                          "和电价设置")},
        // 107.00 is 100 kWh more before: 2100.
        CheckCase{"ExplainedByTheRunningTotal", ByYear,
                  "kWh=200&used=2000&months=12&charged=107.00", "",
                  Differs("107.00", "多5.00元",
                          Explained("本年已用为2100度时与账单相符（阶梯电价电费107.00元）",
                                    "used=2100"))},
        // To the yuan, 106.50 (2090 before) to 107.45 (2109) all show 107; the nearest to the
        // 2000 typed is told.
        CheckCase{"ExplainedByARangeOfRunningTotals", ByYear,
                  "kWh=200&used=2000&months=12&charged=107", "",
                  Differs("107", "多5.00元",
                          Explained("本年已用在2090至2109度之间（如2090度）时与账单"
                                    "相符（阶梯电价电费106.50元）",
                                    "used=2090"))},
        // Nothing before, but one month billed: 180 kWh in the first tier, as 1980 before a
        // whole year's would.
        CheckCase{
            "ExplainedByTheMonthsBilledToo", ByYear, "kWh=200&used=0&months=12&charged=101.00", "",
            Differs("101.00", "多1.00元",
                    Explained("本年已用为1980度时与账单相符（阶梯电价电费101.00元）", "used=1980") +
                        "," +
                        Explained("本年计费月数为1个月时与账单相符（阶梯电价电费101.00元）",
                                  "months=1"))},
        CheckCase{
            "ExplainedByASeasonsMonth", Summer, "kWh=200&month=6&charged=100.00", "",
            Differs("100.00", "少1.00元",
                    Explained("账单月份为7、8月时与账单相符（阶梯电价电费100.00元）", "month=7"))},
        CheckCase{"ExplainedByAnotherTariff", ByMonth, "kWh=200&charged=99.00", HigherVoltage,
                  Differs("99.00", "少2.00元",
                          Explained("按「1千伏及以上」计算时与账单相符（阶梯电价电费99.00元）", "",
                                    "limit1=180&limit2=400&price1=0.49&price2=0.54&price3=0.79"))},
        CheckCase{"ExplainedByNothing", ByYear, "kWh=200&used=2000&months=12&charged=1.00",
                  HigherVoltage,
                  Differs("1.00", "少101.00元", "",
                          "未能找到与账单相符的算法。已尝试：本年已用0至999999度；本年计费月数1至"
                          "12个月；本地区其他电价「1千伏及以上」")},
        CheckCase{"AmountNotAnAmount", ByMonth, "kWh=200&charged=abc", "",
                  R"({"refusal":"账单金额须为0至999999.99之间的元数，最多两位小数",)"
                  R"("field":"charged"})"},
        CheckCase{"AmountBelowTheFen", ByMonth, "kWh=200&charged=101.001", "",
                  R"({"refusal":"账单金额须为0至999999.99之间的元数，最多两位小数",)"
                  R"("field":"charged"})"},
        CheckCase{"AmountLeftEmpty", ByMonth, "kWh=200&charged=　", "",
                  R"({"refusal":"请填写账单金额","field":"charged"})"},
        // The bill's own boxes are refused first, as a bill refuses them.
        CheckCase{"KWhRefusedFirst", ByYear, "kWh=200&used=abc&charged=abc", "",
                  R"({"refusal":"本年已用须为0至999999之间的度数","field":"used"})"}),
    CaseName<CheckCase>);

// The running totals that agree, found by trying each one: the range nearest the one typed.
struct Nearest {
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    std::int32_t at = 0;
};

std::optional<Nearest> NearestByTrying(const calc::BillQuestion& question,
                                       const calc::Tariff& inForce, calc::ChargedAmount charged,
                                       std::int32_t last) {
    std::vector<Nearest> ranges;
    for (std::int32_t used = 0; used <= last; ++used) {
        calc::BillQuestion tried = question;
        tried.usedBefore = used;
        if (!calc::Agrees(calc::PriceBill(tried, inForce).tieredBill, charged)) {
            continue;
        }
        if (!ranges.empty() && ranges.back().highest + 1 == used) {
            ranges.back().highest = used;
        } else {
            ranges.push_back(Nearest{used, used, 0});
        }
    }
    std::optional<Nearest> best;
    for (Nearest range : ranges) {
        range.at = std::clamp(question.usedBefore, range.lowest, range.highest);
        if (!best ||
            std::abs(range.at - question.usedBefore) < std::abs(best->at - question.usedBefore)) {
            best = range;
        }
    }
    return best;
}

// The amount charged is the bill at agreesAt before, shown to stepFen; none where agreesAt is
// none, and then the amount is a fen.
struct RunningTotalCase {
    const char* name;
    std::string settings;
    std::string entries;
    std::optional<std::int32_t> agreesAt;
    std::int64_t stepFen = 1;
};

calc::ChargedAmount ChargedAt(const RunningTotalCase& row, calc::BillQuestion question,
                              const calc::Tariff& inForce) {
    if (!row.agreesAt) {
        return {.fen = 1, .stepFen = 1};
    }
    question.usedBefore = *row.agreesAt;
    const std::int64_t step = row.stepFen * calc::ExactCountsPerFen;
    const std::int64_t bill = calc::PriceBill(question, inForce).tieredBill.count;
    return {.fen = (bill + step / 2) / step * row.stepFen, .stepFen = row.stepFen};
}

std::ostream& operator<<(std::ostream& out, const RunningTotalCase& row) {
    return out << row.name;
}

class RunningTotalTest : public testing::TestWithParam<RunningTotalCase> {};

// The search steps from limit to limit; trying every running total up to past the top limit
// (all the same beyond) finds the same one.
TEST_P(RunningTotalTest, FindsWhatTryingEachFinds) {
    const RunningTotalCase& row = GetParam();
    const calc::TariffReading tariff = calc::ReadTariff(row.settings);
    ASSERT_TRUE(tariff.accepted) << tariff.message;
    calc::Tariff inForce;
    const calc::QuestionReading question = calc::ReadQuestion(row.entries, tariff.tariff, inForce);
    ASSERT_TRUE(question.accepted) << question.message;
    const calc::ChargedAmount charged = ChargedAt(row, question.question, inForce);
    const std::optional<Nearest> tried = NearestByTrying(question.question, inForce, charged, 6000);
    ASSERT_EQ(tried.has_value(), row.agreesAt.has_value());
    const calc::BillCheck check =
        calc::CheckBill(row.entries, tariff.tariff, question.question, inForce, charged, {});
    if (!tried) {
        EXPECT_TRUE(check.explanations.empty() ||
                    check.explanations.front().entries.find("used=") != 0);
        return;
    }
    ASSERT_FALSE(check.explanations.empty());
    EXPECT_EQ(check.explanations.front().entries, "used=" + std::to_string(tried->at));
    const std::string span = tried->lowest == tried->highest
                                 ? "为" + std::to_string(tried->at) + "度"
                                 : "在" + std::to_string(tried->lowest) + "至" +
                                       std::to_string(tried->highest) + "度之间";
    EXPECT_NE(check.explanations.front().text.find(span), std::string::npos)
        << check.explanations.front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Tariffs, RunningTotalTest,
    testing::Values(
        // Valley prices: each tier's step on top of the periods' prices.
        RunningTotalCase{"ValleyByTheYear",
                         "by=year&limit1=2760&limit2=4800&price1=0.4883&price2=0.5383&"
                         "price3=0.7883&valley1=0.3&valley2=0.35&valley3=0.6",
                         "kWh=300&valleyKWh=137&used=100&months=12", 2700},
        // Four tiers, a cheaper one among them, to the tenth of a yuan.
        RunningTotalCase{"FourTiersOneCheaper",
                         "by=year&limit1=1000&limit2=2000&limit3=3000&price1=0.5&price2=0.6&"
                         "price3=0.55&price4=0.9",
                         "kWh=500&used=5000&months=12", 1700, 10},
        // A part year: the limits cut to 7 months, and a larger household's kWh on top.
        RunningTotalCase{"PartYearLargerHousehold",
                         "by=year&limit1=2160&limit2=4200&price1=0.5483&price2=0.5983&"
                         "price3=0.8483&extra=100",
                         "kWh=420&used=0&months=7", 1800, 100},
        RunningTotalCase{"NoneAgrees", ByYear, "kWh=200&used=0&months=12", std::nullopt}),
    CaseName<RunningTotalCase>);

}  // namespace
