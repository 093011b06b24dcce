#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screen/layout.h"
#include "screen/helptext.h"
#include "screen/layout.h"

namespace tv {
namespace {

int Bound(Handler h) {
    int n = 0;
    for (const LayoutEntry& e : Layout) n += (e.Move == h) + (e.Click == h);
    return n;
}

TEST(Layout, HandlersAreBoundToTheirControls) {
    EXPECT_EQ(Bound(Handler::imHoomMouseMove), 59);
    EXPECT_EQ(Bound(Handler::BPlusMouseMove), 16);
    EXPECT_EQ(Bound(Handler::LPaharMouseMove), 10);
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

TEST(Layout, HelpTextFramesItsSections) {
    EXPECT_EQ(HelpText.front(), "********************************* Tervaniy 2 *********************************");
    EXPECT_EQ(HelpText.back(), "====================================================");
    EXPECT_EQ(HelpText[3], "Вы - староста небольшой группы терванистов, решившей ");
}

}  // namespace
}  // namespace tv
