/*
 * Rebuilds the settlement's derived figures in TCounters from the building and settler records,
 * then turns them into captions. The recounts start from zero, so they can be run again at any
 * time. RecomputeIncome reads Population, Homeless and Children as they stand, so a settler
 * recount has to come before it whenever people were born, died or changed profession. It also
 * reads the selected square, which callers move from building to building to refresh each one's
 * income.
 */
#include "rules/stats.h"

#include <array>
#include <string>
#include <string_view>

#include "rules/catalogue.h"

namespace tv {

namespace {

// Food eaten per year by an adult with a home, a homeless settler and a child.
constexpr int32_t AdultRation = 100;
constexpr int32_t HomelessRation = 120;
constexpr int32_t ChildRation = 50;

// "40000+[1500]": the stock, and in brackets what the year will add.
std::string StockCaption(int32_t stock, int32_t income) {
    // A shortfall keeps its own sign inside the brackets: a stock of 500 losing 20 reads
    // "500+[-20]".
    return std::to_string(stock) + "+[" + std::to_string(income) + "]";
}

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

// The figures of the panels under the year.
struct FigureLabel {
    ControlId Label;
    std::string_view Text;
    // A pointer to member, so the table stays constant and each refresh reads the current counter
    // through it.
    int32_t TCounters::*Figure;
};
constexpr FigureLabel FigureLabels[] = {
    {ControlId::LGod, N_("ГОД: {0}"), &TCounters::Year},
    {ControlId::LChel, N_("Численность тервании    {0}"), &TCounters::Population},
    {ControlId::LRab, N_("Работающих    {0}"), &TCounters::Working},
    {ControlId::LSvob, N_("Свободных    {0}"), &TCounters::Idle},
    {ControlId::LKinder, N_("Детей    {0}"), &TCounters::Children},
    {ControlId::LBomj, N_("БОМЖей    {0}"), &TCounters::Homeless},
    {ControlId::LRodilos, N_("Родилось    {0}"), &TCounters::BornThisYear},
    {ControlId::LKill, N_("Умерло    {0}"), &TCounters::DiedThisYear},
    {ControlId::LLife, N_("Ср.прод.жизни    {0} лет"), &TCounters::LifeExpectancy},
    {ControlId::LSchet, N_("Счет: {0}"), &TCounters::Score},
};

}  // namespace

void RecountBuildings(TGameState& s) {
    TCounters& c = s.C;
    // Zeroing comes first so that a type whose last building has gone does not keep its old count.
    // CountWord gives null for a type without a counter, hence the test in both loops.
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
        // Trades are stored from prPloughman on, so ploughmen land at index 0. Children and
        // homeless have counters of their own, and any other value is passed over.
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
        // Children and the homeless are unemployed too, but they are not idle: only professions
        // above prHomeless count here.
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

    // The selection must lie on the map, since it indexes Map directly.
    const TMapCell& cell = s.Map[c.SelCellX][c.SelCellY];
    const WorkerYield& yield = CellTypeOf(cell.Type).Yield;
    // A first part with a negative resource marks a type that yields nothing. Its square's
    // Building is then never used as an index, and no stored income changes.
    if (yield[0].Resource >= 0) {
        // Income is assigned, not added to, so repeated calls do not pile up: 3 workers at 100
        // each give 300 every time. The other buildings keep the income stored when they were last
        // selected.
        TBuilding& b = s.Buildings[cell.Building];
        for (const YieldPart& part : yield)
            if (part.Resource >= 0) b.Income[part.Resource] = part.PerWorker * b.Workers;
    }

    Amounts totals{};
    for (int32_t i = 0; i < s.BuildingCount; ++i)
        for (int r = 0; r < ResourceCount; ++r) totals[r] += s.Buildings[i].Income[r];
    // Children and the homeless are taken out of the population first so that nobody is fed twice.
    // With 10 settlers, 1 of them homeless and 2 children, the year eats 7 * 100 + 120 + 2 * 50 =
    // 920.
    totals[rsFood] -=
        (c.Population - c.Homeless - c.Children) * AdultRation + c.Homeless * HomelessRation + c.Children * ChildRation;
    for (int r = 0; r < ResourceCount; ++r) c.Income(r) = totals[r];
}

void RefreshStatusPanel(Game& g) {
    RecomputeIncome(g.S);
    const TCounters& c = g.S.C;
    Screen& scr = g.Scr;

    for (const FigureLabel& l : FigureLabels) SetText(scr, l.Label, Phrase(l.Text, c.*l.Figure));
    for (const StockLabel& l : StockLabels)
        SetText(scr, l.Label, StockCaption(c.Stock(l.Resource), c.Income(l.Resource)));
    // ControlId::Count as the label means that the type has no caption on the panel.
    for (const CellTypeSpec& type : CellTypes)
        if (type.CountLabel != ControlId::Count)
            SetText(scr, type.CountLabel, std::to_string(c.BuildingCount(type.Type)));
}

}  // namespace tv
