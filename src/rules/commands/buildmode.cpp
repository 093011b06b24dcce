/*
 * Turns a button press into a pending action: a flag in g.I, with the type, price and fresh record
 * where the action needs them, and a memo line saying what to do next. The handlers that start an
 * action test for a conflicting mode before changing anything. Cancelling lowers the flags again.
 */
#include "rules/commands/buildmode.h"

#include <string>

#include "rules/catalogue.h"

namespace tv {

namespace {

constexpr const char* FinishFirst = N_("Сначало закончите начатое действие или отмените его...");

void Say(Game& g, const Phrase& line) {
    MemoClear(g.Scr);
    MemoAdd(g.Scr, line);
}

// A chosen building only gives way to another building; every other mode must
// be finished or cancelled first.
bool BlocksBuilding(const TInteraction& in) {
    return in.DemolishPending || in.FortifyPending || in.BuildingDialogOpen || in.CensusOpen;
}

TBuilding ZeroRecord() {
    TBuilding b;
    b.Lifetime = 0;
    return b;
}

}  // namespace

void ShowNoResources(Game& g) { Say(g, PromptMessages[0]); }

void imHoomClick(Game& g, ControlId sender) {
    const int32_t type = TypeOfButton(sender);
    if (!IsPlayerBuilding(type)) return;  // not a building button
    TInteraction& in = g.I;
    if (BlocksBuilding(in)) {
        Say(g, FinishFirst);
        return;
    }
    // The earlier choice is dropped before the price test, so picking a type the stocks cannot
    // cover leaves no building pending rather than the previous one.
    in.NewBuilding = ZeroRecord();
    in.BuildPending = false;
    const CellTypeSpec& chosen = CellTypes[type];
    if (!Affordable(g.S.C, chosen.Cost)) {
        ShowNoResources(g);
        return;
    }
    Say(g, PromptMessages[chosen.Prompt]);
    in.BuildPending = true;
    in.PendingType = type;
    in.PendingCost = chosen.Cost;
    in.NewBuilding = StartRecord(type);
}

void imPustoClick(Game& g) {
    if (g.I.AnyModeActive()) {
        Say(g, FinishFirst);
        return;
    }
    Say(g, N_("Теперь щелкните по сооружению, которое Вы хотите разрушить!"));
    g.I.DemolishPending = true;
}

void imUkrepitClick(Game& g) {
    TInteraction& in = g.I;
    if (in.AnyModeActive()) {
        Say(g, FinishFirst);
        return;
    }
    // The stocks must reach FortifyRequired for the mode to start, but the amount handed on in
    // PendingCost is FortifyPrice.
    if (!Affordable(g.S.C, FortifyRequired)) {
        Say(g, N_("У нас недостаточно ресурсов! :("));
        return;
    }
    in.FortifyPending = true;
    in.PendingCost = FortifyPrice;
    Say(g, N_("Теперь щелкните по сооружению, которое Вы хотите укрепить!"));
}

void imOtmenaClick(Game& g) {
    TInteraction& in = g.I;
    if (in.CensusOpen) return;
    if (!in.BuildPending && !in.DemolishPending && !in.FortifyPending) return;
    // Only the flags are lowered: PendingType, PendingCost and NewBuilding keep their last values,
    // so they mean nothing without a flag.
    in.BuildPending = in.DemolishPending = in.FortifyPending = false;
    Say(g, PromptMessages[1]);
}

}  // namespace tv
