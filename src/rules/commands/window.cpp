#include "rules/commands/window.h"

#include <array>
#include <vector>

#include "rules/commands/newgame.h"
#include "rules/commands/retraining.h"
#include "rules/keeping.h"
#include "rules/mapview.h"
#include "rules/reign.h"
#include "screen/layout.h"

namespace tv {

namespace {

constexpr int SunFrameCount = static_cast<int>(SunFrames.size());

// The panels that take part in a game: disabled until a new or opened game.
constexpr std::array<ControlId, 5> GamePanels = {
    ControlId::Panel2, ControlId::Panel4, ControlId::Panel1, ControlId::Panel3, ControlId::imPole,
};

void EnableGamePanels(Game& g, bool enabled) {
    for (ControlId c : GamePanels) Enable(g.Scr, c, enabled);
}

// The frames run 0, 1, 2, 3, 0, ...: the index wraps before it is shown.
void NextSunFrame(int32_t& index, int& shown) {
    if (index > SunFrameCount - 1) index = 0;
    shown = index;
    ++index;
}

}  // namespace

void FormCreate(Game& g, uint32_t seed) {
    g.Rand.Seed(seed);
    SetText(g.Scr, ControlId::LGod, N_("Тервания 2"));
    SetText(g.Scr, ControlId::BPereuchit, RetrainingCaption());
    DrawGrid(g);
    SetUpCellGeometry(g.S);
    ResetGameState(g);
    EnableGamePanels(g, false);  // no game yet
}

void ShowGameControls(Game& g) {
    EnableGamePanels(g, true);
    Show(g.Scr, ControlId::GB1, false);
    Show(g.Scr, ControlId::Panel7, false);
    Enable(g.Scr, ControlId::BHod, true);
}

void NHelpClick(Game& g) { Show(g.Scr, ControlId::PHelp, true); }

void BitBtn2Click(Game& g) { Show(g.Scr, ControlId::PHelp, false); }

void MExitClick(Game& g) {
    KeepSettlement(g);
    g.Scr.CloseRequested = true;
}

void TimerSolTimer(Game& g) { NextSunFrame(g.SunFrameIndex, g.Scr.SunFrame[0]); }

void TimerSol_2Timer(Game& g) { NextSunFrame(g.SunFrameIndex2, g.Scr.SunFrame[1]); }

void MessageClosed(Game& g) {
    std::vector<PendingMessage>& boxes = g.Scr.Messages;
    if (boxes.empty()) return;
    const AfterMessage after = boxes.front().After;
    boxes.erase(boxes.begin());
    if (after != AfterMessage::NewGame) return;
    // The settlement died out: its reign ends, and the new game starts when
    // "Итоги правления" closes.
    EndReign(g, ReignEnd::DiedOut);
    if (!g.Scr.Reign) MNewClick(g);
}

}  // namespace tv
