/*
 * Fills the pattern in one left-to-right pass, so braces inside an inserted argument are never
 * expanded again.
 */
#include "screen/format.h"

#include <vector>

namespace tv {

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The index is a single digit: "{1}" is replaced when two arguments are given, while
        // "{10}" is copied unchanged.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const size_t k = size_t(pattern[i + 1] - '0');
            if (k < values.size()) {
                out += values[k];
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace tv
