// The player's actions of the year, kept to be taken back ("Правка" →
// "Отменить") and done again ("Вернуть").
//
// A step is one click that changed the game or the order waiting on the
// panels: a building chosen, placed, pulled down or fortified, demolish or
// fortify chosen, an order cancelled, a worker hired or fired, a settler
// fired from the census, retraining paid for and its trade chosen. The square
// under the pointer, the selected square and the census place are the
// player's view of the game, not the game: a click that changes only them (a
// square described; a dialog or the census opened, stepped through or
// closed; a filter chosen), a refusal (a memo line) and every mouse move are
// no steps. What they change joins the step before them, so that taking that
// step back shows the window exactly as it was just before it, and doing it
// again exactly as it was before the next step.
//
// Taking a step back restores everything it and the events after it changed:
// the saved game (stocks, incomes, counters, map, buildings, settlers), the
// interaction in progress (the order, the dialogs, the census filters) and
// what the window shows (every caption, panel and enabled state, the map's
// squares), all but the memo, which says in one line what was taken back or
// done again, and the help panel, which is no part of the game. The
// generator is never touched: no action of the player draws a random number.
// Any change after a step is taken back, save the pointer's, ends the steps
// waiting to be done again.
//
// The history belongs to the year it was made in. The year turn, a new game
// and an opened game each begin a new record of the chronicle, and with it an
// empty history: what a year turn revealed cannot be taken back, so that
// undoing never becomes a way to draw chance again.
//
// What is held is what changed, never copies of the game: the words of the
// saved state a step changed, as differences, where a run of equal
// differences at an equal stride is one entry (hiring a doctor raises the
// life span of every settler by one: a few bytes), the controls and squares
// it changed with both their values, and the interaction before and after.
//
// The rules know nothing of this beyond the one call the dispatch makes
// after every event (NoteEvent).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/phrase.h"
#include "screen/commands.h"
#include "screen/screen.h"
#include "state/state.h"

namespace tv {

struct Game;

// The texts of undoing, in one table. A step is named as the memo names
// what it did: {0} a building type's name and {1} its square ("7:3"); for a
// settler {0} his name and {1} his trade ({2} the new one).
namespace undo_text {
// "Отменить" and "Вернуть" with a step to take: the command's own caption,
// then the step.
inline constexpr std::string_view Command = "{0}: {1}";
// The memo's line after the step is taken back or done again.
inline constexpr std::string_view Undone = N_("Отменено: {0}");
inline constexpr std::string_view Redone = N_("Возвращено: {0}");

inline constexpr std::string_view Ordered = N_("выбор постройки «{0}»");
inline constexpr std::string_view OrderDropped = N_("отказ от постройки «{0}»");
inline constexpr std::string_view Built = N_("постройка «{0}» ({1})");
inline constexpr std::string_view Demolished = N_("снос «{0}» ({1})");
inline constexpr std::string_view Fortified = N_("укрепление «{0}» ({1})");
inline constexpr std::string_view DemolishChosen = N_("выбор сноса");
inline constexpr std::string_view FortifyChosen = N_("выбор укрепления");
inline constexpr std::string_view Cancelled = N_("отмена действия");
inline constexpr std::string_view Hired = N_("прием на работу в «{0}» ({1})");
inline constexpr std::string_view Fired = N_("увольнение из «{0}» ({1})");
inline constexpr std::string_view FiredInCensus = N_("увольнение: {0} ({1})");
inline constexpr std::string_view FeePaid = N_("плата за переучивание: {0} ({1})");
inline constexpr std::string_view Retrained = N_("переучивание: {0} ({1} → {2})");
inline constexpr std::string_view Other = N_("действие");
}  // namespace undo_text

namespace history {

// Changes to the words of the saved state: (word, difference) pairs in word
// order, packed (see history.cpp).
struct WordChanges {
    std::vector<uint8_t> Code;
};
struct ControlChange {
    ControlId Id;
    ControlState Before, After;
};
struct SquareChange {
    uint8_t At;  // x * MapSize + y
    int8_t Before, After;
};
struct Changes {
    WordChanges Words;
    std::vector<ControlChange> Controls;
    std::vector<SquareChange> Squares;
};

using Pointer = std::array<int32_t, 2>;  // HoverCellX, HoverCellY

struct Step {
    Phrase What;   // "постройка «Поле» (7:3)", in whatever language is spoken
    Changes Main;  // what the click changed
    Changes Tail;  // what the events after it changed, up to the next step
    TInteraction InBefore, InAfter;
    Pointer PointerBefore{}, PointerAfter{};  // where the pointer stood: never as a difference
};

}  // namespace history

// The history of one session (Game::Hist): the steps of the year, how many
// of them are done, and the game as the history last saw it, to tell what
// the next event changes.
struct History {
    std::vector<history::Step> Steps;
    size_t Done = 0;
    std::vector<TGameState> Seen;  // the saved state last seen: one, from the first event on
    TInteraction SeenIn{};
    std::array<ControlState, ControlCount> SeenControls{};
    std::array<std::array<int8_t, MapSize>, MapSize> SeenSquares{};
    uint64_t Chronicle = 0;  // the chronicle's version the steps belong to
};

// The dispatch calls this after every event it ran a handler for: `sender`
// is the control whose handler ran, `click` whether the event was a click.
void NoteEvent(Game& g, ControlId sender, bool click);

// Whether there is a step to take back, or one to do again.
bool CanUndo(const Game& g);
bool CanRedo(const Game& g);
// What that step did ("постройка «Поле» (7:3)"), or empty.
std::string NextUndo(const Game& g);
std::string NextRedo(const Game& g);

// "Отменить", "Вернуть": nothing while there is no such step, or while a
// message box or file dialog waits (the window takes no other input then).
void Undo(Game& g);
void Redo(Game& g);

// What an added command the game carries out itself (CoreCommands) shows
// now, for the front ends to render: its caption, and whether it can run.
struct CommandState {
    std::string Caption;
    bool Enabled = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};
// Nothing for a command the front end carries out.
std::optional<CommandState> CoreCommand(const Game& g, Extra e);
// Runs such a command as a click on it does; nothing for the others.
void RunCoreCommand(Game& g, Extra e);

// The memory the history holds, in bytes (for the benchmarks).
size_t HistoryBytes(const Game& g);

// The captions the history holds, said again in the current language (the
// language changed): a step taken back shows the window as it was, in the
// language spoken now.
void RelabelHistory(History& h);

}  // namespace tv
