// Every game is kept: the settlement in play goes to its own slot among the
// kept settlements (persist/keptgames.h) after every year turn and before
// anything throws it away (a new game, the new game after the settlement
// died out, opening another game, "Выход", closing the window), whenever it
// changed since it was last kept or opened. The last KeptLimit settlements
// are kept, the one played longest ago dropped first. Keeping never stands in
// the way of play: a failure is told once, and told again only after keeping
// has worked in between.
//
// "Продолжить" opens the most recently played settlement, and the list of
// kept settlements opens or deletes any of them. A settlement that another
// running game has in play is neither opened nor deleted from the list, and
// "Продолжить" passes it by.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persist/keptgames.h"
#include "rules/game.h"

namespace tv {

// How many settlements are kept.
inline constexpr size_t KeptLimit = 10;

// The session keeps its settlements in `folder` from now on, meeting the
// other running games through `locks` (none: there are none to meet).
void KeepIn(Game& g, std::string folder, std::shared_ptr<SettlementLocks> locks);

// Keeps the game in play when it changed since it was last kept or opened.
void KeepSettlement(Game& g);
// A front end that stores the slots in a store of its own as well (the page,
// in the browser's storage; Keeping::Mirrored) tells how storing the last
// changes went: a failure is told as a failure to keep is, once.
void KeptStored(Game& g, bool stored);
// Keeps a saved game, `game` with its chronicle's table `chronicle`, as a
// settlement of its own without opening it (the page's game kept the way
// of earlier versions); false when `game` is not a saved game.
bool KeepSavedGame(Game& g, std::span<const uint8_t> game, std::span<const uint8_t> chronicle);
// The game in play is as it was last kept or opened: nothing new to keep.
void MarkKept(Game& g);

// The settlement "Продолжить" opens: the most recently played one that no
// other running game holds, unless that is the one in play here.
std::optional<SettlementId> ContinueTarget(const Game& g);
// "Продолжить".
void ContinueSettlement(Game& g);
// Opens the kept settlement `id` in place of the game in play, exactly as it
// was kept, chronicle included; refused as "Открыть" is while an action is
// pending or a dialog is open, and like any bad save when its slot is damaged.
void OpenKeptSettlement(Game& g, const SettlementId& id);
// Deletes the kept settlement `id`, unless it is in play, here or in another
// running game; true when it is gone.
bool DeleteKeptSettlement(Game& g, const SettlementId& id);

// The list of kept settlements as both editions show it.
inline constexpr int KeptColumnCount = 5;
struct KeptRow {
    SettlementId Id;
    std::array<std::string, KeptColumnCount> Cells;  // year, population, score, last played, where in play
    bool CanOpen = false;
    bool CanDelete = false;
    std::string DeleteQuestion;  // what deleting it asks first
};
struct KeptList {
    std::vector<KeptRow> Rows;  // the most recently played first
    std::string Note;           // under the list: how settlements are kept, or that none is yet
};
KeptList KeptSettlementsList(const Game& g);
// The headings of the columns.
const std::array<const char*, KeptColumnCount>& KeptColumns();

// `ms` since 1970 as the list shows when a settlement was last played, in the
// local time of the machine.
std::string PlayedAt(int64_t ms);

}  // namespace tv
