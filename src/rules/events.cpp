#include "rules/events.h"

#include <array>

#include "rules/commands/buildingdialog.h"
#include "rules/commands/buildmode.h"
#include "rules/commands/cellinfo.h"
#include "rules/commands/census.h"
#include "rules/commands/files.h"
#include "rules/commands/hints.h"
#include "rules/commands/newgame.h"
#include "rules/commands/placement.h"
#include "rules/commands/retraining.h"
#include "rules/commands/window.h"
#include "rules/turn/yearturn.h"
#include "screen/layout.h"

namespace tv {

namespace {

// Every handler is called the same way: with the game, the control that sent
// the event, and the pointer in that control's pixels; each takes what it needs.
using Run = void (*)(Game& g, ControlId sender, int x, int y);

template <void (*F)(Game&)>
void Plain(Game& g, ControlId, int, int) {
    F(g);
}
template <void (*F)(Game&, ControlId)>
void BySender(Game& g, ControlId sender, int, int) {
    F(g, sender);
}
template <void (*F)(Game&, int, int)>
void AtPointer(Game& g, ControlId, int x, int y) {
    F(g, x, y);
}
void Nothing(Game&, ControlId, int, int) {}

struct HandlerEntry {
    Handler Id;
    EventKind Kind;  // the event the handler is bound to
    Run Fn;
};

using H = Handler;
constexpr EventKind Click = EventKind::Click;
constexpr EventKind Move = EventKind::MouseMove;

// One entry per Handler, in its order; what each serves is said where it is
// declared. A handler added to the enum without an entry here fails the build.
constexpr auto Handlers = std::to_array<HandlerEntry>({
    {H::None, Click, Nothing},
    {H::MNewClick, Click, Plain<MNewClick>},
    {H::MOpenClick, Click, Plain<MOpenClick>},
    {H::MSaveClick, Click, Plain<MSaveClick>},
    {H::MExitClick, Click, Plain<MExitClick>},
    {H::NHelpClick, Click, Plain<NHelpClick>},
    {H::BitBtn2Click, Click, Plain<BitBtn2Click>},
    {H::BHodClick, Click, Plain<BHodClick>},
    {H::imPoleClick, Click, Plain<imPoleClick>},
    {H::imHoomClick, Click, BySender<imHoomClick>},
    {H::imPustoClick, Click, Plain<imPustoClick>},
    {H::imUkrepitClick, Click, Plain<imUkrepitClick>},
    {H::imOtmenaClick, Click, Plain<imOtmenaClick>},
    {H::BPerepisClick, Click, Plain<BPerepisClick>},
    {H::BitBtn1Click, Click, Plain<BitBtn1Click>},
    {H::Button1Click, Click, Plain<Button1Click>},
    {H::Button2Click, Click, Plain<Button2Click>},
    {H::LPaharClick, Click, BySender<LPaharClick>},
    {H::BUvolitClick, Click, Plain<BUvolitClick>},
    {H::BPereuchitClick, Click, Plain<BPereuchitClick>},
    {H::Button3Click, Click, BySender<Button3Click>},
    {H::BPlusClick, Click, Plain<BPlusClick>},
    {H::BMinusClick, Click, Plain<BMinusClick>},
    {H::BOkClick, Click, Plain<BOkClick>},
    {H::imHoomMouseMove, Move, BySender<imHoomMouseMove>},
    {H::BPlusMouseMove, Move, BySender<BPlusMouseMove>},
    {H::LPaharMouseMove, Move, BySender<LPaharMouseMove>},
    {H::imPoleMouseMove, Move, AtPointer<imPoleMouseMove>},
    {H::imOtmenaMouseMove, Move, Plain<imOtmenaMouseMove>},
});

constexpr bool EveryHandlerHasItsEntry() {
    for (int i = 0; i < HandlerCount; ++i)
        if (Handlers[i].Id != static_cast<Handler>(i)) return false;
    return true;
}
static_assert(Handlers.size() == HandlerCount, "one entry per handler");
static_assert(EveryHandlerHasItsEntry(), "entries in Handler order");

// The layout binds a click only to a click handler and a move only to a move handler.
constexpr bool BoundToTheirEvents() {
    for (const LayoutEntry& e : Layout) {
        if (e.Click != H::None && Handlers[static_cast<int>(e.Click)].Kind != Click) return false;
        if (e.Move != H::None && Handlers[static_cast<int>(e.Move)].Kind != Move) return false;
    }
    return true;
}
static_assert(BoundToTheirEvents());

void RunHandler(Game& g, Handler h, ControlId c, int x, int y) { Handlers[static_cast<int>(h)].Fn(g, c, x, y); }

}  // namespace

void Dispatch(Game& g, ControlId c, EventKind kind, int x, int y) {
    if (ModalWaiting(g.Scr)) return;
    if (kind == EventKind::Click) {
        if (!IsLive(g.Scr, c)) return;
        RunHandler(g, LayoutOf(c).Click, c, 0, 0);
    } else {
        // A move over a control that cannot react (it or a panel under it is
        // disabled) belongs to the nearest control beneath it that can, with
        // the pointer in that control's pixels. A live control without a move
        // handler of its own takes the move, and nothing happens.
        while (!IsLive(g.Scr, c)) {
            const ControlId parent = LayoutOf(c).Parent;
            if (parent == c || LayoutOf(parent).K == Kind::Window) return;
            const Point at = PositionInParent(c);
            x += at.X;
            y += at.Y;
            c = parent;
        }
        RunHandler(g, LayoutOf(c).Move, c, x, y);
    }
    // An action happened: the history of the year takes in what it changed.
    NoteEvent(g, c, kind == EventKind::Click);
}

}  // namespace tv
