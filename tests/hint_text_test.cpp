// The hint texts without the event: for every control, the text the pure
// lookup gives is the text its mouse move writes, and a control whose move
// writes no fixed hint has none.
#include <gtest/gtest.h>

#include "rules/commands/hints.h"
#include "rules/events.h"
#include "screen/layout.h"

namespace tv {
namespace {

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
    EXPECT_FALSE(HintText(ControlId::imPole).has_value()) << "the map describes the square under the pointer";
    EXPECT_FALSE(HintText(ControlId::BPerepis).has_value());
}

}  // namespace
}  // namespace tv
