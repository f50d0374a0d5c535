// The window toolkit switches to the user's locale at start-up; a comma-decimal locale must
// change neither how entries are read nor how amounts are printed.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "calc/calculation.h"

namespace {

constexpr const char* CommaDecimalLocale = "de_DE.UTF-8";

class CommaDecimalLocaleTest : public testing::Test {
protected:
    void SetUp() override {
#ifdef __EMSCRIPTEN__
        GTEST_SKIP() << "WebAssembly's C library takes any locale's name but keeps the C locale";
#endif
        previous_ = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, CommaDecimalLocale) == nullptr) {
            GTEST_SKIP() << CommaDecimalLocale << " is not generated on this machine";
        }
        std::locale::global(std::locale(CommaDecimalLocale));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, previous_.c_str());
        std::locale::global(std::locale::classic());
    }

private:
    std::string previous_;
};

TEST_F(CommaDecimalLocaleTest, LocaleReallyUsesComma) {
    EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
}

TEST_F(CommaDecimalLocaleTest, PointStillReadsAsDecimal) {
    EXPECT_EQ(calc::ReadConsumption("1.5").consumption, 2);
    EXPECT_EQ(calc::ReadConsumption("180.5").consumption, 180);
    EXPECT_EQ(calc::ReadConsumption("1,5").verdict, calc::ConsumptionReading::Verdict::NotNumeric);
}

TEST_F(CommaDecimalLocaleTest, ReportKeepsPointAndNoGrouping) {
    EXPECT_EQ(calc::RunCalculation("32767").Text(),
              "本月用电共32767度\r\n非阶梯电价电费为: 18775.491元\r\n"
              "阶梯电价电费为: 28496.591元\r\n电费多支出: 9721.1元\r\n");
    EXPECT_EQ(calc::CurrencyAmount{1031400}.ToText(), "103.14");
}

}  // namespace
