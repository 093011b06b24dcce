/*
 * Builds the short texts that carry figures. Counted and SquareNumbers go through Join, while
 * Dashed and Tenths append piece by piece; Counted and Tenths also depend on the current language.
 */
#include "rules/text.h"

#include <cmath>

#include "lang/tr.h"

namespace tv {

std::string Join(std::string_view prefix, int32_t n, std::string_view suffix) {
    // The temporary string lives until the call returns, so the view of it stays valid.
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

std::string Counted(int32_t n, const Plural& word) {
    // Widened before negating, because the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t m = n < 0 ? -int64_t{n} : n;
    // In Russian 21 takes One and 23 takes Few, but 11 and 112 take Many, which is why the last
    // two digits are checked as well.
    const int64_t last = m % 10, lastTwo = m % 100;
    std::string_view form = word.Many;
    if (CurrentLanguage() == Language::Russian)
        form = last == 1 && lastTwo != 11                                 ? word.One
               : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? word.Few
                                                                          : word.Many;
    else if (m == 1)
        form = word.One;
    return Join(std::to_string(n) + " ", Tr(form));
}

std::string Tenths(double x) {
    const auto tenths = static_cast<int64_t>(std::llround(x * 10));
    const int64_t whole = tenths / 10, rest = tenths % 10;
    // Integer division drops the sign when the whole part is 0: -0.4 gives tenths -4, whole 0 and
    // rest -4, so "-0" is written by hand. Rounding comes first, so 2.96 becomes 30 tenths and
    // reads "3".
    std::string s = tenths < 0 && whole == 0 ? "-0" : std::to_string(whole);
    // TRANSLATORS: the decimal mark of a figure to a tenth, "2,4".
    if (rest != 0) s += std::string(Tr(NC_("decimal mark", ","))) + std::to_string(rest < 0 ? -rest : rest);
    return s;
}

}  // namespace tv
