// The invariants of a game state, checked from the records alone by code of
// its own (no recount of the game is trusted). Meant to run after every step
// of a long or random game: each check returns one result that lists what is
// broken, so a loop stops at the first bad step with the whole story.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "rules/catalogue.h"
#include "rules/game.h"

namespace tv::test {

namespace detail {

// Gathers the broken invariants of one check, so that a single bad state is reported whole and not
// just by its first fault. Add joins its parts into one line of text, and Result turns the lines
// into a success when nothing was added, or else into a failure that opens with the total.
class Violations {
public:
    template <class... Parts>
    void Add(const Parts&... parts) {
        // The old value of the count is compared while the count itself always rises, so messages
        // 0 to 11 are kept and later ones are only counted. A badly broken table of thousands of
        // records thus still gives a short report with the true total.
        if (count_++ < kShown) {
            ((text_ << parts), ...);
            text_ << '\n';
        }
    }
    ::testing::AssertionResult Result() const {
        if (count_ == 0) return ::testing::AssertionSuccess();
        auto r = ::testing::AssertionFailure() << count_ << " invariant(s) broken:\n" << text_.str();
        // With exactly 12 faults all are shown and no dots follow; with 13 the dots tell that one
        // was left out.
        if (count_ > kShown) r << "...\n";
        return r;
    }

private:
    static constexpr int kShown = 12;
    int count_ = 0;
    std::ostringstream text_;
};

}  // namespace detail

// The tables: counts in range, live records well formed and without gaps,
// unused records as a reset leaves them, every building square pointing at
// its record and the record back at the square.
inline ::testing::AssertionResult TablesConsistent(const Game& g) {
    detail::Violations v;
    const TGameState& s = g.S;
    const int32_t population = s.C.Population;
    // A population equal to MaxSettlers is refused, so at least one settler record stays unused,
    // whereas BuildingCount may fill its table completely.
    if (population < 0 || population >= MaxSettlers) v.Add("Population ", population, " outside 0..9999");
    if (s.BuildingCount < 0 || s.BuildingCount > MaxBuildings) v.Add("BuildingCount ", s.BuildingCount);
    // Stops here on a bad count: the square checks below accept any record number under
    // BuildingCount, so a count above MaxBuildings would let them read past the table.
    if (!v.Result()) return v.Result();

    for (int32_t i = 0; i < MaxSettlers; ++i) {
        const TSettler& p = s.Settlers[i];
        // The loop runs over the whole table, so a record left behind past the last living settler
        // is found although no count would ever include it.
        if (i >= population) {
            if (!(p == TSettler{})) v.Add("settler ", i, " beyond Population is not an unused record");
            continue;
        }
        if (p.Male > 1) v.Add("settler ", i, " Male ", int(p.Male));
        // The sex picks the name table, so the same Name can be in range for one sex and out of
        // range for the other.
        const int32_t names = p.Male ? int32_t(MaleNames.size()) : int32_t(FemaleNames.size());
        if (p.Name < 0 || p.Name >= names) v.Add("settler ", i, " Name ", p.Name);
        if (p.Profession < 0 || p.Profession >= ProfessionCount) v.Add("settler ", i, " Profession ", p.Profession);
        if (p.Employed != 0 && p.Employed != 1) v.Add("settler ", i, " Employed ", p.Employed);
        if (p.Employed && !IsTrade(p.Profession)) v.Add("settler ", i, " employed without a trade");
        if (p.Age < 0) v.Add("settler ", i, " Age ", p.Age);
    }

    for (int32_t k = 0; k < MaxBuildings; ++k) {
        const TBuilding& b = s.Buildings[k];
        if (k >= s.BuildingCount) {
            if (!(b == TBuilding{})) v.Add("building ", k, " beyond BuildingCount is not an unused record");
            continue;
        }
        // A record with a bad type or place is reported once and dropped, since the place is about
        // to index the map.
        if (!IsBuildingType(b.Type)) {
            v.Add("building ", k, " Type ", b.Type);
            continue;
        }
        if (b.CellX < 0 || b.CellX >= MapSize || b.CellY < 0 || b.CellY >= MapSize) {
            v.Add("building ", k, " off the map at ", b.CellX, ",", b.CellY);
            continue;
        }
        const TMapCell& cell = s.Map[b.CellX][b.CellY];
        // A square points at one record only, so this also finds two buildings on one square: if
        // records 3 and 5 both claim (6, 2) and the square points at 3, record 5 is reported.
        if (cell.Type != b.Type || cell.Building != k)
            v.Add("building ", k, " at ", b.CellX, ",", b.CellY, ": the square holds type ", cell.Type,
                  " pointing at ", cell.Building);
        if (b.Workers < 0 || b.Workers > b.MaxWorkers) v.Add("building ", k, " Workers ", b.Workers);
        // Checked one way only: CemeteryExists may be true with no cemetery standing.
        if (b.Type == ctCemetery && !g.I.CemeteryExists) v.Add("a cemetery stands but CemeteryExists is false");
    }

    // The way back from the map finds what the records can't show, such as a building square that
    // no record claims.
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            const TMapCell& cell = s.Map[x][y];
            if (cell.Type < 0 || cell.Type >= CellTypeCount) {
                v.Add("square ", x, ",", y, " Type ", cell.Type);
            } else if (IsBuildingType(cell.Type)) {
                if (cell.Building < 0 || cell.Building >= s.BuildingCount) {
                    v.Add("square ", x, ",", y, " points at record ", cell.Building);
                } else {
                    const TBuilding& b = s.Buildings[cell.Building];
                    if (b.CellX != x || b.CellY != y)
                        v.Add("square ", x, ",", y, " points at a record standing on ", b.CellX, ",", b.CellY);
                }
            } else if (cell.Building != 0) {
                // Record 0 is also a real building's number, so a 0 here means nothing by itself;
                // the square's type decides whether it is a pointer.
                v.Add("square ", x, ",", y, " without a building points at ", cell.Building);
            }
        }
    const TCounters& c = s.C;
    if (c.SelCellX < 0 || c.SelCellX >= MapSize || c.SelCellY < 0 || c.SelCellY >= MapSize)
        v.Add("selection off the map: ", c.SelCellX, ",", c.SelCellY);
    return v.Result();
}

// The derived counters equal a count made here from the records, and the five
// income totals equal the buildings' incomes less what the settlers eat.
inline ::testing::AssertionResult CountersMatchRecords(const Game& g) {
    // Needs tables that TablesConsistent has passed: the loops below run up to Population and
    // BuildingCount without checking them against the table sizes.
    detail::Violations v;
    const TGameState& s = g.S;
    const TCounters& c = s.C;
    int32_t working = 0, idle = 0, children = 0, homeless = 0;
    std::array<int32_t, TradeCount> trades{};
    for (int32_t i = 0; i < c.Population; ++i) {
        const TSettler& p = s.Settlers[i];
        if (p.Employed == 1) ++working;
        // Only professions numbered above prHomeless count as idle, so a homeless settler without
        // work is counted as homeless and not as idle.
        if (p.Employed == 0 && p.Profession > prHomeless) ++idle;
        if (p.Profession == prChild) ++children;
        if (p.Profession == prHomeless) ++homeless;
        // Trades are numbered on from prPloughman, which takes slot 0; the report below adds
        // prPloughman again to find the name.
        if (IsTrade(p.Profession)) ++trades[p.Profession - prPloughman];
    }
    if (c.Working != working) v.Add("Working ", c.Working, ", counted ", working);
    if (c.Idle != idle) v.Add("Idle ", c.Idle, ", counted ", idle);
    if (c.Children != children) v.Add("Children ", c.Children, ", counted ", children);
    if (c.Homeless != homeless) v.Add("Homeless ", c.Homeless, ", counted ", homeless);
    for (int t = 0; t < TradeCount; ++t)
        if (c.ProfessionCounts[t] != trades[t])
            v.Add("ProfessionCounts of ", ProfessionNames[t + prPloughman], " ", c.ProfessionCounts[t], ", counted ",
                  trades[t]);

    std::array<int32_t, CellTypeCount> types{};
    std::array<int32_t, ResourceCount> income{};
    for (int32_t k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        // The guard keeps a bad type from indexing outside the array; the building's income is
        // still summed.
        if (b.Type >= 0 && b.Type < CellTypeCount) ++types[b.Type];
        for (int r = 0; r < ResourceCount; ++r) income[r] += b.Income[r];
    }
    for (int t = ctHouse; t <= ctWorkersSettlement; ++t)
        if (c.BuildingCount(t) != types[t])
            v.Add("count of ", CellTypeNames[t], " ", c.BuildingCount(t), ", counted ", types[t]);
    // These three types are compared through counters of their own, apart from the run of types in
    // the loop above.
    if (c.TownCentreCount != types[ctTownCentre]) v.Add("TownCentreCount ", c.TownCentreCount);
    if (c.HutCount != types[ctHut]) v.Add("HutCount ", c.HutCount, ", counted ", types[ctHut]);
    if (c.FisheryCount != types[ctFishery]) v.Add("FisheryCount ", c.FisheryCount);
    if (c.ReservedCounter != 0) v.Add("ReservedCounter ", c.ReservedCounter);

    // Children eat 50, the homeless 120 and everyone else 100. With 25 settlers, 4 of them
    // homeless and 6 children, that is 15 * 100 + 4 * 120 + 6 * 50 = 2280 taken from the
    // buildings' food.
    income[rsFood] -= (c.Population - homeless - children) * 100 + homeless * 120 + children * 50;
    for (int r = 0; r < ResourceCount; ++r)
        if (c.Income(r) != income[r]) v.Add("income of resource ", r, " ", c.Income(r), ", summed ", income[r]);
    return v.Result();
}

// What holds after every year turn besides the above: no stock below 0, and
// the census on a live settler (or on 0 when nobody lives).
inline ::testing::AssertionResult AfterYearTurn(const Game& g) {
    // Not part of AllInvariants, so a test that ends a year has to ask for it separately.
    detail::Violations v;
    const TCounters& c = g.S.C;
    for (int r = 0; r < ResourceCount; ++r)
        if (c.Stock(r) < 0) v.Add("stock of resource ", r, " is ", c.Stock(r));
    // With 25 settlers the census may stand on 0 to 24; with none, the plain subtraction would
    // give -1 and refuse the 0 that is allowed.
    const int32_t lastIndex = c.Population > 0 ? c.Population - 1 : 0;
    if (c.CensusIndex < 0 || c.CensusIndex > lastIndex) v.Add("CensusIndex ", c.CensusIndex, " beyond the living");
    return v.Result();
}

// The order matters: the tables come first because the recount relies on their counts being in
// range. The first failing check is returned with its full list, and the second is then not run.
inline ::testing::AssertionResult AllInvariants(const Game& g) {
    if (auto r = TablesConsistent(g); !r) return r;
    if (auto r = CountersMatchRecords(g); !r) return r;
    return ::testing::AssertionSuccess();
}

}  // namespace tv::test
