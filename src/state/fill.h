// The one way a text with placeholders is filled: "{0}", "{1}", … in a
// pattern stand for the values given, in order. Every text with numbers or
// names put into it is written as such a pattern, so that a translation
// may move the values about without touching the code.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tv {

// `pattern` with each "{N}" replaced by values[N]; a placeholder without a
// value, or anything else in braces, is left as it stands.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// A whole number as a text shows it: "-1400988462", "10000".
std::string Num(int64_t n);

}  // namespace tv
