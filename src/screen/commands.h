// The menu commands beyond the window's design, and the keys of all menu
// commands. The texts and keys live here, once, so that every front end shows
// the same. What a command of this table does belongs to the front end that
// offers it (the chronicle window, the zoom, the list of recent games, the
// browser's own storage), except for those of CoreCommands, which the game
// carries out itself and whose captions it writes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/language.h"
#include "lang/tr.h"
#include "screen/controls.h"

namespace tv {

// Keys are written as portable key names ("Ctrl+S", "F1", "Ctrl++"), which
// every front end turns into its own key codes.
using KeyNames = std::array<std::string_view, 2>;  // unused places are empty

// The keys of the design's own menu commands. A key runs its command exactly
// as a click on it does, so it is refused whenever the command is. "Новая"
// has none: it throws the game away without a question.
struct MenuKey {
    ControlId Item;
    KeyNames Keys;
};
inline constexpr MenuKey MenuKeys[] = {
    {ControlId::MSave, {"Ctrl+S"}},
    {ControlId::MOpen, {"Ctrl+O"}},
    {ControlId::NHelp, {"F1"}},
};

enum class Extra : int8_t {
    Edit,            // the menu "Правка" on the menu bar
    Undo,            // takes the last action of the year back
    Redo,            // does the action taken back again
    View,            // the menu "Вид" on the menu bar
    Chronicle,       // the chronicle window
    Advisor,         // the advisor's window: what the coming years bring, and the first steps
    PlacementMarks,  // switches the marks of the squares where a waiting building may stand
    ViewSeparator,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    RecentGames,  // the submenu of recently saved and opened games
    Continue,     // the most recently played of the kept settlements
    Settlements,  // the window with the list of kept settlements
    LanguageSeparator,
    Language,  // the submenu of the languages the game speaks
    Russian,   // choose the language: each command named in its own language
    English,
    EndReign,  // the ruler ends his reign: "Итоги правления", then a new game
    TopTen,    // the table of the ten best reigns
    Count
};
inline constexpr int ExtraCount = static_cast<int>(Extra::Count);

// The front ends that offer a command. The page scales itself to the
// browser's window, so the zoom is the desktop's alone.
enum Edition : uint8_t { Desktop = 1, Web = 2 };

struct ExtraEntry {
    Extra Id;
    std::string_view Name;     // the object's name, as the design's controls have theirs
    std::string_view Caption;  // empty for a separator
    bool IsMenu;               // opens a menu (its items follow, or the front end fills it)
    Extra Menu;                // the added menu it belongs to, or Count for one of the design
    ControlId Before;          // in a menu of the design: the item it is placed before
    KeyNames Keys;
    uint8_t Editions;
};

// In Extra order. A command in an added menu follows the one before it.
inline constexpr std::array<ExtraEntry, ExtraCount> Extras = {{
    {Extra::Edit, "NEdit", N_("Правка"), true, Extra::Count, ControlId::NHelp, {}, Desktop | Web},
    {Extra::Undo, "MUndo", N_("Отменить"), false, Extra::Edit, ControlId::Count, {"Ctrl+Z"}, Desktop | Web},
    {Extra::Redo,
     "MRedo",
     N_("Вернуть"),
     false,
     Extra::Edit,
     ControlId::Count,
     {"Ctrl+Shift+Z", "Ctrl+Y"},
     Desktop | Web},
    {Extra::View, "NView", N_("Вид"), true, Extra::Count, ControlId::NHelp, {}, Desktop | Web},
    {Extra::Chronicle, "MChronicle", N_("Летопись"), false, Extra::View, ControlId::Count, {"F2"}, Desktop | Web},
    {Extra::Advisor, "MAdvisor", N_("Советник"), false, Extra::View, ControlId::Count, {"F3"}, Desktop | Web},
    {Extra::PlacementMarks,
     "MPlacementMarks",
     N_("Подсветка мест для стройки"),
     false,
     Extra::View,
     ControlId::Count,
     {},
     Desktop | Web},
    {Extra::ViewSeparator, "NViewSeparator", "", false, Extra::View, ControlId::Count, {}, Desktop},
    {Extra::ZoomIn, "MZoomIn", N_("Крупнее"), false, Extra::View, ControlId::Count, {"Ctrl++", "Ctrl+="}, Desktop},
    {Extra::ZoomOut, "MZoomOut", N_("Мельче"), false, Extra::View, ControlId::Count, {"Ctrl+-"}, Desktop},
    {Extra::ZoomReset, "MZoomReset", N_("Обычный размер"), false, Extra::View, ControlId::Count, {"Ctrl+0"}, Desktop},
    {Extra::RecentGames, "MRecent", N_("Недавние игры"), true, Extra::Count, ControlId::MSave, {}, Desktop},
    {Extra::Continue, "MContinue", N_("Продолжить"), false, Extra::Count, ControlId::MSave, {}, Desktop | Web},
    {Extra::Settlements,
     "MSettlements",
     N_("Сохраненные поселения…"),
     false,
     Extra::Count,
     ControlId::MSave,
     {},
     Desktop | Web},
    {Extra::LanguageSeparator, "NLanguageSeparator", "", false, Extra::View, ControlId::Count, {}, Desktop},
    {Extra::Language, "NLanguage", N_("Язык"), true, Extra::View, ControlId::Count, {}, Desktop},
    {Extra::Russian, "MRussian", SpecOf(Language::Russian).Name, false, Extra::Language, ControlId::Count, {}, Desktop},
    {Extra::English, "MEnglish", SpecOf(Language::English).Name, false, Extra::Language, ControlId::Count, {}, Desktop},
    {Extra::EndReign, "MEndReign", N_("Завершить правление"), false, Extra::Count, ControlId::N4, {}, Desktop | Web},
    {Extra::TopTen, "MTopTen", N_("Десятка лучших"), false, Extra::Count, ControlId::N4, {}, Desktop | Web},
}};

constexpr const ExtraEntry& ExtraOf(Extra e) { return Extras[static_cast<int>(e)]; }

// The command that chooses a language, and the language it chooses. The
// languages are named in their own words, whatever language the game speaks:
// a player who cannot read the one shown can still find his own.
struct LanguageCommand {
    Extra Command;
    Language Chooses;
};
inline constexpr LanguageCommand LanguageCommands[] = {
    {Extra::Russian, Language::Russian},
    {Extra::English, Language::English},
};
static_assert(std::size(LanguageCommands) == Languages.size(), "a command for every language");

// The added commands the game carries out itself (rules/history.h: its
// CoreCommand says what each shows now and whether it can run, and
// RunCoreCommand runs it). The front ends render them from there after every
// event, as they render the window's own controls.
inline constexpr Extra CoreCommands[] = {Extra::Undo, Extra::Redo};

constexpr bool RunByCore(Extra e) {
    for (Extra c : CoreCommands)
        if (c == e) return true;
    return false;
}

// The added commands that switch an aid on and off: each front end shows
// them with a check mark, ticked while the aid is on.
inline constexpr Extra Toggles[] = {Extra::PlacementMarks};
constexpr bool IsToggle(Extra e) {
    for (Extra t : Toggles)
        if (t == e) return true;
    return false;
}

namespace detail {
constexpr bool ExtrasInOrder() {
    for (int i = 0; i < ExtraCount; ++i) {
        const ExtraEntry& e = Extras[i];
        if (static_cast<int>(e.Id) != i || e.Name.empty()) return false;
        if (e.Caption.empty() && (e.IsMenu || e.Menu == Extra::Count)) return false;  // separators sit in added menus
        // A command lies either in an added menu listed before it, or in a
        // menu of the design before one of its items.
        if (e.Menu != Extra::Count ? static_cast<int>(e.Menu) >= i : e.Before == ControlId::Count) return false;
        // Offered only where its menu is.
        if (e.Menu != Extra::Count && (e.Editions & ~Extras[static_cast<int>(e.Menu)].Editions) != 0) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::ExtrasInOrder(), "added commands follow the Extra order and their menus");

}  // namespace tv
