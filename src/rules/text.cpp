#include "rules/text.h"

namespace tv {

std::string Join(std::string_view prefix, int32_t n, std::string_view suffix) {
    return Join(prefix, std::string_view(std::to_string(n)), suffix);
}

std::string Join(std::string_view prefix, std::string_view text, std::string_view suffix) {
    std::string s;
    s.reserve(prefix.size() + text.size() + suffix.size());
    s.append(prefix);
    s.append(text);
    s.append(suffix);
    return s;
}

std::string Dashed(const std::array<int32_t, ResourceCount>& amounts) {
    std::string s;
    for (int r = 0; r < ResourceCount; ++r) {
        if (r > 0) s.push_back('-');
        s.append(std::to_string(amounts[r]));
    }
    return s;
}

std::string SquareNumbers(int x, int y) { return Join(std::to_string(x + 1) + ":", y + 1); }

}  // namespace tv
