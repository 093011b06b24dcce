#include "rules/events.h"

#include "rules/rules.h"
#include "screen/layout.h"

namespace tv {

namespace {

void RunClick(Game& g, Handler h, ControlId c) {
    switch (h) {
        case Handler::MNewClick: MNewClick(g); break;
        case Handler::MOpenClick: MOpenClick(g); break;
        case Handler::MSaveClick: MSaveClick(g); break;
        case Handler::MExitClick: g.Scr.CloseRequested = true; break;
        case Handler::NHelpClick: NHelpClick(g); break;
        case Handler::BitBtn2Click: BitBtn2Click(g); break;
        case Handler::BHodClick: BHodClick(g); break;
        case Handler::imPoleClick: imPoleClick(g); break;
        case Handler::imHoomClick: imHoomClick(g, c); break;
        case Handler::imPustoClick: imPustoClick(g); break;
        case Handler::imUkrepitClick: imUkrepitClick(g); break;
        case Handler::imOtmenaClick: imOtmenaClick(g); break;
        case Handler::BPerepisClick: BPerepisClick(g); break;
        case Handler::BitBtn1Click: BitBtn1Click(g); break;
        case Handler::Button1Click: Button1Click(g); break;
        case Handler::Button2Click: Button2Click(g); break;
        case Handler::LPaharClick: LPaharClick(g, c); break;
        case Handler::BUvolitClick: BUvolitClick(g); break;
        case Handler::BPereuchitClick: BPereuchitClick(g); break;
        case Handler::Button3Click: Button3Click(g, c); break;
        case Handler::BPlusClick: BPlusClick(g); break;
        case Handler::BMinusClick: BMinusClick(g); break;
        case Handler::BOkClick: BOkClick(g); break;
        default: break;
    }
}

void RunMove(Game& g, Handler h, ControlId c, int x, int y) {
    switch (h) {
        case Handler::imHoomMouseMove: imHoomMouseMove(g, c); break;
        case Handler::BPlusMouseMove: BPlusMouseMove(g, c); break;
        case Handler::LPaharMouseMove: LPaharMouseMove(g, c); break;
        case Handler::imPoleMouseMove: imPoleMouseMove(g, x, y); break;
        case Handler::imOtmenaMouseMove: imOtmenaMouseMove(g); break;
        default: break;
    }
}

}  // namespace

void Dispatch(Game& g, ControlId c, EventKind kind, int x, int y) {
    // A message box or file dialog on screen is modal: the window takes no
    // other input until it is closed.
    if (!g.Scr.Messages.empty() || g.Scr.File != FileRequest::None) return;
    if (kind == EventKind::Click) {
        if (IsLive(g.Scr, c)) RunClick(g, LayoutOf(c).Click, c);
        return;
    }
    // A move over a control that cannot react (it or a panel under it is
    // disabled) belongs to the nearest control beneath it that can, with the
    // pointer in that control's pixels. A live control without a move
    // handler of its own takes the move, and nothing happens.
    while (!IsLive(g.Scr, c)) {
        const ControlId parent = LayoutOf(c).Parent;
        if (parent == c || LayoutOf(parent).K == Kind::Window) return;
        const Point at = PositionInParent(c);
        x += at.X;
        y += at.Y;
        c = parent;
    }
    RunMove(g, LayoutOf(c).Move, c, x, y);
}

}  // namespace tv
