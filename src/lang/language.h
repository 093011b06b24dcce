// The languages the game speaks, and the one it speaks now. Russian is the
// game's own: its texts are written in Russian, and Russian is what the game
// speaks until the player chooses another.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tv {

enum class Language : int8_t { Russian, English };

struct LanguageSpec {
    Language Id;
    std::string_view Code;  // as the settings, the command line and the page's address write it
    std::string_view Name;  // in the language itself, as the menu offers it to those who read it
};

inline constexpr std::array<LanguageSpec, 2> Languages = {{
    {Language::Russian, "ru", "Русский"},
    {Language::English, "en", "English"},
}};

constexpr const LanguageSpec& SpecOf(Language l) { return Languages[static_cast<size_t>(l)]; }

// The language named by `code` ("ru", "en"), or nothing for a code the game
// does not speak.
constexpr std::optional<Language> LanguageFromCode(std::string_view code) {
    for (const LanguageSpec& l : Languages)
        if (l.Code == code) return l.Id;
    return std::nullopt;
}

// The language every text is shown in from now on.
Language CurrentLanguage();
void SetCurrentLanguage(Language l);

namespace detail {
constexpr bool LanguagesInOrder() {
    for (size_t i = 0; i < Languages.size(); ++i)
        if (static_cast<size_t>(Languages[i].Id) != i || Languages[i].Code.empty()) return false;
    return Languages[0].Id == Language::Russian;
}
}  // namespace detail
static_assert(detail::LanguagesInOrder(), "one row per language, Russian first");

}  // namespace tv
