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

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string s;
    s.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool place = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                           pattern[i + 1] >= '0' && size_t(pattern[i + 1] - '0') < args.size();
        if (!place) {
            s.push_back(pattern[i]);
            continue;
        }
        s.append(args.begin()[pattern[i + 1] - '0']);
        i += 2;
    }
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
