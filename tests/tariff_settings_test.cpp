#include "calc/tariff_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/tariff_of.h"

namespace {

using calc::CurrencyAmount;
using calc::Tariff;

const Tariff Default = TariffOf({180, 400}, {5730, 6230, 8730});

constexpr const char* DefaultSettings =
    "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=0.873";

struct SettingsCase {
    const char* name;
    std::string fields;
    bool accepted;
    Tariff tariff;        // when accepted
    std::string message;  // when refused
    friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

SettingsCase Accepts(const char* name, std::string fields, Tariff tariff) {
    return {name, std::move(fields), true, std::move(tariff), ""};
}

SettingsCase Refuses(const char* name, std::string fields, std::string message) {
    return {name, std::move(fields), false, Tariff{}, std::move(message)};
}

class ReadTariffTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(ReadTariffTest, AcceptsATariffOrNamesTheField) {
    const calc::TariffReading reading = calc::ReadTariff(GetParam().fields);
    EXPECT_EQ(reading.accepted, GetParam().accepted);
    EXPECT_EQ(reading.message, GetParam().message);
    if (GetParam().accepted) {
        EXPECT_EQ(reading.tariff, GetParam().tariff);
    }
}

// Settings by name, in any order, escaped as a browser escapes a form; older settings as five
// values in a row, as bookmarks and devices keep them.
INSTANTIATE_TEST_SUITE_P(
    Settings, ReadTariffTest,
    testing::Values(
        Accepts("Default", DefaultSettings, Default),
        Accepts("AnyOrder", "price3=0.873&price1=0.573&limit2=400&price2=0.623&limit1=180",
                Default),
        Accepts("EscapedAsAFormIs",
                "limit1=+%EF%BC%91%EF%BC%98%EF%BC%90+&limit2=4e2&price1=0.5730&price2=%EF%BC%8E623"
                "&price3=0.873&",
                Default),
        Accepts("OneTier", "price1=0.5731", TariffOf({}, {5731})),
        Accepts("FourTiers",
                "limit1=100&limit2=200&limit3=300&price1=0.5&price2=0.6&price3=0.7&price4=0.8",
                TariffOf({100, 200, 300}, {5000, 6000, 7000, 8000})),
        Accepts("TenTiers",
                "limit1=1&limit2=2&limit3=3&limit4=4&limit5=5&limit6=6&limit7=7&limit8=8&"
                "limit9=32766&price1=1&price2=1&price3=1&price4=1&price5=1&price6=1&price7=1&"
                "price8=1&price9=1&price10=10",
                TariffOf({1, 2, 3, 4, 5, 6, 7, 8, 32766},
                         {10'000, 10'000, 10'000, 10'000, 10'000, 10'000, 10'000, 10'000, 10'000,
                          100'000})),
        Accepts("ExtremeValues", "limit1=1&limit2=32766&price1=0.0001&price2=10&price3=10.0000",
                TariffOf({1, 32766}, {1, 100'000, 100'000})),
        Accepts("OlderWithCommas", "150,350,0.5731,0.6234,0.9999",
                TariffOf({150, 350}, {5731, 6234, 9999})),
        Accepts("OlderWithCommasEscaped", "150%2C350%2C0.5731%2C0.6234%2C0.9999",
                TariffOf({150, 350}, {5731, 6234, 9999})),
        Accepts("OlderKeptLineByLine", " １８０ \n4e2\n0.5730\n．623\n0.873 ", Default),
        Refuses("LimitNotANumber", "limit1=abc&limit2=400&price1=0.573&price2=0.623&price3=0.873",
                "第一档上限须为数字"),
        Refuses("LimitEmpty", "limit1=180&limit2=&price1=0.573&price2=0.623&price3=0.873",
                "第二档上限须为数字"),
        Refuses("LimitZero", "limit1=0&limit2=400&price1=0.573&price2=0.623&price3=0.873",
                "第一档上限须为1至32766之间的整数"),
        Refuses("LimitWithFraction",
                "limit1=180.5&limit2=400&price1=0.573&price2=0.623&price3=0.873",
                "第一档上限须为1至32766之间的整数"),
        Refuses("LimitAboveHighest",
                "limit1=180&limit2=32767&price1=0.573&price2=0.623&price3=0.873",
                "第二档上限须为1至32766之间的整数"),
        Refuses("LimitFarAboveHighest",
                "limit1=180&limit2=1e30&price1=0.573&price2=0.623&price3=0.873",
                "第二档上限须为1至32766之间的整数"),
        Refuses("LimitsEqual", "limit1=400&limit2=400&price1=0.573&price2=0.623&price3=0.873",
                "第一档上限须小于第二档上限"),
        Refuses("LimitsFallAtTheThird",
                "limit1=100&limit2=300&limit3=200&price1=1&price2=1&price3=1&price4=1",
                "第二档上限须小于第三档上限"),
        Accepts("ByTheYearWithValleyPrices",
                "by=year&limit1=2760&limit2=999999&price1=0.568&price2=0.618&price3=0.868&"
                "valley1=0.288&valley2=0.338&valley3=0.588",
                TariffOfKind(calc::TierPeriod::Year, {2760, 999'999},
                             {56'800'000, 61'800'000, 86'800'000},
                             {28'800'000, 33'800'000, 58'800'000})),
        Accepts("SummerLimitsWithEightDecimals",
                "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=5-7，8、9,10&"
                "price1=0.58886875&price2=0.63886875&price3=10",
                TariffOfKind(calc::TierPeriod::Month, {200, 400},
                             {58'886'875, 63'886'875, 1'000'000'000}, {}, {260, 600},
                             0b0000'0011'1111'0000)),
        Accepts("ByTheMonthSaidOutright", std::string(DefaultSettings) + "&by=month", Default),
        Refuses("YearLimitAboveAYear",
                "by=year&limit1=2760&limit2=1000000&price1=1&price2=1&price3=1",
                "第二档上限须为1至999999之间的整数"),
        Refuses("MonthLimitAboveAMonth", "limit1=2760&limit2=40000&price1=1&price2=1&price3=1",
                "第二档上限须为1至32766之间的整数"),
        Refuses("NeitherMonthNorYear", std::string(DefaultSettings) + "&by=week",
                "计档方式须为按月（month）或按年（year）"),
        Refuses("StepsDiffer",
                "limit1=180&limit2=400&price1=0.568&price2=0.618&price3=0.868&valley1=0.288&"
                "valley2=0.4&valley3=0.588",
                "第二档谷电价比第一档高0.112元，峰电价高0.05元：峰谷加价不同时，电费单不列各档的"
                "峰谷电量，无法核算"),
        // Every tier's step is compared, the top one's too.
        Refuses("StepsDifferInTheTopTierOnly",
                "limit1=180&limit2=400&price1=0.568&price2=0.618&price3=0.868&valley1=0.288&"
                "valley2=0.338&valley3=0.6",
                "第三档谷电价比第一档高0.312元，峰电价高0.3元：峰谷加价不同时，电费单不列各档的"
                "峰谷电量，无法核算"),
        Refuses("StepsDifferInTheTopOfTenTiers",
                "limit1=1&limit2=2&limit3=3&limit4=4&limit5=5&limit6=6&limit7=7&limit8=8&"
                "limit9=9&price1=1&price2=1&price3=1&price4=1&price5=1&price6=1&price7=1&"
                "price8=1&price9=1&price10=2&valley1=0.5&valley2=0.5&valley3=0.5&valley4=0.5&"
                "valley5=0.5&valley6=0.5&valley7=0.5&valley8=0.5&valley9=0.5&valley10=1.4",
                "第十档谷电价比第一档高0.9元，峰电价高1元：峰谷加价不同时，电费单不列各档的"
                "峰谷电量，无法核算"),
        // A cheaper tier, as in a wet season: taken where both prices step down alike, and
        // worded as lower where they do not.
        Accepts("CheaperTierSteppedAlike",
                "limit1=100&limit2=200&price1=0.6&price2=0.55&price3=0.9&valley1=0.3&"
                "valley2=0.25&valley3=0.6",
                TariffOfKind(calc::TierPeriod::Month, {100, 200},
                             {60'000'000, 55'000'000, 90'000'000},
                             {30'000'000, 25'000'000, 60'000'000})),
        Refuses("CheaperTierSteppedUnalike",
                "limit1=100&limit2=200&price1=0.6&price2=0.5&price3=0.9&valley1=0.3&"
                "valley2=0.25&valley3=0.6",
                "第二档谷电价比第一档低0.05元，峰电价低0.1元：峰谷加价不同时，电费单不列各档的"
                "峰谷电量，无法核算"),
        Refuses("ValleyPriceMissing",
                "limit1=180&limit2=400&price1=0.568&price2=0.618&price3=0.868&valley1=0.288&"
                "valley3=0.588",
                "电价设置缺少第二档谷电价"),
        Refuses("ValleyPriceZero",
                "limit1=180&limit2=400&price1=0.568&price2=0.618&price3=0.868&valley1=0&"
                "valley2=0.338&valley3=0.588",
                "第一档谷电价须大于0"),
        Refuses("SummerMonthsEmpty",
                "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=&price1=1&price2=1&"
                "price3=1",
                "夏季月份须为1至12之间的月份，如5-10或6,7,8"),
        Refuses("SummerMonthThirteen",
                "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=6-13&price1=1&"
                "price2=1&price3=1",
                "夏季月份须为1至12之间的月份，如5-10或6,7,8"),
        // Full-width forms read as their ASCII twins, in the months as in every number.
        Accepts("SummerMonthsFullWidth",
                "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=%EF%BC%95%EF%BC%8D"
                "%EF%BC%91%EF%BC%90&price1=1&price2=1&price3=1",
                TariffOfKind(calc::TierPeriod::Month, {200, 400},
                             {100'000'000, 100'000'000, 100'000'000}, {}, {260, 600},
                             0b0000'0011'1111'0000)),
        Accepts("SummerMonthsMixed",
                "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=1,3,6-8&price1=1&"
                "price2=1&price3=1",
                TariffOfKind(calc::TierPeriod::Month, {200, 400},
                             {100'000'000, 100'000'000, 100'000'000}, {}, {260, 600},
                             0b0000'0000'1110'0101)),
        // A range that would wrap past December is refused, never read as no month at all.
        Refuses("SummerRangeWrapping",
                "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=11-2&price1=1&"
                "price2=1&price3=1",
                "夏季月份须为1至12之间的月份，如5-10或6,7,8"),
        Refuses("SummerRangeWrappingAfterAMonth",
                "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=7,12-1&price1=1&"
                "price2=1&price3=1",
                "夏季月份须为1至12之间的月份，如5-10或6,7,8"),
        Refuses("SummerMonthsOnOneTier", "price1=1&summerMonths=7",
                "夏季月份不应设置：只有一档，没有上限"),
        Refuses("SummerMonthsMissing",
                "limit1=200&limit2=400&summer1=260&summer2=600&price1=1&price2=1&price3=1",
                "电价设置缺少夏季月份"),
        Refuses("SummerLimitsNotRising",
                "limit1=200&limit2=400&summer1=600&summer2=260&summerMonths=7&price1=1&price2=1&"
                "price3=1",
                "第一档夏季上限须小于第二档夏季上限"),
        Refuses("SummerByTheYear",
                "by=year&limit1=2760&limit2=4800&summer1=3000&summer2=5000&summerMonths=7&"
                "price1=1&price2=1&price3=1",
                "夏季上限只用于按月计档：按年计档的上限全年相同"),
        Accepts("ThreePeriods",
                "limit1=200&limit2=400&price1=1.08806875&price2=1.13806875&price3=1.38806875&"
                "shoulder1=0.66286875&shoulder2=0.71286875&shoulder3=0.96286875&"
                "valley1=0.33576875&valley2=0.38576875&valley3=0.63576875",
                WithShoulder(TariffOfKind(calc::TierPeriod::Month, {200, 400},
                                          {108'806'875, 113'806'875, 138'806'875},
                                          {33'576'875, 38'576'875, 63'576'875}),
                             {66'286'875, 71'286'875, 96'286'875})),
        Accepts("WetSeasonPricesValleyToo",
                "limit1=180&limit2=280&price1=0.5224&price2=0.6224&price3=0.8224&valley1=0.2535&"
                "valley2=0.3535&valley3=0.5535&wetMonths=6-10&wet1=0.5224&wet2=0.4724&"
                "wet3=0.6224&wetValley1=0.175&wetValley2=0.125&wetValley3=0.275",
                WithWet(TariffOfKind(calc::TierPeriod::Month, {180, 280},
                                     {52'240'000, 62'240'000, 82'240'000},
                                     {25'350'000, 35'350'000, 55'350'000}),
                        0b0011'1110'0000, {52'240'000, 47'240'000, 62'240'000},
                        {17'500'000, 12'500'000, 27'500'000})),
        Refuses("FlatPeriodWithoutValley", "price1=1&shoulder1=0.5",
                "第一档平电价不应设置：峰平谷三时段须有谷电价"),
        Refuses("FlatPeriodStepUnequal",
                "limit1=100&price1=1&price2=1.05&shoulder1=0.6&shoulder2=0.7&valley1=0.3&"
                "valley2=0.35",
                "第二档平电价比第一档高0.1元，峰电价高0.05元：各时段加价不同时，电费单不列各档的"
                "分时电量，无法核算"),
        Refuses("FlatPeriodPriceMissing",
                "limit1=100&price1=1&price2=1.05&shoulder1=0.6&valley1=0.3&valley2=0.35",
                "电价设置缺少第二档平电价"),
        Refuses("WetMonthsMissing", "price1=1&wet1=0.9", "电价设置缺少丰水期月份"),
        Refuses("WetMonthsWithoutPrices", "price1=1&wetMonths=7", "电价设置缺少第一档丰水期电价"),
        Refuses("WetPriceMissing", "limit1=180&price1=1&price2=2&wetMonths=6-10&wet1=1",
                "电价设置缺少第二档丰水期电价"),
        Refuses("WetMonthThirteen", "price1=1&wetMonths=13&wet1=1",
                "丰水期月份须为1至12之间的月份，如5-10或6,7,8"),
        Refuses("WetMonthsSetTwice", "price1=1&wetMonths=7&wet1=1&wetMonths=8",
                "丰水期月份设置了两次"),
        Refuses("WetValleyWithoutValley", "price1=1&wetMonths=7&wet1=1&wetValley1=0.5",
                "第一档丰水期谷电价不应设置：没有谷电价"),
        Refuses("WetFlatPeriodWithoutFlatPeriod",
                "price1=1&valley1=0.5&wetMonths=7&wet1=1&wetValley1=0.5&wetShoulder1=0.7",
                "第一档丰水期平电价不应设置：没有平电价"),
        Refuses("WetValleyMissing", "price1=1&valley1=0.5&wetMonths=7&wet1=1",
                "电价设置缺少第一档丰水期谷电价"),
        Refuses("WetValleyStepUnequal",
                "limit1=100&price1=1&price2=1.05&valley1=0.3&valley2=0.35&wetMonths=7&wet1=1&"
                "wet2=0.95&wetValley1=0.2&wetValley2=0.1",
                "第二档丰水期谷电价比第一档低0.1元，峰电价低0.05元：峰谷加价不同时，电费单不列各档"
                "的峰谷电量，无法核算"),
        Accepts("LargerHousehold", DefaultSettings + std::string("&extra=100"),
                [] {
                    Tariff tariff = Default;
                    tariff.extraKWh = 100;
                    return tariff;
                }()),
        Refuses("LargerHouseholdOfOneTier", "price1=0.5&extra=100",
                "多人口每档每月增加电量不应设置：只有一档，没有上限"),
        Refuses("LargerHouseholdZero", DefaultSettings + std::string("&extra=0"),
                "多人口每档每月增加电量须为1至1000之间的整数"),
        Refuses("LargerHouseholdPastTheMost", DefaultSettings + std::string("&extra=1001"),
                "多人口每档每月增加电量须为1至1000之间的整数"),
        Refuses("LargerHouseholdTwice", DefaultSettings + std::string("&extra=100&extra=100"),
                "多人口每档每月增加电量设置了两次"),
        Accepts("FreeKWh", DefaultSettings + std::string("&free=15"),
                [] {
                    Tariff tariff = Default;
                    tariff.freeKWh = 15;
                    return tariff;
                }()),
        Refuses("FreeKWhWithValleyPrices",
                "limit1=100&price1=0.5&price2=0.6&valley1=0.3&valley2=0.4&free=15",
                "低保五保每月免费电量不应设置：峰谷电价的免费电量按哪一时段计价未定，无法核算"),
        Refuses("FreeKWhPastTheMost", DefaultSettings + std::string("&free=101"),
                "低保五保每月免费电量须为1至100之间的整数"),
        Refuses("FreeKWhTwice", DefaultSettings + std::string("&free=15&free=10"),
                "低保五保每月免费电量设置了两次"),
        Refuses("PriceNotANumber", "limit1=180&limit2=400&price1=0.573&price2=0,623&price3=0.873",
                "第二档电价须为数字"),
        Refuses("PriceZero", "limit1=180&limit2=400&price1=0&price2=0.623&price3=0.873",
                "第一档电价须大于0"),
        Refuses("PriceNegative", "limit1=180&limit2=400&price1=0.573&price2=0.623&price3=-0.873",
                "第三档电价须大于0"),
        Refuses("PriceAboveTen", "limit1=180&limit2=400&price1=0.573&price2=10.0001&price3=0.873",
                "第二档电价不能超过10元"),
        Refuses("PriceFarAboveTen", "limit1=180&limit2=400&price1=1e20&price2=0.623&price3=0.873",
                "第一档电价不能超过10元"),
        Refuses("PriceWithNineDecimals",
                "limit1=180&limit2=400&price1=0.573000001&price2=0.623&price3=0.873",
                "第一档电价最多八位小数"),
        Refuses("PriceMissing", "limit1=180&limit2=400&price1=0.573&price3=0.873",
                "电价设置缺少第二档电价"),
        Refuses("LimitMissing", "limit1=180&price1=0.573&price2=0.623&price3=0.873",
                "电价设置缺少第二档上限"),
        Refuses("TopTierWithALimit", "limit1=180&limit2=400&price1=0.573&price2=0.623",
                "第二档上限不应设置：第二档是最高档，没有上限"),
        Refuses("NoPrice", "limit1=180", "电价设置缺少第一档电价"),
        Refuses("ElevenTiers", DefaultSettings + std::string("&price11=1"),
                "电价设置中有无法识别的项：price11"),
        Refuses("UnknownName", DefaultSettings + std::string("&colour=red"),
                "电价设置中有无法识别的项：colour"),
        Refuses("SetTwice", DefaultSettings + std::string("&price2=0.7"), "第二档电价设置了两次"),
        Refuses("PeriodSetTwice", "by=year&" + std::string(DefaultSettings) + "&by=year",
                "计档方式设置了两次"),
        Refuses("OlderFourValues", "180,400,0.573,0.623", "电价设置须为五项：两档上限和三档电价"),
        Refuses("OlderSixValues", "180\n400\n0.573\n0.623\n0.873\n1",
                "电价设置须为五项：两档上限和三档电价"),
        Refuses("Nothing", "", "电价设置须为五项：两档上限和三档电价")),
    CaseName<SettingsCase>);

// Months of their own: a heating season's prices, months without tiers, a year from July.
INSTANTIATE_TEST_SUITE_P(
    MonthsOfTheirOwn, ReadTariffTest,
    testing::Values(
        // 山东 峰谷's heating season: the season's prices under their own
        // months' name, its fields named as the heating season's.
        Accepts("HeatingSeason",
                "limit1=100&price1=1&price2=2&heatMonths=1-3,11-12&wet1=0.9&"
                "wet2=1.9",
                [] {
                    Tariff tariff = WithWet(TariffOf({100}, {10'000, 20'000}), 0b1100'0000'0111,
                                            {90'000'000, 190'000'000});
                    tariff.heatingSeason = true;
                    return tariff;
                }()),
        Refuses("HeatingSeasonPriceMissing", "limit1=100&price1=1&price2=2&heatMonths=1&wet1=0.9",
                "电价设置缺少第二档采暖期电价"),
        Refuses("HeatingAndWetSeasons", "price1=1&heatMonths=1&wetMonths=7&wet1=0.9",
                "采暖期月份不应设置：已设置丰水期月份"),
        Refuses("HeatingMonthsTwice", "price1=1&heatMonths=1&wet1=0.9&heatMonths=2",
                "采暖期月份设置了两次"),
        Accepts("MonthsWithoutTiersAndAYearFromJuly",
                "by=year&limit1=2160&price1=1&price2=2&untieredMonths=1-3,11-"
                "12&yearStart=7",
                [] {
                    Tariff tariff = TariffOf({2160}, {10'000, 20'000});
                    tariff.period = calc::TierPeriod::Year;
                    tariff.untieredMonths = 0b1100'0000'0111;
                    tariff.yearStart = 7;
                    return tariff;
                }()),
        Refuses("MonthsWithoutTiersOfOneTier", "price1=1&untieredMonths=1",
                "不分档月份不应设置：只有一档，本就不分档"),
        Refuses("EveryMonthWithoutTiers", DefaultSettings + std::string("&untieredMonths=1-12"),
                "不分档月份不能包括全部十二个月：那样就没有阶梯了"),
        Refuses("MonthsWithoutTiersUnread", DefaultSettings + std::string("&untieredMonths=13"),
                "不分档月份须为1至12之间的月份，如5-10或6,7,8"),
        Refuses("YearStartByTheMonth", DefaultSettings + std::string("&yearStart=7"),
                "计档年度起始月份只用于按年计档"),
        // By the year the limits must still rise when cut to any part year: 6 kWh is half a
        // month's, which rounds up to 1; 65 and 60 both round to 5 in one month.
        Accepts("PartYearLimitsRiseFromTheFewestKWh",
                "by=year&limit1=6&limit2=18&price1=1&price2=2&price3=3",
                TariffOfKind(calc::TierPeriod::Year, {6, 18},
                             {100'000'000, 200'000'000, 300'000'000})),
        Refuses("PartYearFirstLimitUnderAKWh",
                "by=year&limit1=5&limit2=18&price1=1&price2=2&price3=3",
                "第一档上限太小：按1个月折算后不足1度"),
        Refuses("PartYearLimitsMeet", "by=year&limit1=60&limit2=65&price1=1&price2=2&price3=3",
                "第二档上限须比第一档上限大得更多：按1个月折算后两档上限相同"),
        // With one month left with tiers, every bill is a one-month part year.
        Refuses("MonthsWithoutTiersLeavingLimitsUnderAKWh",
                "by=year&limit1=2&limit2=4200&price1=0.5483&price2=0.5983&price3=0.8483&"
                "untieredMonths=1-3,5-12",
                "第一档上限太小：按1个月折算后不足1度"),
        Refuses("YearStartThirteen", "by=year&" + std::string(DefaultSettings) + "&yearStart=13",
                "计档年度起始月份须为1至12之间的整数")),
    CaseName<SettingsCase>);

TEST(WriteTariffTest, WritesWhatReadTariffReadsBack) {
    EXPECT_EQ(calc::WriteTariff(calc::DefaultTariff), DefaultSettings);
    for (const Tariff& own :
         {TariffOf({1, 32766}, {1, 100'000, 12'345}), TariffOf({}, {5731}),
          TariffOf({100, 200, 300}, {5000, 6000, 7000, 8000}),
          TariffOfKind(calc::TierPeriod::Year, {2760, 4800}, {56'800'001, 61'800'001, 86'800'001},
                       {28'800'000, 33'800'000, 58'800'000}),
          TariffOfKind(calc::TierPeriod::Month, {200, 400}, {1, 2, 3}, {}, {260, 600},
                       0b1010'1110'0001),
          WithWet(WithShoulder(
                      TariffOfKind(calc::TierPeriod::Year, {2160, 4200}, {9, 10, 15}, {3, 4, 9}),
                      {6, 7, 12}),
                  0b0011'1110'0000, {8, 7, 10}, {2, 1, 4}, {5, 4, 7})}) {
        EXPECT_EQ(calc::ReadTariff(calc::WriteTariff(own)).tariff, own);
    }
    EXPECT_EQ(calc::WriteTariff(TariffOf({1, 32766}, {1, 100'000, 12'345})),
              "limit1=1&limit2=32766&price1=0.0001&price2=10&price3=1.2345");
    EXPECT_EQ(calc::WriteTariff(TariffOfKind(calc::TierPeriod::Month, {200, 400}, {1, 2, 3}, {},
                                             {260, 600}, 0b1010'1110'0001)),
              "limit1=200&limit2=400&summer1=260&summer2=600&summerMonths=1,6-8,10,12&"
              "price1=0.00000001&price2=0.00000002&price3=0.00000003");
    // A larger household's kWh last, after everything a region's settings have.
    Tariff larger = calc::DefaultTariff;
    larger.extraKWh = 100;
    EXPECT_EQ(calc::WriteTariff(larger), DefaultSettings + std::string("&extra=100"));
    EXPECT_EQ(calc::ReadTariff(calc::WriteTariff(larger)).tariff, larger);
    larger.freeKWh = 15;
    EXPECT_EQ(calc::WriteTariff(larger), DefaultSettings + std::string("&extra=100&free=15"));
    EXPECT_EQ(calc::ReadTariff(calc::WriteTariff(larger)).tariff, larger);
    // The heating season's months, then the months without tiers and the year's first month,
    // before a household's own kWh.
    Tariff heating = WithWet(TariffOfKind(calc::TierPeriod::Year, {2520}, {5, 6}, {3, 4}),
                             0b1100'0000'0111, {5, 6}, {2, 3});
    heating.heatingSeason = true;
    heating.untieredMonths = 0b0000'0000'0100;
    heating.yearStart = 7;
    EXPECT_EQ(calc::WriteTariff(heating),
              "by=year&limit1=2520&price1=0.00000005&price2=0.00000006&valley1=0.00000003&"
              "valley2=0.00000004&heatMonths=1-3,11-12&wet1=0.00000005&wet2=0.00000006&"
              "wetValley1=0.00000002&wetValley2=0.00000003&untieredMonths=3&yearStart=7");
    EXPECT_EQ(calc::ReadTariff(calc::WriteTariff(heating)).tariff, heating);
    // Each period's prices after the peak's, the wet season's months and prices after them all.
    EXPECT_EQ(
        calc::WriteTariff(WithWet(
            WithShoulder(TariffOfKind(calc::TierPeriod::Month, {100}, {9, 10}, {3, 4}), {6, 7}),
            0b0011'1110'0000, {8, 7}, {2, 1}, {5, 4})),
        "limit1=100&price1=0.00000009&price2=0.0000001&shoulder1=0.00000006&"
        "shoulder2=0.00000007&valley1=0.00000003&valley2=0.00000004&wetMonths=6-10&"
        "wet1=0.00000008&wet2=0.00000007&wetShoulder1=0.00000005&wetShoulder2=0.00000004&"
        "wetValley1=0.00000002&wetValley2=0.00000001");
}

}  // namespace
