// Start-up of a session, the help panel and the two suns.
#include <memory>

#include "rules/rules.h"
#include "screen/layout.h"

namespace tv {

namespace {

constexpr int SunFrameCount = 4;

// The frames run 0, 1, 2, 3, 0, ...: the index wraps before it is shown.
void NextSunFrame(int32_t& index, int& shown) {
    if (index > SunFrameCount - 1) index = 0;
    shown = index;
    ++index;
}

}  // namespace

std::unique_ptr<Game> MakeGame(uint32_t seed) {
    auto g = std::make_unique<Game>();
    InitScreen(g->Scr);
    FormCreate(*g, seed);
    return g;
}

void FormCreate(Game& g, uint32_t seed) {
    g.Rand.Seed(seed);
    SetText(g.Scr, ControlId::LGod, "Тервания 2");
    DrawGrid(g);
    SetUpCellGeometry(g);
    ResetGameState(g);
    // No game yet: the game panels wait for a new or opened game.
    for (ControlId c : {ControlId::Panel2, ControlId::Panel4, ControlId::Panel1, ControlId::Panel3,
                        ControlId::imPole})
        Enable(g.Scr, c, false);
}

void NHelpClick(Game& g) { Show(g.Scr, ControlId::PHelp, true); }

void BitBtn2Click(Game& g) { Show(g.Scr, ControlId::PHelp, false); }

void TimerSolTimer(Game& g) { NextSunFrame(g.SunFrameIndex, g.Scr.SunFrame[0]); }

void TimerSol_2Timer(Game& g) { NextSunFrame(g.SunFrameIndex2, g.Scr.SunFrame[1]); }

}  // namespace tv
