// Random play: long seeded sequences of everything a player can do in the
// window, in any order, with the state checked after every single action.
//
// An action is what the window hands the game: a click or a mouse move on a
// control (through Dispatch, so hidden, disabled and modal-blocked controls
// behave as in the window), the answer to a file dialog, the closing of a
// message box, a tick of a sun's timer. A game is the seed of its session and
// its list of actions; replaying the list reproduces it exactly, so a failure
// prints both and a shrunk list that still fails.
//
// What is checked after every action, and why it holds:
// - the tables (TablesConsistent): no gaps, unused records as a reset leaves
//   them, every building square and its record pointing at each other,
//   Population below 10000;
// - every derived counter equals a count made from the records
//   (CountersMatchRecords). Inside a handler some figures are stale for a
//   while (the year turn gives the sixteen-year-olds their trades and counts
//   the housed from Working and Idle before its final recount), but every
//   handler ends with what it changed recounted, so between two actions all
//   of them are fresh. An opened file is the exception: its figures stand as
//   the file has them (see below);
// - the income of every building follows its workers: recomputing any of
//   them would change nothing;
// - what the panels show is what a refresh would show now (status panel,
//   census and building dialog while they are open), and the census never
//   stands on a settler who is not alive;
// - at most one of the five modes (build, demolish, fortify pending, building
//   dialog, census) at a time, each matching its panel, a pending action
//   carrying the price and record of its choice, the retraining choice
//   locking exactly the census and the game menu;
// - no trade has more workers in its buildings than employed settlers: a
//   death or a firing costs every building of the trade a worker, so the
//   buildings may count fewer, never more;
// - after a year turn no stock is negative (a pending price paid after a
//   poor year may drive one below 0 until the next turn clamps it);
// - input that arrives while a message box or file dialog waits changes
//   nothing; a refused open changes nothing; an accepted open of a file the
//   game wrote restores that file exactly; and every so often the game is
//   saved and opened in a second session, which must hold the same state.
//
// - every caption says itself in the other language exactly as a fresh fill
//   in that language would, and back again unchanged; odd seeds play in
//   English, where nothing the game shows may be left in Russian.
//
// A saved game is a plain dump, and the reader checks its structure (counts,
// types, squares, links, names, professions), not its bookkeeping: a damaged
// file that is still well formed opens with whatever figures it carries. After
// such a file, and until the next new game or open of a sound file, only what
// the reader guarantees is checked, while play goes on to show that nothing
// crashes or leaves the tables.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "actions.h"
#include "compare.h"
#include "invariants.h"
#include "language.h"
#include "persist/savefile.h"
#include "persist/toptenfile.h"
#include "rules/catalogue.h"
#include "rules/commands/buildingdialog.h"
#include "rules/commands/census.h"
#include "rules/commands/files.h"
#include "rules/commands/window.h"
#include "rules/events.h"
#include "rules/history.h"
#include "rules/language.h"
#include "rules/reign.h"
#include "rules/stats.h"
#include "rules/workforce.h"
#include "screen/controlnames.h"
#include "screen/layout.h"
#include "temp_folder.h"

namespace tv::test::play {

// ------------------------------------------------------------------ damaged files

// A damaged copy of a saved game, the same for the same seed: cut short,
// grown, bytes flipped, or one field of the counters, the map, a building or
// a settler set to a value at some edge.
inline std::vector<uint8_t> Damage(std::vector<uint8_t> bytes, uint32_t seed) {
    std::mt19937 r(seed);
    const auto below = [&r](size_t n) { return n == 0 ? size_t(0) : size_t(r() % n); };
    static constexpr int32_t Edges[] = {0, 1, -1, 2, 4, 5, 16, 18, 19, 35, 36, 224, 225, 226, 9998, 9999,
                                        10000, INT32_MIN, INT32_MAX};
    const auto edge = [&]() -> int32_t { return r() % 4 == 0 ? int32_t(r()) : Edges[below(std::size(Edges))]; };
    const auto put = [&bytes](size_t at, int32_t v) {
        for (int i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = uint8_t(uint32_t(v) >> (8 * i));
    };
    const size_t buildings = bytes.size() >= SaveHeaderBytes ? size_t(bytes[1996]) | size_t(bytes[1997]) << 8 : 0;
    const size_t settlersAt = SaveHeaderBytes + SaveBuildingBytes * std::min<size_t>(buildings, MaxBuildings);
    switch (r() % 7) {
        case 0: bytes.resize(below(bytes.size())); break;
        case 1:
            for (size_t n = 1 + below(64); n > 0; --n) bytes.push_back(uint8_t(r()));
            break;
        case 2:
            for (size_t n = 1 + below(8); n > 0 && !bytes.empty(); --n) bytes[below(bytes.size())] ^= uint8_t(1 + r() % 255);
            break;
        case 3: put(4 * below(CounterWords), edge()); break;
        case 4: put(SaveCounterBytes + 4 * below(MapSize * MapSize * 2 + 1), edge()); break;
        case 5:
            if (bytes.size() > SaveHeaderBytes && settlersAt > SaveHeaderBytes)
                put(SaveHeaderBytes + 4 * below((settlersAt - SaveHeaderBytes) / 4), edge());
            break;
        default:
            if (bytes.size() > settlersAt + SaveSettlerBytes) {
                const size_t record = settlersAt + SaveSettlerBytes * below((bytes.size() - settlersAt) / SaveSettlerBytes);
                static constexpr size_t Fields[] = {0, 4, 5, 9, 13, 17};
                const size_t field = Fields[below(std::size(Fields))];
                if (field == 4)
                    bytes[record + 4] = uint8_t(edge());
                else
                    put(record + field, edge());
            }
            break;
    }
    return bytes;
}

// ------------------------------------------------------------------ checks

namespace detail {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

inline std::string Name(ControlId c) { return std::string(ControlName(c)); }

// What the saved-game reader guarantees of any file it accepts, and the game
// keeps from then on whatever the figures in it: counts within the tables,
// unused records as a reset leaves them, every record of a known type on a
// square that points back at it, settlers with a known sex, name and
// profession, the hover and selected squares on the map, the census index
// within the table.
inline AssertionResult ReaderGuarantees(const Game& g) {
    const TGameState& s = g.S;
    const TCounters& c = s.C;
    if (c.Population < 0 || c.Population >= MaxSettlers) return AssertionFailure() << "Population " << c.Population;
    if (s.BuildingCount < 0 || s.BuildingCount > MaxBuildings)
        return AssertionFailure() << "BuildingCount " << s.BuildingCount;
    for (int32_t i = c.Population; i < MaxSettlers; ++i)
        if (!(s.Settlers[i] == TSettler{})) return AssertionFailure() << "settler " << i << " beyond Population is used";
    for (int32_t k = s.BuildingCount; k < MaxBuildings; ++k)
        if (!(s.Buildings[k] == TBuilding{})) return AssertionFailure() << "building " << k << " beyond the count is used";
    for (int32_t i = 0; i < c.Population; ++i) {
        const TSettler& p = s.Settlers[i];
        const size_t names = p.Male ? MaleNames.size() : FemaleNames.size();
        if (p.Male > 1 || p.Name < 0 || size_t(p.Name) >= names || p.Profession < 0 || p.Profession >= ProfessionCount)
            return AssertionFailure() << "settler " << i << " sex " << int(p.Male) << " name " << p.Name
                                      << " profession " << p.Profession;
    }
    const auto onMap = [](int32_t v) { return v >= 0 && v < MapSize; };
    for (int32_t k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        if (!IsBuildingType(b.Type) || !onMap(b.CellX) || !onMap(b.CellY) ||
            s.Map[b.CellX][b.CellY].Type != b.Type || s.Map[b.CellX][b.CellY].Building != k)
            return AssertionFailure() << "building " << k << " of type " << b.Type << " at " << b.CellX << ","
                                      << b.CellY << " is not on its square";
    }
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            const TMapCell& cell = s.Map[x][y];
            const bool building = IsBuildingType(cell.Type);
            if (cell.Type < 0 || cell.Type >= CellTypeCount || (!building && cell.Building != 0) ||
                (building && (cell.Building < 0 || cell.Building >= s.BuildingCount)))
                return AssertionFailure() << "square " << x << "," << y << " type " << cell.Type << " points at "
                                          << cell.Building;
        }
    if (!onMap(c.HoverCellX) || !onMap(c.HoverCellY) || !onMap(c.SelCellX) || !onMap(c.SelCellY))
        return AssertionFailure() << "hover " << c.HoverCellX << "," << c.HoverCellY << " or selection "
                                  << c.SelCellX << "," << c.SelCellY << " off the map";
    if (c.CensusIndex < 0 || c.CensusIndex >= MaxSettlers) return AssertionFailure() << "CensusIndex " << c.CensusIndex;
    return AssertionSuccess();
}

// No trade has more workers in its buildings than employed settlers.
inline AssertionResult WorkersHaveSettlers(const Game& g) {
    std::array<int64_t, ProfessionCount> employed{}, places{};
    for (int32_t i = 0; i < g.S.C.Population; ++i) {
        const TSettler& p = g.S.Settlers[i];
        if (p.Employed != 0 && p.Profession >= 0 && p.Profession < ProfessionCount) ++employed[p.Profession];
    }
    for (int32_t k = 0; k < g.S.BuildingCount; ++k) {
        const int32_t trade = BuildingTrade(g.S.Buildings[k].Type);
        if (trade >= 0) places[trade] += g.S.Buildings[k].Workers;
    }
    for (int t = prPloughman; t <= prFisherman; ++t)
        if (places[t] > employed[t])
            return AssertionFailure() << places[t] << " workers of trade " << ProfessionNames[t]
                                      << " in the buildings, but only " << employed[t] << " such settlers employed";
    return AssertionSuccess();
}

// `to` becomes a copy of `from`: state, interaction, screen and generator.
// Only the settler records that either uses are copied; the rest are unused
// records in both.
inline void CopyGame(Game& to, const Game& from) {
    const int32_t n = std::clamp(std::max(to.S.C.Population, from.S.C.Population), 0, MaxSettlers);
    std::copy_n(from.S.Settlers, n, to.S.Settlers);
    to.S.C = from.S.C;
    std::copy(&from.S.Map[0][0], &from.S.Map[0][0] + MapSize * MapSize, &to.S.Map[0][0]);
    std::copy(std::begin(from.S.Buildings), std::end(from.S.Buildings), std::begin(to.S.Buildings));
    to.S.BuildingCount = from.S.BuildingCount;
    to.I = from.I;
    to.Scr = from.Scr;
    to.Rand = from.Rand;
}

inline AssertionResult SameTexts(const Screen& now, const Screen& refreshed, std::string_view what) {
    for (int i = 0; i < ControlCount; ++i)
        if (now.Ctl[i].Text != refreshed.Ctl[i].Text)
            return AssertionFailure() << Name(ControlId(i)) << " shows \"" << now.Ctl[i].Text << "\" but " << what
                                      << " would show \"" << refreshed.Ctl[i].Text << "\"";
    return AssertionSuccess();
}

// In English: no caption left in Russian, nor (unless the language has just
// changed, which leaves what was written) a memo line or message box.
inline AssertionResult NoRussianIn(const Screen& scr, Language l, bool captionsOnly = false) {
    if (l != Language::English) return AssertionSuccess();
    for (int i = 0; i < ControlCount; ++i)
        if (test::HasRussianLetters(scr.Ctl[i].Text))
            return AssertionFailure() << Name(ControlId(i)) << " shows \"" << scr.Ctl[i].Text << "\" in English";
    if (captionsOnly) return AssertionSuccess();
    for (const std::string& line : scr.Memo)
        if (test::HasRussianLetters(line)) return AssertionFailure() << "the memo says \"" << line << "\" in English";
    for (const PendingMessage& m : scr.Messages)
        if (test::HasRussianLetters(m.Text)) return AssertionFailure() << "a box says \"" << m.Text << "\" in English";
    return AssertionSuccess();
}

inline constexpr ControlId GameMenu[] = {ControlId::MNew, ControlId::MOpen, ControlId::MSave};

// The modes and the panels that show them.
inline AssertionResult ModesMatchPanels(const Game& g) {
    const TInteraction& in = g.I;
    const Screen& scr = g.Scr;
    const int modes = in.BuildPending + in.DemolishPending + in.FortifyPending + in.BuildingDialogOpen + in.CensusOpen;
    if (modes > 1)
        return AssertionFailure() << "modes at once: build " << in.BuildPending << " demolish " << in.DemolishPending
                                  << " fortify " << in.FortifyPending << " dialog " << in.BuildingDialogOpen
                                  << " census " << in.CensusOpen;
    if (scr[ControlId::GB1].Visible != in.BuildingDialogOpen)
        return AssertionFailure() << "building dialog shown " << scr[ControlId::GB1].Visible << ", flag "
                                  << in.BuildingDialogOpen;
    if (scr[ControlId::Panel7].Visible != in.CensusOpen)
        return AssertionFailure() << "census shown " << scr[ControlId::Panel7].Visible << ", flag " << in.CensusOpen;
    if (in.BuildPending &&
        (!IsPlayerBuilding(in.PendingType) || in.PendingCost != CellTypes[in.PendingType].Cost ||
         !(in.NewBuilding == StartRecord(in.PendingType))))
        return AssertionFailure() << "pending build of type " << in.PendingType << " without its price and record";
    if (in.FortifyPending && in.PendingCost != FortifyPrice) return AssertionFailure() << "fortify without its price";
    const bool choosing = scr[ControlId::Panel9].Visible;
    for (ControlId c : GameMenu)
        if (scr[c].Enabled == choosing)
            return AssertionFailure() << Name(c) << (choosing ? " enabled" : " disabled") << " while the trade choice is "
                                      << (choosing ? "shown" : "hidden");
    if (scr[ControlId::Panel7].Enabled == choosing)
        return AssertionFailure() << "census " << (choosing ? "enabled" : "disabled") << " with the trade choice "
                                  << (choosing ? "shown" : "hidden");
    // Before the first game the map is a bare grid; after it, every square
    // shows what covers it.
    const bool started = scr[ControlId::Panel2].Enabled;
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            const int32_t shown = scr.Cell[x][y];
            const int32_t want = started ? g.S.Map[x][y].Type : BareGrid;
            if (shown != want)
                return AssertionFailure() << "square " << x << "," << y << " shows " << shown << ", not " << want;
        }
    if (!started && (g.S.C.Population != 0 || g.S.BuildingCount != 0))
        return AssertionFailure() << "a settlement before any game";
    return AssertionSuccess();
}

// The chronicle holds the year shown as its last record, after the year
// before it: none before the first game.
inline AssertionResult ChronicleFollows(const Game& g) {
    const Chronicle& c = g.Chron;
    if (!g.Scr[ControlId::Panel2].Enabled)
        return c.Empty() ? AssertionSuccess() : AssertionFailure() << "a chronicle before any game";
    if (c.Empty()) return AssertionFailure() << "a game without a chronicle";
    if (!SameYearAs(c.Last(), g.S.C))
        return AssertionFailure() << "the chronicle ends with year " << Get(c.Last(), Figure::Year) << " of score "
                                  << Get(c.Last(), Figure::Score) << ", the game shows year " << g.S.C.Year
                                  << " of score " << g.S.C.Score;
    if (c.Size() > 1 && Get(c[c.Size() - 2], Figure::Year) + 1 != Get(c.Last(), Figure::Year))
        return AssertionFailure() << "the chronicle's last two years do not follow one another";
    return AssertionSuccess();
}

// While the census is shown, it shows a living settler, by his number.
inline AssertionResult CensusOnTheLiving(const Game& g) {
    const TCounters& c = g.S.C;
    if (!g.I.CensusOpen || c.Population <= 0) return AssertionSuccess();
    if (c.CensusIndex < 0 || c.CensusIndex >= c.Population)
        return AssertionFailure() << "the census stands on record " << c.CensusIndex << " of " << c.Population;
    if (g.Scr[ControlId::STNum].Text != std::to_string(c.CensusIndex + 1))
        return AssertionFailure() << "the census shows number " << g.Scr[ControlId::STNum].Text << " on record "
                                  << c.CensusIndex;
    return AssertionSuccess();
}

}  // namespace detail

// ------------------------------------------------------------------ the session

struct Stats {
    int64_t Years = 0;
    int32_t MostSettlers = 0;
    int32_t MostBuildings = 0;
    int64_t Built = 0;
    int64_t Hired = 0;
    int64_t Retrained = 0;
    int64_t DiedOut = 0;
    int64_t Saved = 0;
    int64_t Opened = 0;
    int64_t OpenRefused = 0;
    int64_t DamagedOpened = 0;  // damaged files the reader accepted
    int64_t RoundTrips = 0;
    int64_t BlockedInputs = 0;  // input tried under a modal box
    int64_t Undone = 0;         // steps taken back
    int64_t Redone = 0;         // and done again
    int64_t Ended = 0;          // reigns the ruler ended
};

// The language a seed plays in: odd seeds in English, even ones in Russian.
// The language is only what the game says: both play by the same rules.
inline Language LanguageOfSeed(uint32_t seed) { return seed % 2 ? Language::English : Language::Russian; }

// One session of the game driven action by action, with every check.
class Session {
public:
    explicit Session(uint32_t seed)
        : language_(LanguageOfSeed(seed)), seed_(seed), g_(MakeGame(seed)), scratch_(MakeGame(seed)) {
        std::filesystem::create_directory(files_.Path() / "folder");
        g_->OwnFolder = files_ / "own";
    }

    const Game& G() const { return *g_; }
    const Stats& Numbers() const { return stats_; }

    // One action as the window delivers it, then every check.
    ::testing::AssertionResult Step(const Action& a) {
        Game& g = *g_;
        const bool modal = ModalWaiting(g.Scr);
        std::vector<uint8_t> before;
        TInteraction inBefore;
        const bool input = a.Kind == Op::Click || a.Kind == Op::Move || a.Kind == Op::Undo || a.Kind == Op::Redo;
        if (modal && input) {
            ++stats_.BlockedInputs;
            before = SerializeGame(g.S);
            inBefore = g.I;
        }
        const int32_t year = g.S.C.Year;
        const int32_t built = g.S.BuildingCount;
        const bool turn = a.Kind == Op::Click && a.Control == ControlId::BHod && !modal && IsLive(g.Scr, a.Control);

        switch (a.Kind) {
            case Op::Click: {
                const bool live = !modal && IsLive(g.Scr, a.Control);
                const int32_t workers = SelectedWorkers();
                Dispatch(g, a.Control, EventKind::Click);
                if (!live) break;
                if (auto r = AfterClick(a.Control, built, workers); !r) return r;
                break;
            }
            case Op::Move: Dispatch(g, a.Control, EventKind::MouseMove, a.X, a.Y); break;
            case Op::CloseBox:
                if (!g.Scr.Messages.empty()) {
                    const bool diedOut = g.Scr.Messages.front().After == AfterMessage::NewGame;
                    MessageClosed(g);
                    if (diedOut && !g.Scr.Reign) untrusted_ = false;  // a new game at once
                }
                break;
            case Op::EndReign:
                MEndReignClick(g);
                if (g.Scr.Reign) {
                    ++stats_.Ended;
                    if (g.Scr.Reign->Entry.Years != year || g.Scr.Reign->Entry.Ending != ReignEnd::Ended)
                        return ::testing::AssertionFailure() << "the summary tells another reign";
                }
                break;
            case Op::CloseReign:
                if (!g.Scr.Reign) break;
                ReignClosed(g, a.Text);
                untrusted_ = false;
                if (g.S.C.Year != 0) return ::testing::AssertionFailure() << "no new game after the summary";
                if (auto r = TopTenWhole(); !r) return r;
                break;
            case Op::Answer:
                if (auto r = AnswerDialog(Target(a.X), a.Y); !r) return r;
                break;
            case Op::Cancel: {
                if (g.Scr.File == FileRequest::None) break;
                const auto bytes = SerializeGame(g.S);
                FileChosen(g, std::nullopt);
                if (g.Scr.File != FileRequest::None || !g.Scr.Messages.empty() || SerializeGame(g.S) != bytes)
                    return ::testing::AssertionFailure() << "a cancelled file dialog did something";
                break;
            }
            case Op::Tick: (a.X == 0 ? TimerSolTimer : TimerSol_2Timer)(g); break;
            case Op::Undo:
            case Op::Redo:
                if (auto r = TakeBackOrAgain(a.Kind); !r) return r;
                break;
        }

        if (!before.empty() && (SerializeGame(g.S) != before || g.I.AnyModeActive() != inBefore.AnyModeActive() ||
                                g.I.PendingType != inBefore.PendingType))
            return ::testing::AssertionFailure() << "input under a modal box changed the game";
        if (turn) {
            ++stats_.Years;
            if (g.S.C.Year != year + 1) return ::testing::AssertionFailure() << "the year did not advance";
            if (auto r = AfterYearTurn(g); !r) return r;
            if (!g.Scr.Messages.empty() && g.Scr.Messages.back().After == AfterMessage::NewGame) ++stats_.DiedOut;
        }
        stats_.MostSettlers = std::max(stats_.MostSettlers, g.S.C.Population);
        stats_.MostBuildings = std::max(stats_.MostBuildings, g.S.BuildingCount);
        return Check();
    }

    // Every invariant of the session as it stands.
    ::testing::AssertionResult Check() {
        const Game& g = *g_;
        if (auto r = detail::ReaderGuarantees(g); !r) return r;
        if (auto r = detail::ModesMatchPanels(g); !r) return r;
        if (auto r = detail::CensusOnTheLiving(g); !r) return r;
        if (auto r = detail::ChronicleFollows(g); !r) return r;
        if (auto r = CaptionsInEveryLanguage(); !r) return r;
        if (untrusted_) return ::testing::AssertionSuccess();
        if (auto r = PanelsFresh(); !r) return r;
        if (auto r = AllInvariants(g); !r) return r;
        if (auto r = detail::WorkersHaveSettlers(g); !r) return r;
        return IncomesFollowWorkers();
    }

    // Saves the game with the menu, opens the file in a second session (half
    // the time over a running game there) and compares. Skipped while the
    // game cannot be saved (a box or the reign's summary waits, or the trade
    // choice locks the menu) or carries figures from a damaged file.
    ::testing::AssertionResult RoundTrip() {
        Game& g = *g_;
        if (untrusted_ || ModalWaiting(g.Scr) ||
            !IsLive(g.Scr, ControlId::MSave) || !g.Scr[ControlId::Panel2].Enabled)
            return ::testing::AssertionSuccess();
        ++stats_.RoundTrips;
        const std::string path = files_ / "round-trip.tvn";
        Dispatch(g, ControlId::MSave, EventKind::Click);
        FileChosen(g, path);
        if (g.Scr.Messages.size() != 1 || g.Scr.Messages[0].Text != Tr("Игра удачно сохранена! :)"))
            return ::testing::AssertionFailure() << "saving for the round trip failed";
        MessageClosed(g);

        auto other = MakeGame(seed_ + 1000003u * uint32_t(stats_.RoundTrips));
        if (stats_.RoundTrips % 2) Dispatch(*other, ControlId::MNew, EventKind::Click);
        Dispatch(*other, ControlId::MOpen, EventKind::Click);
        FileChosen(*other, path);
        if (!other->Scr.Messages.empty())
            return ::testing::AssertionFailure() << "the round trip's open said: " << other->Scr.Messages[0].Text;
        if (auto r = test::SameState(g.S, other->S, false); !r) return r << " differs after the round trip";
        if (other->Chron.Years() != g.Chron.Years())
            return ::testing::AssertionFailure() << "the chronicle of " << g.Chron.Size() << " years comes back with "
                                                 << other->Chron.Size();
        for (ControlId c : StatusLabels)
            if (g.Scr[c].Text != other->Scr[c].Text)
                return ::testing::AssertionFailure() << detail::Name(c) << " reads \"" << other->Scr[c].Text
                                                     << "\" after the round trip, \"" << g.Scr[c].Text << "\" before";
        if (auto r = AllInvariants(*other); !r) return r << " after the round trip";
        return ::testing::AssertionSuccess();
    }

    // The top ten as the folder keeps it: read back whole, best first, each
    // settlement once, at most ten.
    ::testing::AssertionResult TopTenWhole() const {
        const TopTenRead read = ReadTopTen(g_->OwnFolder);
        if (read.Refused) return ::testing::AssertionFailure() << "the top ten written cannot be read back";
        const TopTen& t = read.Table;
        if (t.size() > size_t(TopTenSize)) return ::testing::AssertionFailure() << t.size() << " in the top ten";
        for (size_t i = 1; i < t.size(); ++i)
            if (RanksAbove(t[i], t[i - 1]) || t[i].Settlement == t[i - 1].Settlement)
                return ::testing::AssertionFailure() << "the top ten is out of order at " << i;
        return ::testing::AssertionSuccess();
    }

    // The corrupted copy an answer of Target::Corrupt opens.
    std::vector<uint8_t> DamagedCopy(int32_t param) const {
        const std::string slot = SlotPath(uint32_t(param) % Slots);
        std::vector<uint8_t> original = std::filesystem::exists(slot) ? ReadAll(slot) : SerializeGame(g_->S);
        return Damage(std::move(original), uint32_t(param));
    }

private:
    static constexpr ControlId StatusLabels[] = {
        ControlId::LGod, ControlId::LFood, ControlId::LDerevo, ControlId::LKamen, ControlId::LSchkura,
        ControlId::LJelezo, ControlId::LChel, ControlId::LRab, ControlId::LSvob, ControlId::LKinder,
        ControlId::LBomj, ControlId::LRodilos, ControlId::LKill, ControlId::LLife, ControlId::LHoom,
        ControlId::LPole, ControlId::LZakroma, ControlId::LLesopilka, ControlId::LKamenolomny,
        ControlId::LStorojka, ControlId::LMasterskay, ControlId::LSchkola, ControlId::LBolnica,
        ControlId::LSchahta, ControlId::LRabpos, ControlId::LRybackay, ControlId::LSchet,
    };

    std::string SlotPath(uint32_t slot) const { return files_ / ("game" + std::to_string(slot) + ".tvn"); }

    int32_t SelectedWorkers() const {
        const TGameState& s = g_->S;
        const TMapCell& cell = s.Map[std::clamp(s.C.SelCellX, 0, MapSize - 1)][std::clamp(s.C.SelCellY, 0, MapSize - 1)];
        return IsBuildingType(cell.Type) && cell.Building >= 0 && cell.Building < s.BuildingCount
                   ? s.Buildings[cell.Building].Workers
                   : 0;
    }

    ::testing::AssertionResult AfterClick(ControlId c, int32_t built, int32_t workers) {
        Game& g = *g_;
        switch (c) {
            case ControlId::MExit:
                // The window would close; the driver keeps playing in it.
                if (!g.Scr.CloseRequested) return ::testing::AssertionFailure() << "\"Выход\" did not close the window";
                g.Scr.CloseRequested = false;
                break;
            case ControlId::MNew: untrusted_ = false; break;
            case ControlId::imPole: stats_.Built += g.S.BuildingCount > built; break;
            case ControlId::BPlus: stats_.Hired += SelectedWorkers() > workers; break;
            case ControlId::Button3: case ControlId::Button4: case ControlId::Button5: case ControlId::Button6:
            case ControlId::Button7: case ControlId::Button8: case ControlId::Button9: case ControlId::Button10:
            case ControlId::Button11: ++stats_.Retrained; break;
            default: break;
        }
        return ::testing::AssertionSuccess();
    }

    // "Отменить" or "Вернуть": the generator untouched, a step taken back
    // waits to be done again and the other way round, and the memo says
    // which step it was.
    ::testing::AssertionResult TakeBackOrAgain(Op op) {
        Game& g = *g_;
        const bool back = op == Op::Undo;
        const bool modal = !g.Scr.Messages.empty() || g.Scr.File != FileRequest::None;
        const std::string what = back ? NextUndo(g) : NextRedo(g);
        const uint32_t generator = g.Rand.State();
        (back ? Undo : Redo)(g);
        if (g.Rand.State() != generator) return ::testing::AssertionFailure() << "undoing drew from the generator";
        if (modal || what.empty()) return ::testing::AssertionSuccess();
        if ((back ? NextRedo(g) : NextUndo(g)) != what)
            return ::testing::AssertionFailure() << "\"" << what << "\" does not wait to be done the other way";
        const std::string_view said = back ? undo_text::Undone : undo_text::Redone;
        if (g.Scr.Memo.size() != 1 || g.Scr.Memo[0] != Tr(said, what))
            return ::testing::AssertionFailure() << "the memo does not say what was " << (back ? "undone" : "redone");
        ++(back ? stats_.Undone : stats_.Redone);
        return ::testing::AssertionSuccess();
    }

    std::string PathOf(Target t, int32_t param) const {
        switch (t) {
            case Target::Slot: return SlotPath(uint32_t(param) % Slots);
            case Target::Missing: return files_ / "never-saved.tvn";
            case Target::Corrupt: return files_ / "damaged.tvn";
            case Target::Folder: return files_ / "folder";
            case Target::NoFolder: return files_ / "no-such-folder/game.tvn";
        }
        return {};
    }

    ::testing::AssertionResult AnswerDialog(Target t, int32_t param) {
        Game& g = *g_;
        const FileRequest request = g.Scr.File;
        if (request == FileRequest::None) return ::testing::AssertionSuccess();
        const std::string path = PathOf(t, param);
        const size_t boxes = g.Scr.Messages.size();

        if (request == FileRequest::Save) {
            // A save dialog offers no damaged or missing files: those answers save to a slot.
            const bool slot = t == Target::Slot || t == Target::Missing || t == Target::Corrupt;
            const std::string target = slot ? PathOf(Target::Slot, param) : path;
            FileChosen(g, target);
            const std::string want(Tr(slot ? "Игра удачно сохранена! :)" : "Файл не удается создать! :("));
            if (g.Scr.Messages.size() != boxes + 1 || g.Scr.Messages.back().Text != want)
                return ::testing::AssertionFailure() << "saving to " << target << " did not say \"" << want << "\"";
            if (slot && ReadAll(target) != SerializeGame(g.S))
                return ::testing::AssertionFailure() << "the saved file does not hold the game";
            if (slot) untrustedFiles_[target] = untrusted_;
            ++stats_.Saved;
            return ::testing::AssertionSuccess();
        }

        std::optional<std::vector<uint8_t>> file;
        if (t == Target::Corrupt) {
            file = DamagedCopy(param);
            WriteAll(path, *file);
        } else if (t == Target::Slot && std::filesystem::exists(path)) {
            file = ReadAll(path);
        }
        const auto game = SerializeGame(g.S);
        const TInteraction in = g.I;
        FileChosen(g, path);
        if (g.Scr.File != FileRequest::None) return ::testing::AssertionFailure() << "the open dialog stays";

        const bool refused = g.Scr.Messages.size() > boxes;
        const bool readable = file && file->size() <= MaxSaveFileSize && ParseGame(*file);
        if (refused == readable)
            return ::testing::AssertionFailure() << "opening " << path << (refused ? " was refused: " : " was accepted")
                                                 << (refused ? g.Scr.Messages.back().Text : "");
        if (refused) {
            ++stats_.OpenRefused;
            if (SerializeGame(g.S) != game || g.I.AnyModeActive() != in.AnyModeActive() ||
                g.I.CemeteryExists != in.CemeteryExists)
                return ::testing::AssertionFailure() << "a refused open changed the game";
            return ::testing::AssertionSuccess();
        }
        ++stats_.Opened;
        const auto known = untrustedFiles_.find(path);
        const bool damaged = t == Target::Corrupt;
        untrusted_ = damaged || (known != untrustedFiles_.end() && known->second);
        stats_.DamagedOpened += damaged;
        if (!untrusted_ && SerializeGame(g.S) != *file)
            return ::testing::AssertionFailure() << "opening " << path << " did not restore the saved game exactly";
        return ::testing::AssertionSuccess();
    }

    // What the panels show equals what refreshing them now would show, and
    // the refresh changes nothing in the state (the census stands on a live
    // settler, the selected building's income is up to date).
    // Every caption says itself again in the other language as a fresh fill
    // in that language says it, and back again exactly as it was; nothing
    // the English game shows is left in Russian.
    ::testing::AssertionResult CaptionsInEveryLanguage() {
        const Game& g = *g_;
        const Language here = CurrentLanguage();
        const Language other = here == Language::Russian ? Language::English : Language::Russian;
        if (auto r = detail::NoRussianIn(g.Scr, here); !r) return r;
        Game& s = *scratch_;
        detail::CopyGame(s, g);
        const test::InLanguage there(other);  // and back here at the end
        SetLanguage(s, other);
        ::testing::AssertionResult result = detail::NoRussianIn(s.Scr, other, true);
        if (result && g.Scr[ControlId::Panel2].Enabled && !untrusted_) {
            const Screen relabelled = s.Scr;
            RefreshStatusPanel(s);
            if (g.I.CensusOpen) FillCensusPanel(s);
            if (g.I.BuildingDialogOpen) FillBuildingDialog(s);
            result = detail::SameTexts(relabelled, s.Scr, "a fill in the other language");
        }
        if (result) {
            SetLanguage(s, here);
            result = detail::SameTexts(g.Scr, s.Scr, "the other language and back");
        }
        return result;
    }

    ::testing::AssertionResult PanelsFresh() {
        const Game& g = *g_;
        if (!g.Scr[ControlId::Panel2].Enabled) return ::testing::AssertionSuccess();  // no game yet
        Game& s = *scratch_;
        detail::CopyGame(s, g);
        RefreshStatusPanel(s);
        if (auto r = test::SameState(g.S, s.S, false); !r) return r << " changes when the status panel is refreshed";
        if (auto r = detail::SameTexts(g.Scr, s.Scr, "a refresh"); !r) return r;
        if (g.I.CensusOpen) {
            FillCensusPanel(s);
            if (auto r = detail::SameTexts(g.Scr, s.Scr, "the census"); !r) return r;
        }
        if (g.I.BuildingDialogOpen) {
            FillBuildingDialog(s);
            if (auto r = detail::SameTexts(g.Scr, s.Scr, "the building dialog"); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }

    // Recomputing the income of any building changes nothing.
    ::testing::AssertionResult IncomesFollowWorkers() {
        const Game& g = *g_;
        Game& s = *scratch_;
        detail::CopyGame(s, g);
        for (int32_t k = 0; k < g.S.BuildingCount; ++k) {
            const TBuilding& b = g.S.Buildings[k];
            if (BuildingTrade(b.Type) < 0) continue;
            s.S.C.SelCellX = b.CellX;
            s.S.C.SelCellY = b.CellY;
            RecomputeIncome(s.S);
            if (s.S.Buildings[k].Income != b.Income)
                return ::testing::AssertionFailure() << "the income of building " << k << " (" << CellTypeNames[b.Type]
                                                     << " with " << b.Workers << " workers) is stale";
        }
        return ::testing::AssertionSuccess();
    }

    test::InLanguage language_;
    uint32_t seed_;
    TempFolder files_;
    std::unique_ptr<Game> g_;
    std::unique_ptr<Game> scratch_;  // a copy for the checks that refresh
    bool untrusted_ = false;         // the figures came from a damaged file
    std::map<std::string, bool> untrustedFiles_;
    Stats stats_;
};

// ------------------------------------------------------------------ the player

// Chooses the next action from what the window shows, the way a restless
// player would: mostly building, hiring and ending years while the settlement
// grows, now and then clicking about at random, or neglecting it until it dies.
class Player {
public:
    explicit Player(uint32_t seed) : r_(seed * 2654435761u + 97u) {}

    Action Next(const Game& g) {
        if (--moodLeft_ <= 0) NewMood();
        if (g.Scr.File != FileRequest::None) return Chance(95) ? FileAnswer(g.Scr.File) : Stray(g);
        if (!g.Scr.Messages.empty()) return Chance(90) ? Action{Op::CloseBox} : Stray(g);
        if (g.Scr.Reign) return Chance(90) ? CloseReign() : Stray(g);
        if (!plan_.empty()) {
            const Action a = plan_.front();
            plan_.pop_front();
            return a;
        }
        Plan(g);
        if (plan_.empty()) return Stray(g);
        return Next(g);
    }

private:
    enum class Mood : int8_t { Grow, Chaos, Neglect };

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r_); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }
    template <class T, size_t N>
    const T& Pick(const T (&items)[N]) { return items[Uniform(0, int(N) - 1)]; }

    void NewMood() {
        const int roll = Uniform(0, 99);
        mood_ = roll < 70 ? Mood::Grow : roll < 85 ? Mood::Chaos : Mood::Neglect;
        moodLeft_ = Uniform(150, 600);
    }

    // A pixel of the map picture: mostly inside a square, sometimes on the
    // grid lines and edges, and sometimes far off the picture, as a drag that
    // leaves it reports.
    int32_t MapPixel() {
        static constexpr int32_t Edges[] = {0, 1, 30, 31, 32, 464, 465, 466, 467, -1, -30, -31, -32, 500, 1000,
                                            -100000, 100000};
        if (Chance(85)) return Uniform(0, MapSize - 1) * CellPitch + Uniform(1, CellPitch - 1);
        return Pick(Edges);
    }
    static int32_t Centre(int square) { return square * CellPitch + 1 + CellPitch / 2; }

    // A click on a control, half the time after the pointer has come to rest
    // on it, as a hand moving to a button does (its hint shows first).
    void Press(ControlId c) {
        const LayoutEntry& e = LayoutOf(c);
        if (e.Move != Handler::None && Chance(50)) plan_.push_back(Move(c, Uniform(0, e.Width - 1), Uniform(0, e.Height - 1)));
        plan_.push_back(Click(c));
    }

    void ClickSquare(int x, int y) {
        plan_.push_back(Move(ControlId::imPole, Centre(x), Centre(y)));
        plan_.push_back(Click(ControlId::imPole));
    }

    Action FileAnswer(FileRequest request) {
        const int roll = Uniform(0, 99);
        if (request == FileRequest::Save) {
            if (roll < 80) return Answer(Target::Slot, Uniform(0, Slots - 1));
            if (roll < 85) return Answer(Target::Folder);
            if (roll < 90) return Answer(Target::NoFolder);
            return {Op::Cancel};
        }
        if (roll < 50) return Answer(Target::Slot, Uniform(0, Slots - 1));
        if (roll < 58) return Answer(Target::Missing);
        if (roll < 85) return Answer(Target::Corrupt, Uniform(0, 1 << 30));
        if (roll < 90) return Answer(Target::Folder);
        return {Op::Cancel};
    }

    // Any control the window would pass an event to, live or not. The
    // pointer can rest on any control on screen, with a move handler or
    // without, enabled or not: a move the control cannot take goes to the
    // control beneath it.
    Action Stray(const Game& g) {
        if (Chance(5)) return {Op::Tick, ControlId::Count, Uniform(0, 1)};
        if (Chance(3)) return {Chance(50) ? Op::Undo : Op::Redo};
        if (Chance(30)) return Move(ControlId::imPole, MapPixel(), MapPixel());
        const ControlId c = ControlId(Uniform(0, ControlCount - 1));
        const LayoutEntry& e = LayoutOf(c);
        const bool pointable = e.Width > 0 && IsShown(g.Scr, c);
        if (pointable && (e.Click == Handler::None || Chance(50)))
            return Move(c, Uniform(-5, e.Width + 5), Uniform(-5, e.Height + 5));
        if ((c == ControlId::MExit && !Chance(10)) || (c == ControlId::MNew && !Chance(20))) return Click(ControlId::NHelp);
        return Click(c);
    }

    // The next few actions, chosen by mood and what the settlement needs.
    void Plan(const Game& g) {
        if (!g.Scr[ControlId::Panel2].Enabled) {  // no game yet
            plan_.push_back(Chance(70) ? Click(ControlId::MNew) : Click(ControlId::MOpen));
            return;
        }
        if (g.Scr[ControlId::Panel9].Visible) {  // the trade choice waits, perhaps for years
            const int roll = Uniform(0, 99);
            plan_.push_back(roll < 50   ? Click(Pick(TradeButtons))
                            : roll < 85 ? Click(ControlId::BHod)
                            : roll < 92 ? Action{Op::Undo}  // the fee paid for the wrong man
                                        : Stray(g));
            return;
        }
        struct Choice { int Grow, Chaos, Neglect; void (Player::*Do)(const Game&); };
        static constexpr Choice Choices[] = {
            {60, 0, 0, &Player::Advise},
            {4, 10, 60, &Player::YearTurn},
            {12, 6, 2, &Player::Build},
            {8, 5, 0, &Player::Hire},
            {5, 5, 8, &Player::Census},
            {1, 4, 8, &Player::DemolishOrFortify},
            {3, 4, 2, &Player::Files},
            {8, 60, 18, &Player::Chaos},
            {1, 3, 1, &Player::Help},
            {3, 6, 2, &Player::Regret},
            {0, 1, 1, &Player::EndTheReign},
        };
        int total = 0;
        for (const Choice& c : Choices) total += Weight(c.Grow, c.Chaos, c.Neglect);
        int roll = Uniform(0, total - 1);
        for (const Choice& c : Choices) {
            const int w = Weight(c.Grow, c.Chaos, c.Neglect);
            if (roll < w) return (this->*c.Do)(g);
            roll -= w;
        }
    }
    int Weight(int grow, int chaos, int neglect) const {
        return mood_ == Mood::Grow ? grow : mood_ == Mood::Chaos ? chaos : neglect;
    }

    void YearTurn(const Game& g) {
        // Close what is open first now and then, as a player finishing the year would.
        if (g.I.BuildingDialogOpen && Chance(70)) Press(ControlId::BOk);
        if (g.I.CensusOpen && Chance(70)) Press(ControlId::BitBtn1);
        Press(ControlId::BHod);
    }

    // The empty squares where a building of `type` may stand.
    static std::vector<std::pair<int, int>> Squares(const Game& g, int32_t type) {
        std::vector<std::pair<int, int>> squares;
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y)
                if (g.S.Map[x][y].Type == ctEmpty && TestPlacementRule(g.S, type, x, y).Allowed)
                    squares.emplace_back(x, y);
        return squares;
    }

    // Mostly the type the settlement needs most among those it can afford and
    // place, else any type. A granary keeps the food over winter and stands by
    // a house, a house by a field; fields feed, houses shelter.
    int32_t Wanted(const Game& g) {
        const TCounters& c = g.S.C;
        if (Chance(15)) return Uniform(ctHouse, ctTownCentre);
        int32_t places = 0;
        for (int32_t k = 0; k < g.S.BuildingCount; ++k) places += g.S.Buildings[k].Housing;
        const auto can = [&](int32_t type) { return Affordable(c, CellTypes[type].Cost) && !Squares(g, type).empty(); };
        if (c.Food + c.FoodIncome > c.BuildingCount(ctGranary) * 20000) {
            if (can(ctGranary)) return ctGranary;
            if (c.BuildingCount(ctHouse) == 0 && can(ctHouse)) return ctHouse;
            if (c.BuildingCount(ctField) == 0 && can(ctField)) return ctField;
        }
        if (c.FoodIncome < 2000 && c.Idle > 0 && Chance(80) && can(ctField)) return ctField;
        // One of each maker early, while the starting stocks last.
        for (int32_t t : {ctSawmill, ctQuarry, ctLodge, ctMine})
            if (c.BuildingCount(t) == 0 && Chance(80) && can(t)) return t;
        // Then a school, saved up for: nothing else but shelter is built until it stands.
        const bool saving = c.BuildingCount(ctSchool) == 0 && c.Year > 3 && Chance(90);
        if (saving && can(ctSchool)) return ctSchool;
        if (places < c.Population + 10 && Chance(80) && can(ctHouse)) return ctHouse;
        if (saving) return ctSchool;
        // The resource that comes in slowest, from the building that makes it.
        static constexpr int32_t Makers[ResourceCount] = {ctLodge, ctSawmill, ctQuarry, ctLodge, ctMine};
        int32_t slowest = rsWood;
        for (int32_t r = rsWood; r < ResourceCount; ++r)
            if (c.Income(r) < c.Income(slowest)) slowest = r;
        if (Chance(60) && can(Makers[slowest])) return Makers[slowest];
        for (int32_t t : {ctWorkshop, ctTownCentre})
            if (c.BuildingCount(t) == 0 && Chance(50) && can(t)) return t;
        std::vector<int32_t> possible;
        for (int32_t t = ctHouse; t <= ctTownCentre; ++t)
            if (can(t)) possible.push_back(t);
        if (possible.empty()) return Uniform(ctHouse, ctTownCentre);
        return possible[Uniform(0, int(possible.size()) - 1)];
    }

    void Build(const Game& g) { Build(g, Wanted(g)); }
    void Build(const Game& g, int32_t type) {
        if (g.I.BuildingDialogOpen) Press(ControlId::BOk);
        if (g.I.CensusOpen) Press(ControlId::BitBtn1);
        Press(CellTypes[type].Button);
        const auto good = Squares(g, type);
        const int roll = Uniform(0, 99);
        if (roll < 75 && !good.empty()) {
            const auto [x, y] = good[Uniform(0, int(good.size()) - 1)];
            ClickSquare(x, y);
        } else if (roll < 85) {
            ClickSquare(Uniform(0, MapSize - 1), Uniform(0, MapSize - 1));
        } else if (roll < 90) {
            Press(ControlId::imOtmena);
        } else if (roll < 95) {
            Press(ControlId::BHod);  // the choice waits through a year
        }  // else: left pending for whatever comes next
    }

    // The worker buildings with a free place and an idle settler of their
    // trade, and all worker buildings.
    static std::pair<std::vector<int32_t>, std::vector<int32_t>> Workplaces(const Game& g) {
        std::array<int32_t, ProfessionCount> idle{};
        for (int32_t i = 0; i < g.S.C.Population; ++i) {
            const TSettler& s = g.S.Settlers[i];
            if (s.Employed == 0 && s.Profession >= 0 && s.Profession < ProfessionCount) ++idle[s.Profession];
        }
        std::vector<int32_t> open, any;
        for (int32_t k = 0; k < g.S.BuildingCount; ++k) {
            const TBuilding& b = g.S.Buildings[k];
            const int32_t trade = BuildingTrade(b.Type);
            if (trade < 0) continue;
            any.push_back(k);
            if (b.Workers < b.MaxWorkers && idle[trade] > 0) open.push_back(k);
        }
        return {open, any};
    }

    void Hire(const Game& g) { Hire(g, 12); }
    void Hire(const Game& g, int most) {
        if (g.I.CensusOpen) Press(ControlId::BitBtn1);
        if (g.I.BuildPending || g.I.DemolishPending || g.I.FortifyPending) Press(ControlId::imOtmena);
        const auto [open, any] = Workplaces(g);
        const std::vector<int32_t>& from = !open.empty() && Chance(85) ? open : any;
        if (from.empty()) return;
        const TBuilding& b = g.S.Buildings[from[Uniform(0, int(from.size()) - 1)]];
        if (g.I.BuildingDialogOpen) Press(ControlId::BOk);
        ClickSquare(b.CellX, b.CellY);
        if (Chance(30)) {  // the pointer wanders over the dialog's figures first
            static constexpr ControlId Figures[] = {ControlId::GB1, ControlId::infoSrok, ControlId::infoMest,
                ControlId::infoMaxrab, ControlId::Panel5, ControlId::StaticText1, ControlId::infoRab,
                ControlId::StaticText2, ControlId::infoFood, ControlId::infoDerevo, ControlId::infoKamen,
                ControlId::infoSchkura, ControlId::infoJelezo};
            const ControlId c = Pick(Figures);
            plan_.push_back(Move(c, Uniform(0, LayoutOf(c).Width - 1), Uniform(0, LayoutOf(c).Height - 1)));
        }
        for (int n = Uniform(1, most); n > 0; --n) Press(ControlId::BPlus);
        if (Chance(10)) Press(ControlId::BMinus);
        if (Chance(85)) Press(ControlId::BOk);
    }

    // What a sensible elder does next: staff the buildings, build what is
    // needed, end the year.
    void Advise(const Game& g) {
        // Without a granary and the food to build one, the food never outlasts a
        // winter: a sensible elder starts again.
        const TCounters& c = g.S.C;
        if (c.BuildingCount(ctGranary) == 0 && c.Food < CellTypes[ctGranary].Cost[rsFood] && c.Year > 0 && Chance(4)) {
            if (g.I.BuildingDialogOpen) Press(ControlId::BOk);
            if (g.I.CensusOpen) Press(ControlId::BitBtn1);
            Press(ControlId::MNew);
            return;
        }
        // Idle women are the mothers: staff the buildings eagerly only while food runs short.
        // With a school and the fee at hand, idle settlers learn the trades the
        // settlement lacks.
        if (c.BuildingCount(ctSchool) > 0 && Affordable(c, {500, 20, 10, 5, 1}) && c.Idle > 0 && Chance(25))
            return Census(g, /*retrain=*/true);
        if (!Workplaces(g).first.empty() && Chance(g.S.C.FoodIncome < 1500 ? 80 : 15)) return Hire(g, 3);
        for (int tries = 0; tries < 3; ++tries) {
            const int32_t type = Wanted(g);
            if (Affordable(g.S.C, CellTypes[type].Cost) && !Squares(g, type).empty()) return Build(g, type);
        }
        if (Chance(10)) return Census(g);
        YearTurn(g);
    }

    void Census(const Game& g) { Census(g, false); }
    void Census(const Game& g, bool retrain) {
        if (g.I.BuildingDialogOpen) Press(ControlId::BOk);
        if ((g.I.BuildPending || g.I.DemolishPending || g.I.FortifyPending) && Chance(80))
            Press(ControlId::imOtmena);
        if (!g.I.CensusOpen) Press(ControlId::BPerepis);
        if (Chance(30)) Press(Pick(Filters));
        if (!retrain && Chance(50))
            for (int n = Uniform(0, 12); n > 0; --n)
                Press(Chance(75) ? ControlId::Button2 : ControlId::Button1);
        const int roll = retrain ? 50 : Uniform(0, 99);
        if (roll < (mood_ == Mood::Neglect ? 70 : 30)) {
            Press(ControlId::BUvolit);
        } else if (roll < 75) {
            // Step to an idle settler of some trade, whom a school can retrain.
            Press(ControlId::LVce);
            const int32_t population = g.S.C.Population;
            const int32_t at = population > 0 ? std::clamp(g.S.C.CensusIndex, 0, population - 1) : 0;
            for (int32_t i = at, steps = 0; i < population && steps < 60; ++i, ++steps) {
                const TSettler& s = g.S.Settlers[i];
                if (s.Employed == 0 && IsTrade(s.Profession)) {
                    for (int32_t n = 0; n < i - at; ++n) Press(ControlId::Button2);
                    break;
                }
            }
            Press(ControlId::BPereuchit);
            // Mostly the trade is chosen at once; sometimes years pass first.
            if (Chance(25))
                for (int n = Uniform(1, 8); n > 0; --n) Press(ControlId::BHod);
            Press(Pick(TradeButtons));
        }
        if (Chance(75)) Press(ControlId::BitBtn1);
    }

    void DemolishOrFortify(const Game& g) {
        Press(Chance(60) ? ControlId::imPusto : ControlId::imUkrepit);
        if (Chance(15)) {
            Press(ControlId::imOtmena);
            return;
        }
        if (g.S.BuildingCount > 0 && Chance(80)) {
            const TBuilding& b = g.S.Buildings[Uniform(0, g.S.BuildingCount - 1)];
            ClickSquare(b.CellX, b.CellY);
        } else {
            plan_.push_back(Move(ControlId::imPole, MapPixel(), MapPixel()));
            plan_.push_back(Click(ControlId::imPole));
        }
    }

    void Files(const Game&) {
        const int roll = Uniform(0, 99);
        Press(roll < 50 ? ControlId::MSave : roll < 97 ? ControlId::MOpen : ControlId::MNew);
    }

    void Chaos(const Game& g) {
        if (Chance(25)) {
            plan_.push_back(Move(ControlId::imPole, MapPixel(), MapPixel()));
            if (Chance(70)) plan_.push_back(Click(ControlId::imPole));
            return;
        }
        plan_.push_back(Stray(g));
    }

    // A few actions taken back, and some of them done again, now and then
    // after looking about (which may end what waits to be done again).
    void Regret(const Game&) {
        for (int n = Uniform(1, 4); n > 0; --n) plan_.push_back({Op::Undo});
        if (Chance(30)) plan_.push_back(Move(ControlId::imPole, MapPixel(), MapPixel()));
        if (Chance(15)) plan_.push_back(Click(ControlId::imPole));
        for (int n = Uniform(0, 3); n > 0; --n) plan_.push_back({Op::Redo});
    }

    // "Завершить правление", and "Итоги правления" closed with a name that
    // may be empty, long, spaced out or in any script.
    void EndTheReign(const Game&) { plan_.push_back({Op::EndReign}); }
    Action CloseReign() {
        static constexpr std::string_view Names[] = {
            "", "Ярослав Мудрый", "  Пётр \t Первый  ", "Ἀλέξανδρος 👑", "ЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯ",
        };
        Action a{Op::CloseReign};
        a.Text = Pick(Names);
        return a;
    }

    void Help(const Game&) {
        Press(ControlId::NHelp);
        if (Chance(80)) Press(ControlId::BitBtn2);
    }

    static constexpr ControlId TradeButtons[] = {
        ControlId::Button3, ControlId::Button4, ControlId::Button5, ControlId::Button6, ControlId::Button7,
        ControlId::Button8, ControlId::Button9, ControlId::Button10, ControlId::Button11,
    };
    static constexpr ControlId Filters[] = {
        ControlId::LPahar, ControlId::LLesorub, ControlId::LKamnetes, ControlId::LOhotnik, ControlId::LMaster,
        ControlId::LVrach, ControlId::LSchahter, ControlId::LRaboch, ControlId::LPybak, ControlId::LVce,
    };

    std::mt19937 r_;
    Mood mood_ = Mood::Grow;
    int moodLeft_ = 400;
    std::deque<Action> plan_;
};

// ------------------------------------------------------------------ running, replaying, shrinking

inline constexpr int64_t RoundTripEvery = 150;

struct Outcome {
    int64_t FailedAt = -1;  // index of the failing action, or -1
    std::string Why;
    Stats Numbers;
    bool Failed() const { return FailedAt >= 0; }
};

// Runs `count` actions, taking each from `next(session, i)`.
template <class Next>
Outcome Run(uint32_t seed, int64_t count, Next&& next) {
    Outcome out;
    Session session(seed);
    for (int64_t i = 0; i < count; ++i) {
        const std::optional<Action> a = next(session, i);
        if (!a) break;
        auto r = session.Step(*a);
        if (r && (i + 1) % RoundTripEvery == 0) r = session.RoundTrip();
        if (!r) {
            out.FailedAt = i;
            out.Why = r.message();
            break;
        }
    }
    out.Numbers = session.Numbers();
    return out;
}

inline Outcome Replay(uint32_t seed, const std::vector<Action>& actions) {
    return Run(seed, int64_t(actions.size()), [&](Session&, int64_t i) { return std::optional(actions[size_t(i)]); });
}

// Plays `count` actions chosen by a Player; `record` receives them.
inline Outcome Play(uint32_t seed, int64_t count, std::vector<Action>& record) {
    Player player(seed);
    record.clear();
    record.reserve(size_t(count));
    return Run(seed, count, [&](Session& s, int64_t) {
        record.push_back(player.Next(s.G()));
        return std::optional(record.back());
    });
}

// A shorter list that still fails: drops ever smaller chunks while the replay
// keeps failing (delta debugging), within a time budget.
inline std::vector<Action> Shrink(uint32_t seed, std::vector<Action> actions, std::chrono::seconds budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    const auto fails = [&](const std::vector<Action>& list, std::vector<Action>& cut) {
        const Outcome o = Replay(seed, list);
        if (!o.Failed()) return false;
        cut.assign(list.begin(), list.begin() + o.FailedAt + 1);
        return true;
    };
    std::vector<Action> cut;
    if (!fails(actions, cut)) return actions;  // not reproducible: keep it whole
    actions = cut;
    for (size_t chunk = std::max<size_t>(actions.size() / 2, 1); chunk >= 1; chunk /= 2) {
        bool progress = true;
        while (progress && std::chrono::steady_clock::now() < until) {
            progress = false;
            for (size_t at = 0; at + 1 < actions.size() && std::chrono::steady_clock::now() < until;) {
                std::vector<Action> trial(actions.begin(), actions.begin() + at);
                trial.insert(trial.end(), actions.begin() + std::min(actions.size() - 1, at + chunk), actions.end());
                if (trial.size() < actions.size() && fails(trial, cut)) {
                    actions = cut;
                    progress = true;
                } else {
                    at += chunk;
                }
            }
        }
        if (chunk == 1 || std::chrono::steady_clock::now() >= until) break;
    }
    return actions;
}

}  // namespace tv::test::play
