/*
 * Fills the dialog of the building on the selected square and answers its buttons for hiring,
 * dismissing and closing. Every handler finds the building anew from the selection in the game
 * state, so the selected square must hold one. Hires and dismissals take effect at once, one
 * worker a click, and closing has nothing to apply or undo.
 */
#include "rules/commands/buildingdialog.h"

#include <string>
#include <string_view>

#include "rules/catalogue.h"
#include "rules/stats.h"
#include "rules/workforce.h"

namespace tv {

namespace {

TMapCell& SelectedCell(Game& g) { return g.S.Map[g.S.C.SelCellX][g.S.C.SelCellY]; }
TBuilding& SelectedBuilding(Game& g) { return g.S.Buildings[SelectedCell(g).Building]; }

// The dialog's income lines, one a resource.
struct IncomeLine {
    ControlId Label;
    TResource Resource;
    std::string_view Text;
};
constexpr IncomeLine IncomeLines[] = {
    {ControlId::infoFood, rsFood, N_(" Еды   {0}")},      {ControlId::infoDerevo, rsWood, N_(" Древесины   {0}")},
    {ControlId::infoKamen, rsStone, N_(" Камней   {0}")}, {ControlId::infoSchkura, rsHides, N_(" Шкур   {0}")},
    {ControlId::infoJelezo, rsIron, N_(" Железа   {0}")},
};
// Checks only the number of lines; that no resource is listed twice is up to the table.
static_assert(std::size(IncomeLines) == ResourceCount);

// The recount comes first, so that the panel and the dialog are drawn from the new figures.
void AfterStaffChange(Game& g) {
    RecountPopulation(g.S);
    RefreshStatusPanel(g);
    FillBuildingDialog(g);
}

}  // namespace

void FillBuildingDialog(Game& g) {
    const TBuilding& b = SelectedBuilding(g);
    Screen& scr = g.Scr;
    SetText(scr, ControlId::infoMest, Phrase(N_("Мест для жилья: {0}"), b.Housing));
    // Years left, not the whole term: a Lifetime of 96 at Age 10 shows 86.
    SetText(scr, ControlId::infoSrok, Phrase(N_("Прослужить: {0} лет"), b.Lifetime - b.Age));
    SetText(scr, ControlId::infoMaxrab, Phrase(N_("Максимальное кол.рабочих: {0}"), b.MaxWorkers));
    SetText(scr, ControlId::infoRab, std::to_string(b.Workers));
    for (const IncomeLine& line : IncomeLines) SetText(scr, line.Label, Phrase(line.Text, b.Income[line.Resource]));
}

void BPlusClick(Game& g) {
    const int32_t type = SelectedCell(g).Type;
    TBuilding& b = SelectedBuilding(g);
    if (g.S.C.Idle < 1) {
        MemoAdd(g.Scr, N_("В нашей тервании больше нет людей, которых Вы моглибы послать на работу! :("));
        return;
    }
    // A type without a trade starts with MaxWorkers 0, so with no Workers it stops here.
    if (b.Workers == b.MaxWorkers) {
        MemoAdd(g.Scr, N_("Здесь все рабочие места заняты!"));
        return;
    }
    const CellTypeSpec& t = CellTypeOf(type);
    if (t.Trade >= 0) {
        TSettler* hired = nullptr;
        // Takes the first unemployed settler of the trade; idle people may all have other trades,
        // so the search can still fail.
        for (int32_t i = 0; i < g.S.C.Population && !hired; ++i) {
            TSettler& s = g.S.Settlers[i];
            if (s.Employed == 0 && s.Profession == t.Trade) hired = &s;
        }
        if (!hired) {
            // TRANSLATORS: {0} is a trade in the plural ("пахарей": ploughmen).
            MemoAdd(g.Scr, Phrase(N_("В нашей тервании больше нет не занятых {0}!"), t.Workers));
            return;
        }
        hired->Employed = 1;
        b.Workers += 1;
        GiveWorkersYears(g, type, +YearsPerWorker);
    }
    AfterStaffChange(g);
}

void BMinusClick(Game& g) {
    const int32_t type = SelectedCell(g).Type;
    TBuilding& b = SelectedBuilding(g);
    if (b.Workers == 0) {
        MemoAdd(g.Scr, N_("Больше некого увольнять..."));
        return;
    }
    const int32_t trade = BuildingTrade(type);
    if (trade >= 0) {
        SendWorkersAway(g.S, trade, 1);
        b.Workers -= 1;
        // Takes back exactly what one hire gave, so the two calls must keep equal and opposite
        // amounts.
        GiveWorkersYears(g, type, -YearsPerWorker);
    }
    AfterStaffChange(g);
}

void BOkClick(Game& g) {
    Show(g.Scr, ControlId::GB1, false);
    g.I.BuildingDialogOpen = false;
}

}  // namespace tv
