// Texts with parts put into them: a pattern from the catalogue with the
// placeholders {0}, {1}, ... for numbers, names and other texts, so that
// every language can put the parts where its sentence needs them.
//
// A Phrase keeps what a text is made of, not only the text: the screen model
// holds its captions as phrases, so that when the player chooses another
// language every caption can be said again in it, exactly as it was said.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lang/tr.h"

namespace tv {

// `pattern` with each {n} replaced by args[n]. A brace that does not open a
// placeholder of an argument it has stays as it is.
std::string Format(std::string_view pattern, const std::vector<std::string>& args);

class Phrase {
public:
    // The empty text.
    Phrase() = default;
    // A text of the catalogue, with its parts: a number or a std::string is
    // put in as it is; a Msg, a string_view or a literal is a text of the
    // catalogue itself, translated; a Phrase is said as it says itself.
    template <class... Args>
    Phrase(Msg pattern, Args&&... args) : pattern_(pattern) {  // NOLINT: a text of the catalogue is a phrase
        args_.reserve(sizeof...(Args));
        (args_.push_back(Part(std::forward<Args>(args))), ...);
    }
    Phrase(const char* id) : Phrase(Msg(id)) {}       // NOLINT: a text of the catalogue is a phrase
    Phrase(std::string_view id) : Phrase(Msg(id)) {}  // NOLINT
    // A std::string is no name of the catalogue: say Verbatim, or mark the text.
    Phrase(const std::string&) = delete;
    // A text that is the same in every language: figures, a file's name.
    static Phrase Verbatim(std::string text);

    // The text in the current language.
    std::string Text() const;
    // The memory it holds beyond its own size, in bytes.
    size_t HeldBytes() const;
    bool Empty() const { return !verbatim_ && pattern_.Id.empty(); }

    friend bool operator==(const Phrase&, const Phrase&) = default;

private:
    template <class A>
    static Phrase Part(A&& a) {
        using T = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<T, Phrase>)
            return std::forward<A>(a);
        else if constexpr (std::is_same_v<T, std::string>)
            return Verbatim(std::forward<A>(a));
        else if constexpr (std::is_integral_v<T>)
            return Verbatim(std::to_string(a));
        else
            return Phrase(Msg(a));
    }

    Msg pattern_{};
    bool verbatim_ = false;
    std::string text_;          // a verbatim text
    std::vector<Phrase> args_;  // fill {0}, {1}, ...
};

// The text of `pattern` in the current language with its parts put in:
// Tr(N_("ГОД: {0}"), year).
template <class... Args>
requires(sizeof...(Args) > 0) std::string Tr(Msg pattern, Args&&... args) {
    return Phrase(pattern, std::forward<Args>(args)...).Text();
}

}  // namespace tv
