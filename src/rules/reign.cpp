#include "rules/reign.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "lang/phrase.h"
#include "persist/toptenfile.h"
#include "rules/advisor.h"  // GameInPlay
#include "rules/commands/newgame.h"
#include "rules/settlement.h"
#include "screen/layout.h"
#include "screen/reignview.h"

namespace tv {

namespace {

// The top ten as kept now: read from the game's folder (a refused table is
// told of and starts afresh), or the session's own without a folder. Null
// when a refused table could not be moved aside: nothing may be written
// over it then.
std::optional<TopTen> CurrentTable(Game& g) {
    if (g.OwnFolder.empty()) return g.TopTenKept;
    TopTenRead read = ReadTopTen(g.OwnFolder);
    if (!read.Refused) return std::move(read.Table);
    const std::string file = read.KeptAside.empty() ? TopTenFile(g.OwnFolder) : read.KeptAside;
    QueueMessage(g.Scr, Tr(read.KeptAside.empty() ? reign_text::RefusedStays : reign_text::Refused, file));
    if (read.KeptAside.empty()) return std::nullopt;
    return TopTen{};
}

// Keeps `table`, which was `before`, with the chronicle of `entered`'s
// reign when it took a place.
void Store(Game& g, const TopTen& table, const TopTen& before, const ReignEntry& entered, const Chronicle* years) {
    if (g.OwnFolder.empty()) {
        g.TopTenKept = table;
        return;
    }
    if (years && EntryOf(table, entered.Settlement))
        WriteReignChronicle(g.OwnFolder, entered.Settlement, years->Years());
    if (!WriteTopTen(g.OwnFolder, table, before)) QueueMessage(g.Scr, std::string(Tr(reign_text::NotWritten)));
}

}  // namespace

bool CanEndReign(const Game& g) {
    const Screen& s = g.Scr;
    return GameInPlay(g) && IsLive(s, ControlId::MNew) && !ModalWaiting(s);
}

void MEndReignClick(Game& g) {
    if (CanEndReign(g)) EndReign(g, ReignEnd::Ended);
}

// The buildings raised are those each year of the chronicle counted, and
// those of the year under way. A chronicle that begins late (a game opened
// without its table) knows nothing of the years before it, nor does a year
// read from a table written before the count was kept.
ReignEntry ReignOf(const Game& g, ReignEnd how, int64_t date) {
    ReignEntry e;
    e.Settlement = g.Settlement;
    e.Score = g.S.C.Score;
    e.BestScore = e.Score;
    e.Years = g.S.C.Year;
    e.LargestPopulation = g.S.C.Population;
    e.BuildingsRaised = BuildingsOfAge(g.S, 0);
    e.Ending = how;
    e.Date = date;
    for (const YearFigures& y : g.Chron.Years()) {
        if (y.Has(Figure::Score)) e.BestScore = std::max(e.BestScore, Get(y, Figure::Score));
        if (y.Has(Figure::Population)) e.LargestPopulation = std::max(e.LargestPopulation, Get(y, Figure::Population));
        if (y.Has(Figure::Raised)) e.BuildingsRaised += Get(y, Figure::Raised);
    }
    return e;
}

void EndReign(Game& g, ReignEnd how) {
    if (!GameInPlay(g) || g.Scr.Reign) return;
    const std::optional<TopTen> table = CurrentTable(g);
    ReignReport r;
    r.Entry = ReignOf(g, how, Now(g) / 1000);
    r.EndsGame = true;
    r.Chron = std::make_shared<const Chronicle>(g.Chron);
    r.DefaultName = g.RulerName.empty() ? std::string(Tr(reign_text::Nameless)) : g.RulerName;
    const ReignEntry* earlier = table ? EntryOf(*table, r.Entry.Settlement) : nullptr;
    if (earlier) {
        // The same reign ended again: what it reached before still counts,
        // and its ruler keeps the name he gave.
        r.Entry.BestScore = std::max(r.Entry.BestScore, earlier->BestScore);
        r.Entry.LargestPopulation = std::max(r.Entry.LargestPopulation, earlier->LargestPopulation);
        r.Entry.BuildingsRaised = std::max(r.Entry.BuildingsRaised, earlier->BuildingsRaised);
        r.Entry.Ruler = earlier->Ruler;
    }
    r.Place = table ? PlaceIn(*table, r.Entry) : 0;
    r.AskName = !earlier && r.Place > 0;
    g.Scr.Reign = std::move(r);
}

void ReignClosed(Game& g, std::string_view typedName) {
    if (!g.Scr.Reign) return;
    ReignReport r = std::move(*g.Scr.Reign);
    g.Scr.Reign.reset();
    if (!r.EndsGame) return;
    if (r.AskName) {
        r.Entry.Ruler = CleanRulerName(typedName);
        if (r.Entry.Ruler.empty()) r.Entry.Ruler = Tr(reign_text::Nameless);
        g.RulerName = r.Entry.Ruler;
    }
    // Something is entered when the reign took a place, or when it had one
    // (it leaves it now, or takes another): the table is read again then, as
    // another copy of the game may have changed it while the window was
    // open. A reign the player was told stays out never comes in unnamed.
    if (!r.Entry.Ruler.empty())
        if (const std::optional<TopTen> before = CurrentTable(g)) {
            TopTen table = *before;
            EnterReign(table, r.Entry);
            Store(g, table, *before, r.Entry, r.Chron.get());
        }
    MNewClick(g);
}

TopTen LookAtTopTen(Game& g) { return CurrentTable(g).value_or(TopTen{}); }

std::optional<ReignReport> PastReign(Game& g, const SettlementId& settlement) {
    const TopTen table = LookAtTopTen(g);
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].Settlement != settlement) continue;
        ReignReport r;
        r.Entry = table[i];
        r.Place = int(i) + 1;
        if (!g.OwnFolder.empty())
            if (auto years = ReadReignChronicle(g.OwnFolder, settlement)) {
                auto c = std::make_shared<Chronicle>();
                c->Assign(std::move(*years));
                r.Chron = std::move(c);
            }
        return r;
    }
    return std::nullopt;
}

}  // namespace tv
