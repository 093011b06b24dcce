#include "rules/commands/retraining.h"

#include <array>
#include <string>
#include <string_view>

#include "rules/commands/census.h"
#include "rules/stats.h"
#include "rules/text.h"
#include "screen/layout.h"

namespace tv {

namespace {

// The nine trade buttons of the choice, in the order of the trades.
constexpr std::array<ControlId, TradeCount> TradeButtons = {
    ControlId::Button3, ControlId::Button4, ControlId::Button5,  ControlId::Button6,  ControlId::Button7,
    ControlId::Button8, ControlId::Button9, ControlId::Button10, ControlId::Button11,
};

// What the choice of a trade locks while it is shown: the census and the menu
// commands that would replace or save the game under it.
constexpr std::array<ControlId, 4> LockedWhileChoosing = {ControlId::Panel7, ControlId::MNew, ControlId::MOpen,
                                                          ControlId::MSave};

void Choosing(Game& g, bool choosing) {
    Show(g.Scr, ControlId::Panel9, choosing);
    for (ControlId c : LockedWhileChoosing) Enable(g.Scr, c, !choosing);
}

// Why the settler `s` himself cannot learn a trade, or empty.
std::string_view PersonRefusal(const TSettler& s) {
    if (s.Employed != 0) return N_("Этот человек сейчас не может переучиться, он работает!");
    if (s.Profession == prHomeless) return N_("Это же БОМЖ! Как его чему-то научишь?!");
    if (s.Profession == prChild) return N_("Нельзя учить ребенка! Он еще мал...");
    return {};
}

// The first reason why the settler shown cannot be retrained now, or empty.
std::string_view Refusal(const Game& g, const TSettler& s) {
    const TCounters& c = g.S.C;
    for (int r = 0; r < ResourceCount; ++r)
        if (c.Stock(r) < RetrainingFee[r]) return N_("Недостаточно ресурсов!");
    if (c.BuildingCount(ctSchool) < 1) return N_("У нас нет школы, чтобы терванист мог переучиться! :(");
    return PersonRefusal(s);
}

}  // namespace

Phrase RetrainingCaption() { return Phrase(LayoutOf(ControlId::BPereuchit).Text, Dashed(RetrainingFee)); }

void BPereuchitClick(Game& g) {
    const int32_t k = LiveCensusIndex(g);
    if (k < 0) return;  // nobody to teach
    const std::string_view refusal = Refusal(g, g.S.Settlers[k]);
    if (!refusal.empty()) {
        MemoAdd(g.Scr, refusal);
        return;
    }
    Choosing(g, true);
    for (int r = 0; r < ResourceCount; ++r) g.S.C.Stock(r) -= RetrainingFee[r];
    RefreshStatusPanel(g);
}

void Button3Click(Game& g, ControlId sender) {
    int32_t trade = -1;
    for (int i = 0; i < TradeCount; ++i)
        if (TradeButtons[i] == sender) trade = prPloughman + i;
    if (trade < 0) return;
    // The trade goes to whoever holds the census place now; after the whole
    // settlement has died there is nobody, and the choice only closes. Years
    // may pass while the choice waits, and the year's deaths move others up
    // to the place: one who is at work, homeless or a child is told why he
    // cannot learn it and keeps his own, so that no building loses a worker
    // of its trade and no figure goes stale.
    const int32_t k = LiveCensusIndex(g);
    if (k >= 0) {
        TSettler& s = g.S.Settlers[k];
        if (const std::string_view refusal = PersonRefusal(s); refusal.empty())
            s.Profession = trade;
        else
            MemoAdd(g.Scr, refusal);
    }
    Choosing(g, false);
    RecountProfessions(g.S);
    FillCensusPanel(g);
}

}  // namespace tv
