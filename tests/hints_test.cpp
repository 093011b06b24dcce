// The hint line under the map, as the mouse moves over the window's controls,
// and the same texts without the event: for every control, the text the pure
// lookup gives is the text its mouse move writes, and a control whose move
// writes no fixed hint has none.
#include <gtest/gtest.h>

#include "rules/commands/hints.h"
#include "rules/events.h"
#include "screen/layout.h"

namespace tv {
namespace {

using C = ControlId;

constexpr const char* Before1 = "первая строка";
constexpr const char* Before2 = "вторая строка";

struct HintCase {
    ControlId Sender;
    const char* Line1;  // LText after the move; Before1 when the control has no hint
    bool KeepsLine2;
};

const HintCase Cases[] = {
    // building buttons: name and price; the field ploughs, without the leading space
    {C::imHoom, " Щелкни, чтобы построить: Дом (5000-300-80-80-3)", false},
    {C::imPol, "Щелкни, чтобы распахать: Поле (20000-300-80-60-0)", false},
    {C::imZakroma, " Щелкни, чтобы построить: Закрома (200-500-500-130-0)", false},
    {C::imLesopilka, " Щелкни, чтобы построить: Лесопилка (5000-80-0-60-0)", false},
    {C::imKamenolomny, " Щелкни, чтобы построить: Каменоломня (2000-200-20-40-1)", false},
    {C::imStorojka, " Щелкни, чтобы построить: Сторожка (3000-300-100-20-1)", false},
    {C::imMasterskay, " Щелкни, чтобы построить: Мастерская (10000-600-600-600-400)", false},
    {C::imSchkola, " Щелкни, чтобы построить: Школа (6000-400-700-150-0)", false},
    {C::imBolnica, " Щелкни, чтобы построить: Больница (2000-800-1000-500-200)", false},
    {C::imSchahta, " Щелкни, чтобы построить: Шахта (8000-600-300-0-50)", false},
    {C::imRabpos, " Щелкни, чтобы построить: Рабочий поселок (10000-1000-800-800-160)", false},
    {C::imRybackay, " Щелкни, чтобы построить: Рыбацкая (0-30-5-10-0)", false},
    {C::imGorcentr, " Щелкни, чтобы построить: Городской центр (50000-1500-3000-1000-1500)", false},
    // fixed texts of the main window
    {C::imUkrepit, " Укрепить постройку на 30 лет (10000-3000-2000-500-250)", false},
    {C::imPusto, " Снести постройку. Ресурсов не требуется, ломать - не строить! :)", false},
    {C::LSchet, " Ваш счет игры! Оценка Ваших способностей, как старосты.", false},
    {C::imFood, " Это кол.еды в нашей тервании, + [кол.еды которое мы получим за год].", false},
    {C::LJelezo, " Это кол.железа в нашей тервании, + [кол.железа которое мы получим за год].", false},
    {C::imSol_2, " Ну-у-у, это же солнышко! :) ишь как светит!!! :)))", false},
    {C::LKill, " Количество умерших за год. :(  Неприятная статистика, когда больше нуля.", false},
    {C::LBomj, " Количество БОМЖей в тервании. Лучше бы их не было, а то, знаете ли, какие они...угу-гу-у-у", false},
    {C::BHod, " Щелкни на эту кнопочку, если все указания на следующий год даны...", false},
    {C::MText, " Окно информации", false},
    {C::GroupBox1, " Окно информации", false},
    {C::LHoom, " Количество соответствующих построек в нашей тервании.", false},
    {C::LRybackay, " Количество соответствующих построек в нашей тервании.", false},
    // bare panels and the hint line itself clear both lines
    {C::Panel2, "", false},
    {C::PGlavnay, "", false},
    {C::LText, "", false},
    // the building dialog
    {C::BMinus, " Нажмите сюда, чтобы уволить работника.", false},
    {C::BPlus, " Нажмите сюда, чтобы принять на работу работника.", false},
    {C::BOk, " Нажмите сюда, чтобы закрыть это окно.", false},
    {C::infoMest, " Показывает, могут ли жители нашей тервании селиться в выбранном строении.", false},
    {C::infoSchkura, " Показывает, доход шкурок.", false},
    {C::GB1, "", false},
    {C::StaticText2, "", false},
    // census filters keep the second line
    {C::LPahar, " Щелкайте на профессии, которые Вы хотите просматривать в переписи!", true},
    {C::LVce, " Щелкайте на профессии, которые Вы хотите просматривать в переписи!", true},
    // controls without a hint of their own leave both lines
    {C::BPerepis, Before1, true},
    {C::LText2, Before1, true},
    {C::Panel6, Before1, true},
    {C::LName, Before1, true},
};

class Hints : public ::testing::Test {
protected:
    std::unique_ptr<Game> g = MakeGame(11);
    void SetUp() override {
        Dispatch(*g, C::MNew, EventKind::Click);
        // Both dialogs shown, so that every control can be reached.
        Show(g->Scr, C::GB1, true);
        Show(g->Scr, C::Panel7, true);
    }
    const std::string& Line1() const { return g->Scr[C::LText].Text; }
    const std::string& Line2() const { return g->Scr[C::LText2].Text; }
};

TEST_F(Hints, EachControlWritesItsOwnText) {
    for (const HintCase& c : Cases) {
        SCOPED_TRACE(LayoutOf(c.Sender).Text);
        SCOPED_TRACE(Idx(c.Sender));
        ASSERT_TRUE(IsLive(g->Scr, c.Sender));
        SetText(g->Scr, C::LText, Before1);
        SetText(g->Scr, C::LText2, Before2);
        Dispatch(*g, c.Sender, EventKind::MouseMove);
        EXPECT_EQ(Line1(), c.Line1);
        EXPECT_EQ(Line2(), c.KeepsLine2 ? Before2 : "");
    }
}

// A control bound to the main window's handler but missing from its table
// would show only the bare " Щелкни, чтобы построить: ".
TEST_F(Hints, EveryControlOfTheMainHandlerHasATextOfItsOwn) {
    for (const LayoutEntry& e : Layout) {
        if (e.Move != Handler::imHoomMouseMove) continue;
        imHoomMouseMove(*g, e.Id);
        EXPECT_NE(Line1(), " Щелкни, чтобы построить: ") << Idx(e.Id);
    }
}

TEST_F(Hints, TheSquareDescriptionSurvivesACensusFilterButNotTheYearButton) {
    // A field on the first free square, which describes itself on both lines.
    Show(g->Scr, C::GB1, false);
    Show(g->Scr, C::Panel7, false);
    int x = 0;
    while (g->S.Map[x][0].Type != ctEmpty) ++x;
    const int px = x * 31 + 10, py = 10;
    Dispatch(*g, C::imPol, EventKind::Click);
    Dispatch(*g, C::imPole, EventKind::MouseMove, px, py);
    Dispatch(*g, C::imPole, EventKind::Click, px, py);
    ASSERT_EQ(g->S.Map[x][0].Type, ctField);
    Show(g->Scr, C::Panel7, true);

    Dispatch(*g, C::imPole, EventKind::MouseMove, px, py);
    const std::string second = Line2();
    ASSERT_EQ(second, " доход: (0-0-0-0-0)");

    Dispatch(*g, C::LOhotnik, EventKind::MouseMove);
    EXPECT_EQ(Line1(), " Щелкайте на профессии, которые Вы хотите просматривать в переписи!");
    EXPECT_EQ(Line2(), second);

    Dispatch(*g, C::imHoom, EventKind::MouseMove);
    Dispatch(*g, C::Panel2, EventKind::MouseMove);
    EXPECT_EQ(Line1(), "") << "from the house button onto the panel behind it";

    Dispatch(*g, C::imPole, EventKind::MouseMove, px, py);
    ASSERT_EQ(Line2(), second);
    Dispatch(*g, C::BHod, EventKind::MouseMove);
    EXPECT_EQ(Line2(), "");
}

// A move over a control that cannot react goes to the nearest live control
// beneath it, with the pointer carried along, exactly as the window routes
// it: headless play and the window see the same game.
struct RoutedMove {
    const char* Situation;
    ControlId Over;
    bool ClearsBoth;  // the control that takes the move clears both lines
};

TEST(HintRouting, AMoveOverADeadControlGoesToTheLiveOneBeneath) {
    const RoutedMove cases[] = {
        {"before any game", C::imHoom, true},           // Panel2 disabled: the main panel takes it
        {"before any game", C::LHoom, true},
        {"before any game", C::imPole, true},           // the map disabled: its frame takes it
        {"before any game", C::BPerepis, true},         // no handler, and its panel disabled
        {"while the trade is chosen", C::LPahar, true}, // census disabled: down to the map's frame
        {"while the trade is chosen", C::BUvolit, true},
        {"while the trade is chosen", C::Button3, false},  // live, without a move handler: nothing
        {"in a game", C::BPerepis, false},              // live, without a move handler: nothing
    };
    for (const RoutedMove& c : cases) {
        SCOPED_TRACE(c.Situation);
        SCOPED_TRACE(Idx(c.Over));
        auto g = MakeGame(5);
        const std::string situation = c.Situation;
        if (situation != "before any game") Dispatch(*g, C::MNew, EventKind::Click);
        if (situation == "while the trade is chosen") {
            // An idle settler at a school with the fee in hand, retrained from the census.
            Show(g->Scr, C::Panel7, true);
            Show(g->Scr, C::Panel9, true);
            Enable(g->Scr, C::Panel7, false);
        }
        const TCounters before = g->S.C;
        SetText(g->Scr, C::LText, Before1);
        SetText(g->Scr, C::LText2, Before2);
        Dispatch(*g, c.Over, EventKind::MouseMove, 40, 40);
        EXPECT_EQ(g->Scr[C::LText].Text, c.ClearsBoth ? "" : Before1);
        EXPECT_EQ(g->Scr[C::LText2].Text, c.ClearsBoth ? "" : Before2);
        EXPECT_EQ(g->S.C.HoverCellX, before.HoverCellX) << "a dead map remembers no square";
        EXPECT_EQ(g->S.C.HoverCellY, before.HoverCellY);
    }
}

// ------------------------------------------------------------ without the event

bool IsHintHandler(Handler h) {
    return h == Handler::imHoomMouseMove || h == Handler::BPlusMouseMove || h == Handler::LPaharMouseMove ||
           h == Handler::imOtmenaMouseMove;
}

TEST(HintText, IsWhatTheMoveWritesForEveryControl) {
    auto g = MakeGame(5);
    Dispatch(*g, ControlId::MNew, EventKind::Click);
    // Every control shown and enabled, so that each can take a move.
    for (const LayoutEntry& e : Layout) {
        Show(g->Scr, e.Id, true);
        Enable(g->Scr, e.Id, true);
    }
    for (const LayoutEntry& e : Layout) {
        SCOPED_TRACE(Idx(e.Id));
        const std::optional<std::string> text = HintText(e.Id);
        ASSERT_EQ(text.has_value(), IsHintHandler(e.Move));
        if (!text) continue;
        SetText(g->Scr, ControlId::LText, "прежняя строка");
        Dispatch(*g, e.Id, EventKind::MouseMove);
        EXPECT_EQ(g->Scr[ControlId::LText].Text, *text);
    }
}

TEST(HintText, NamesTheBuildingAndItsPriceOnTheButtons) {
    EXPECT_EQ(*HintText(ControlId::imPol), "Щелкни, чтобы распахать: Поле (20000-300-80-60-0)");
    EXPECT_EQ(*HintText(ControlId::imRybackay), " Щелкни, чтобы построить: Рыбацкая (0-30-5-10-0)");
    EXPECT_EQ(*HintText(ControlId::BPlus), " Нажмите сюда, чтобы принять на работу работника.");
    EXPECT_EQ(*HintText(ControlId::PGlavnay), "");
    EXPECT_EQ(*HintText(ControlId::imOtmena), " Щёлкни сюда, если хочешь отменить действие...");
    EXPECT_FALSE(HintText(ControlId::imPole).has_value()) << "the map describes the square under the pointer";
    EXPECT_FALSE(HintText(ControlId::BPerepis).has_value());
}

}  // namespace
}  // namespace tv
