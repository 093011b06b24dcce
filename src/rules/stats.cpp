#include "rules/stats.h"

#include <array>
#include <string>
#include <string_view>

#include "rules/catalogue.h"
#include "rules/text.h"

namespace tv {

namespace {

// Food eaten per year by an adult with a home, a homeless settler and a child.
constexpr int32_t AdultRation = 100;
constexpr int32_t HomelessRation = 120;
constexpr int32_t ChildRation = 50;

// "40000+[1500]": the stock, and in brackets what the year will add.
std::string StockCaption(int32_t stock, int32_t income) { return Join(std::to_string(stock) + "+[", income, "]"); }

struct StockLabel {
    ControlId Label;
    TResource Resource;
};
constexpr std::array<StockLabel, ResourceCount> StockLabels = {{
    {ControlId::LFood, rsFood},
    {ControlId::LDerevo, rsWood},
    {ControlId::LKamen, rsStone},
    {ControlId::LSchkura, rsHides},
    {ControlId::LJelezo, rsIron},
}};

}  // namespace

void RecountBuildings(TGameState& s) {
    TCounters& c = s.C;
    for (int32_t type = 0; type < CellTypeCount; ++type)
        if (int32_t* counter = c.CountWord(type)) *counter = 0;
    for (int32_t i = 0; i < s.BuildingCount; ++i)
        if (int32_t* counter = c.CountWord(s.Buildings[i].Type)) ++*counter;
}

void RecountProfessions(TGameState& s) {
    TCounters& c = s.C;
    c.ProfessionCounts.fill(0);
    c.Children = 0;
    c.Homeless = 0;
    for (int32_t i = 0; i < c.Population; ++i) {
        const int32_t p = s.Settlers[i].Profession;
        if (p == prChild)
            ++c.Children;
        else if (p == prHomeless)
            ++c.Homeless;
        else if (IsTrade(p))
            ++c.ProfessionCounts[p - prPloughman];
    }
}

void RecountPopulation(TGameState& s) {
    TCounters& c = s.C;
    int32_t working = 0, idle = 0, children = 0, homeless = 0;
    for (int32_t i = 0; i < c.Population; ++i) {
        const TSettler& settler = s.Settlers[i];
        if (settler.Employed != 0) ++working;
        if (settler.Employed == 0 && settler.Profession > prHomeless) ++idle;
        if (settler.Profession == prChild) ++children;
        if (settler.Profession == prHomeless) ++homeless;
    }
    c.Working = working;
    c.Idle = idle;
    c.Children = children;
    c.Homeless = homeless;
}

void RecomputeIncome(TGameState& s) {
    TCounters& c = s.C;

    const TMapCell& cell = s.Map[c.SelCellX][c.SelCellY];
    const WorkerYield& yield = CellTypeOf(cell.Type).Yield;
    if (yield[0].Resource >= 0) {
        TBuilding& b = s.Buildings[cell.Building];
        for (const YieldPart& part : yield)
            if (part.Resource >= 0) b.Income[part.Resource] = part.PerWorker * b.Workers;
    }

    Amounts totals{};
    for (int32_t i = 0; i < s.BuildingCount; ++i)
        for (int r = 0; r < ResourceCount; ++r) totals[r] += s.Buildings[i].Income[r];
    totals[rsFood] -=
        (c.Population - c.Homeless - c.Children) * AdultRation + c.Homeless * HomelessRation + c.Children * ChildRation;
    for (int r = 0; r < ResourceCount; ++r) c.Income(r) = totals[r];
}

void RefreshStatusPanel(Game& g) {
    RecomputeIncome(g.S);
    const TCounters& c = g.S.C;
    Screen& scr = g.Scr;

    SetText(scr, ControlId::LGod, Join("ГОД: ", c.Year));
    for (const StockLabel& l : StockLabels)
        SetText(scr, l.Label, StockCaption(c.Stock(l.Resource), c.Income(l.Resource)));
    SetText(scr, ControlId::LChel, Join("Численность тервании    ", c.Population));
    SetText(scr, ControlId::LRab, Join("Работающих    ", c.Working));
    SetText(scr, ControlId::LSvob, Join("Свободных    ", c.Idle));
    SetText(scr, ControlId::LKinder, Join("Детей    ", c.Children));
    SetText(scr, ControlId::LBomj, Join("БОМЖей    ", c.Homeless));
    SetText(scr, ControlId::LRodilos, Join("Родилось    ", c.BornThisYear));
    SetText(scr, ControlId::LKill, Join("Умерло    ", c.DiedThisYear));
    SetText(scr, ControlId::LLife, Join("Ср.прод.жизни    ", c.LifeExpectancy, " лет"));
    for (const CellTypeSpec& type : CellTypes)
        if (type.CountLabel != ControlId::Count)
            SetText(scr, type.CountLabel, std::to_string(c.BuildingCount(type.Type)));
    SetText(scr, ControlId::LSchet, Join("Счет: ", c.Score));
}

}  // namespace tv
