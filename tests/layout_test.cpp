// The window's layout table, and the dispatch of events through it: which
// handler each control binds, what the window looks like at start, and which
// controls can take an event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "rules/commands/files.h"
#include "rules/commands/window.h"
#include "rules/help.h"
#include "screen/layout.h"
#include "sha256.h"

namespace tv {
namespace {
using namespace tv::test;

int Bound(Handler h) {
    int n = 0;
    for (const LayoutEntry& e : Layout) n += (e.Move == h) + (e.Click == h);
    return n;
}

TEST(Layout, HandlersAreBoundToTheirControls) {
    EXPECT_EQ(Bound(Handler::LPaharClick), 10);
    EXPECT_EQ(Bound(Handler::imHoomClick), 13);
    EXPECT_EQ(Bound(Handler::Button3Click), 9);
    for (ControlId c : {ControlId::BPerepis, ControlId::LText2, ControlId::Panel6, ControlId::PInfo, ControlId::PHelp,
                        ControlId::Panel7, ControlId::Panel9, ControlId::Button3})
        EXPECT_EQ(LayoutOf(c).Move, Handler::None) << LayoutOf(c).Text;
}

TEST(Layout, StartsWithDialogsHiddenAndTheYearButtonDisabled) {
    Screen s;
    InitScreen(s);
    for (ControlId c : {ControlId::GB1, ControlId::Panel7, ControlId::Panel9, ControlId::PHelp, ControlId::PanImage})
        EXPECT_FALSE(s[c].Visible);
    EXPECT_FALSE(s[ControlId::BHod].Enabled);
    EXPECT_FALSE(IsLive(s, ControlId::BHod));
    EXPECT_FALSE(IsLive(s, ControlId::BPlus)) << "inside the hidden dialog";
    EXPECT_TRUE(IsLive(s, ControlId::MNew));
    EXPECT_TRUE(IsLive(s, ControlId::imHoom));
    EXPECT_EQ(s[ControlId::LVce].Text, "Показывать всех");
    EXPECT_EQ(s[ControlId::LVce].Color, clSilver);
    EXPECT_EQ(s[ControlId::LPahar].Color, clOlive);
    EXPECT_EQ(s.Cell[14][14], BareGrid);
}

TEST(Layout, EveryControlSitsInsideItsParent) {
    for (const LayoutEntry& e : Layout) {
        const LayoutEntry& p = LayoutOf(e.Parent);
        if (e.Id == e.Parent || p.Width == 0 || e.Width == 0) continue;  // menus have no geometry
        EXPECT_LE(e.Left + e.Width, p.Width) << int(e.Id);
        EXPECT_LE(e.Top + e.Height, p.Height) << int(e.Id);
    }
}

// The help text in Russian is the game's own, line for line and blank for
// blank, though its numbers come from the rules: its hash pins every byte.
TEST(Layout, HelpTextIsTheGamesOwnLineForLine) {
    const std::string help = HelpText();
    std::vector<std::string> lines;
    for (size_t at = 0, end; at <= help.size(); at = end + 1) {
        end = std::min(help.find('\n', at), help.size());
        lines.push_back(help.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), 78u);
    EXPECT_EQ(lines.front(), "********************************* Tervaniy 2 *********************************");
    EXPECT_EQ(lines.back(), "====================================================");
    EXPECT_EQ(lines[3], "Вы - староста небольшой группы терванистов, решившей ");
    EXPECT_EQ(lines[34], "Дети - терванисты, не достигшие 16 лет,");
    EXPECT_EQ(test::Sha256Hex({reinterpret_cast<const uint8_t*>(help.data()), help.size()}),
              "223972f2603c81f56726af817b2cf3c34476a951fa538f125421381d497d38e1");
}


TEST(Dispatch, AWaitingMessageBoxOrFileDialogIsModal) {
    auto g = NewGame(3);
    g->Scr.Messages.push_back({"x", AfterMessage::Nothing});
    Press(*g, ControlId::BHod);
    Press(*g, ControlId::imPol);
    EXPECT_EQ(g->S.C.Year, 0);
    EXPECT_FALSE(g->I.BuildPending);
    MessageClosed(*g);
    g->Scr.File = FileRequest::Save;
    Press(*g, ControlId::BHod);
    EXPECT_EQ(g->S.C.Year, 0);
    FileChosen(*g, std::nullopt);
    Press(*g, ControlId::BHod);
    EXPECT_EQ(g->S.C.Year, 1);
}

TEST(Dispatch, DisabledAndHiddenControlsDoNotReact) {
    auto g = MakeGame(3);
    Press(*g, ControlId::imPol);  // the building panel is disabled before a game
    EXPECT_FALSE(g->I.BuildPending);
    EXPECT_TRUE(g->Scr.Memo.empty());
    Press(*g, ControlId::BOk);    // inside the hidden building dialog
    Press(*g, ControlId::MNew);
    Press(*g, ControlId::imPol);
    EXPECT_TRUE(g->I.BuildPending);
}

}  // namespace
}  // namespace tv
