// The regions' catalogue (data/tariffs.tsv) as the page offers it: every row a tariff the core
// reads as written, described with its figures, cited and dated, and billed as the kWh-by-kWh
// oracle bills it over consumptions and running totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/answers.h"
#include "calc/tariff.h"
#include "calc/tariff_settings.h"
#include "calc/tariff_words.h"
#include "tests/bill_oracle.h"
#include "tests/catalogue_text.h"

namespace {

constexpr std::string_view Header =
    "key\tregion\tvariant\tsettings\teffective\tsource_date\tsource\taddress\tsure\tpair\t"
    "larger\tfree\tnote";
constexpr std::size_t ColumnCount = 13;

// How sure a row's source is: a price authority's notice (or its copy, or the press reporting
// it), a grid company's statement as the press quotes it, pages that repost them, or one such
// page alone.
const std::set<std::string> SureValues{"通知", "供电公司", "转载", "单一转载"};

// Consumptions each catalogue tariff is billed for, from 1 kWh: past every month's limits.
constexpr int CatalogueConsumptions = 1200;

struct CatalogueRow {
    std::string name;  // the key as a test's name
    std::vector<std::string> cells;

    const std::string& Key() const { return cells[0]; }
    const std::string& Region() const { return cells[1]; }
    const std::string& Variant() const { return cells[2]; }
    const std::string& Settings() const { return cells[3]; }
    const std::string& Effective() const { return cells[4]; }
    const std::string& SourceDate() const { return cells[5]; }
    const std::string& Source() const { return cells[6]; }
    const std::string& Address() const { return cells[7]; }
    const std::string& Sure() const { return cells[8]; }
    const std::string& Pair() const { return cells[9]; }
    const std::string& Larger() const { return cells[10]; }
    const std::string& Free() const { return cells[11]; }

    friend void PrintTo(const CatalogueRow& row, std::ostream* os) { *os << row.Key(); }
};

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         start = end + 1, end = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, end - start));
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::vector<std::string> Lines() {
    std::vector<std::string> lines = Split(tests::CatalogueText, '\n');
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

std::vector<CatalogueRow> Rows() {
    std::vector<CatalogueRow> rows;
    const std::vector<std::string> lines = Lines();
    for (auto line = std::next(lines.begin()); line < lines.end(); ++line) {
        std::vector<std::string> cells = Split(*line, '\t');
        std::string name = cells.front();
        std::replace(name.begin(), name.end(), '-', '_');
        rows.push_back(CatalogueRow{name, std::move(cells)});
    }
    return rows;
}

const std::vector<CatalogueRow> AllRows = Rows();

calc::Tariff TariffOfRow(const CatalogueRow& row) {
    return calc::ReadTariff(row.Settings()).tariff;
}

// The questions a household billed under the tariff asks: by the month, a month out of summer
// and one in it; by the year, from the year's start, near each limit, past the top one, and
// for part of a year.
std::vector<calc::BillQuestion> QuestionsFor(const calc::Tariff& tariff) {
    if (tariff.period == calc::TierPeriod::Month) {
        return {calc::BillQuestion{.month = 1}, calc::BillQuestion{.month = 7}};
    }
    std::vector<calc::BillQuestion> questions{calc::BillQuestion{}};
    for (std::size_t tier = 0; tier + 1 < tariff.tiers.size(); ++tier) {
        questions.push_back(calc::BillQuestion{.usedBefore = *tariff.tiers[tier].lastKWh - 100});
    }
    if (tariff.tiers.size() > 1) {
        questions.push_back(
            calc::BillQuestion{.usedBefore = *tariff.tiers.rbegin()[1].lastKWh + 500});
    }
    questions.push_back(
        calc::BillQuestion{.usedBefore = *tariff.tiers.front().lastKWh / 3, .months = 5});
    // Where the month matters, each again in July: winter months may have prices of their own or
    // no tiers at all.
    if (tariff.ByBillMonth()) {
        const std::size_t january = questions.size();
        for (std::size_t i = 0; i < january; ++i) {
            calc::BillQuestion july = questions[i];
            july.month = 7;
            questions.push_back(july);
        }
    }
    return questions;
}

TEST(CatalogueTest, NamesItsColumnsAndEveryRowFillsThem) {
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), Header);
    for (const std::string& line : lines) {
        EXPECT_EQ(Split(line, '\t').size(), ColumnCount) << line;
    }
}

TEST(CatalogueTest, KeysAndVariantsAreEachOnce) {
    std::set<std::string> keys;
    std::set<std::string> variants;
    for (const CatalogueRow& row : AllRows) {
        EXPECT_TRUE(keys.insert(row.Key()).second) << row.Key();
        EXPECT_TRUE(variants.insert(row.Region() + "\t" + row.Variant()).second) << row.Key();
    }
}

class CatalogueRowTest : public testing::TestWithParam<CatalogueRow> {};

// The page compares what is in force with the row's settings as text, and the address carries
// them: so each row is written as the core writes the tariff back.
TEST_P(CatalogueRowTest, ReadsWithoutRefusalAsWritten) {
    const CatalogueRow& row = GetParam();
    const calc::TariffReading reading = calc::ReadTariff(row.Settings());
    ASSERT_TRUE(reading.accepted) << reading.message;
    EXPECT_EQ(calc::WriteTariff(reading.tariff), row.Settings());
    EXPECT_EQ(calc::AnswerTariff(row.Settings()).find("refusal"), std::string::npos);
}

// Every limit and price of the row stands in the tariff's words.
TEST_P(CatalogueRowTest, DescribedWithItsFigures) {
    const CatalogueRow& row = GetParam();
    const std::string words = calc::DescribeTariff(TariffOfRow(row));
    for (const std::string& setting : Split(row.Settings(), '&')) {
        const std::vector<std::string> named = Split(setting, '=');
        ASSERT_EQ(named.size(), 2U) << setting;
        if (named[0] != "by" && named[0] != "summerMonths") {
            EXPECT_NE(words.find(named[1]), std::string::npos) << named[0] << " in " << words;
        }
    }
}

TEST_P(CatalogueRowTest, CitedAndDated) {
    const CatalogueRow& row = GetParam();
    EXPECT_TRUE(std::regex_match(row.Key(), std::regex("[a-z]+(-[a-z0-9]+)*")));
    EXPECT_FALSE(row.Region().empty());
    EXPECT_FALSE(row.Variant().empty());
    EXPECT_FALSE(row.Source().empty());
    EXPECT_TRUE(std::regex_match(row.Address(), std::regex("https?://[^\\s\"<>]+")));
    EXPECT_TRUE(SureValues.contains(row.Sure())) << row.Sure();
    const std::regex date("(\\d{4}(-\\d{2}-\\d{2})?)?");
    EXPECT_TRUE(std::regex_match(row.Effective(), date)) << row.Effective();
    EXPECT_TRUE(std::regex_match(row.SourceDate(), date)) << row.SourceDate();
}

// A larger household's rule, where the region has one: from how many persons, the kWh more in
// each tier a month, and from how many persons 合表 may be chosen instead, where the rule lets
// them. The row's settings with those kWh are a tariff, billed as the oracle bills it; where 合表
// may be chosen, the region has a 合表 row.
TEST_P(CatalogueRowTest, ALargerHouseholdsRuleIsATariff) {
    const CatalogueRow& row = GetParam();
    if (row.Larger().empty()) {
        return;
    }
    std::smatch rule;
    ASSERT_TRUE(std::regex_match(row.Larger(), rule, std::regex("(\\d+):(\\d+)(?::(\\d+))?")))
        << row.Larger();
    const calc::TariffReading reading =
        calc::ReadTariff(row.Settings() + "&extra=" + rule[2].str());
    ASSERT_TRUE(reading.accepted) << reading.message;
    EXPECT_EQ(calc::WriteTariff(reading.tariff), row.Settings() + "&extra=" + rule[2].str());
    ExpectBillsAsTheOracle(reading.tariff, calc::BillQuestion{.month = 7}, CatalogueConsumptions);
    if (rule[3].matched) {
        EXPECT_TRUE(std::any_of(AllRows.begin(), AllRows.end(), [&](const CatalogueRow& other) {
            return other.Region() == row.Region() && other.Variant().starts_with("合表");
        })) << row.Key();
    }
}

// A 低保 or 五保 household's free kWh a month, where the region takes them off the bill: the
// row's settings with them are a tariff, billed as the oracle bills it.
TEST_P(CatalogueRowTest, FreeKWhAreATariff) {
    const CatalogueRow& row = GetParam();
    if (row.Free().empty()) {
        return;
    }
    ASSERT_TRUE(std::regex_match(row.Free(), std::regex("[1-9]\\d?"))) << row.Free();
    const std::string settings = row.Settings() + "&free=" + row.Free();
    const calc::TariffReading reading = calc::ReadTariff(settings);
    ASSERT_TRUE(reading.accepted) << reading.message;
    EXPECT_EQ(calc::WriteTariff(reading.tariff), settings);
    ExpectBillsAsTheOracle(reading.tariff, calc::BillQuestion{.month = 7}, CatalogueConsumptions);
}

// A variant with valley prices names the region's variant without them, which 峰谷划算吗
// compares it with: counted alike, so the same bill's questions hold for both.
TEST_P(CatalogueRowTest, PairedWithTheSameRegionWithoutValleyPrices) {
    const CatalogueRow& row = GetParam();
    const calc::Tariff tariff = TariffOfRow(row);
    if (row.Pair().empty()) {
        return;
    }
    EXPECT_TRUE(tariff.HasValley());
    const auto pair = std::find_if(AllRows.begin(), AllRows.end(), [&](const CatalogueRow& other) {
        return other.Key() == row.Pair();
    });
    ASSERT_NE(pair, AllRows.end()) << row.Pair();
    EXPECT_EQ(pair->Region(), row.Region());
    const calc::Tariff other = TariffOfRow(*pair);
    EXPECT_FALSE(other.HasValley());
    // Counted alike: the same limits over the same year, summer or not, and the same wet season
    // (a heating season's prices, or its months without tiers, may be the valley prices' own).
    EXPECT_EQ(other.period, tariff.period);
    EXPECT_EQ(other.yearStart, tariff.yearStart);
    EXPECT_EQ(other.summerMonths, tariff.summerMonths);
    if (!tariff.heatingSeason) {
        EXPECT_EQ(other.wetMonths, tariff.wetMonths);
    }
    ASSERT_EQ(other.tiers.size(), tariff.tiers.size());
    for (std::size_t tier = 0; tier < tariff.tiers.size(); ++tier) {
        EXPECT_EQ(other.tiers[tier].lastKWh, tariff.tiers[tier].lastKWh) << tier + 1;
        EXPECT_EQ(other.tiers[tier].summerLastKWh, tariff.tiers[tier].summerLastKWh) << tier + 1;
    }
}

TEST_P(CatalogueRowTest, BillsAsTheOracle) {
    const calc::Tariff tariff = TariffOfRow(GetParam());
    for (const calc::BillQuestion& question : QuestionsFor(tariff)) {
        SCOPED_TRACE(testing::Message() << "used " << question.usedBefore << ", months "
                                        << question.months << ", month " << question.month);
        ExpectBillsAsTheOracle(tariff, question, CatalogueConsumptions);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Bills worked out from each row's source's figures, not from the row: a limit, a price, a
// season's months or the way a row counts that moves away from its source changes one of them.
// By the month, a bill past the top limit, in the months on either side of each edge of a summer
// or wet season; by the year, a bill across every limit, and one in a part year of five months.
struct WorkedBill {
    std::string_view key;
    calc::BillQuestion question;
    std::string_view tieredBill;

    friend void PrintTo(const WorkedBill& bill, std::ostream* os) {
        *os << bill.key << " month " << bill.question.month;
    }
};

const std::vector<WorkedBill> WorkedBills{
    {"beijing", {.peakKWh = 2020, .usedBefore = 2830}, "1097.366"},
    {"beijing", {.peakKWh = 100, .usedBefore = 960, .months = 5}, "48.83"},
    {"beijing-1kv", {.peakKWh = 2020, .usedBefore = 2830}, "1077.166"},
    {"beijing-1kv", {.peakKWh = 100, .usedBefore = 960, .months = 5}, "47.83"},
    {"beijing-shared", {.peakKWh = 100}, "51.03"},
    {"beijing-shared-1kv", {.peakKWh = 100}, "50.03"},
    {"tianjin", {.peakKWh = 450, .month = 1}, "244.5"},
    {"tianjin-1kv", {.peakKWh = 450, .month = 1}, "240"},
    {"tianjin-shared", {.peakKWh = 100}, "51"},
    {"hebei", {.peakKWh = 330, .month = 1}, "191.6"},
    {"hebei-tou", {.peakKWh = 180, .valleyKWh = 150, .month = 1}, "164"},
    {"hebei-1kv", {.peakKWh = 330, .month = 1}, "175.1"},
    {"hebei-1kv-tou", {.peakKWh = 180, .valleyKWh = 150, .month = 1}, "150.5"},
    {"hebei-shared", {.peakKWh = 100}, "53.62"},
    {"hebei-shared-tou", {.peakKWh = 60, .valleyKWh = 40}, "46.6"},
    {"shanxi", {.peakKWh = 310, .month = 1}, "167.37"},
    {"neimenggu", {.peakKWh = 310, .month = 1}, "148.15"},
    {"neimenggu-1kv", {.peakKWh = 310, .month = 1}, "145.05"},
    {"neimenggu-shared", {.peakKWh = 100}, "42.7"},
    {"liaoning", {.peakKWh = 1180, .usedBefore = 2590}, "659"},
    {"liaoning", {.peakKWh = 100, .usedBefore = 880, .months = 5}, "50"},
    {"jilin", {.peakKWh = 1180, .usedBefore = 1990}, "688.5"},
    {"jilin", {.peakKWh = 100, .usedBefore = 680, .months = 5}, "52.5"},
    {"jilin-shared", {.peakKWh = 100}, "54.24"},
    {"heilongjiang", {.peakKWh = 1180, .usedBefore = 1990}, "670.8"},
    {"heilongjiang", {.peakKWh = 100, .usedBefore = 680, .months = 5}, "51"},
    {"heilongjiang-1kv", {.peakKWh = 1180, .usedBefore = 1990}, "659"},
    {"heilongjiang-1kv", {.peakKWh = 100, .usedBefore = 680, .months = 5}, "50"},
    {"shanghai", {.peakKWh = 1780, .usedBefore = 3070}, "1197.26"},
    {"shanghai", {.peakKWh = 100, .usedBefore = 1040, .months = 5}, "61.7"},
    {"jiangsu", {.peakKWh = 2140, .usedBefore = 2710}, "1247.562"},
    {"jiangsu", {.peakKWh = 100, .usedBefore = 920, .months = 5}, "52.83"},
    {"jiangsu-1kv", {.peakKWh = 2140, .usedBefore = 2710}, "1226.162"},
    {"jiangsu-1kv", {.peakKWh = 100, .usedBefore = 920, .months = 5}, "51.83"},
    {"jiangsu-tou", {.peakKWh = 1840, .valleyKWh = 300, .usedBefore = 2710}, "1251.762"},
    {"jiangsu-tou", {.peakKWh = 60, .valleyKWh = 40, .usedBefore = 920, .months = 5}, "47.83"},
    {"jiangsu-shared", {.peakKWh = 100}, "54.83"},
    {"zhejiang", {.peakKWh = 2140, .usedBefore = 2710}, "1268.32"},
    {"zhejiang", {.peakKWh = 100, .usedBefore = 920, .months = 5}, "53.8"},
    {"zhejiang-tou", {.peakKWh = 1840, .valleyKWh = 300, .usedBefore = 2710}, "1248.52"},
    {"zhejiang-tou", {.peakKWh = 60, .valleyKWh = 40, .usedBefore = 920, .months = 5}, "45.6"},
    {"zhejiang-shared", {.peakKWh = 100}, "55.8"},
    {"anhui", {.peakKWh = 2140, .usedBefore = 2110}, "1326.742"},
    {"anhui", {.peakKWh = 100, .usedBefore = 720, .months = 5}, "56.53"},
    {"anhui-1kv", {.peakKWh = 2140, .usedBefore = 2110}, "1294.642"},
    {"anhui-1kv", {.peakKWh = 100, .usedBefore = 720, .months = 5}, "55.03"},
    {"anhui-tou", {.peakKWh = 1840, .valleyKWh = 300, .usedBefore = 2110}, "1306.942"},
    {"anhui-tou", {.peakKWh = 60, .valleyKWh = 40, .usedBefore = 720, .months = 5}, "48.33"},
    {"anhui-shared", {.peakKWh = 100}, "58.53"},
    {"fujian", {.peakKWh = 470, .month = 1}, "258.701"},
    {"fujian-tou", {.peakKWh = 320, .valleyKWh = 150, .month = 1}, "238.301"},
    {"fujian-shared", {.peakKWh = 100}, "53.3"},
    {"jiangxi", {.peakKWh = 2140, .usedBefore = 2110}, "1401"},
    {"jiangxi", {.peakKWh = 100, .usedBefore = 720, .months = 5}, "60"},
    {"jiangxi-shared", {.peakKWh = 100}, "62"},
    {"shandong", {.peakKWh = 2380, .usedBefore = 2470}, "1430.622"},
    {"shandong", {.peakKWh = 100, .usedBefore = 840, .months = 5}, "54.69"},
    {"shandong-tou",
     {.peakKWh = 2080, .valleyKWh = 300, .usedBefore = 2470, .month = 4},
     "1442.022"},
    {"shandong-tou",
     {.peakKWh = 60, .valleyKWh = 40, .usedBefore = 840, .months = 5, .month = 4},
     "49.69"},
    // The heating season's valley, 0.3469 and its steps: 300 × 0.03 less than in April.
    {"shandong-tou",
     {.peakKWh = 2080, .valleyKWh = 300, .usedBefore = 2470, .month = 1},
     "1433.022"},
    {"henan", {.peakKWh = 1060, .usedBefore = 2110}, "656.6"},
    {"henan", {.peakKWh = 100, .usedBefore = 720, .months = 5}, "56"},
    {"hubei", {.peakKWh = 2740, .usedBefore = 2110}, "1675.92"},
    {"hubei", {.peakKWh = 100, .usedBefore = 720, .months = 5}, "55.8"},
    {"hunan", {.peakKWh = 500, .month = 12}, "346.5"},
    {"hunan", {.peakKWh = 500, .month = 1}, "321.5"},
    {"hunan", {.peakKWh = 500, .month = 9}, "321.5"},
    {"hunan", {.peakKWh = 500, .month = 10}, "346.5"},
    {"guangzhou", {.peakKWh = 650, .month = 4}, "467.7646875"},
    {"guangzhou", {.peakKWh = 650, .month = 5}, "414.7646875"},
    {"guangzhou", {.peakKWh = 650, .month = 10}, "414.7646875"},
    {"guangzhou", {.peakKWh = 650, .month = 11}, "467.7646875"},
    {"shenzhen", {.peakKWh = 650, .month = 4}, "515.8646875"},
    {"shenzhen", {.peakKWh = 650, .month = 5}, "462.8646875"},
    {"shenzhen", {.peakKWh = 650, .month = 10}, "462.8646875"},
    {"shenzhen", {.peakKWh = 650, .month = 11}, "515.8646875"},
    {"shenzhen-tou",
     {.peakKWh = 162, .valleyKWh = 163, .month = 4, .shoulderKWh = 325},
     "531.4297875"},
    {"shenzhen-tou",
     {.peakKWh = 162, .valleyKWh = 163, .month = 5, .shoulderKWh = 325},
     "478.4297875"},
    {"shenzhen-tou",
     {.peakKWh = 162, .valleyKWh = 163, .month = 10, .shoulderKWh = 325},
     "478.4297875"},
    {"shenzhen-tou",
     {.peakKWh = 162, .valleyKWh = 163, .month = 11, .shoulderKWh = 325},
     "531.4297875"},
    {"guangxi", {.peakKWh = 1300, .usedBefore = 1990}, "761.79"},
    {"guangxi", {.peakKWh = 100, .usedBefore = 680, .months = 5}, "52.83"},
    {"hainan", {.peakKWh = 410, .month = 3}, "291.903"},
    {"hainan", {.peakKWh = 410, .month = 4}, "271.403"},
    {"hainan", {.peakKWh = 410, .month = 10}, "271.403"},
    {"hainan", {.peakKWh = 410, .month = 11}, "291.903"},
    {"chongqing", {.peakKWh = 2500, .usedBefore = 2350}, "1435"},
    {"chongqing", {.peakKWh = 100, .usedBefore = 800, .months = 5}, "52"},
    {"chongqing-1kv", {.peakKWh = 2500, .usedBefore = 2350}, "1410"},
    {"chongqing-1kv", {.peakKWh = 100, .usedBefore = 800, .months = 5}, "51"},
    {"chongqing-shared", {.peakKWh = 100}, "54"},
    {"sichuan", {.peakKWh = 330, .month = 5}, "197.392"},
    {"sichuan", {.peakKWh = 330, .month = 6}, "172.392"},
    {"sichuan", {.peakKWh = 330, .month = 10}, "172.392"},
    {"sichuan", {.peakKWh = 330, .month = 11}, "197.392"},
    {"sichuan-tou", {.peakKWh = 180, .valleyKWh = 150, .month = 5}, "157.057"},
    {"sichuan-tou", {.peakKWh = 180, .valleyKWh = 150, .month = 6}, "120.282"},
    {"sichuan-tou", {.peakKWh = 180, .valleyKWh = 150, .month = 10}, "120.282"},
    {"sichuan-tou", {.peakKWh = 180, .valleyKWh = 150, .month = 11}, "157.057"},
    {"sichuan-shared", {.peakKWh = 100}, "54.64"},
    {"guizhou", {.peakKWh = 1900, .usedBefore = 2150}, "970.64"},
    {"guizhou", {.peakKWh = 100, .usedBefore = 733, .months = 5}, "45.56"},
    {"guizhou-shared", {.peakKWh = 100}, "48.2"},
    {"yunnan", {.peakKWh = 3220, .usedBefore = 1510}, "1514.39"},
    {"yunnan", {.peakKWh = 100, .usedBefore = 520, .months = 5}, "35.95"},
    {"xizang", {.peakKWh = 100}, "49"},
    {"shaanxi", {.peakKWh = 2140, .usedBefore = 2110}, "1183.362"},
    {"shaanxi", {.peakKWh = 100, .usedBefore = 720, .months = 5}, "49.83"},
    // 峰谷 in December: 300 × 0.5483 + 200 × 0.2983, whatever the year's running total; in May
    // on the seven tiered months' 1260: 60 of 200 kWh in the first tier, 140 at 0.05 more.
    {"shaanxi-tou", {.peakKWh = 300, .valleyKWh = 200, .usedBefore = 3000, .month = 12}, "224.15"},
    {"shaanxi-tou", {.peakKWh = 100, .valleyKWh = 100, .usedBefore = 1200, .month = 5}, "91.66"},
    // 电采暖 in January: 500 × 0.4983; in May 60 × 0.4983 + 40 × 0.5483.
    {"shaanxi-heating", {.peakKWh = 500, .usedBefore = 3000, .month = 1}, "249.15"},
    {"shaanxi-heating", {.peakKWh = 100, .usedBefore = 1200, .month = 5}, "51.83"},
    {"gansu", {.peakKWh = 290, .month = 1}, "166.9"},
    {"qinghai", {.peakKWh = 280, .month = 1}, "124.588"},
    {"qinghai-shared", {.peakKWh = 100}, "39.64"},
    {"xinjiang", {.peakKWh = 100}, "39"},
};

const CatalogueRow* RowOf(std::string_view key) {
    const auto row = std::find_if(AllRows.begin(), AllRows.end(),
                                  [&](const CatalogueRow& other) { return other.Key() == key; });
    return row == AllRows.end() ? nullptr : &*row;
}

calc::ExactAmount TieredBill(const calc::Tariff& tariff, const calc::BillQuestion& question) {
    return calc::PriceBill(question, calc::TariffInForce(tariff, question)).tieredBill;
}

TEST_P(CatalogueRowTest, HasABillWorkedFromItsSource) {
    EXPECT_TRUE(std::any_of(WorkedBills.begin(), WorkedBills.end(),
                            [&](const WorkedBill& bill) { return bill.key == GetParam().Key(); }));
}

class SourceBillTest : public testing::TestWithParam<WorkedBill> {};

TEST_P(SourceBillTest, TheRowBillsAsItsSource) {
    const WorkedBill& bill = GetParam();
    const CatalogueRow* row = RowOf(bill.key);
    ASSERT_NE(row, nullptr) << bill.key;
    EXPECT_EQ(TieredBill(TariffOfRow(*row), bill.question).ToText(), bill.tieredBill);
}

INSTANTIATE_TEST_SUITE_P(Sources, SourceBillTest, testing::ValuesIn(WorkedBills),
                         [](const testing::TestParamInfo<SourceBillTest::ParamType>& info) {
                             std::string name(info.param.key);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_" + std::to_string(info.index);
                         });

// 北京's year as 北京青年报 worked it on the price authority's notice: 2880 kWh at 0.4883, 1920
// at 0.5383 and 960 at 0.7883, "≈3197元" for the year's 5760 kWh, as one bill of the year.
TEST(CatalogueTest, BeijingsYearAsItsSourceWorkedIt) {
    const CatalogueRow* row = RowOf("beijing");
    ASSERT_NE(row, nullptr);
    const calc::BillQuestion year{.peakKWh = 5760, .usedBefore = 0, .months = 12};
    EXPECT_EQ(TieredBill(TariffOfRow(*row), year).ToText(), "3196.608");
}

// 广东发布's household of 600 kWh in May and in November pays 376.32 and 429.32 yuan: at 广州's
// limits, summer months and steps, with the first tier at 0.59886875 (not 广州's own price),
// 260 × p + 340 × (p + 0.05) and 200 × p + 200 × (p + 0.05) + 200 × (p + 0.3).
TEST(CatalogueTest, GuangdongsExampleAtGuangzhousLimitsAndSeasons) {
    const CatalogueRow* row = RowOf("guangzhou");
    ASSERT_NE(row, nullptr);
    calc::Tariff tariff = TariffOfRow(*row);
    const calc::ExactAmount example{59'886'875};
    const calc::ExactAmount step = example - tariff.tiers.front().price;
    for (calc::Tier& tier : tariff.tiers) {
        tier.price = tier.price + step;
    }
    for (const auto& [month, bill] : {std::pair{5, "376.32125"}, std::pair{11, "429.32125"}}) {
        const calc::BillQuestion question{.peakKWh = 600, .month = month};
        EXPECT_EQ(TieredBill(tariff, question).ToText(), bill) << month;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CatalogueRowTest, testing::ValuesIn(AllRows),
                         [](const testing::TestParamInfo<CatalogueRow>& info) {
                             return info.param.name;
                         });

}  // namespace
