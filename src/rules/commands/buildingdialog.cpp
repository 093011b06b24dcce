#include "rules/commands/buildingdialog.h"

#include <string>
#include <string_view>

#include "rules/catalogue.h"
#include "rules/stats.h"
#include "rules/text.h"
#include "rules/workforce.h"

namespace tv {

namespace {

TMapCell& SelectedCell(Game& g) { return g.S.Map[g.S.C.SelCellX][g.S.C.SelCellY]; }
TBuilding& SelectedBuilding(Game& g) { return g.S.Buildings[SelectedCell(g).Building]; }

void AfterStaffChange(Game& g) {
    RecountPopulation(g.S);
    RefreshStatusPanel(g);
    FillBuildingDialog(g);
}

}  // namespace

void FillBuildingDialog(Game& g) {
    const TBuilding& b = SelectedBuilding(g);
    Screen& scr = g.Scr;
    SetText(scr, ControlId::infoMest, Join("Мест для жилья: ", b.Housing));
    SetText(scr, ControlId::infoSrok, Join("Прослужить: ", b.Lifetime - b.Age, " лет"));
    SetText(scr, ControlId::infoMaxrab, Join("Максимальное кол.рабочих: ", b.MaxWorkers));
    SetText(scr, ControlId::infoRab, std::to_string(b.Workers));
    SetText(scr, ControlId::infoFood, Join(" Еды   ", b.Income[rsFood]));
    SetText(scr, ControlId::infoDerevo, Join(" Древесины   ", b.Income[rsWood]));
    SetText(scr, ControlId::infoKamen, Join(" Камней   ", b.Income[rsStone]));
    SetText(scr, ControlId::infoSchkura, Join(" Шкур   ", b.Income[rsHides]));
    SetText(scr, ControlId::infoJelezo, Join(" Железа   ", b.Income[rsIron]));
}

void BPlusClick(Game& g) {
    const int32_t type = SelectedCell(g).Type;
    TBuilding& b = SelectedBuilding(g);
    if (g.S.C.Idle < 1) {
        MemoAdd(g.Scr, "В нашей тервании больше нет людей, которых Вы моглибы послать на работу! :(");
        return;
    }
    if (b.Workers == b.MaxWorkers) {
        MemoAdd(g.Scr, "Здесь все рабочие места заняты!");
        return;
    }
    const CellTypeSpec& t = CellTypeOf(type);
    if (t.Trade >= 0) {
        TSettler* hired = nullptr;
        for (int32_t i = 0; i < g.S.C.Population && !hired; ++i) {
            TSettler& s = g.S.Settlers[i];
            if (s.Employed == 0 && s.Profession == t.Trade) hired = &s;
        }
        if (!hired) {
            MemoAdd(g.Scr, Join("В нашей тервании больше нет не занятых ", t.Workers, "!"));
            return;
        }
        hired->Employed = 1;
        b.Workers += 1;
        GiveWorkersYears(g, type, +1);
    }
    AfterStaffChange(g);
}

void BMinusClick(Game& g) {
    const int32_t type = SelectedCell(g).Type;
    TBuilding& b = SelectedBuilding(g);
    if (b.Workers == 0) {
        MemoAdd(g.Scr, "Больше некого увольнять...");
        return;
    }
    const int32_t trade = BuildingTrade(type);
    if (trade >= 0) {
        SendWorkersAway(g.S, trade, 1);
        b.Workers -= 1;
        GiveWorkersYears(g, type, -1);
    }
    AfterStaffChange(g);
}

void BOkClick(Game& g) {
    Show(g.Scr, ControlId::GB1, false);
    g.I.BuildingDialogOpen = false;
}

}  // namespace tv
