// The census as the player uses it: open, step, filter by trade, fire; and
// the census place kept on a live settler when the year's deaths shrink the
// settlement under it.
#include "fixture.h"
#include "invariants.h"
#include "rules/events.h"

namespace tv {
namespace {

using test::NewGame;
using test::PutBuilding;
using test::Text;

// Goes through Dispatch and not straight to a handler, so the wiring from control to handler is
// tested with it.
void Click(Game& g, ControlId c) { Dispatch(g, c, EventKind::Click); }

void Press(Game& g, ControlId c, int times) {
    for (int i = 0; i < times; ++i) Click(g, c);
}

// Reads the place from the screen and not from CensusIndex. The label counts from 1, so "4" gives
// 3; text that is no number makes stoi throw, which fails the test.
int32_t Shown(const Game& g) { return std::stoi(Text(g, ControlId::STNum)) - 1; }

std::unique_ptr<Game> OpenCensus(uint32_t seed = 1) {
    auto g = NewGame(seed);
    Click(*g, ControlId::BPerepis);
    EXPECT_TRUE(g->I.CensusOpen);
    EXPECT_TRUE(g->Scr[ControlId::Panel7].Visible);
    return g;
}

TEST(Census, StepsToEitherEndAndStopsThere) {
    auto g = OpenCensus();
    EXPECT_EQ(Text(*g, ControlId::STNum), "1");
    // Twenty-five settlers make the places 0 to 24, so the last 6 of the 30 clicks, and again on
    // the way back, push against the end.
    Press(*g, ControlId::Button2, 30);
    EXPECT_EQ(g->S.C.CensusIndex, 24);
    EXPECT_EQ(Text(*g, ControlId::STNum), "25");
    Press(*g, ControlId::Button1, 30);
    EXPECT_EQ(g->S.C.CensusIndex, 0);
    EXPECT_EQ(Text(*g, ControlId::STNum), "1");
    Click(*g, ControlId::BitBtn1);
    EXPECT_FALSE(g->I.CensusOpen);
    EXPECT_FALSE(g->Scr[ControlId::Panel7].Visible);
    // Forward is the telling direction: at place 0 a step back would change nothing even in an
    // open census.
    Click(*g, ControlId::Button2);
    EXPECT_EQ(g->S.C.CensusIndex, 0) << "a closed census does not react";
}

TEST(Census, ATradeFilterStopsOnlyAtThatTradeFromTheNextStepOn) {
    auto g = NewGame(1);
    // Hunters dealt by the new game are turned into ploughmen, so that places 3 and 10 hold the
    // only two.
    for (int32_t i = 0; i < 25; ++i)
        if (g->S.Settlers[i].Profession == prHunter) g->S.Settlers[i].Profession = prPloughman;
    g->S.Settlers[3].Profession = prHunter;
    g->S.Settlers[10].Profession = prHunter;
    RecountProfessions(*g);
    Click(*g, ControlId::BPerepis);
    EXPECT_EQ(Text(*g, ControlId::LOhotnik), "Охотников 2");

    Click(*g, ControlId::LOhotnik);
    EXPECT_EQ(g->Scr[ControlId::LOhotnik].Color, clSilver);
    for (ControlId other : {ControlId::LPahar, ControlId::LVrach, ControlId::LPybak, ControlId::LVce})
        EXPECT_EQ(g->Scr[other].Color, clOlive);
    EXPECT_EQ(Shown(*g), 0) << "choosing a filter does not move the census";

    // From 0 the steps find the hunters at 3 and 10; no hunter follows, so the third step stays at
    // 10.
    const int32_t forward[] = {3, 10, 10};
    for (int32_t expected : forward) {
        // The question mark would make Shown throw, so a step that leads nowhere must still
        // rewrite the number.
        SetText(g->Scr, ControlId::STNum, "?");
        Click(*g, ControlId::Button2);
        EXPECT_EQ(Shown(*g), expected) << "redrawn even when it stays";
    }
    // Going back ends at 3, the first hunter, and does not fall through to place 0, where no
    // hunter stands.
    const int32_t back[] = {3, 3};
    for (int32_t expected : back) {
        SetText(g->Scr, ControlId::STNum, "?");
        Click(*g, ControlId::Button1);
        EXPECT_EQ(Shown(*g), expected);
    }
    Click(*g, ControlId::LVce);
    EXPECT_EQ(g->Scr[ControlId::LVce].Color, clSilver);
    EXPECT_EQ(g->Scr[ControlId::LOhotnik].Color, clOlive);
    Click(*g, ControlId::Button2);
    EXPECT_EQ(Shown(*g), 4);

    // Starting a new game resets the place but keeps the chosen trade. CensusFilter is indexed
    // from prPloughman, hence the subtraction.
    Click(*g, ControlId::LPybak);
    MNewClick(*g);
    EXPECT_EQ(g->S.C.CensusIndex, 0);
    EXPECT_FALSE(g->I.CensusShowAll) << "the filter outlives the game";
    EXPECT_EQ(g->I.CensusFilter[prFisherman - prPloughman], 1);
}

TEST(Census, ThePanelShowsTheSettlerAndTheTradeCounts) {
    // Age decides first: at 15 or 0 the line says child whatever the work or profession; for an
    // adult Employed decides.
    const struct {
        int32_t age, profession, employed;
        const char* works;
    } cases[] = {
        {30, prMiner, 1, "Трудится! :)"},
        {30, prPloughman, 0, "Нахлебник! :("},
        {30, prHomeless, 0, "Нахлебник! :("},
        {15, prChild, 1, "еще ребенок"},
        {0, prHomeless, 0, "еще ребенок"},
    };
    for (const auto& c : cases) {
        auto g = NewGame(2);
        TSettler& s = g->S.Settlers[0];
        s.Age = c.age;
        s.Profession = c.profession;
        s.Employed = c.employed;
        // Male picks the table of names and Name is the index in it; 0 and 10 give Галадриэль.
        s.Male = 0;
        s.Name = 10;
        Click(*g, ControlId::BPerepis);
        EXPECT_EQ(Text(*g, ControlId::LName), "Имя:  Галадриэль");
        EXPECT_EQ(Text(*g, ControlId::LLet), "Возраст: " + std::to_string(c.age) + " лет");
        EXPECT_EQ(Text(*g, ControlId::LProf), "Профессия: " + std::string(ProfessionNames[c.profession]));
        EXPECT_EQ(Text(*g, ControlId::LTrueRab), c.works);
    }
    auto g = OpenCensus(2);
    // These counts belong to seed 2 and add up to the 25 settlers: 6 + 7 + 5 + 4 + 3. A change in
    // how a new game deals out trades changes them.
    const std::pair<ControlId, const char*> counts[] = {
        {ControlId::LPahar, "Пахарей 6"},   {ControlId::LLesorub, "Лесорубов 7"}, {ControlId::LKamnetes, "Камнетесов 5"},
        {ControlId::LOhotnik, "Охотников 4"}, {ControlId::LMaster, "Мастеров 0"}, {ControlId::LVrach, "Врачей 0"},
        {ControlId::LSchahter, "Шахтеров 0"}, {ControlId::LRaboch, "Рабочих 0"},  {ControlId::LPybak, "Рыбаков 3"},
    };
    for (const auto& [label, text] : counts) EXPECT_EQ(Text(*g, label), text);
    EXPECT_EQ(Text(*g, ControlId::LVce), "Показывать всех");
}

TEST(Census, OpeningIsRefusedWhileAnActionWaitsAndIgnoredWithNobody) {
    auto g = NewGame(3);
    MemoAdd(g->Scr, "прежняя строка");
    g->I.BuildPending = true;
    Click(*g, ControlId::BPerepis);
    EXPECT_EQ(g->Scr.Memo, std::vector<std::string>{"Сейчас Вы не можете посмотреть перепись..."});
    EXPECT_FALSE(g->I.CensusOpen);
    EXPECT_FALSE(g->Scr[ControlId::Panel7].Visible);

    auto empty = NewGame(3);
    for (int32_t i = 0; i < 25; ++i) empty->S.Settlers[i] = TSettler{};
    empty->S.C.Population = 0;
    // With nobody alive the click is ignored before the pending building is looked at, so not even
    // the refusal appears.
    empty->I.BuildPending = true;
    Click(*empty, ControlId::BPerepis);
    EXPECT_TRUE(empty->Scr.Memo.empty());
    EXPECT_FALSE(empty->I.CensusOpen);
}

// Childhood ends at 16 on both sides of the bound: 15 is still a child
// whatever his work, 16 and 17 show whether they work. A child of 15 shown in
// the open census turns 16 in the year turn, takes a trade and shows idle.
TEST(Census, SixteenIsTheFirstAgeThatShowsWhetherHeWorks) {
    const struct {
        int32_t age, employed;
        const char* works;
    } cases[] = {
        {15, 0, "еще ребенок"},   {15, 1, "еще ребенок"},  {16, 0, "Нахлебник! :("},
        {16, 1, "Трудится! :)"}, {17, 0, "Нахлебник! :("}, {17, 1, "Трудится! :)"},
    };
    for (const auto& c : cases) {
        auto g = NewGame(2);
        TSettler& s = g->S.Settlers[0];
        s.Age = c.age;
        s.Employed = c.employed;
        Click(*g, ControlId::BPerepis);
        EXPECT_EQ(Text(*g, ControlId::LTrueRab), c.works) << "age " << c.age << ", employed " << c.employed;
    }

    auto g = NewGame(2);
    TSettler& child = g->S.Settlers[0];
    child.Age = 15;
    child.Profession = prChild;
    child.LifeSpan = 80;
    // Age and profession were set by hand; the two recounts bring the totals in line before the
    // panel and the year turn use them.
    RecountProfessions(*g);
    RecountPopulation(*g);
    Click(*g, ControlId::BPerepis);
    EXPECT_EQ(Text(*g, ControlId::LTrueRab), "еще ребенок");
    // The census stays open over the year turn and has to be redrawn by it, without a click of its
    // own.
    Click(*g, ControlId::BHod);
    ASSERT_EQ(g->S.C.CensusIndex, 0);
    EXPECT_EQ(Text(*g, ControlId::LLet), "Возраст: 16 лет");
    EXPECT_TRUE(IsTrade(child.Profession));
    EXPECT_EQ(g->Scr.Memo.front(), "У нас новый: " + std::string(ProfessionNames[child.Profession]));
    EXPECT_EQ(Text(*g, ControlId::LTrueRab), "Нахлебник! :(");
}

// Every mode that competes with the census refuses it with the same line,
// clearing what the memo held, and stays as it was.
TEST(Census, OpeningIsRefusedWithItsLineUnderEveryBlockingMode) {
    const struct {
        const char* what;
        void (*enter)(Game&);
        // A pointer to member, so one loop can check both that the mode was entered and that it
        // survived the refusal.
        bool TInteraction::*mode;
    } cases[] = {
        {"build pending", [](Game& g) { Click(g, ControlId::imPol); }, &TInteraction::BuildPending},
        {"demolition pending", [](Game& g) { Click(g, ControlId::imPusto); }, &TInteraction::DemolishPending},
        {"fortify pending",
         [](Game& g) {
             // Exactly the stocks fortifying asks for; with 249 iron the mode would not start and
             // the ASSERT below would stop the test.
             test::SetStocks(g, {10000, 3000, 2000, 500, 250});
             Click(g, ControlId::imUkrepit);
         },
         &TInteraction::FortifyPending},
        {"building dialog open",
         [](Game& g) {
             test::ClearLandscape(g);
             PutBuilding(g, ctField, 3, 3);
             test::ClickSquare(g, 3, 3);
         },
         &TInteraction::BuildingDialogOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = NewGame(3);
        c.enter(*g);
        ASSERT_TRUE(g->I.*c.mode);
        MemoAdd(g->Scr, "прежняя строка");
        Click(*g, ControlId::BPerepis);
        EXPECT_EQ(g->Scr.Memo, std::vector<std::string>{"Сейчас Вы не можете посмотреть перепись..."});
        EXPECT_FALSE(g->I.CensusOpen);
        EXPECT_FALSE(g->Scr[ControlId::Panel7].Visible);
        EXPECT_TRUE(g->I.*c.mode) << "the mode stays";
    }
}

// Three fields with 2, 1 and 1 workers and a hospital with 1; the first four
// ploughmen and one doctor at work.
std::unique_ptr<Game> Employed() {
    auto g = NewGame(4);
    test::ClearLandscape(*g);
    const int workers[] = {2, 1, 1};
    for (int i = 0; i < 3; ++i) {
        // Fields land on x 0, 2 and 4 and become buildings 0, 1 and 2, with the hospital as 3; the
        // tests address them by these numbers.
        const int32_t k = PutBuilding(*g, ctField, 2 * i, 0);
        g->S.Buildings[k].Workers = workers[i];
        RefreshStatusPanel(*g);
    }
    const int32_t hospital = PutBuilding(*g, ctHospital, 0, 4);
    g->S.Buildings[hospital].Workers = 1;
    // With seed 4 these places hold ploughmen; place 2 is passed over and stays without work for
    // the test that fires an idle settler.
    for (int i : {0, 1, 3, 4}) g->S.Settlers[i].Employed = 1;  // ploughmen
    g->S.Settlers[6].Profession = prDoctor;
    g->S.Settlers[6].Employed = 1;
    // Parks the selection on an empty square, so a test can tell whether firing moved it.
    g->S.C.SelCellX = 10;
    g->S.C.SelCellY = 10;
    RecountProfessions(*g);
    RecountPopulation(*g);
    RefreshStatusPanel(*g);
    Click(*g, ControlId::BPerepis);
    return g;
}

TEST(Census, FiringAPloughmanTakesAWorkerFromEveryFieldThatHasOne) {
    auto g = Employed();
    MemoAdd(g->Scr, "строка");
    EXPECT_EQ(Text(*g, ControlId::LTrueRab), "Трудится! :)");
    // One click takes one worker from each of the three fields, 2, 1, 1 becoming 1, 0, 0, and
    // recomputes their income at 500 food a worker. The selection follows the scan and ends at x =
    // 4, the third field, whose 0 workers infoRab then shows.
    Click(*g, ControlId::BUvolit);
    const TBuilding* b = g->S.Buildings;
    EXPECT_EQ(b[0].Workers, 1);
    EXPECT_EQ(b[1].Workers, 0);
    EXPECT_EQ(b[2].Workers, 0);
    EXPECT_EQ(b[0].Income[rsFood], 500);
    EXPECT_EQ(b[1].Income[rsFood], 0);
    EXPECT_EQ(b[2].Income[rsFood], 0);
    EXPECT_EQ(g->S.C.SelCellX, 4) << "the selection stays on the last field that lost a worker";
    EXPECT_EQ(g->S.Settlers[0].Employed, 0);
    EXPECT_EQ(Text(*g, ControlId::LTrueRab), "Нахлебник! :(");
    EXPECT_EQ(Text(*g, ControlId::LRab), "Работающих    4");
    EXPECT_EQ(Text(*g, ControlId::infoRab), "0") << "the dialog's figures follow the selection";
    EXPECT_EQ(g->Scr.Memo, std::vector<std::string>{"строка"});
    EXPECT_TRUE(test::AllInvariants(*g));
}

TEST(Census, FiringADoctorTakesTheYearHeGaveEverybody) {
    auto g = Employed();
    Press(*g, ControlId::Button2, 6);
    std::vector<int32_t> spans;
    for (int32_t i = 0; i < 25; ++i) spans.push_back(g->S.Settlers[i].LifeSpan);
    Click(*g, ControlId::BUvolit);
    // Everybody loses one year, the fired doctor included, which mirrors the year each hired
    // doctor adds.
    for (int32_t i = 0; i < 25; ++i) EXPECT_EQ(g->S.Settlers[i].LifeSpan, spans[i] - 1);
    EXPECT_EQ(g->S.Buildings[3].Workers, 0);
    EXPECT_EQ(g->S.Buildings[0].Workers, 2);
    EXPECT_EQ(g->S.C.SelCellX, 10) << "hospitals make no income to follow";
}

TEST(Census, FiringSomebodyWithoutWorkChangesNothing) {
    auto g = Employed();
    Press(*g, ControlId::Button2, 2);
    // A full copy of the game, so the comparison can cover counters, settlers, buildings, label
    // texts and memo.
    const Game before = *g;
    Click(*g, ControlId::BUvolit);
    EXPECT_EQ(g->S.C, before.S.C);
    for (int32_t i = 0; i < 25; ++i) EXPECT_EQ(g->S.Settlers[i], before.S.Settlers[i]);
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(g->S.Buildings[k], before.S.Buildings[k]);
    for (int c = 0; c < ControlCount; ++c) EXPECT_EQ(g->Scr.Ctl[c].Text, before.Scr.Ctl[c].Text);
    EXPECT_EQ(g->Scr.Memo, before.Scr.Memo);
}

TEST(Census, ThePlaceIsKeptOnALiveSettlerWhenTheYearShrinksTheSettlement) {
    auto g = OpenCensus(5);
    Press(*g, ControlId::Button2, 24);
    ASSERT_EQ(g->S.C.CensusIndex, 24);
    for (int32_t i = 0; i < 25; ++i) {
        g->S.Settlers[i].Male = 1;  // no newborns
        g->S.Settlers[i].LifeSpan = i >= 20 ? 0 : 300;
    }
    g->I.CemeteryExists = true;
    // A death moves the later settlers down one place while the scan goes on: when 20 dies, old 21
    // takes place 20 and is passed over, and old 22, now at 21, is next. Three deaths leave 22
    // living.
    Click(*g, ControlId::BHod);  // 20, 22 and 24 die; 21 and 23 are looked at next year
    ASSERT_EQ(g->S.C.Population, 22);
    EXPECT_EQ(g->S.C.CensusIndex, 21);
    EXPECT_EQ(Text(*g, ControlId::STNum), "22");
    EXPECT_EQ(Text(*g, ControlId::LName), "Имя:  " + std::string(MaleNames[g->S.Settlers[21].Name]));

    // A place beyond the living (as a file may hold it) is brought back before anything acts on it.
    g->S.Settlers[21].Profession = prPloughman;
    g->S.Settlers[21].Employed = 1;
    RecountPopulation(*g);
    // 60 is far past the 22 living. Stepping and firing each have to pull it back to 21 first,
    // which is why it is set again after the first click.
    g->S.C.CensusIndex = 60;
    Click(*g, ControlId::Button2);
    EXPECT_EQ(g->S.C.CensusIndex, 21) << "the last settler: no step";
    g->S.C.CensusIndex = 60;
    Click(*g, ControlId::BUvolit);
    EXPECT_EQ(g->S.Settlers[21].Employed, 0);
    EXPECT_EQ(g->S.Settlers[22], TSettler{}) << "nothing written beyond the living";
    EXPECT_TRUE(test::AllInvariants(*g));
}

TEST(Census, WithNobodyAliveThePanelShowsNoRecord) {
    auto g = OpenCensus(6);
    for (int32_t i = 0; i < 25; ++i) g->S.Settlers[i] = TSettler{};
    g->S.C.Population = 0;
    g->S.C.CensusIndex = 7;
    // Place 7 falls back to 0, the captions stay without values, and the number is "0" and not
    // "1", which tells nobody from the first settler.
    FillCensusPanel(*g);
    EXPECT_EQ(g->S.C.CensusIndex, 0);
    EXPECT_EQ(Text(*g, ControlId::LName), "Имя:  ");
    EXPECT_EQ(Text(*g, ControlId::LLet), "Возраст: ");
    EXPECT_EQ(Text(*g, ControlId::LProf), "Профессия: ");
    EXPECT_EQ(Text(*g, ControlId::LTrueRab), "");
    EXPECT_EQ(Text(*g, ControlId::STNum), "0");
    // These clicks must not write to record 0, which is blank though the place points at it.
    for (ControlId c : {ControlId::Button1, ControlId::Button2, ControlId::BUvolit}) Click(*g, c);
    EXPECT_EQ(g->S.Settlers[0], TSettler{});
    EXPECT_EQ(g->S.C.CensusIndex, 0);
}

}  // namespace
}  // namespace tv
