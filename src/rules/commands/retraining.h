// Retraining: an idle settler shown in the census learns a new trade at a
// school, for a fixed fee paid when the choice of trade opens.
#pragma once

#include <array>
#include <cstdint>

#include "lang/phrase.h"
#include "rules/game.h"
#include "screen/controls.h"

namespace tv {

// The fee, food, wood, stone, hides, iron, as the button's caption states it.
inline constexpr std::array<int32_t, ResourceCount> RetrainingFee = {500, 20, 10, 5, 1};

// The caption of BPereuchit: "Переучить (500-20-10-5-1)", the fee put in.
Phrase RetrainingCaption();

// BPereuchitClick — "Переучить (500-20-10-5-1)" in the census: takes the fee
// and shows the choice of trade, if the settler shown may learn one.
void BPereuchitClick(Game& g);
// Button3Click — the nine trade buttons of the choice (`sender` tells the
// trade): the settler shown takes it, and the choice closes.
void Button3Click(Game& g, ControlId sender);

}  // namespace tv
