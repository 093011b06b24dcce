// The language a test plays in, and what an English screen must not show.
#pragma once

#include <string_view>

#include "lang/language.h"

namespace tv::test {

// The game speaks `l` while this lives, and its language before afterwards.
class InLanguage {
public:
    explicit InLanguage(Language l) : before_(CurrentLanguage()) { SetCurrentLanguage(l); }
    ~InLanguage() { SetCurrentLanguage(before_); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    Language before_;
};

// A Cyrillic letter in UTF-8 (U+0400..U+04FF: lead bytes 0xD0..0xD3): a
// Russian text that the English game shows untranslated.
inline bool HasRussianLetters(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3) return true;
    return false;
}

}  // namespace tv::test
