/*
 * Carries out a click on the map. imPoleClick first copies the hovered square into the selection,
 * then a pending build, demolition or fortification is tried in that order, and with none pending
 * the square is described. An action that succeeds ends its own mode; a refused one leaves it on
 * for another click, unless the verdict itself cancels the build. MarkedVerdict and PlacementMarks
 * answer for the waiting building without changing the game.
 */
#include "rules/commands/placement.h"

#include <string>
#include <string_view>

#include "rules/buildings.h"
#include "rules/catalogue.h"
#include "rules/commands/buildingdialog.h"
#include "rules/stats.h"
#include "rules/text.h"

namespace tv {

namespace {

// "ДОМ: (квадрат 3:12)".
Phrase Title(std::string_view title, int x, int y) { return Phrase(title, SquareNumbers(x, y)); }

// Lifetime is the whole span and not what remains: a building with Lifetime 50 and Age 12 shows
// 38.
Phrase YearsLeftLine(const TBuilding& b) { return Phrase(N_("Прослужит: {0} лет"), b.Lifetime - b.Age); }

Phrase HousingLine(const TBuilding& b) { return Phrase(N_("Могут жить: {0} человек"), b.Housing); }

// The flag set at the end makes imPoleClick ignore the map for as long as it stays set.
void OpenBuildingDialog(Game& g, Phrase title) {
    SetText(g.Scr, ControlId::GB1, std::move(title));
    Show(g.Scr, ControlId::Panel5, true);
    FillBuildingDialog(g);
    Show(g.Scr, ControlId::GB1, true);
    g.I.BuildingDialogOpen = true;
}

void DescribeSquare(Game& g, int x, int y) {
    const TMapCell& cell = g.S.Map[x][y];
    const CellTypeSpec& type = CellTypes[cell.Type];
    const SquareAnswer& a = type.Click;
    MemoClear(g.Scr);
    switch (a.How) {
        case Answer::Line: MemoAdd(g.Scr, SaidOf(type, a.Text)); break;
        case Answer::Lines: {
            // The cell's building index is read only for this kind of answer, as a square's type
            // decides whether its text needs one.
            const TBuilding& b = g.S.Buildings[cell.Building];
            MemoAdd(g.Scr, Title(a.Title, x, y));
            MemoAdd(g.Scr, a.TellsHousing ? HousingLine(b) : SaidOf(type, a.Text));
            MemoAdd(g.Scr, YearsLeftLine(b));
            break;
        }
        case Answer::Dialog:
            for (std::string_view line : a.Lead)
                if (!line.empty()) MemoAdd(g.Scr, SaidOf(type, line));
            OpenBuildingDialog(g, Title(a.Title, x, y));
            break;
    }
}

// Takes the price without comparing it with the stock, so whether the player can afford it has to
// be settled before the call.
void Pay(TCounters& c, const Amounts& price) {
    for (int r = 0; r < ResourceCount; ++r) c.Stock(r) -= price[r];
}

void Build(Game& g, int x, int y) {
    TInteraction& in = g.I;
    TGameState& s = g.S;
    const PlacementVerdict verdict = TestPlacement(s, in.PendingType, x, y);
    if (verdict.SquareTaken) {  // said below the prompt, as often as the player clicks
        MemoAdd(g.Scr, verdict.Refusal);
        return;
    }
    if (!verdict.Allowed) {
        MemoClear(g.Scr);
        MemoAdd(g.Scr, verdict.Refusal);
        if (verdict.CancelsBuild) {
            in.BuildPending = false;
            MemoAdd(g.Scr, PromptMessages[1]);
        }
        return;
    }

    // The town centre gives every house more room, those standing and those to come.
    if (in.PendingType == ctHouse && s.C.TownCentreCount > 0) in.NewBuilding.Housing += TownCentreHouseBonus;
    if (in.PendingType == ctTownCentre)
        for (int32_t i = 0; i < s.BuildingCount; ++i)
            if (s.Buildings[i].Type == ctHouse) s.Buildings[i].Housing += TownCentreHouseBonus;

    // The building is handed over here, so a house must have its town centre bonus by now.
    AddBuilding(g, in.NewBuilding);
    in.BuildPending = false;
    Pay(s.C, in.PendingCost);
    MemoClear(g.Scr);
    MemoAdd(g.Scr, SaidOf(CellTypes[in.PendingType], CellTypes[in.PendingType].Built));
    RecountBuildings(g.S);
    // Cleared only after the message above, which looks up its text by this type.
    in.PendingType = 0;
    RefreshStatusPanel(g);  // the new building is selected: its income is worked out here
}

void Demolish(Game& g, int x, int y) {
    if (!IsPlayerBuilding(g.S.Map[x][y].Type)) {
        MemoClear(g.Scr);
        MemoAdd(g.Scr, N_("Здесь мы ничего не можем разрушить!"));
        return;
    }
    // No coordinates are passed, so the square must come from the game's state; imPoleClick has
    // already stored the clicked one as the selection.
    DestroyBuilding(g);
    g.I.DemolishPending = false;
}

void Fortify(Game& g, int x, int y) {
    const TMapCell& cell = g.S.Map[x][y];
    if (!IsPlayerBuilding(cell.Type)) {
        MemoClear(g.Scr);
        MemoAdd(g.Scr, N_("Здесь мы ничего не можем укрепить!"));
        return;
    }
    // Age stays as it is, so the years left grow by exactly FortifyYears.
    g.S.Buildings[cell.Building].Lifetime += FortifyYears;
    MemoClear(g.Scr);
    MemoAdd(g.Scr, N_("Постройка была удачно укреплена! :)"));
    Pay(g.S.C, g.I.PendingCost);
    RefreshStatusPanel(g);
    g.I.FortifyPending = false;
}

}  // namespace

PlacementVerdict MarkedVerdict(const Game& g, int x, int y) {
    return PlacementMarksShown(g) ? TestPlacement(g.S, g.I.PendingType, x, y) : PlacementVerdict{};
}

SquareMarks PlacementMarks(const Game& g) {
    return PlacementMarksShown(g) ? AllowedSquares(g.S, g.I.PendingType) : SquareMarks{};
}

void imPoleClick(Game& g) {
    const TInteraction& in = g.I;
    // Leaving before the selection is written keeps it on the same square while the dialog or
    // census is open.
    if (in.BuildingDialogOpen || in.CensusOpen) return;
    TCounters& c = g.S.C;
    c.SelCellX = c.HoverCellX;
    c.SelCellY = c.HoverCellY;
    const int x = c.SelCellX, y = c.SelCellY;
    if (in.BuildPending)
        Build(g, x, y);
    else if (in.DemolishPending)
        Demolish(g, x, y);
    else if (in.FortifyPending)
        Fortify(g, x, y);
    else
        DescribeSquare(g, x, y);
}

}  // namespace tv
