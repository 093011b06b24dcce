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

}  // namespace tv
