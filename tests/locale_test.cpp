// The window toolkit switches to the user's locale at start-up; a comma-decimal locale must
// change neither how entries are read nor how amounts are printed.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "calc/answers.h"
#include "calc/calculation.h"

namespace {

constexpr const char* CommaDecimalLocale = "de_DE.UTF-8";

// Entries and tariff settings of every kind: a point, a comma, an exponent, the largest month,
// a refusal.
const std::vector<std::string> Entries{"1.5", "180.5", "1,5", "2e2", "32767", "abc"};
const std::vector<std::string> Settings{"150\n350\n0.5731\n0.6234\n0.9999",
                                        "180\n400\n0,573\n0.623\n0.873",
                                        "limit1=1e2&price1=0.5731&price2=1.5",
                                        "by=year&limit1=2760&limit2=4800&price1=0.5688&"
                                        "price2=0.6188&price3=0.8688&valley1=0.2888&"
                                        "valley2=0.3388&valley3=0.5888",
                                        "limit1=200&limit2=400&summer1=260&summer2=600&"
                                        "summerMonths=5-10&price1=0.58886875&price2=0.63886875&"
                                        "price3=0.88886875"};

// Everything the core answers to them: reports, tiers, settings read back and described.
std::vector<std::string> Answers() {
    std::vector<std::string> answers;
    for (const std::string& entry : Entries) {
        answers.emplace_back(calc::RunCalculation(entry).Text());
        for (const std::string& settings : Settings) {
            answers.push_back(calc::AnswerBill(
                "kWh=" + entry + "&valleyKWh=" + entry + "&used=" + entry + "&month=7", settings));
        }
    }
    for (const std::string& settings : Settings) {
        answers.push_back(calc::AnswerTariff(settings));
    }
    return answers;
}

// What the core answers in the C locale, then the same in the comma-decimal one.
class CommaDecimalLocaleTest : public testing::Test {
protected:
    void SetUp() override {
#ifdef __EMSCRIPTEN__
        GTEST_SKIP() << "WebAssembly's C library takes any locale's name but keeps the C locale";
#endif
        previous_ = std::setlocale(LC_ALL, nullptr);
        inTheCLocale_ = Answers();
        if (std::setlocale(LC_ALL, CommaDecimalLocale) == nullptr) {
            GTEST_SKIP() << CommaDecimalLocale << " is not generated on this machine";
        }
        std::locale::global(std::locale(CommaDecimalLocale));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, previous_.c_str());
        std::locale::global(std::locale::classic());
    }

    std::vector<std::string> inTheCLocale_;

private:
    std::string previous_;
};

TEST_F(CommaDecimalLocaleTest, LocaleReallyUsesComma) {
    EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
}

TEST_F(CommaDecimalLocaleTest, AnswersAsInTheCLocale) {
    EXPECT_EQ(Answers(), inTheCLocale_);
}

}  // namespace
