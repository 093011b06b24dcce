#include "rules/forecast.h"

#include <algorithm>
#include <memory>

#include "rules/stats.h"
#include "rules/turn/population.h"
#include "rules/turn/wear.h"
#include "rules/turn/yearturn.h"

namespace tv {

namespace {

// A copy of the game to run the turn's phases on: the saved part and the
// interaction, a screen of its own for what the phases write, and a
// generator of its own (the game's is never touched).
std::unique_ptr<Game> DryCopy(const Game& g) {
    auto dry = std::make_unique<Game>();
    TGameState& to = dry->S;
    const TGameState& from = g.S;
    to.C = from.C;
    std::copy(&from.Map[0][0], &from.Map[0][0] + MapSize * MapSize, &to.Map[0][0]);
    const int32_t buildings = std::clamp(from.BuildingCount, 0, MaxBuildings);
    std::copy_n(from.Buildings, buildings, to.Buildings);
    to.BuildingCount = buildings;
    std::copy_n(from.Settlers, std::clamp(from.C.Population, 0, MaxSettlers), to.Settlers);
    dry->I = g.I;
    dry->Aid = g.Aid;
    return dry;
}

// The wear of one turn, each fall noted.
void WearTurn(Game& dry, int32_t turn, std::vector<Fall>& falls) {
    AgeBuildings(dry.S);
    CollapseWornOut(dry, [&](const TBuilding& b) { falls.push_back({turn, b.CellX, b.CellY, b.Type, b.Workers}); });
}

// The settlers' year as far as no draw decides it: older, and the dead gone
// with their work (a craftsman's death shortens every building's service).
// The drift of two life spans is chance, and left out.
void PeopleTurn(Game& dry) {
    AgeSettlers(dry.S);
    // The first death puts up the cemetery on a square drawn at random; where
    // it stands changes nothing foretold here, so it is taken as put up. Only
    // a map without an empty square is sure to find none, and then the
    // year's deaths stop at the first, as the search's failure has them.
    if (EmptySquares(dry.S) > 0) dry.I.CemeteryExists = true;
    BuryTheDead(dry);
}

int32_t WorkingWomen(const TGameState& s) {
    int32_t n = 0;
    for (int32_t i = 0; i < s.C.Population; ++i) {
        TSettler idle = s.Settlers[i];
        idle.Employed = 0;
        if (s.Settlers[i].Employed != 0 && IsPossibleMother(idle)) ++n;
    }
    return n;
}

// The first turn from the next one that finds the food gone, with the
// counters `after` the next turn and this year's food income every year.
int32_t FirstFamine(bool nextTurn, TCounters after, int32_t foodIncome) {
    if (nextTurn) return 1;
    after.FoodIncome = foodIncome;
    for (int32_t turn = 2; turn <= FoodYearsAhead; ++turn) {
        PayIncomes(after);
        NoStockBelowZero(after);
        if (FoodGone(after)) return turn;
        SpoilBeyondGranaries(after);
    }
    return 0;
}

}  // namespace

YearForecast ForecastYear(const Game& g) {
    YearForecast f;
    const auto dry = DryCopy(g);
    TGameState& s = dry->S;
    TCounters& c = s.C;

    // The next turn, phase by phase as BHodClick runs it; the phases that
    // draw (drift, new adults' trades, thefts, births) are left out.
    StartYear(*dry);
    PayIncomes(c);
    WearTurn(*dry, 1, f.Falls);
    PeopleTurn(*dry);
    f.Dying = c.DiedThisYear;
    RecountProfessions(s);
    f.Homeless = c.Homeless;
    NoStockBelowZero(c);                         // what the thefts end with, nothing stolen
    f.Famine = FoodGone(c) && c.Population > 0;  // a famine needs somebody to starve
    f.Mothers = FamineAndMothers(*dry);
    f.WorkingWomen = WorkingWomen(s);
    f.Population = c.Population;
    f.Places = HousingPlaces(s);
    f.Housed = c.Working + c.Idle;  // as the births count them: not recounted since the deaths
    const int32_t food = c.Food;
    SpoilBeyondGranaries(c);
    f.Spoiled = food - c.Food;
    f.GranaryRoom = static_cast<int32_t>(std::min<int64_t>(GranaryRoom(c), INT32_MAX));
    for (int r = 0; r < ResourceCount; ++r) f.Stocks[r] = c.Stock(r);
    f.FamineTurn = FirstFamine(f.Famine, c, g.S.C.FoodIncome);

    // The wear of the turns after it, the buildings as the next turn leaves
    // them and nobody's work changing: the settlers stay out of it, so a
    // building that falls sends nobody away (what it gives back to the
    // others, a workshop's years and a town centre's places, still counts).
    c.Population = 0;
    for (int32_t turn = 2; turn <= WearTurnsAhead; ++turn) WearTurn(*dry, turn, f.Falls);
    return f;
}

// n = Random(M) - 1 newborns: each of -1 .. M - 2 with chance 1/M, and none
// at all in a year whose births would fill the settler table. Newborn j of
// the year is homeless when the places left over are fewer than j.
BirthOdds BirthsExpected(int32_t mothers, int32_t population, int32_t freePlaces) {
    BirthOdds odds;
    if (mothers <= 0) return odds;
    const int32_t free = std::max(freePlaces, 0);
    for (int32_t n = 1; n <= mothers - 2; ++n) {
        if (int64_t{population} + n >= MaxSettlers) break;
        const int32_t homeless = std::max(n - free, 0);
        odds.Expected += double(n) / mothers;
        odds.ExpectedHomeless += double(homeless) / mothers;
        odds.Most = n;
        odds.MostHomeless = homeless;
    }
    return odds;
}

int32_t MothersForABirth() {
    int32_t mothers = 1;
    while (BirthsExpected(mothers, 0, 0).Most < 1) ++mothers;
    return mothers;
}

// H draws, each a theft with chance 1/TheftDraw, each theft Random(Loot) * H.
std::array<double, ResourceCount> TheftExpected(int32_t homeless) {
    std::array<double, ResourceCount> loss{};
    if (homeless <= 0 || TheftHit >= TheftDraw) return loss;
    const double thefts = double(homeless) / TheftDraw;
    for (int r = 0; r < ResourceCount; ++r) loss[r] = thefts * (Loot[r] - 1) / 2.0 * homeless;
    return loss;
}

}  // namespace tv
