// The lines of the help panel's memo, in order; trailing blanks belong to them.
#pragma once

#include <array>
#include <string_view>

namespace tv {

inline constexpr int HelpLineCount = 78;
extern const std::array<std::string_view, HelpLineCount> HelpText;

}  // namespace tv
