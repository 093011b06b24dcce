// The building dialog: the figures of one worker building and the hiring and
// firing of its workers, one at a time.
#include <array>
#include <string>
#include <string_view>

#include "rules/catalogue.h"
#include "rules/rules.h"
#include "rules/workforce.h"

namespace tv {

namespace {

// The row of the type, or an empty one for a value no type has.
const CellTypeSpec& TypeAt(int32_t type) {
    static constexpr CellTypeSpec none{.Type = ctEmpty};
    return type >= 0 && type < CellTypeCount ? CellTypes[type] : none;
}

TMapCell& SelectedCell(Game& g) { return g.S.Map[g.S.C.SelCellX][g.S.C.SelCellY]; }
TBuilding& SelectedBuilding(Game& g) { return g.S.Buildings[SelectedCell(g).Building]; }

std::string Join(std::string_view prefix, int32_t n, std::string_view suffix = {}) {
    std::string s(prefix);
    s.append(std::to_string(n));
    s.append(suffix);
    return s;
}

void AfterStaffChange(Game& g) {
    RecountPopulation(g);
    RefreshStatusPanel(g);
    FillBuildingDialog(g);
}

}  // namespace

int32_t BuildingTrade(int32_t cellType) { return TypeAt(cellType).Trade; }

void GiveWorkersYears(Game& g, int32_t type, int32_t years) {
    if (type == ctWorkshop)
        for (int32_t i = 0; i < g.S.BuildingCount; ++i) g.S.Buildings[i].Lifetime += years;
    else if (type == ctHospital)
        for (int32_t i = 0; i < g.S.C.Population; ++i) g.S.Settlers[i].LifeSpan += years;
}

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
    const CellTypeSpec& t = TypeAt(type);
    if (t.Trade >= 0) {
        TSettler* hired = nullptr;
        for (int32_t i = 0; i < g.S.C.Population && !hired; ++i) {
            TSettler& s = g.S.Settlers[i];
            if (s.Employed == 0 && s.Profession == t.Trade) hired = &s;
        }
        if (!hired) {
            std::string line("В нашей тервании больше нет не занятых ");
            line.append(t.Workers);
            line.push_back('!');
            MemoAdd(g.Scr, std::move(line));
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
        for (int32_t i = 0; i < g.S.C.Population; ++i) {
            TSettler& s = g.S.Settlers[i];
            if (s.Employed != 0 && s.Profession == trade) {
                s.Employed = 0;
                break;
            }
        }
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
