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
#include <vector>

#include "calc/answers.h"
#include "calc/tariff.h"
#include "calc/tariff_settings.h"
#include "calc/tariff_words.h"
#include "tests/bill_oracle.h"
#include "tests/catalogue_text.h"

namespace {

constexpr std::string_view Header =
    "key\tregion\tvariant\tsettings\teffective\tsource_date\tsource\taddress\tsure\tpair\tnote";
constexpr std::size_t ColumnCount = 11;

// A price authority's own notice, or a page that copies or reports it.
const std::set<std::string> SureValues{"通知", "转载"};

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
    EXPECT_EQ(other.period, tariff.period);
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

INSTANTIATE_TEST_SUITE_P(Rows, CatalogueRowTest, testing::ValuesIn(AllRows),
                         [](const testing::TestParamInfo<CatalogueRow>& info) {
                             return info.param.name;
                         });

}  // namespace
