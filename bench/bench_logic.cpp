// The game's logic at the largest settlement the rules allow: every action a
// player takes must finish well inside one frame, the heaviest year included.
// Each benchmark drives the game as the window does (Dispatch by control and
// event) on a copy of a prepared state; the copy is made outside the timing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>

#include "games.h"
#include "persist/chroniclefile.h"
#include "persist/savefile.h"
#include "reference/yearturn_reference.h"
#include "rules/advisor.h"
#include "rules/chronicle.h"
#include "rules/commands/files.h"
#include "rules/commands/newgame.h"
#include "rules/commands/placement.h"
#include "rules/game.h"
#include "rules/history.h"
#include "rules/stats.h"

namespace tv::bench {
namespace {

// A game to play on, reset to `from` before every timed step.
class Scratch {
public:
    explicit Scratch(const Game& from) : from_(from), game_(std::make_unique<Game>(from)) {}
    Game& Reset() {
        *game_ = from_;
        return *game_;
    }

private:
    const Game& from_;
    std::unique_ptr<Game> game_;
};

// ---------------------------------------------------------------- year turns

void BM_YearTurn_Typical(benchmark::State& st) {
    const auto start = TypicalYearGame(int32_t(st.range(0)));
    Scratch g(*start);
    int32_t died = 0, born = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Game& game = g.Reset();
        st.ResumeTiming();
        Dispatch(game, ControlId::BHod, EventKind::Click);
        benchmark::DoNotOptimize(game.S.C.Score);
        died = game.S.C.DiedThisYear;
        born = game.S.C.BornThisYear;
    }
    st.counters["buildings"] = start->S.BuildingCount;
    st.counters["died"] = died;
    st.counters["born"] = born;
}
BENCHMARK(BM_YearTurn_Typical)->ArgName("settlers")->Arg(25)->Arg(1000)->Arg(FullSettlement)->Unit(benchmark::kMicrosecond);

// The same prepared worst year, once through the game's turn and once
// through the literal turn the tests hold it against.
const Game& WorstYearStart(WorstYearFacts* facts = nullptr) {
    static WorstYearFacts known;
    static const std::unique_ptr<Game> start = [] {
        auto g = WorstYearGame(&known);
        // Both turns must end in the same game, or the comparison means nothing.
        auto fast = std::make_unique<Game>(*g), plain = std::make_unique<Game>(*g);
        Dispatch(*fast, ControlId::BHod, EventKind::Click);
        reference::YearTurn(*plain);
        if (CounterWordsOf(fast->S.C) != CounterWordsOf(plain->S.C) || fast->Rand.State() != plain->Rand.State() ||
            fast->Scr.Memo != plain->Scr.Memo)
            Fail("the game's worst year and the literal one end differently");
        for (int i = 0; i < MaxSettlers; ++i)
            if (!(fast->S.Settlers[i] == plain->S.Settlers[i])) Fail("the two worst years leave different settlers");
        for (int k = 0; k < MaxBuildings; ++k)
            if (!(fast->S.Buildings[k] == plain->S.Buildings[k])) Fail("the two worst years leave different buildings");
        return g;
    }();
    if (facts) *facts = known;
    return *start;
}

template <void (*Turn)(Game&)>
void WorstYear(benchmark::State& st) {
    WorstYearFacts facts;
    Scratch g(WorstYearStart(&facts));
    for (auto _ : st) {
        st.PauseTiming();
        Game& game = g.Reset();
        st.ResumeTiming();
        Turn(game);
        benchmark::DoNotOptimize(game.S.C.Score);
    }
    st.counters["died"] = facts.Died;
    st.counters["doctors_died"] = facts.DoctorsDied;
    st.counters["craftsmen_died"] = facts.CraftsmenDied;
    st.counters["working_doctors_lost"] = facts.WorkingDoctorsLost;
    st.counters["working_craftsmen_lost"] = facts.WorkingCraftsmenLost;
}

void ProductionTurn(Game& g) { Dispatch(g, ControlId::BHod, EventKind::Click); }
void ReferenceTurn(Game& g) { reference::YearTurn(g); }

void BM_WorstYear_Production(benchmark::State& st) { WorstYear<ProductionTurn>(st); }
void BM_WorstYear_Reference(benchmark::State& st) { WorstYear<ReferenceTurn>(st); }
BENCHMARK(BM_WorstYear_Production)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstYear_Reference)->Unit(benchmark::kMicrosecond);

// The worst year as the program runs it: the turn, then the settlement kept
// in its slot (the game and its whole chronicle, `chronicle_years` long,
// written, flushed and renamed), on the disk (wall time: the disk's flushes
// included) and in memory.
void BM_WorstYear_Kept(benchmark::State& st) {
    auto start = std::make_unique<Game>(WorstYearStart());
    const TempFolder& place = st.range(0) ? MemoryFolder() : DiskFolder();
    KeptAsTheProgramKeepsIt(*start, place.File("settlements"), size_t(st.range(1)));
    Scratch g(*start);
    for (auto _ : st) {
        st.PauseTiming();
        Game& game = g.Reset();
        st.ResumeTiming();
        Dispatch(game, ControlId::BHod, EventKind::Click);
        st.PauseTiming();
        ExpectKept(*start, game);
        st.ResumeTiming();
    }
    st.counters["bytes"] = double(std::filesystem::file_size(KeptPath(place.File("settlements"), start->Settlement)));
}
BENCHMARK(BM_WorstYear_Kept)
    ->ArgNames({"in_memory", "chronicle_years"})
    ->ArgsProduct({{0, 1}, {1, 1000}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// ---------------------------------------------------------------- the chronicle

// The record the year turn takes at its end, on a chronicle at its largest,
// where the oldest year goes for every new one. Compare with the worst year.
void BM_RecordYear(benchmark::State& st) {
    auto g = std::make_unique<Game>(WorstYearStart());
    g->Chron = WanderingChronicle(Chronicle::MaxYears, g->S.C);
    for (auto _ : st) {
        RecordYear(*g);
        benchmark::DoNotOptimize(&g->Chron.Last());
    }
    if (g->Chron.Size() != Chronicle::MaxYears) Fail("the chronicle grew past its largest");
}
BENCHMARK(BM_RecordYear)->Unit(benchmark::kNanosecond);

// The table of 10 000 years written, and read back as opening reads it.
void BM_ChronicleTableWrite(benchmark::State& st) {
    const Chronicle c = WanderingChronicle(10000, WorstYearStart().S.C);
    size_t bytes = 0;
    for (auto _ : st) {
        std::vector<uint8_t> table = ChronicleTable(c.Years());
        bytes = table.size();
        benchmark::DoNotOptimize(table.data());
    }
    st.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ChronicleTableWrite)->Unit(benchmark::kMicrosecond);

void BM_ChronicleTableRead(benchmark::State& st) {
    const std::vector<uint8_t> table = ChronicleTable(WanderingChronicle(10000, WorstYearStart().S.C).Years());
    for (auto _ : st) {
        TableResult read = ParseChronicleTable(table);
        if (!read || read.Years.size() != 10000) Fail("the table does not read back");
        benchmark::DoNotOptimize(&read.Years.back());
    }
}
BENCHMARK(BM_ChronicleTableRead)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the building dialog

// A full settlement with the building dialog of a hospital open, room for
// more doctors and idle doctors to hire.
std::unique_ptr<Game> HospitalDialogOpen() {
    auto g = TypicalYearGame(FullSettlement);
    TGameState& s = g->S;
    for (int32_t k = 0; k < s.BuildingCount; ++k) {
        TBuilding& b = s.Buildings[k];
        if (b.Type != ctHospital) continue;
        Dispatch(*g, ControlId::imPole, EventKind::MouseMove, SquareCentre(b.CellX), SquareCentre(b.CellY));
        Dispatch(*g, ControlId::imPole, EventKind::Click);
        if (!g->I.BuildingDialogOpen) Fail("the hospital's dialog did not open");
        if (b.Workers >= b.MaxWorkers) Dispatch(*g, ControlId::BMinus, EventKind::Click);
        int32_t idleDoctors = 0;
        for (int32_t i = 0; i < s.C.Population; ++i)
            if (s.Settlers[i].Profession == prDoctor && s.Settlers[i].Employed == 0) ++idleDoctors;
        if (idleDoctors < 2 || b.Workers < 1) Fail("the hospital has nobody to hire or fire");
        MemoClear(g->Scr);
        return g;
    }
    Fail("the settlement has no hospital");
}

void BM_HospitalHire(benchmark::State& st) {
    auto g = HospitalDialogOpen();
    for (auto _ : st) {
        Dispatch(*g, ControlId::BPlus, EventKind::Click);
        st.PauseTiming();
        Dispatch(*g, ControlId::BMinus, EventKind::Click);
        st.ResumeTiming();
    }
    if (!g->Scr.Memo.empty()) Fail("a hire or fire was refused");
}
BENCHMARK(BM_HospitalHire)->Unit(benchmark::kMicrosecond);

void BM_HospitalFire(benchmark::State& st) {
    auto g = HospitalDialogOpen();
    for (auto _ : st) {
        st.PauseTiming();
        Dispatch(*g, ControlId::BPlus, EventKind::Click);
        st.ResumeTiming();
        Dispatch(*g, ControlId::BMinus, EventKind::Click);
    }
    if (!g->Scr.Memo.empty()) Fail("a hire or fire was refused");
}
BENCHMARK(BM_HospitalFire)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- undoing

// The heaviest step there is, hiring a doctor (every settler's life span
// rises by one), taken back (`back`) or done again at the largest settlement.
void UndoStep(benchmark::State& st, bool back) {
    auto g = HospitalDialogOpen();
    Dispatch(*g, ControlId::BPlus, EventKind::Click);
    if (NextUndo(*g).empty()) Fail("the hire is no step");
    if (!back) Undo(*g);
    for (auto _ : st) {
        (back ? Undo : Redo)(*g);
        st.PauseTiming();
        (back ? Redo : Undo)(*g);
        st.ResumeTiming();
    }
    if (CanRedo(*g) == back) Fail("the step did not go back and forth");
}
void BM_UndoStep(benchmark::State& st) { UndoStep(st, true); }
void BM_RedoStep(benchmark::State& st) { UndoStep(st, false); }
BENCHMARK(BM_UndoStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedoStep)->Unit(benchmark::kMicrosecond);

// The bytes the program has taken from the heap.
size_t HeapInUse() { return mallinfo2().uordblks; }

// 1000 steps of one year held at the largest settlement: a doctor hired and
// fired in turn in a hospital (each step over every settler); with
// `demolish`, first every other building the player may pull down, from the
// first record on (each the heaviest step of its kind: every later record
// and its square move down), demolish chosen and carried out, two steps each.
void BM_ThousandSteps(benchmark::State& st) {
    const bool demolish = st.range(0) != 0;
    size_t held = 0, heap = 0;
    for (auto _ : st) {
        st.PauseTiming();
        auto g = HospitalDialogOpen();
        const int32_t hx = g->S.C.SelCellX, hy = g->S.C.SelCellY;
        Dispatch(*g, ControlId::BOk, EventKind::Click);
        const size_t before = HeapInUse();
        st.ResumeTiming();
        const auto click = [&g](int32_t x, int32_t y) {
            Dispatch(*g, ControlId::imPole, EventKind::MouseMove, SquareCentre(x), SquareCentre(y));
            Dispatch(*g, ControlId::imPole, EventKind::Click);
        };
        for (int32_t k = 0; demolish && k < g->S.BuildingCount;) {
            const TBuilding& b = g->S.Buildings[k];
            if (!IsPlayerBuilding(b.Type) || (b.CellX == hx && b.CellY == hy)) {
                ++k;
                continue;
            }
            Dispatch(*g, ControlId::imPusto, EventKind::Click);
            click(b.CellX, b.CellY);
        }
        click(hx, hy);
        for (size_t n = g->Hist.Steps.size(); n < 1000; ++n)
            Dispatch(*g, n % 2 ? ControlId::BMinus : ControlId::BPlus, EventKind::Click);
        st.PauseTiming();
        if (g->Hist.Steps.size() != 1000 || NextUndo(*g).find("«Больница»") == std::string::npos)
            Fail("the thousand steps were not taken");
        held = HistoryBytes(*g);
        heap = HeapInUse() - before;
        st.ResumeTiming();
    }
    st.counters["held_MB"] = double(held) / 1e6;
    st.counters["heap_MB"] = double(heap) / 1e6;
}
BENCHMARK(BM_ThousandSteps)->ArgName("demolish")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------- saved games

// A save of the largest size: 225 buildings and 9999 settlers.
const Game& FullSaveGame() {
    static const std::unique_ptr<Game> g = TypicalYearGame(FullSettlement);
    return *g;
}

void ExpectOneMessage(Game& g, const char* text) {
    if (g.Scr.Messages.size() != 1 || g.Scr.Messages.front().Text != text) Fail("the file command went wrong");
    g.Scr.Messages.clear();
}

// "Сохранить": the file image made and written beside the target, flushed
// and renamed over it; on the disk (wall time: the disk's flush included) and
// in memory.
void BM_SaveFullGame(benchmark::State& st) {
    auto g = std::make_unique<Game>(FullSaveGame());
    const std::string path = (st.range(0) ? MemoryFolder() : DiskFolder()).File("save.tvn");
    for (auto _ : st) {
        Dispatch(*g, ControlId::MSave, EventKind::Click);
        FileChosen(*g, path);
        st.PauseTiming();
        ExpectOneMessage(*g, "Игра удачно сохранена! :)");
        st.ResumeTiming();
    }
    st.counters["bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_SaveFullGame)->ArgName("in_memory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The file image alone, without the disk.
void BM_SerializeFullGame(benchmark::State& st) {
    const Game& g = FullSaveGame();
    for (auto _ : st) {
        std::vector<uint8_t> bytes = SerializeGame(g.S);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_SerializeFullGame)->Unit(benchmark::kMicrosecond);

const std::string& FullSavePath() {
    static const std::string path = [] {
        const std::string p = DiskFolder().File("full.tvn");
        const std::vector<uint8_t> bytes = SerializeGame(FullSaveGame().S);
        if (bytes.size() != MaxSaveFileSize) Fail("the full save is not of the largest size");
        if (!WriteFileAtomically(p, bytes).Ok) Fail("cannot write the full save");
        return p;
    }();
    return path;
}

// "Открыть": the file read, checked whole, and taken over as the game, with
// the recounts, the status panel and the map redrawn.
void BM_OpenFullGame(benchmark::State& st) {
    const std::string& path = FullSavePath();
    auto g = MakeGame(1);
    MNewClick(*g);
    for (auto _ : st) {
        Dispatch(*g, ControlId::MOpen, EventKind::Click);
        FileChosen(*g, path);
        benchmark::DoNotOptimize(g->S.C.Population);
    }
    if (!g->Scr.Messages.empty() || g->S.C.Population != FullSettlement) Fail("the full save did not open");
}
BENCHMARK(BM_OpenFullGame)->Unit(benchmark::kMicrosecond);

// The checks of a full file and the game read out of it, without the disk.
void BM_ParseFullGame(benchmark::State& st) {
    const ReadResult file = ReadSaveFile(FullSavePath());
    for (auto _ : st) {
        ParseResult parsed = ParseGame(file.Bytes);
        benchmark::DoNotOptimize(parsed.State.get());
        if (!parsed) Fail("the full save does not parse");
    }
}
BENCHMARK(BM_ParseFullGame)->Unit(benchmark::kMicrosecond);

// The checks alone, which opening makes before it touches the game.
void BM_CheckFullGame(benchmark::State& st) {
    const ReadResult file = ReadSaveFile(FullSavePath());
    for (auto _ : st) {
        std::string refusal = CheckSavedGame(file.Bytes);
        if (!refusal.empty()) Fail("the full save is refused");
    }
}
BENCHMARK(BM_CheckFullGame)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- every move and every refresh

// The pointer crossing the map square by square: the two lines under it.
void BM_MapMouseMove(benchmark::State& st) {
    auto g = TypicalYearGame(FullSettlement);
    int square = 0;
    for (auto _ : st) {
        const int x = square % MapSize, y = square / MapSize % MapSize;
        Dispatch(*g, ControlId::imPole, EventKind::MouseMove, SquareCentre(x), SquareCentre(y));
        benchmark::DoNotOptimize(g->Scr[ControlId::LText].Text.data());
        ++square;
    }
}
BENCHMARK(BM_MapMouseMove)->Unit(benchmark::kMicrosecond);

void BM_RefreshStatusPanel(benchmark::State& st) {
    auto g = TypicalYearGame(FullSettlement);
    for (auto _ : st) {
        RefreshStatusPanel(*g);
        benchmark::DoNotOptimize(g->Scr[ControlId::LFood].Text.data());
    }
}
BENCHMARK(BM_RefreshStatusPanel)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the advisor

// The whole advisor, asked after every event while its window is open: the
// next three turns foretold on a copy of the game, and every line, at the
// largest settlement (a typical year, and the worst one's eve).
void BM_Advise(benchmark::State& st) {
    const auto g = st.range(0) ? WorstYearGame() : TypicalYearGame(FullSettlement);
    size_t lines = 0;
    for (auto _ : st) {
        const Advice a = Advise(*g);
        lines = a.Lines.size();
        benchmark::DoNotOptimize(lines);
    }
    st.counters["lines"] = double(lines);
}
BENCHMARK(BM_Advise)->ArgName("worst")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The marks while a house waits, drawn after every event: every square of a
// settlement with room left tested against the placement rule.
void BM_PlacementMarks(benchmark::State& st) {
    test::StateShape shape = TypicalYear(FullSettlement);
    shape.FullMap = false;
    shape.Buildings = 150;
    auto g = test::RandomGame(7, shape);
    g->I.BuildPending = true;
    g->I.PendingType = ctHouse;
    int marked = 0;
    for (auto _ : st) {
        const SquareMarks marks = PlacementMarks(*g);
        benchmark::DoNotOptimize(marks);
        marked = 0;
        for (const auto& column : marks)
            for (bool m : column) marked += m;
    }
    st.counters["marked"] = marked;
}
BENCHMARK(BM_PlacementMarks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tv::bench

BENCHMARK_MAIN();
