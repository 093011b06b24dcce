#include "rules/commands/newgame.h"

#include <array>

#include "rules/chronicle.h"
#include "rules/commands/window.h"
#include "rules/keeping.h"
#include "rules/mapview.h"
#include "rules/settlement.h"
#include "rules/settlers.h"
#include "rules/stats.h"

namespace tv {

namespace {

constexpr int StartingSettlers = 25;

// The trade of each starting settler, by index.
constexpr auto StartingTrades = std::to_array<TProfession>({
    prPloughman,   prPloughman,   prFisherman,   prPloughman,   prPloughman,    // 0..4
    prPloughman,   prWoodcutter,  prWoodcutter,  prWoodcutter,  prWoodcutter,   // 5..9
    prWoodcutter,  prWoodcutter,  prStonecutter, prStonecutter, prStonecutter,  // 10..14
    prStonecutter, prStonecutter, prHunter,      prHunter,      prWoodcutter,   // 15..19
    prHunter,      prHunter,      prFisherman,   prFisherman,   prPloughman,    // 20..24
});
static_assert(StartingTrades.size() == StartingSettlers);

// Draws a square: the column first, then the row.
void DrawSquare(Game& g, int& x, int& y) {
    x = Random(g, MapSize);
    y = Random(g, MapSize);
}

// Puts `count` patches of `type` on squares that are still empty. The
// landscape covers at most 24 of the 225 squares, so a free one always turns up.
void Scatter(Game& g, int32_t count, TCellType type) {
    for (int32_t i = 0; i < count; ++i) {
        int x = 0, y = 0;
        do DrawSquare(g, x, y);
        while (g.S.Map[x][y].Type != ctEmpty);
        g.S.Map[x][y].Type = type;
    }
}

}  // namespace

void MNewClick(Game& g) {
    KeepSettlement(g);  // the game it throws away
    ShowGameControls(g);
    ResetGameState(g);  // also drops any pending action and closes the dialogs

    TCounters& c = g.S.C;
    c.Year = 0;
    c.Score = 0;
    c.Food = 40000;
    c.Wood = 2000;
    c.Stone = 800;
    c.Hides = 390;
    c.Iron = 60;
    c.LifeExpectancy = 80;

    const int32_t mountains = Random(g, 6) + 4;
    const int32_t forests = Random(g, 8) + 4;
    const int32_t lakes = Random(g, 4) + 1;
    // Mountains may fall on one another: a range can come out smaller than drawn.
    for (int32_t i = 0; i < mountains; ++i) {
        int x = 0, y = 0;
        DrawSquare(g, x, y);
        g.S.Map[x][y].Type = ctMountains;
    }
    Scatter(g, forests, ctForest);
    Scatter(g, lakes, ctLake);

    for (int i = 0; i < StartingSettlers; ++i) AddSettler(g);
    c.Idle = c.Population;
    for (int32_t i = 0; i < c.Population; ++i) {
        g.S.Settlers[i].Age = Random(g, 7) + 19;
        g.S.Settlers[i].Profession = prDependent;
    }
    for (int i = 0; i < StartingSettlers; ++i) g.S.Settlers[i].Profession = StartingTrades[i];

    RecountProfessions(g.S);
    RefreshStatusPanel(g);
    RedrawMap(g);
    StartChronicle(g);
    StartSettlement(g);
    MarkKept(g);  // a game nobody has played yet is not worth a slot
}

}  // namespace tv
