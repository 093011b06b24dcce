// The end of a reign and the top ten. A reign ends when the settlement dies
// out (after the year turn's message) or when the ruler ends it ("Завершить
// правление"); then "Итоги правления" tells its figures and its place in the
// top ten, a new entry is named by the player, and the new game starts once
// the window closes. The top ten lives in the game's own folder, with the
// chronicle of each of its reigns beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/game.h"

namespace tv {

// "Завершить правление" may be chosen: a game is in play and a new game
// may start now ("Новая" is live, no box waits).
bool CanEndReign(const Game& g);
// MEndReignClick — "Игра", "Завершить правление", once the player has said
// yes to the question: the reign ends as the ruler's choice.
void MEndReignClick(Game& g);

// The reign in play as if it ended now as `how` on `date`: its figures from
// its chronicle and the counters as they stand.
ReignEntry ReignOf(const Game& g, ReignEnd how, int64_t date);

// The reign in play ends as `how`: "Итоги правления" waits to be shown
// (Screen::Reign). Nothing happens without a game in play.
void EndReign(Game& g, ReignEnd how);

// "Итоги правления" was closed, with `typedName` in its name's field when it
// asked for one: the reign takes its place in the top ten, then a new game
// starts. A summary only looked at closes and nothing else happens.
void ReignClosed(Game& g, std::string_view typedName);

// "Десятка лучших": the table as it is kept now. A table that cannot be
// read is told of in a message box and a fresh one starts.
TopTen LookAtTopTen(Game& g);

// "Итоги правления" of the reign of `settlement` in the table, to look at,
// with its chronicle if it was kept; nothing when it is not in the table.
std::optional<ReignReport> PastReign(Game& g, const SettlementId& settlement);

}  // namespace tv
