/*
 * Shows one settler's record at a time beside the head count of each trade. The position lives in
 * CensusIndex, which is saved with the counters, so the panel, the stepping and the firing all
 * fetch it through LiveCensusIndex before touching Settlers. The filter labels set which settlers
 * the two step buttons stop at. Whatever moves the position or changes a settler refills the panel
 * afterwards.
 */
#include "rules/commands/census.h"

#include <array>
#include <string>
#include <string_view>

#include "rules/commands/buildingdialog.h"
#include "rules/settlers.h"
#include "rules/stats.h"
#include "rules/turn/population.h"
#include "rules/workforce.h"

namespace tv {

namespace {

// The ten filter labels: nine trades, then "show everybody".
struct FilterLabel {
    ControlId Label;
    // Also gives the slot in CensusFilter, as Trade - prPloughman.
    int32_t Trade;           // -1: every settler
    std::string_view Count;  // how many of the trade live
};
constexpr std::array<FilterLabel, TradeCount + 1> FilterLabels = {{
    {ControlId::LPahar, prPloughman, N_("Пахарей {0}")},
    {ControlId::LLesorub, prWoodcutter, N_("Лесорубов {0}")},
    {ControlId::LKamnetes, prStonecutter, N_("Камнетесов {0}")},
    {ControlId::LOhotnik, prHunter, N_("Охотников {0}")},
    {ControlId::LMaster, prCraftsman, N_("Мастеров {0}")},
    {ControlId::LVrach, prDoctor, N_("Врачей {0}")},
    {ControlId::LSchahter, prMiner, N_("Шахтеров {0}")},
    {ControlId::LRaboch, prWorker, N_("Рабочих {0}")},
    {ControlId::LPybak, prFisherman, N_("Рыбаков {0}")},
    {ControlId::LVce, -1, ""},
}};
constexpr bool FilterLabelsInTradeOrder() {
    for (int i = 0; i < TradeCount; ++i)
        if (FilterLabels[i].Trade != prPloughman + i) return false;
    return FilterLabels[TradeCount].Trade == -1;
}
// FillCensusPanel walks the first TradeCount entries as trades, so the -1 entry, which has no
// count text, must stay last.
static_assert(FilterLabelsInTradeOrder());

constexpr std::string_view NameLine = N_("Имя:  {0}");
constexpr std::string_view TradeLine = N_("Профессия: {0}");

// A settler the stepping stops at under the active filter.
bool Shown(const Game& g, const TSettler& s) {
    if (g.I.CensusShowAll) return true;
    // IsTrade comes first because it guards the subscript: a settler without a trade has no slot
    // in the filter and appears only when everybody is shown.
    return IsTrade(s.Profession) && g.I.CensusFilter[s.Profession - prPloughman] != 0;
}

}  // namespace

int32_t LiveCensusIndex(Game& g) {
    TCounters& c = g.S.C;
    if (c.Population <= 0) {
        c.CensusIndex = 0;
        return -1;
    }
    // With 10 settlers an index of 12 becomes 9, the last record; a negative one becomes 0 on the
    // next line.
    if (c.CensusIndex >= c.Population) c.CensusIndex = c.Population - 1;
    if (c.CensusIndex < 0) c.CensusIndex = 0;
    return c.CensusIndex;
}

void FillCensusPanel(Game& g) {
    Screen& scr = g.Scr;
    for (int i = 0; i < TradeCount; ++i) {
        const FilterLabel& f = FilterLabels[i];
        SetText(scr, f.Label, Phrase(f.Count, g.S.C.ProfessionCount(f.Trade)));
    }
    const int32_t k = LiveCensusIndex(g);
    if (k < 0) {
        // Nobody lives (the settlement has just died out): no record to show.
        SetText(scr, ControlId::LName, Phrase(NameLine, ""));
        SetText(scr, ControlId::LLet, N_("Возраст: "));
        SetText(scr, ControlId::LProf, Phrase(TradeLine, ""));
        SetText(scr, ControlId::LTrueRab, "");
        SetText(scr, ControlId::STNum, std::string("0"));
        return;
    }
    const TSettler& s = g.S.Settlers[k];
    SetText(scr, ControlId::LName, Phrase(NameLine, SettlerName(s)));
    SetText(scr, ControlId::LLet, Phrase(N_("Возраст: {0} лет"), s.Age));
    SetText(scr, ControlId::LProf, Phrase(TradeLine, ProfessionNames[s.Profession]));
    std::string_view works = s.Employed > 0 ? N_("Трудится! :)") : N_("Нахлебник! :(");
    // Age outranks employment: below AdultAge the line says "still a child" whatever Employed
    // holds.
    if (s.Age < AdultAge) works = N_("еще ребенок");
    SetText(scr, ControlId::LTrueRab, works);
    // Settlers are numbered from 1 on screen, so index 0 reads "1"; the plain "0" is left for an
    // empty settlement.
    SetText(scr, ControlId::STNum, std::to_string(k + 1));
}

void BPerepisClick(Game& g) {
    if (g.S.C.Population <= 0) return;
    const TInteraction& in = g.I;
    // CensusOpen is not among the tests, so a click with the census already open just refills it.
    if (in.BuildPending || in.FortifyPending || in.DemolishPending || in.BuildingDialogOpen) {
        MemoClear(g.Scr);
        MemoAdd(g.Scr, N_("Сейчас Вы не можете посмотреть перепись..."));
        return;
    }
    FillCensusPanel(g);
    Show(g.Scr, ControlId::Panel7, true);
    g.I.CensusOpen = true;
}

void BitBtn1Click(Game& g) {
    Show(g.Scr, ControlId::Panel7, false);
    g.I.CensusOpen = false;
}

void Button2Click(Game& g) {
    const int32_t k = LiveCensusIndex(g);
    const int32_t last = g.S.C.Population - 1;
    if (k >= last) return;  // the last settler, or nobody: stepping does not wrap
    // Starting from k means that when no later settler passes the filter, the same record stays.
    // With five settlers, k = 1 and only index 4 matching, the loop passes over 2 and 3 and stops
    // at 4.
    int32_t next = k;
    for (int32_t i = k + 1; i <= last; ++i)
        if (Shown(g, g.S.Settlers[i])) {
            next = i;
            break;
        }
    g.S.C.CensusIndex = next;
    FillCensusPanel(g);
}

void Button1Click(Game& g) {
    const int32_t k = LiveCensusIndex(g);
    if (k <= 0) return;  // the first settler, or nobody
    int32_t previous = k;
    // Searches downwards so that the nearest earlier match wins, not the first one in the list.
    for (int32_t i = k - 1; i >= 0; --i)
        if (Shown(g, g.S.Settlers[i])) {
            previous = i;
            break;
        }
    g.S.C.CensusIndex = previous;
    FillCensusPanel(g);
}

void LPaharClick(Game& g, ControlId sender) {
    const FilterLabel* clicked = nullptr;
    for (const FilterLabel& f : FilterLabels)
        if (f.Label == sender) clicked = &f;
    if (!clicked) return;
    TInteraction& in = g.I;
    // Clearing the whole filter first keeps at most one trade selected. The record on display is
    // not changed here, even if it no longer matches; the new filter takes effect at the next
    // step.
    in.CensusFilter.fill(0);
    in.CensusShowAll = clicked->Trade < 0 ? 1 : 0;
    if (clicked->Trade >= 0) in.CensusFilter[clicked->Trade - prPloughman] = 1;
    // Compares addresses, so clicked has to point into FilterLabels itself and not at a copy.
    for (const FilterLabel& f : FilterLabels) g.Scr[f.Label].Color = &f == clicked ? clSilver : clOlive;
}

void BUvolitClick(Game& g) {
    const int32_t k = LiveCensusIndex(g);
    // The k < 0 test must stay first, since it keeps -1 from being used as a subscript.
    if (k < 0 || g.S.Settlers[k].Employed == 0) return;
    ReleaseWorker(g, k);  // his buildings lose a worker each, and he stops working
    // The recounts come after the release and before the panels are filled, because the panels
    // print the counters and would otherwise show the figures from before the firing.
    RecountPopulation(g.S);
    RecountProfessions(g.S);
    FillBuildingDialog(g);
    RefreshStatusPanel(g);
    FillCensusPanel(g);
}

}  // namespace tv
