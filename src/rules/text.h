// The few ways the game puts its texts together, in one place.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "state/state.h"

namespace tv {

// prefix, n in decimal, suffix: "ГОД: 12", "Прослужить: 5 лет".
std::string Join(std::string_view prefix, int32_t n, std::string_view suffix = {});
// prefix, text, suffix.
std::string Join(std::string_view prefix, std::string_view text, std::string_view suffix = {});

// Five amounts in resource order joined by "-", as prices and incomes are
// shown: "5000-300-80-80-3".
std::string Dashed(const std::array<int32_t, ResourceCount>& amounts);

// Square (x, y) as the texts number it, from 1: "3:12".
std::string SquareNumbers(int x, int y);

// One figure or text put into a pattern by Fill.
class TextArg {
public:
    TextArg(int32_t n) : text_(std::to_string(n)) {}
    TextArg(std::string_view text) : text_(text) {}
    TextArg(const std::string& text) : text_(text) {}
    TextArg(const char* text) : text_(text) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The pattern with each of {0} .. {9} replaced by the argument of that
// number: Fill("Мест: {0}, занято: {1}", {40, 38}). The texts with figures
// in them are put together here, so that another language may put the
// figures in an order of its own. A number without its argument stays as
// it is written.
std::string Fill(std::string_view pattern, std::initializer_list<TextArg> args);

// The three Russian forms of a word after a number: один год, два года, пять лет.
struct Plural {
    std::string_view One, Few, Many;
};
// n and the form of the word it takes: "1 год", "3 года", "11 лет".
std::string Counted(int32_t n, const Plural& word);

// A figure that need not be whole, to a tenth, with the decimal comma and
// without a tenth of 0: "2,4", "3".
std::string Tenths(double x);

}  // namespace tv
