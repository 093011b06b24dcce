// The few ways the game puts its texts together, in one place.
#pragma once

#include <array>
#include <cstdint>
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

// The three Russian forms of a word after a number, texts of the catalogue:
// один год, два года, пять лет. A language with two forms translates One as
// its singular, Few and Many as its plural.
struct Plural {
    std::string_view One, Few, Many;
};
// n and the form of the word it takes, by the rule of the language spoken:
// "1 год", "3 года", "11 лет"; "1 year", "21 years".
std::string Counted(int32_t n, const Plural& word);

// A figure that need not be whole, to a tenth, with the language's decimal
// mark and without a tenth of 0: "2,4", "3"; "2.4" in English.
std::string Tenths(double x);

}  // namespace tv
