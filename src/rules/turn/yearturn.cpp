// The year turn: one press of "=ХОД=" runs a whole year, phase by phase, in a
// fixed order. The order matters: the score is taken before the granaries
// spoil the surplus, the famine looks at the food after the theft, the births
// count the homeless of last year and the mothers after the famine pass.
#include "rules/turn/yearturn.h"

#include <algorithm>
#include <array>

#include "rules/chronicle.h"
#include "rules/commands/buildingdialog.h"
#include "rules/commands/census.h"
#include "rules/keeping.h"
#include "rules/stats.h"
#include "rules/turn/population.h"
#include "rules/turn/wear.h"

namespace tv {

void StartYear(Game& g) {
    MemoClear(g.Scr);
    TCounters& c = g.S.C;
    c.BornThisYear = 0;
    c.DiedThisYear = 0;
    c.LifeExpectancy = 0;
    c.Year += 1;
}

void PayIncomes(TCounters& c) {
    for (int r = 0; r < ResourceCount; ++r) c.Stock(r) += c.Income(r);
}

void HomelessSteal(Game& g, int32_t homeless) {
    TCounters& c = g.S.C;
    for (int32_t i = 0; i < homeless; ++i) {
        if (Random(g, TheftDraw) != TheftHit) continue;
        for (int r = 0; r < ResourceCount; ++r) c.Stock(r) -= Random(g, Loot[r]) * homeless;
    }
    NoStockBelowZero(c);
}

void NoStockBelowZero(TCounters& c) {
    for (int r = 0; r < ResourceCount; ++r)
        if (c.Stock(r) < 0) c.Stock(r) = 0;
}

int32_t FamineAndMothers(Game& g) {
    TGameState& st = g.S;
    const bool famine = FoodGone(st.C);
    int32_t mothers = 0;
    for (int32_t i = 0; i < st.C.Population; ++i) {
        TSettler& s = st.Settlers[i];
        if (IsPossibleMother(s)) ++mothers;
        if (famine) s.LifeSpan -= FamineYears;
    }
    if (famine && st.C.Population > 0) MemoAdd(g.Scr, N_("В тервании ГОЛОД!"));
    return mothers;
}

void TakeScore(TGameState& s, int32_t homeless) {
    TCounters& c = s.C;
    c.Score = c.Food / 100 + c.Population * 4 - homeless * 15 + c.Wood / 50 + c.Stone / 50 + c.Hides / 30 + c.Iron / 15;
}

// The granary count comes from the last recount, or from an opened file that
// may hold any figure: the capacity is worked out wide and never below 0, so
// that no count can wrap it into a cut below nothing.
int64_t GranaryRoom(const TCounters& c) { return int64_t{std::max(c.BuildingCount(ctGranary), 0)} * GranaryCapacity; }

void SpoilBeyondGranaries(TCounters& c) {
    const int64_t capacity = GranaryRoom(c);
    if (c.Food > capacity) c.Food = static_cast<int32_t>(capacity);
}

void RefreshYearViews(Game& g) {
    RecountPopulation(g.S);
    RecomputeIncome(g.S);  // the selected building's income, which the dialog shows
    FillCensusPanel(g);
    FillBuildingDialog(g);
    RefreshStatusPanel(g);
}

void CheckExtinction(Game& g) {
    if (g.S.C.Population > 0) return;
    QueueMessage(g.Scr, N_("Ваша тервания ВЫМЕРЛА! :("), AfterMessage::NewGame);
}

void BHodClick(Game& g) {
    StartYear(g);
    PayIncomes(g.S.C);
    AgeBuildings(g.S);
    CollapseWornOut(g);
    DriftLifeSpans(g);
    AgeSettlers(g.S);
    BuryTheDead(g);
    NewAdults(g);
    RecountProfessions(g.S);
    const int32_t homeless = g.S.C.Homeless;  // this year's homeless newborns are not in it
    HomelessSteal(g, homeless);
    const int32_t mothers = FamineAndMothers(g);
    Births(g, mothers);
    TakeScore(g.S, homeless);
    SpoilBeyondGranaries(g.S.C);
    RefreshYearViews(g);
    CheckExtinction(g);
    RecordYear(g);      // the year as the panels show it, the last one of a settlement too
    KeepSettlement(g);  // the year just ended is never lost
}

}  // namespace tv
