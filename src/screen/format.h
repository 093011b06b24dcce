// The one way a text with placeholders is filled: "{0}", "{1}", ... in a
// pattern stand for the arguments in their order. The patterns live in the
// tables of texts beside each feature; a number a rule fixes is passed in
// from the rule's own constant, never written into the pattern.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tv {

// `pattern` with every "{k}" replaced by args[k]; a placeholder with no
// argument, and every other brace, is left as it is.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

// A number as a text for FormatText.
inline std::string Num(int64_t n) { return std::to_string(n); }

}  // namespace tv
