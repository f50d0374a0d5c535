#include "calc/tariff_kind.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <string_view>

#include "calc/answers.h"
#include "calc/tariff_settings.h"

namespace {

// A household's tariff made over into another kind: the settings it had, the kind it chose, and
// the settings the boxes then hold.
struct KindRow {
    std::string_view name;
    std::string_view settings;
    std::string_view kind;
    std::string_view made;
};

void PrintTo(const KindRow& row, std::ostream* out) {
    *out << row.name;
}

class AsKindTest : public testing::TestWithParam<KindRow> {};

TEST_P(AsKindTest, MakesTheTariffOverKeepingItsFigures) {
    const KindRow& row = GetParam();
    const calc::TariffReading reading = calc::ReadTariff(row.settings);
    ASSERT_TRUE(reading.accepted) << reading.message;
    const calc::Tariff made = calc::AsKind(reading.tariff, calc::ReadKind(row.kind));
    EXPECT_EQ(calc::WriteTariff(made), row.made);
    // The kind asked for, but summer limits only where the tariff takes them.
    calc::TariffKind asked = calc::ReadKind(row.kind);
    asked.summer = asked.summer && made.TakesSummer();
    EXPECT_EQ(calc::KindOf(made), asked);
    // What the boxes then hold is a tariff a household can apply as it stands.
    EXPECT_TRUE(calc::ReadTariff(row.made).accepted);
}

constexpr std::string_view Monthly = "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873";

INSTANTIATE_TEST_SUITE_P(
    Kinds, AsKindTest,
    testing::Values(
        KindRow{"SameKindChangesNothing", Monthly, "by=month", Monthly},
        KindRow{"ToTheYearTimesTwelve", Monthly, "by=year",
                "by=year&limit1=2160&limit2=4800&price1=0.573&price2=0.623&price3=0.873"},
        // 2760 / 12 = 230, 4801 / 12 = 400.08: back to whole kWh.
        KindRow{"BackToTheMonthATwelfthRounded",
                "by=year&limit1=2760&limit2=4801&price1=0.573&price2=0.623&price3=0.873",
                "by=month", "limit1=230&limit2=400&price1=0.573&price2=0.623&price3=0.873"},
        // A month's limit is a twelfth of the year's, halves up: 18 / 12 and 30 / 12 are 2 and
        // 3. (Year limits whose twelfths meet are refused as the tariff is read.)
        KindRow{"BackToTheMonthHalvesUp",
                "by=year&limit1=18&limit2=30&price1=0.573&price2=0.623&price3=0.873", "by=month",
                "limit1=2&limit2=3&price1=0.573&price2=0.623&price3=0.873"},
        // A larger household's kWh are a month's whatever the kind: they stay as they were.
        KindRow{"LargerHouseholdKeptByTheYear",
                "limit1=180&limit2=400&price1=0.573&price2=0.623&"
                "price3=0.873&extra=100",
                "by=year&valley=1",
                "by=year&limit1=2160&limit2=4800&price1=0.573&price2=0.623&price3=0.873&"
                "valley1=0.573&valley2=0.623&valley3=0.873&extra=100"},
        // Free kWh go with valley prices, which have no one price to take them off at.
        KindRow{"FreeKWhDroppedWithValleyPrices",
                "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873&free=15",
                "by=month&valley=1",
                "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873&valley1=0.573&"
                "valley2=0.623&valley3=0.873"},
        KindRow{"FreeKWhKeptByTheYear",
                "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873&free=15", "by=year",
                "by=year&limit1=2160&limit2=4800&price1=0.573&price2=0.623&price3=0.873&free=15"},
        KindRow{"ValleyPricesStartAsThePrices", Monthly, "by=month&valley=1",
                "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873&valley1=0.573&"
                "valley2=0.623&valley3=0.873"},
        KindRow{"ValleyPricesKeptAcrossPeriods",
                "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873&valley1=0.3&"
                "valley2=0.35&valley3=0.6",
                "by=year&valley=1",
                "by=year&limit1=2160&limit2=4800&price1=0.573&price2=0.623&price3=0.873&"
                "valley1=0.3&valley2=0.35&valley3=0.6"},
        KindRow{"ValleyPricesDropped",
                "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873&valley1=0.3&"
                "valley2=0.35&valley3=0.6",
                "by=month&valley=0", Monthly},
        KindRow{"SummerLimitsStartAsTheLimits", Monthly, "summer=1",
                "limit1=180&limit2=400&summer1=180&summer2=400&summerMonths=5-10&price1=0.573&"
                "price2=0.623&price3=0.873"},
        KindRow{"SummerLimitsKept",
                "limit1=180&limit2=400&summer1=260&summer2=600&summerMonths=7,8&price1=0.573&"
                "price2=0.623&price3=0.873",
                "summer=1&valley=1",
                "limit1=180&limit2=400&summer1=260&summer2=600&summerMonths=7-8&price1=0.573&"
                "price2=0.623&price3=0.873&valley1=0.573&valley2=0.623&valley3=0.873"},
        // A year has no summer limits: asking for both gives the year.
        KindRow{"SummerLimitsDroppedByTheYear",
                "limit1=180&limit2=400&summer1=260&summer2=600&summerMonths=7,8&price1=0.573&"
                "price2=0.623&price3=0.873",
                "by=year&summer=1",
                "by=year&limit1=2160&limit2=4800&price1=0.573&price2=0.623&price3=0.873"},
        KindRow{"OneTierHasNoLimitsToChange", "price1=0.5", "by=year&valley=1",
                "by=year&price1=0.5&valley1=0.5"},
        // A single tier has no limit to give a summer one: the kind change makes none.
        KindRow{"OneTierTakesNoSummerLimits", "price1=0.5", "summer=1&valley=1",
                "price1=0.5&valley1=0.5"},
        // A flat period between peak and valley starts at the peak's prices, steps and all.
        KindRow{"FlatPeriodStartsAsThePeak",
                "limit1=180&price1=0.6&price2=0.65&valley1=0.3&valley2=0.35", "valley=1&shoulder=1",
                "limit1=180&price1=0.6&price2=0.65&shoulder1=0.6&shoulder2=0.65&valley1=0.3&"
                "valley2=0.35"},
        // Without valley prices there is no flat period between them.
        KindRow{"FlatPeriodOnlyWithValley", Monthly, "shoulder=1", Monthly},
        KindRow{"FlatPeriodDroppedWithValley",
                "limit1=180&price1=0.6&price2=0.65&shoulder1=0.5&shoulder2=0.55&valley1=0.3&"
                "valley2=0.35",
                "valley=0&shoulder=1", "limit1=180&price1=0.6&price2=0.65"},
        KindRow{"WetSeasonStartsAsTheYearRound",
                "limit1=180&price1=0.6&price2=0.65&valley1=0.3&"
                "valley2=0.35",
                "valley=1&wet=1",
                "limit1=180&price1=0.6&price2=0.65&valley1=0.3&valley2=0.35&wetMonths=6-10&"
                "wet1=0.6&wet2=0.65&wetValley1=0.3&wetValley2=0.35"},
        // A period new to a wet season that has its own prices starts at its peak's.
        KindRow{"WetSeasonKeptValleyAdded",
                "limit1=180&price1=0.6&price2=0.65&wetMonths=7&wet1=0.5&wet2=0.45",
                "valley=1&wet=1",
                "limit1=180&price1=0.6&price2=0.65&valley1=0.6&valley2=0.65&wetMonths=7&"
                "wet1=0.5&wet2=0.45&wetValley1=0.5&wetValley2=0.45"},
        KindRow{"WetSeasonDropped",
                "limit1=180&price1=0.6&price2=0.65&wetMonths=7&wet1=0.5&wet2=0.45", "by=month",
                "limit1=180&price1=0.6&price2=0.65"},
        KindRow{"WetSeasonKeptByTheYear",
                "limit1=180&price1=0.6&price2=0.65&wetMonths=7&wet1=0.5&wet2=0.45", "by=year&wet=1",
                "by=year&limit1=2160&price1=0.6&price2=0.65&wetMonths=7&wet1=0.5&wet2=0.45"}));

// Every kind the settings offer, made from a month's tariff of three tiers: the answer's flags,
// and the boxes a bill under it asks for beside the month's kWh.
struct KindAnswerRow {
    std::string_view name;
    std::string_view kind;
    std::string_view flags;    // "by", "valley", "summer" and "takesSummer" as answered
    std::string_view entries;  // the names of the boxes asked for, in order
};

void PrintTo(const KindAnswerRow& row, std::ostream* out) {
    *out << row.name;
}

// The names of the boxes in an answer's entries.
std::string EntryNames(const std::string& answer) {
    const std::size_t start = answer.find("\"entries\":[");
    const std::size_t end = answer.find("],\"fields\"", start);
    std::string names;
    const std::regex name("\"name\":\"([^\"]*)\"");
    const std::string entries = answer.substr(start, end - start);
    for (auto match = std::sregex_iterator(entries.begin(), entries.end(), name);
         match != std::sregex_iterator(); ++match) {
        names += (names.empty() ? "" : ",") + (*match)[1].str();
    }
    return names;
}

class KindAnswerTest : public testing::TestWithParam<KindAnswerRow> {};

TEST_P(KindAnswerTest, FlagsAndBoxesFollowTheKind) {
    const std::string answer = calc::AnswerTariffKind(Monthly, GetParam().kind);
    EXPECT_NE(answer.find(GetParam().flags), std::string::npos) << answer;
    EXPECT_EQ(EntryNames(answer), GetParam().entries) << answer;
    // A bill asks for those boxes: left empty, the first is refused by its name.
    const std::string settings = calc::WriteTariff(
        calc::AsKind(calc::ReadTariff(Monthly).tariff, calc::ReadKind(GetParam().kind)));
    const std::string names = EntryNames(answer);
    const std::string bill = calc::AnswerBill("kWh=100", settings);
    const std::string expected =
        names.empty() ? "\"report\"" : "\"field\":\"" + names.substr(0, names.find(',')) + "\"";
    EXPECT_NE(bill.find(expected), std::string::npos) << bill;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, KindAnswerTest,
    testing::Values(
        KindAnswerRow{"Month", "by=month&valley=0&summer=0",
                      R"("by":"month","valley":false,"summer":false,"takesSummer":true)", ""},
        KindAnswerRow{"MonthValley", "by=month&valley=1&summer=0",
                      R"("by":"month","valley":true,"summer":false,"takesSummer":true)",
                      "valleyKWh"},
        KindAnswerRow{"MonthSummer", "by=month&valley=0&summer=1",
                      R"("by":"month","valley":false,"summer":true,"takesSummer":true)", "month"},
        KindAnswerRow{"MonthValleySummer", "by=month&valley=1&summer=1",
                      R"("by":"month","valley":true,"summer":true,"takesSummer":true)",
                      "valleyKWh,month"},
        KindAnswerRow{"MonthThreePeriods", "by=month&valley=1&shoulder=1",
                      R"("valley":true,"summer":false,"takesSummer":true,"shoulder":true,)"
                      R"("wet":false)",
                      "shoulderKWh,valleyKWh"},
        KindAnswerRow{"MonthWet", "by=month&wet=1",
                      R"("valley":false,"summer":false,"takesSummer":true,"shoulder":false,)"
                      R"("wet":true)",
                      "month"},
        KindAnswerRow{"MonthSummerWet", "by=month&summer=1&wet=1",
                      R"("summer":true,"takesSummer":true,"shoulder":false,"wet":true)", "month"},
        KindAnswerRow{"YearThreePeriodsWet", "by=year&valley=1&shoulder=1&wet=1",
                      R"("by":"year","valley":true,"summer":false,"takesSummer":false,)"
                      R"("shoulder":true,"wet":true)",
                      "shoulderKWh,valleyKWh,used,months,month"},
        KindAnswerRow{"Year", "by=year&valley=0&summer=0",
                      R"("by":"year","valley":false,"summer":false,"takesSummer":false)",
                      "used,months"},
        KindAnswerRow{"YearValley", "by=year&valley=1&summer=0",
                      R"("by":"year","valley":true,"summer":false,"takesSummer":false)",
                      "valleyKWh,used,months"},
        KindAnswerRow{"YearSummer", "by=year&valley=0&summer=1",
                      R"("by":"year","valley":false,"summer":false,"takesSummer":false)",
                      "used,months"},
        KindAnswerRow{"YearValleySummer", "by=year&valley=1&summer=1",
                      R"("by":"year","valley":true,"summer":false,"takesSummer":false)",
                      "valleyKWh,used,months"}),
    [](const testing::TestParamInfo<KindAnswerRow>& info) { return std::string(info.param.name); });

// The page's question: a tariff's boxes for the kind chosen, or the refusal where they cannot be.
TEST(AnswerTariffKindTest, AnswersAsTheTariffOrRefuses) {
    EXPECT_EQ(calc::AnswerTariffKind(Monthly, "by=year"),
              calc::AnswerTariff(
                  "by=year&limit1=2160&limit2=4800&price1=0.573&price2=0.623&price3=0.873"));
    // Settings that are not a tariff are refused as they are when applied.
    EXPECT_EQ(calc::AnswerTariffKind("limit1=400&limit2=180&price1=1&price2=2&price3=3", "by=year"),
              calc::AnswerTariff("limit1=400&limit2=180&price1=1&price2=2&price3=3"));
    // Year limits past what a month can hold cannot rise as a month's: refused, naming the field.
    const std::string tooHigh = calc::AnswerTariffKind(
        "by=year&limit1=500000&limit2=600000&price1=1&price2=2&price3=3", "by=month");
    EXPECT_NE(tooHigh.find("\"refusal\":\"第一档上限须小于第二档上限"), std::string::npos)
        << tooHigh;
}

}  // namespace
