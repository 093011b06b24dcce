// The helpers every text with a figure in it is made with.
#include <gtest/gtest.h>

#include "language.h"
#include "rules/text.h"

namespace tv {
namespace {

TEST(Text, NumbersTakeTheirRussianForm) {
    constexpr Plural years{"год", "года", "лет"};
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0 лет"},   {1, "1 год"},     {2, "2 года"},    {4, "4 года"},    {5, "5 лет"},
        {11, "11 лет"}, {12, "12 лет"},   {14, "14 лет"},   {21, "21 год"},   {22, "22 года"},
        {30, "30 лет"}, {101, "101 год"}, {111, "111 лет"}, {112, "112 лет"}, {-1, "-1 год"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Counted(n, years), text) << n;
}

TEST(Text, TenthsWithTheDecimalComma) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {3, "3"}, {2.44, "2,4"}, {2.46, "2,5"}, {9.96, "10"}, {-0.4, "-0,4"}, {-1.25, "-1,3"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(Tenths(x), text) << x;
}

// English has one form for one and another for every other number, and the
// decimal point: a Russian rule left in would say "21 year" or "2,4".
TEST(Text, InEnglishNumbersTakeTheEnglishFormAndTheDecimalPoint) {
    const test::InLanguage english(Language::English);
    constexpr Plural years{"год", "года", "лет"};
    const std::pair<int32_t, const char*> counted[] = {
        {0, "0 years"}, {1, "1 year"}, {2, "2 years"}, {5, "5 years"}, {21, "21 years"}, {-1, "-1 year"},
    };
    for (const auto& [n, text] : counted) EXPECT_EQ(Counted(n, years), text) << n;
    const std::pair<double, const char*> tenths[] = {{3, "3"}, {2.44, "2.4"}, {-0.4, "-0.4"}};
    for (const auto& [x, text] : tenths) EXPECT_EQ(Tenths(x), text) << x;
}

}  // namespace
}  // namespace tv
