/*
 * Fills numbered placeholders in one pass over the pattern, so braces inside an inserted value are
 * never expanded.
 */
#include "state/fill.h"

#include <vector>

namespace tv {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> v(values);
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t close = pattern.find('}', i);
        if (pattern[i] == '{' && close != std::string_view::npos && close > i + 1) {
            const std::string_view digits = pattern.substr(i + 1, close - i - 1);
            size_t k = 0;
            // At most two digits count as an index, which also keeps k small: "{12}" may be
            // replaced, "{012}" stays as text.
            bool number = digits.size() <= 2;
            for (const char ch : digits) {
                number = number && ch >= '0' && ch <= '9';
                k = k * 10 + static_cast<size_t>(ch - '0');
            }
            if (number && k < v.size()) {
                out += v[k];
                i = close;
                continue;
            }
        }
        // Only this one character is copied, so in "{{0}" the first brace stays and the scan still
        // finds "{0}" after it.
        out += pattern[i];
    }
    return out;
}

std::string Num(int64_t n) { return std::to_string(n); }

}  // namespace tv
