// Retraining from the census: the refusals in their order, the fee, the
// choice of a trade that locks the census and the game menu, and what the end
// of a settlement during the choice leaves.
#include "fixture.h"
#include "rules/commands/window.h"
#include "rules/events.h"
#include "rules/reign.h"
#include "rules/stats.h"

namespace tv {
namespace {

using test::NewGame;
using test::Text;

// Drives the rules without a window: events go through Dispatch, and the assertions then read the
// game state and the control states it left. Each test starts from AtSchool, which leaves the
// census open on settler 0 with exactly the fee in stock. BPereuchit either adds a refusal to the
// memo or takes the fee and shows Panel9. A click on one of its trade buttons then gives settler 0
// his profession and lifts the lock. Dispatch must come in that order, since the lock lasts from
// payment to choice, even across years.
void Click(Game& g, ControlId c) { Dispatch(g, c, EventKind::Click); }

// Stocked to the exact amount, so one unit less must be refused and a payment must leave zero
// everywhere.
constexpr Amounts Fee = {500, 20, 10, 5, 1};

// A new game with a school, the census open on settler 0, and exactly the fee in stock.
std::unique_ptr<Game> AtSchool(bool school = true) {
    // Counts asserted below, such as six ploughmen with settler 0 among them, belong to the game
    // this argument produces; another one would need new numbers.
    auto g = NewGame(7);
    test::ClearLandscape(*g);
    if (school) test::PutBuilding(*g, ctSchool, 5, 5);
    test::SetStocks(*g, Fee);
    Click(*g, ControlId::BPerepis);
    return g;
}

// Most cases break several conditions at once, and the line that appears shows which check comes
// first: stock, then school, then work, then profession. The homeless settler with a job and no
// school hears about the school; given a school, he hears about his work.
TEST(Retraining, RefusalsInTheirOrderEachAddsItsLineAndChangesNothing) {
    const struct {
        const char* why;
        bool school;
        int32_t shortOf;  // resource one short of the fee, or -1
        int32_t profession, employed;
        const char* line;
    } cases[] = {
        {"poor, no school", false, rsFood, prPloughman, 0, "Недостаточно ресурсов!"},
        {"one iron short", true, rsIron, prChild, 1, "Недостаточно ресурсов!"},
        {"no school", false, -1, prHomeless, 1, "У нас нет школы, чтобы терванист мог переучиться! :("},
        {"at work", true, -1, prHomeless, 1, "Этот человек сейчас не может переучиться, он работает!"},
        {"homeless", true, -1, prHomeless, 0, "Это же БОМЖ! Как его чему-то научишь?!"},
        {"child", true, -1, prChild, 0, "Нельзя учить ребенка! Он еще мал..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto g = AtSchool(c.school);
        // -1 leaves the whole fee in stock, so the refusal has to come from a later check.
        if (c.shortOf >= 0) g->S.C.Stock(c.shortOf) -= 1;
        g->S.Settlers[0].Profession = c.profession;
        g->S.Settlers[0].Employed = c.employed;
        // An earlier line shows that a refusal appends to the memo instead of replacing it.
        MemoAdd(g->Scr, "прежняя строка");
        // Copied after the case is set up, so any part of the fee taken by a refused click shows
        // as a difference.
        const TCounters before = g->S.C;
        Click(*g, ControlId::BPereuchit);
        EXPECT_EQ(g->Scr.Memo, (std::vector<std::string>{"прежняя строка", c.line}));
        EXPECT_EQ(g->S.C, before);
        EXPECT_EQ(g->S.Settlers[0].Profession, c.profession);
        EXPECT_FALSE(g->Scr[ControlId::Panel9].Visible);
        EXPECT_TRUE(g->Scr[ControlId::Panel7].Enabled);
    }
}

TEST(Retraining, TheFeeOpensTheChoiceWhichLocksTheCensusAndTheGameMenuButNotTheYear) {
    auto g = AtSchool();
    const int32_t miners = 0, doctors = 0;
    g->S.Settlers[0].Profession = prMiner;
    // The profession was written directly into the settler, so the counters must be rebuilt before
    // they can be compared.
    RecountProfessions(g->S);
    ASSERT_EQ(g->S.C.ProfessionCount(prMiner), miners + 1);
    Click(*g, ControlId::BPereuchit);
    for (int r = 0; r < ResourceCount; ++r) EXPECT_EQ(g->S.C.Stock(r), 0) << r;
    EXPECT_EQ(Text(*g, ControlId::LFood), "0+[" + std::to_string(g->S.C.FoodIncome) + "]");
    EXPECT_TRUE(g->Scr[ControlId::Panel9].Visible);
    for (ControlId c : {ControlId::Panel7, ControlId::MNew, ControlId::MOpen, ControlId::MSave})
        EXPECT_FALSE(g->Scr[c].Enabled);

    // These clicks land on locked controls: neither the settler shown nor the show-all filter may
    // change.
    Click(*g, ControlId::Button2);
    Click(*g, ControlId::LVrach);
    Click(*g, ControlId::MNew);
    EXPECT_EQ(g->S.C.CensusIndex, 0) << "the census does not react";
    EXPECT_TRUE(g->I.CensusShowAll);
    EXPECT_EQ(g->S.C.Year, 0) << "nor the menu";
    Click(*g, ControlId::BHod);
    EXPECT_EQ(g->S.C.Year, 1) << "the year ends all the same";

    // Button8 is sixth in the row that starts at Button3, giving prPloughman + 5, the doctor. One
    // settler moves between the counters: miners go from 1 to 0, doctors from 0 to 1.
    Click(*g, ControlId::Button8);
    EXPECT_EQ(g->S.Settlers[0].Profession, prDoctor);
    EXPECT_EQ(g->S.Settlers[0].Employed, 0);
    EXPECT_EQ(g->S.C.ProfessionCount(prMiner), miners);
    EXPECT_EQ(g->S.C.ProfessionCount(prDoctor), doctors + 1);
    EXPECT_EQ(Text(*g, ControlId::LProf), "Профессия: Врач");
    EXPECT_EQ(Text(*g, ControlId::LVrach), "Врачей 1");
    EXPECT_FALSE(g->Scr[ControlId::Panel9].Visible);
    for (ControlId c : {ControlId::Panel7, ControlId::MNew, ControlId::MOpen, ControlId::MSave})
        EXPECT_TRUE(g->Scr[c].Enabled);
}

TEST(Retraining, EveryButtonGivesItsTradeEvenTheOneHeHas) {
    // Kept in profession order: entry i must give prPloughman + i, so a swapped pair fails the
    // test.
    const ControlId buttons[] = {ControlId::Button3, ControlId::Button4,  ControlId::Button5,
                                 ControlId::Button6, ControlId::Button7,  ControlId::Button8,
                                 ControlId::Button9, ControlId::Button10, ControlId::Button11};
    for (int i = 0; i < TradeCount; ++i) {
        // A fresh game each pass, because the previous choice spent the fee and changed settler 0.
        auto g = AtSchool();
        ASSERT_EQ(g->S.Settlers[0].Profession, prPloughman);
        Click(*g, ControlId::BPereuchit);
        Click(*g, buttons[i]);
        EXPECT_EQ(g->S.Settlers[0].Profession, prPloughman + i);
        // For i = 0 he leaves and rejoins the ploughmen, so the six remain; any other trade leaves
        // five.
        EXPECT_EQ(g->S.C.ProfessionCount(prPloughman), i == 0 ? 6 : 5);
        EXPECT_EQ(Text(*g, ControlId::LProf), "Профессия: " + std::string(ProfessionNames[prPloughman + i]));
    }
}

TEST(Retraining, AfterTheSettlementDiesTheChoiceStaysOpenAndGoesToTheNewGamesFirstSettler) {
    auto g = AtSchool();
    Click(*g, ControlId::BPereuchit);
    // Stops at the first message; the ten-year limit keeps a settlement that fails to die from
    // looping forever.
    for (int32_t year = 0; year < 10 && g->Scr.Messages.empty(); ++year) {
        // Repeated before each year's end, so that it covers whoever is in the population by then.
        for (int32_t i = 0; i < g->S.C.Population; ++i) {
            g->S.Settlers[i].Male = 1;
            g->S.Settlers[i].LifeSpan = 0;
        }
        Click(*g, ControlId::BHod);
    }
    ASSERT_EQ(g->Scr.Messages.size(), 1u);
    EXPECT_EQ(Text(*g, ControlId::STNum), "0");
    // The message closes first, then the reign summary; the new game's 25 settlers are checked
    // after both.
    MessageClosed(*g);
    ReignClosed(*g, "");  // "Итоги правления" comes between, the choice open or not
    EXPECT_EQ(g->S.C.Population, 25);
    EXPECT_TRUE(g->Scr[ControlId::Panel9].Visible);
    EXPECT_FALSE(g->Scr[ControlId::Panel7].Visible);
    for (ControlId c : {ControlId::Panel7, ControlId::MNew, ControlId::MOpen, ControlId::MSave})
        EXPECT_FALSE(g->Scr[c].Enabled);

    // The choice stores no settler of the old game: it lands on settler 0 of the new one, who is
    // included in the four fishermen, and releases the lock carried over.
    Click(*g, ControlId::Button11);
    EXPECT_EQ(g->S.Settlers[0].Profession, prFisherman);
    EXPECT_EQ(g->S.C.ProfessionCount(prFisherman), 4);
    for (ControlId c : {ControlId::Panel7, ControlId::MNew, ControlId::MOpen, ControlId::MSave})
        EXPECT_TRUE(g->Scr[c].Enabled);
    EXPECT_FALSE(g->Scr[ControlId::Panel9].Visible);
}

}  // namespace
}  // namespace tv
