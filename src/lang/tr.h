// Every text the player sees is looked up here, in the catalogue of the
// language the game speaks now. A text is named by its Russian wording, byte
// for byte as the game shows it in Russian (the gettext msgid: Russian is the
// source language), with a context where one Russian wording needs two
// translations. Russian needs no catalogue: its text is the name itself.
//
// Texts in tables are marked where they are written, so that the extraction
// (scripts/texts.sh, xgettext) finds them for the template po/tervania.pot:
//   N_("Дом")                      a text of the game, translated where it is shown
//   NC_("chronicle", "Закрома")    the same with a context
//   Tr(...)                        the text in the current language
// Numbers and other parts are put into a text with placeholders {0}, {1}, ...
// (lang/phrase.h), never by gluing pieces of sentences together.
#pragma once

#include <span>
#include <string_view>

#include "lang/language.h"

// Marks a text for the extraction; it stays the plain literal.
#define N_(text) text
// Marks a text with its context: one Russian wording, two meanings.
#define NC_(context, text) (::tv::Msg::In(context, text))

namespace tv {

// A text's name in the catalogue: its context (empty for most) and its
// Russian wording.
struct Msg {
    std::string_view Ctx{};
    std::string_view Id{};

    constexpr Msg() = default;
    constexpr Msg(std::string_view id) : Id(id) {}  // NOLINT: a wording names its text
    constexpr Msg(const char* id) : Id(id) {}       // NOLINT
    static constexpr Msg In(std::string_view ctx, std::string_view id) {
        Msg m(id);
        m.Ctx = ctx;
        return m;
    }
    friend constexpr bool operator==(const Msg&, const Msg&) = default;
};

// The text in the current language, or in `l`. A text the catalogue lacks
// (or has not translated yet) is shown in Russian.
std::string_view Tr(Msg m);
std::string_view TrIn(Language l, Msg m);

// One text of a compiled catalogue (made from po/*.po when the game is built).
struct CatalogueEntry {
    std::string_view Ctx;
    std::string_view Id;
    std::string_view Text;  // empty: not translated
};

// Every text of the template with its translation into `l`, ordered by
// context and wording; empty for Russian.
std::span<const CatalogueEntry> CatalogueOf(Language l);

// The catalogues compiled from po/*.po, by language code (made when the game
// is built, by scripts/po_table.py).
struct CompiledCatalogue {
    std::string_view Code;
    std::span<const CatalogueEntry> Entries;
};
extern const std::span<const CompiledCatalogue> CompiledCatalogues;

}  // namespace tv
