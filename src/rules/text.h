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

// `pattern` with each {0}, {1}, ... replaced by the text of that place in
// `args`: how a text of a table takes the numbers and names it shows. A
// place with no text, or a brace that opens no place, stays as written.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

// Five amounts in resource order joined by "-", as prices and incomes are
// shown: "5000-300-80-80-3".
std::string Dashed(const std::array<int32_t, ResourceCount>& amounts);

// Square (x, y) as the texts number it, from 1: "3:12".
std::string SquareNumbers(int x, int y);

}  // namespace tv
