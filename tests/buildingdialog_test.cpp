/*
 * Works the building dialog as a player does, by clicking a square and pressing buttons, and then
 * reads the captions, the memo and the state behind them. Apart from the table of trades, the
 * tests start from Settlement's empty map with 25 settlers and put buildings straight into the
 * state. Open has to come before hiring or firing, because the buttons act on the building
 * selected by that click.
 */
#include <vector>

#include "fixture.h"
#include "rules/stats.h"
#include "rules/workforce.h"

namespace tv {
namespace {

using test::ClickSquare;
using test::Memo;
using test::Press;
using test::PutBuilding;
using test::Text;

// A new game on an empty map; the dialog is opened on a building by clicking it.
std::unique_ptr<Game> Settlement() {
    auto g = test::NewGame(9);
    test::ClearLandscape(*g);
    MemoClear(g->Scr);
    return g;
}

// Closes a dialog left open by an earlier call, so a test can go from one building to another.
void Open(Game& g, int x, int y) {
    if (g.I.BuildingDialogOpen) Press(g, ControlId::BOk);
    ClickSquare(g, x, y);
    ASSERT_TRUE(g.I.BuildingDialogOpen);
}

// Indexes of the employed settlers of a trade in rising order, so they can be compared with a
// plain list.
std::vector<int> EmployedOf(const Game& g, int32_t trade) {
    std::vector<int> v;
    for (int32_t i = 0; i < g.S.C.Population; ++i)
        if (g.S.Settlers[i].Employed && g.S.Settlers[i].Profession == trade) v.push_back(i);
    return v;
}

TEST(BuildingDialog, TradesOfTheBuildingTypes) {
    // Indexed by cell type, with -1 for types that employ nobody. A new type needs its own entry
    // here, as a missing one would be filled with 0, not -1.
    const int32_t expected[CellTypeCount] = {-1, -1, -1, -1, -1, -1, -1, prPloughman, -1, prWoodcutter,
                                             prStonecutter, prHunter, prCraftsman, -1, prDoctor, prMiner,
                                             prWorker, prFisherman, -1};
    for (int t = 0; t < CellTypeCount; ++t) EXPECT_EQ(BuildingTrade(t), expected[t]) << t;
}

TEST(BuildingDialog, CaptionsShowTheSelectedBuilding) {
    auto g = Settlement();
    const int32_t k = PutBuilding(*g, ctFishery, 3, 3);
    g->S.Buildings[k].Age = 7;  // past its five years: shown negative
    Open(*g, 3, 3);
    const std::pair<ControlId, const char*> captions[] = {
        {ControlId::infoMest, "Мест для жилья: 5"},
        {ControlId::infoSrok, "Прослужить: -2 лет"},
        {ControlId::infoMaxrab, "Максимальное кол.рабочих: 10"},
        {ControlId::infoRab, "0"},
        {ControlId::infoFood, " Еды   0"},
        {ControlId::infoDerevo, " Древесины   5"},
        {ControlId::infoKamen, " Камней   5"},
        {ControlId::infoSchkura, " Шкур   3"},
        {ControlId::infoJelezo, " Железа   1"},
    };
    for (auto [c, text] : captions) EXPECT_EQ(Text(*g, c), text);
}

TEST(BuildingDialog, HiresTheLowestIndexIdleSettlerAndFiresTheLowestEmployed) {
    auto g = Settlement();
    // Idle ploughmen only at 4, 9 and 17.
    for (int32_t i = 0; i < 25; ++i) g->S.Settlers[i].Profession = prHunter;
    // Everybody else is a hunter, so a hire has to skip over idle people of the wrong trade to
    // reach 4, then 9, then 17.
    for (int i : {4, 9, 17}) g->S.Settlers[i].Profession = prPloughman;
    RecountProfessions(g->S);
    PutBuilding(*g, ctField, 1, 1);
    PutBuilding(*g, ctField, 8, 8);

    Open(*g, 1, 1);
    Press(*g, ControlId::BPlus);
    EXPECT_EQ(EmployedOf(*g, prPloughman), (std::vector<int>{4}));
    EXPECT_EQ(Text(*g, ControlId::infoRab), "1");
    EXPECT_EQ(Text(*g, ControlId::infoFood), " Еды   500");
    EXPECT_EQ(Text(*g, ControlId::LRab), "Работающих    1");
    EXPECT_EQ(Text(*g, ControlId::LSvob), "Свободных    24");
    // The 25 people eat 2500 a year and the one ploughman brings 500, which leaves -2000.
    EXPECT_EQ(Text(*g, ControlId::LFood), "40000+[-2000]");
    Open(*g, 8, 8);
    Press(*g, ControlId::BPlus);
    Press(*g, ControlId::BPlus);
    EXPECT_EQ(EmployedOf(*g, prPloughman), (std::vector<int>{4, 9, 17}));
    EXPECT_EQ(Text(*g, ControlId::infoFood), " Еды   1000");

    Press(*g, ControlId::BMinus);  // at the second field, although 4 was hired for the first
    EXPECT_EQ(EmployedOf(*g, prPloughman), (std::vector<int>{9, 17}));
    // Firing lowers the count of the open building, from 2 to 1, but frees the employed ploughman
    // with the lowest index, whichever field he was hired at. The first field therefore still
    // counts one worker after settler 4 is idle again.
    EXPECT_EQ(g->S.Buildings[1].Workers, 1);
    EXPECT_EQ(g->S.Buildings[0].Workers, 1);
    EXPECT_TRUE(Memo(*g).empty()) << "hiring and firing report nothing when they succeed";
}

TEST(BuildingDialog, HireRefusalsInTheirOrderAddedBelowTheMemo) {
    const char* const nobody = "В нашей тервании больше нет людей, которых Вы моглибы послать на работу! :(";
    const char* const full = "Здесь все рабочие места заняты!";
    auto g = Settlement();
    const int32_t sawmill = PutBuilding(*g, ctSawmill, 2, 2);
    PutBuilding(*g, ctField, 6, 6);
    Open(*g, 2, 2);
    // A line already in the memo shows that refusals are added below it and do not replace it.
    MemoAdd(g->Scr, "подсказка");

    g->S.Buildings[sawmill].Workers = 12;  // full
    const int32_t idle = g->S.C.Idle;
    Press(*g, ControlId::BPlus);
    EXPECT_EQ(Memo(*g).back(), full);

    // The sawmill is still full, so both refusals apply now; getting this one shows that idle
    // people are checked before free places. The memo then holds the hint and two refusals, three
    // lines.
    g->S.C.Idle = 0;  // as last counted: nobody idle
    Press(*g, ControlId::BPlus);
    EXPECT_EQ(Memo(*g).back(), nobody);
    EXPECT_EQ(Memo(*g).size(), 3u);
    // Put back so that the press at the field further down gets past this check and reaches the
    // one for the trade.
    g->S.C.Idle = idle;

    g->S.Buildings[sawmill].Workers = 0;
    Press(*g, ControlId::BMinus);
    EXPECT_EQ(Memo(*g).back(), "Больше некого увольнять...");

    // Everybody idle is a woodcutter: the field finds no ploughman.
    for (int32_t i = 0; i < 25; ++i) g->S.Settlers[i].Profession = prWoodcutter;
    // Opening the field's dialog also clears the memo: the list expected below holds only the new
    // hint and one refusal.
    Open(*g, 6, 6);
    MemoAdd(g->Scr, "подсказка");
    Press(*g, ControlId::BPlus);
    EXPECT_EQ(Memo(*g), (std::vector<std::string>{"подсказка", "В нашей тервании больше нет не занятых пахарей!"}));
    for (int32_t i = 0; i < 25; ++i) EXPECT_EQ(g->S.Settlers[i].Employed, 0);
    EXPECT_EQ(g->S.Buildings[1].Workers, 0);
}

TEST(BuildingDialog, CraftsmenLengthenEveryBuildingAndTakeTheYearBack) {
    auto g = Settlement();
    const int32_t first = test::AddSettlers(*g, prCraftsman, 2);
    const int32_t workshop = PutBuilding(*g, ctWorkshop, 4, 4);
    PutBuilding(*g, ctHut, 0, 0);
    PutBuilding(*g, ctCemetery, 1, 0);
    PutBuilding(*g, ctHouse, 2, 0);
    Open(*g, 4, 4);
    EXPECT_EQ(Text(*g, ControlId::infoSrok), "Прослужить: 45 лет");
    Press(*g, ControlId::BPlus);
    EXPECT_EQ(Text(*g, ControlId::infoSrok), "Прослужить: 46 лет");
    // One craftsman of the two is hired, and each building gains one year, the workshop itself
    // included: 45 to 46, 80 to 81, 10000 to 10001 and 23 to 24. The entries follow the order in
    // which the buildings were put.
    const int32_t expected[] = {46, 81, 10001, 24};
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(g->S.Buildings[k].Lifetime, expected[k]) << k;
    EXPECT_EQ(g->S.Settlers[first].Employed, 1);
    Press(*g, ControlId::BMinus);
    EXPECT_EQ(g->S.Buildings[workshop].Lifetime, 45);
    EXPECT_EQ(g->S.Buildings[3].Lifetime, 23);
    EXPECT_EQ(g->S.Buildings[2].Lifetime, 10000);
}

TEST(BuildingDialog, DoctorsLengthenEveryLifeAndTakeTheYearBack) {
    auto g = Settlement();
    test::AddSettlers(*g, prDoctor, 1);
    const int32_t child = test::AddSettlers(*g, prChild, 1);
    PutBuilding(*g, ctHospital, 4, 4);
    std::vector<int32_t> spans;
    // Taken after the doctor and the child have joined and before the hire, so that everyone has a
    // span to compare with.
    for (int32_t i = 0; i < g->S.C.Population; ++i) spans.push_back(g->S.Settlers[i].LifeSpan);
    Open(*g, 4, 4);
    Press(*g, ControlId::BPlus);
    for (int32_t i = 0; i < g->S.C.Population; ++i) EXPECT_EQ(g->S.Settlers[i].LifeSpan, spans[i] + 1) << i;
    EXPECT_EQ(g->S.Settlers[child].LifeSpan, spans[child] + 1) << "children too";
    Press(*g, ControlId::BMinus);
    for (int32_t i = 0; i < g->S.C.Population; ++i) EXPECT_EQ(g->S.Settlers[i].LifeSpan, spans[i]) << i;
}

TEST(BuildingDialog, OkClosesWithoutAnyOtherChange) {
    auto g = Settlement();
    PutBuilding(*g, ctLodge, 5, 5);
    Open(*g, 5, 5);
    Press(*g, ControlId::BPlus);
    // Copied while the dialog is open, to compare with the captions after it has been closed and
    // opened again.
    const Screen shown = g->Scr;
    const TCounters counters = g->S.C;
    Press(*g, ControlId::BOk);
    EXPECT_FALSE(g->Scr[ControlId::GB1].Visible);
    EXPECT_FALSE(g->I.BuildingDialogOpen);
    EXPECT_EQ(g->S.C, counters);
    Open(*g, 5, 5);
    for (ControlId c : {ControlId::infoRab, ControlId::infoFood, ControlId::infoSchkura, ControlId::infoSrok,
                        ControlId::GB1})
        EXPECT_EQ(Text(*g, c), shown[c].Text);
    // Fixed texts as well, because the comparison above would also hold if the hire had never
    // reached the captions.
    EXPECT_EQ(Text(*g, ControlId::infoSchkura), " Шкур   10");
    EXPECT_EQ(Text(*g, ControlId::infoFood), " Еды   1000");
}

}  // namespace
}  // namespace tv
