/*
 * Turns phrases into text recursively: each part is rendered in the current language first, then
 * Format puts the results into the translated pattern in a single pass, never rescanning inserted
 * text.
 */
#include "lang/phrase.h"

namespace tv {

std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string s;
    s.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            size_t j = i + 1, n = 0;
            // Reads at most three digits, so {1234} meets 4 where the closing brace is needed and
            // stays literal.
            while (j < pattern.size() && j - i <= 3 && pattern[j] >= '0' && pattern[j] <= '9')
                n = n * 10 + size_t(pattern[j++] - '0');
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && n < args.size()) {
                s.append(args[n]);
                i = j + 1;
                continue;
            }
        }
        s.push_back(pattern[i++]);
    }
    return s;
}

Phrase Phrase::Verbatim(std::string text) {
    Phrase p;
    p.verbatim_ = true;
    p.text_ = std::move(text);
    return p;
}

size_t Phrase::HeldBytes() const {
    // Capacity no greater than an empty string's means the characters sit inside the object;
    // otherwise one byte is added for the terminator.
    size_t n = text_.capacity() > std::string().capacity() ? text_.capacity() + 1 : 0;
    n += args_.capacity() * sizeof(Phrase);
    for (const Phrase& a : args_) n += a.HeldBytes();
    return n;
}

std::string Phrase::Text() const {
    if (verbatim_) return text_;
    const std::string_view pattern = Tr(pattern_);
    if (args_.empty()) return std::string(pattern);
    std::vector<std::string> parts;
    parts.reserve(args_.size());
    for (const Phrase& a : args_) parts.push_back(a.Text());
    return Format(pattern, parts);
}

}  // namespace tv
