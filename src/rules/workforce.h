// Who works where, and the bookkeeping wherever workers come and go: hiring
// and firing in the building dialog, firing from the census, deaths and
// buildings that fall.
#pragma once

#include <cstdint>

#include "rules/game.h"

namespace tv {

// The trade that works at a building of `cellType`, or -1 (BuildingTrade).
int32_t BuildingTrade(int32_t cellType);

// What `years` workers at a building of `type` give everybody while they
// work: a craftsman (workshop) adds a year to every building's Lifetime, a
// doctor (hospital) a year to every settler's LifeSpan. Pass a negative
// number when workers leave. Other types give nothing.
void GiveWorkersYears(Game& g, int32_t type, int32_t years);

// Sends away the first `workers` employed settlers of the trade. Settlers do
// not record their building, so whoever comes first in the table goes.
void SendWorkersAway(TGameState& s, int32_t trade, int32_t workers);

// Workers of most trades make an income, which must follow their number. The
// craftsmen and doctors make none: they give years instead, which their
// leaving takes back.
constexpr bool WorkersMakeIncome(int32_t trade) { return trade != prDoctor && trade != prCraftsman; }

// Every building of the trade that still has workers loses one, in record
// order. A settler does not record where he works, so one leaving costs each
// of them a worker. Where workers make an income, the selection moves to the
// building and `follow(index)` brings its income in line.
template <class Follow>
void TakeOneWorkerEach(Game& g, int32_t trade, Follow&& follow) {
    const bool incomeFollows = WorkersMakeIncome(trade);
    for (int32_t i = 0; i < g.S.BuildingCount; ++i) {
        TBuilding& b = g.S.Buildings[i];
        if (b.Workers <= 0 || BuildingTrade(b.Type) != trade) continue;
        b.Workers -= 1;
        if (!incomeFollows) continue;
        g.S.C.SelCellX = b.CellX;
        g.S.C.SelCellY = b.CellY;
        follow(i);
    }
}

// The bookkeeping when settler k leaves work (ReleaseWorker): his buildings
// lose a worker each, the years he gave go, and he is no longer employed.
void ReleaseWorker(Game& g, int32_t k);

}  // namespace tv
