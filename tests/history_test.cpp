// Undo within the year ("Правка"): every action of the player since the year
// turn taken back and done again, exactly.
#include <string>
#include <vector>

#include "fixture.h"
#include "persist/chroniclefile.h"
#include "random_play.h"
#include "rules/commands/files.h"
#include "rules/history.h"
#include "rules/reign.h"
#include "temp_folder.h"

namespace tv {
namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;
using test::ClickSquare;
using test::HoverSquare;
using test::Press;
using test::Text;
using C = ControlId;

// Everything undoing gives back: the saved file, the chronicle, the
// interaction, what the window shows (the help panel aside) and the
// generator.
struct Picture {
    std::vector<uint8_t> File, Chronicle;
    TInteraction In;
    std::array<ControlState, ControlCount> Controls;
    std::array<std::array<int8_t, MapSize>, MapSize> Squares;
    uint32_t Generator = 0;
};

Picture Take(const Game& g) {
    Picture p{SerializeGame(g.S), ChronicleTable(g.Chron.Years()), g.I, g.Scr.Ctl, g.Scr.Cell, g.Rand.State()};
    p.Controls[Idx(C::PHelp)] = {};
    return p;
}

AssertionResult Same(const Picture& now, const Picture& want) {
    if (now.File != want.File) {
        size_t at = 0;
        while (at < std::min(now.File.size(), want.File.size()) && now.File[at] == want.File[at]) ++at;
        return AssertionFailure() << "the saved file differs from byte " << at << " (" << now.File.size() << " vs "
                                  << want.File.size() << " bytes)";
    }
    if (now.Chronicle != want.Chronicle) return AssertionFailure() << "the chronicle differs";
    if (!(now.In == want.In)) return AssertionFailure() << "the interaction differs";
    for (int i = 0; i < ControlCount; ++i)
        if (!(now.Controls[i] == want.Controls[i]))
            return AssertionFailure() << ControlName(ControlId(i)) << " shows \"" << now.Controls[i].Text << "\" ("
                                      << now.Controls[i].Visible << now.Controls[i].Enabled << "), not \""
                                      << want.Controls[i].Text << "\" (" << want.Controls[i].Visible
                                      << want.Controls[i].Enabled << ")";
    if (now.Squares != want.Squares) return AssertionFailure() << "a square of the map shows another picture";
    if (now.Generator != want.Generator) return AssertionFailure() << "the generator moved";
    return AssertionSuccess();
}

// What ends the year or the game, or opens a box: no part of a year's
// actions. Undoing is what the test does itself.
bool WithinTheYear(const test::play::Action& a) {
    using test::play::Op;
    if (a.Kind != Op::Click && a.Kind != Op::Move && a.Kind != Op::Tick) return false;
    if (a.Kind != Op::Click) return true;
    for (C c : {C::BHod, C::MNew, C::MOpen, C::MSave, C::MExit})
        if (a.Control == c) return false;
    return true;
}

// For many random games: a random stretch of play, a year turn, then random
// actions of one year. Taking the steps back one by one gives, after each,
// the game exactly as it was just before that step's click; doing them
// again gives the game as it was just before the next step's click, and at
// last as it was after the last action. Every invariant of random play is
// checked after every undo and redo too.
TEST(Undo, TakesEveryActionOfTheYearBackAndDoesItAgainExactly) {
    using namespace test::play;
    int64_t stepsTaken = 0;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session(seed);
        Player player(seed);
        std::mt19937 r(seed);
        const auto play = [&](const Action& a) {
            auto ok = session.Step(a);
            ASSERT_TRUE(ok) << Format(a);
        };
        const int warmUp = int(r() % 300);
        for (int i = 0; i < warmUp; ++i) ASSERT_NO_FATAL_FAILURE(play(player.Next(session.G())));
        // Whatever waits is answered, and the year ends: a new year, no steps.
        while (session.G().Scr.File != FileRequest::None) ASSERT_NO_FATAL_FAILURE(play({Op::Cancel}));
        while (!session.G().Scr.Messages.empty()) ASSERT_NO_FATAL_FAILURE(play({Op::CloseBox}));
        if (session.G().Scr.Reign) {
            ASSERT_NO_FATAL_FAILURE(play({Op::CloseReign}));
        }
        if (!session.G().Scr[C::Panel2].Enabled) {
            ASSERT_NO_FATAL_FAILURE(play(Click(C::MNew)));
        }
        ASSERT_NO_FATAL_FAILURE(play(Click(C::BHod)));
        while (!session.G().Scr.Messages.empty()) ASSERT_NO_FATAL_FAILURE(play({Op::CloseBox}));
        const Game& g = session.G();
        ASSERT_FALSE(CanUndo(g));
        ASSERT_FALSE(CanRedo(g));

        // before[k]: the game just before the click of step k.
        std::vector<Picture> before;
        const int actions = 30 + int(r() % 150);
        for (int i = 0; i < actions; ++i) {
            const Action a = player.Next(g);
            if (!WithinTheYear(a)) continue;
            Picture was = Take(g);
            ASSERT_NO_FATAL_FAILURE(play(a));
            if (g.Hist.Done > before.size()) {
                ASSERT_EQ(g.Hist.Done, before.size() + 1) << "one action, one step";
                before.push_back(std::move(was));
            }
        }
        const Picture last = Take(g);
        const size_t steps = before.size();
        stepsTaken += int64_t(steps);

        for (size_t k = steps; k-- > 0;) {
            ASSERT_NO_FATAL_FAILURE(play({Op::Undo}));
            ASSERT_TRUE(Same(Take(g), before[k])) << "after taking back step " << k << " of " << steps;
        }
        EXPECT_FALSE(CanUndo(g));
        for (size_t k = 0; k < steps; ++k) {
            ASSERT_NO_FATAL_FAILURE(play({Op::Redo}));
            ASSERT_TRUE(Same(Take(g), k + 1 < steps ? before[k + 1] : last)) << "after doing step " << k << " again";
        }
        EXPECT_FALSE(CanRedo(g));
    }
    EXPECT_GE(stepsTaken, 200) << "the games took too few steps to show anything";
}

// ------------------------------------------------------------------ a small settlement

// A building chosen, or demolish or fortify, and the square clicked.
void Order(Game& g, ControlId button, int x, int y) {
    Press(g, button);
    ClickSquare(g, x, y);
}

// A new game on a bare map with a field at (6, 2) and a house beside it, the
// stocks plenty, a doctor and a ploughman idle, the history clear.
class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = test::NewGame(5);
        test::ClearLandscape(*g);
        test::PutBuilding(*g, ctField, 6, 2);
        test::PutBuilding(*g, ctHouse, 6, 3);
        test::PutBuilding(*g, ctSchool, 0, 0);
        test::PutBuilding(*g, ctHospital, 14, 14);
        test::SetStocks(*g, {90000, 9000, 9000, 9000, 900});
        doctor = test::AddSettlers(*g, prDoctor, 1);
        HoverSquare(*g, 0, 0);  // what was set up is where the year begins: no step
        ASSERT_FALSE(CanUndo(*g));
    }

    // Everything taken back, and whatever is left open or pending closed.
    void Rewind() {
        while (CanUndo(*g)) Undo(*g);
        if (g->I.BuildingDialogOpen) Press(*g, C::BOk);
        if (g->I.CensusOpen) Press(*g, C::BitBtn1);
        Press(*g, C::imOtmena);
    }

    std::string UndoCaption() const { return CoreCommand(*g, Extra::Undo)->Caption; }
    std::string RedoCaption() const { return CoreCommand(*g, Extra::Redo)->Caption; }

    std::unique_ptr<Game> g;
    int32_t doctor = 0;
};

TEST_F(UndoTest, NothingToTakeBackAtFirstAndAfterEveryWayTheYearOrGameEnds) {
    // At start, and before any game.
    auto fresh = MakeGame(1);
    for (Extra e : CoreCommands) EXPECT_EQ(CoreCommand(*fresh, e), (CommandState{std::string(ExtraOf(e).Caption), false}));
    EXPECT_EQ(CoreCommand(*fresh, Extra::Chronicle), std::nullopt) << "the window's own command";

    const test::TempFolder files;
    const std::string saved = files / "game.tvn";
    Press(*g, C::MSave);
    FileChosen(*g, saved);
    MessageClosed(*g);
    const std::pair<const char*, void (*)(Game&, const std::string&)> ends[] = {
        {"the year turn", [](Game& s, const std::string&) { Press(s, C::BHod); }},
        {"a new game", [](Game& s, const std::string&) { Press(s, C::MNew); }},
        {"an opened game", [](Game& s, const std::string& path) {
             Press(s, C::MOpen);
             FileChosen(s, path);
         }},
        {"the end of a reign", [](Game& s, const std::string&) {
             MEndReignClick(s);
             ReignClosed(s, "");
         }},
    };
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        test::SetStocks(*g, {90000, 9000, 9000, 9000, 900});
        for (C c : {C::imUkrepit, C::imOtmena, C::imPusto}) Press(*g, c);
        Undo(*g);  // nothing pending, as opening a game wants
        ASSERT_TRUE(CanUndo(*g));
        ASSERT_TRUE(CanRedo(*g));
        end(*g, saved);
        // Told at once, before the window's next event.
        EXPECT_FALSE(CanUndo(*g));
        EXPECT_FALSE(CanRedo(*g));
        EXPECT_EQ(UndoCaption(), "Отменить");
        Undo(*g);
        Redo(*g);
        EXPECT_FALSE(CanUndo(*g));
    }
}

// Each action is one step, named as the memo names what it did.
TEST_F(UndoTest, EachActionIsOneStepNamedAfterWhatItDid) {
    Press(*g, C::BPerepis);
    const std::string doctorName(SettlerName(g->S.Settlers[doctor]));
    Press(*g, C::BitBtn1);
    struct Case {
        const char* Step;
        void (*Do)(Game&);
    };
    const Case cases[] = {
        {"выбор постройки «Поле»", [](Game& g) { Press(g, C::imPol); }},
        {"постройка «Поле» (8:3)", [](Game& g) { Order(g, C::imPol, 7, 2); }},
        {"снос «Дом» (7:4)", [](Game& g) { Order(g, C::imPusto, 6, 3); }},
        {"укрепление «Поле» (7:3)", [](Game& g) { Order(g, C::imUkrepit, 6, 2); }},
        {"выбор сноса", [](Game& g) { Press(g, C::imPusto); }},
        {"выбор укрепления", [](Game& g) { Press(g, C::imUkrepit); }},
        {"отмена действия",
         [](Game& g) {
             Press(g, C::imPusto);
             Press(g, C::imOtmena);
         }},
        {"прием на работу в «Поле» (7:3)",
         [](Game& g) {
             ClickSquare(g, 6, 2);
             Press(g, C::BPlus);
         }},
        {"увольнение из «Больница» (15:15)",
         [](Game& g) {
             ClickSquare(g, 14, 14);
             Press(g, C::BPlus);
             Press(g, C::BMinus);
         }},
        {"отказ от постройки «Дом»",  // a town centre beyond the stocks drops the house chosen
         [](Game& g) {
             Press(g, C::imHoom);
             test::SetStocks(g, {9000, 900, 90, 90, 9});
             Press(g, C::imGorcentr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Step);
        c.Do(*g);
        EXPECT_EQ(NextUndo(*g), c.Step);
        EXPECT_EQ(UndoCaption(), std::string("Отменить: ") + c.Step);
        while (CanUndo(*g)) Undo(*g);
        EXPECT_EQ(g->Scr.Memo, std::vector<std::string>{std::string("Отменено: ") + g->Hist.Steps[0].What.Text()});
        EXPECT_EQ(RedoCaption(), "Вернуть: " + g->Hist.Steps[0].What.Text());
        Rewind();
    }

    // The census: the settler shown, by name and trade.
    Press(*g, C::BPerepis);
    while (g->S.C.CensusIndex != doctor) Press(*g, C::Button2);
    ClickSquare(*g, 14, 14);  // refused while the census is open: no step
    EXPECT_FALSE(CanUndo(*g));
    Press(*g, C::BPereuchit);
    EXPECT_EQ(NextUndo(*g), "плата за переучивание: " + doctorName + " (Врач)");
    Press(*g, C::Button4);
    EXPECT_EQ(NextUndo(*g), "переучивание: " + doctorName + " (Врач → Лесоруб)");
}

// What a step changed comes back with it: the stocks, the map, the record,
// its square's picture, the panels.
TEST_F(UndoTest, TakingABuildingBackGivesBackItsSquareAndItsPrice) {
    Press(*g, C::imPol);
    const std::string stocks = Text(*g, C::LFood), fields = Text(*g, C::LPole);
    const uint64_t map = g->Scr.MapRevision;
    ClickSquare(*g, 7, 2);
    ASSERT_EQ(g->S.Map[7][2].Type, ctField);
    EXPECT_EQ(UndoCaption(), "Отменить: постройка «Поле» (8:3)");
    EXPECT_FALSE(CoreCommand(*g, Extra::Redo)->Enabled);

    Undo(*g);
    EXPECT_EQ(g->S.Map[7][2].Type, ctEmpty);
    EXPECT_EQ(g->Scr.Cell[7][2], ctEmpty);
    EXPECT_GT(g->Scr.MapRevision, map + 1) << "the window repaints the square";
    EXPECT_EQ(g->S.BuildingCount, 4);
    EXPECT_EQ(Text(*g, C::LFood), stocks);
    EXPECT_EQ(Text(*g, C::LPole), fields);
    EXPECT_TRUE(g->I.BuildPending) << "the field waits for its square again";
    EXPECT_EQ(g->Scr.Memo, std::vector<std::string>{"Отменено: постройка «Поле» (8:3)"});
    EXPECT_EQ(CoreCommand(*g, Extra::Redo), (CommandState{"Вернуть: постройка «Поле» (8:3)", true}));
    EXPECT_EQ(UndoCaption(), "Отменить: выбор постройки «Поле»");
    test::ExpectMapConsistent(*g);

    Redo(*g);
    EXPECT_EQ(g->S.Map[7][2].Type, ctField);
    EXPECT_EQ(g->Scr.Cell[7][2], ctField);
    EXPECT_FALSE(g->I.BuildPending);
    EXPECT_EQ(g->Scr.Memo, std::vector<std::string>{"Возвращено: постройка «Поле» (8:3)"});
    test::ExpectMapConsistent(*g);
}

// Looking about is no step: it joins the step before, and taking that step
// back shows the window as it was just before it, the dialog open on the
// figures it had.
TEST_F(UndoTest, AStepTakenBackWithTheDialogOpenShowsTheDialogAsItWas) {
    ClickSquare(*g, 6, 2);
    ASSERT_TRUE(g->I.BuildingDialogOpen);
    EXPECT_FALSE(CanUndo(*g)) << "opening the dialog is no step";
    Press(*g, C::BPlus);
    Press(*g, C::BPlus);
    ASSERT_EQ(Text(*g, C::infoRab), "2");
    Press(*g, C::BOk);
    ClickSquare(*g, 6, 3);  // a house described: the memo and the selection change
    EXPECT_EQ(g->Hist.Done, 2u);

    Undo(*g);
    EXPECT_TRUE(g->I.BuildingDialogOpen);
    EXPECT_TRUE(g->Scr[C::GB1].Visible);
    EXPECT_EQ(Text(*g, C::infoRab), "1");
    EXPECT_EQ(Text(*g, C::infoFood), " Еды   500");
    EXPECT_EQ(g->S.C.SelCellX, 6);
    EXPECT_EQ(g->S.C.SelCellY, 2);
    Undo(*g);
    EXPECT_EQ(Text(*g, C::infoRab), "0");
    EXPECT_EQ(g->S.C.Working, 0);
    // The dialog still takes the player's hand, on the figures shown.
    Press(*g, C::BPlus);
    EXPECT_EQ(Text(*g, C::infoRab), "1");
}

// A retraining paid for the wrong man is taken back while the choice waits:
// the fee returns and the census and the game menu come back.
TEST_F(UndoTest, TheFeeOfARetrainingComesBackWhileTheChoiceWaits) {
    Press(*g, C::BPerepis);
    while (g->S.C.CensusIndex != doctor) Press(*g, C::Button2);
    const std::string food = Text(*g, C::LFood);
    Press(*g, C::BPereuchit);
    ASSERT_TRUE(g->Scr[C::Panel9].Visible);
    ASSERT_FALSE(g->Scr[C::MNew].Enabled);
    ASSERT_NE(Text(*g, C::LFood), food);

    Undo(*g);
    EXPECT_FALSE(g->Scr[C::Panel9].Visible);
    for (C c : {C::Panel7, C::MNew, C::MOpen, C::MSave}) EXPECT_TRUE(g->Scr[c].Enabled) << ControlName(c);
    EXPECT_EQ(Text(*g, C::LFood), food);
    EXPECT_EQ(g->S.C.Food, 90000);
    EXPECT_TRUE(g->I.CensusOpen);
}

// Steps taken back wait to be done again while the pointer only moves over
// the window; anything else done ends them.
TEST_F(UndoTest, OnlyThePointersMovesLeaveTheStepsTakenBackWaiting) {
    Order(*g, C::imPol, 7, 2);
    Undo(*g);
    for (C c : {C::imHoom, C::BPlus, C::LPahar, C::imOtmena}) Dispatch(*g, c, EventKind::MouseMove, 3, 3);
    HoverSquare(*g, 12, 12);
    ASSERT_TRUE(CanRedo(*g));
    Redo(*g);
    EXPECT_EQ(g->S.Map[7][2].Type, ctField);

    Undo(*g);
    Undo(*g);
    ClickSquare(*g, 6, 3);  // describing a square: no step, but the game's view changed
    EXPECT_FALSE(CanRedo(*g));
    EXPECT_EQ(RedoCaption(), "Вернуть");
}

// While a message box waits the window takes no input: neither command runs.
TEST_F(UndoTest, NothingIsTakenBackWhileAMessageBoxWaits) {
    Order(*g, C::imPol, 7, 2);
    QueueMessage(g->Scr, "…");
    EXPECT_FALSE(CoreCommand(*g, Extra::Undo)->Enabled);
    EXPECT_EQ(UndoCaption(), "Отменить: постройка «Поле» (8:3)");
    RunCoreCommand(*g, Extra::Undo);
    EXPECT_EQ(g->S.Map[7][2].Type, ctField);
    MessageClosed(*g);
    RunCoreCommand(*g, Extra::Undo);
    EXPECT_EQ(g->S.Map[7][2].Type, ctEmpty);
}

// While "Итоги правления" waits, the reign it sums up stays exactly as it
// ended: nothing is taken back or done again.
TEST_F(UndoTest, NothingIsTakenBackWhileTheReignsSummaryWaits) {
    Order(*g, C::imPol, 7, 2);
    Order(*g, C::imPol, 8, 2);
    Undo(*g);
    ASSERT_TRUE(CanUndo(*g));
    ASSERT_TRUE(CanRedo(*g));
    MEndReignClick(*g);
    ASSERT_TRUE(g->Scr.Reign);
    for (Extra e : CoreCommands) {
        SCOPED_TRACE(ExtraOf(e).Name);
        EXPECT_FALSE(CoreCommand(*g, e)->Enabled);
        RunCoreCommand(*g, e);
        EXPECT_EQ(g->S.Map[7][2].Type, ctField);
        EXPECT_EQ(g->S.Map[8][2].Type, ctEmpty);
    }
    ReignClosed(*g, "");
    EXPECT_FALSE(CanUndo(*g)) << "a new game";
}

// Hiring a doctor raises every settler's life span, and firing him lowers
// it: a step over the whole table, held as one run and taken back exactly.
TEST_F(UndoTest, AStepOverEverySettlerIsTakenBackExactly) {
    for (int i = 0; i < 3; ++i) test::AddSettlers(*g, prDoctor, 1);
    HoverSquare(*g, 0, 0);  // the settlers set up join the year's start, not a step
    EXPECT_FALSE(CanUndo(*g));
    ClickSquare(*g, 14, 14);
    const auto file = SerializeGame(g->S);
    const int32_t span = g->S.Settlers[0].LifeSpan;
    for (int i = 0; i < 3; ++i) Press(*g, C::BPlus);
    Press(*g, C::BMinus);
    ASSERT_EQ(g->S.Settlers[0].LifeSpan, span + 2);
    while (CanUndo(*g)) Undo(*g);
    EXPECT_EQ(SerializeGame(g->S), file);
    EXPECT_LT(g->Hist.Steps[0].Main.Words.Code.size(), 64u) << "the life spans are one run";
}

}  // namespace
}  // namespace tv
