// The window at the largest settlement: how long the real main window takes
// to stand painted on the screen, and how long it takes to show what the
// heaviest year changed, on Qt's offscreen platform (or the platform named by
// QT_QPA_PLATFORM).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <memory>

#include "games.h"
#include "screen/zoom.h"
#include "ui/app.h"
#include "ui/chroniclewindow.h"
#include "window_probe.h"

namespace tv::bench {
namespace {

// A window made and shown by `open`, timed until it is painted, again and
// again in one process; each is closed outside the time.
template <class Open>
void TimeToFirstPaint(benchmark::State& st, Open open, const char* neverPainted) {
    PaintCounter paints;
    for (auto _ : st) {
        const int before = paints.Count();
        auto window = open();
        if (!PaintedSince(paints, before)) Fail(neverPainted);
        st.PauseTiming();
        window.reset();
        QApplication::processEvents();
        st.ResumeTiming();
    }
}

// The window built, shown and painted whole (fonts, styles and pictures
// already loaded: the cold start of the program is measured by
// tervania_startup).
void BM_WindowToFirstPaint(benchmark::State& st) {
    TimeToFirstPaint(
        st,
        [] {
            auto window = std::make_unique<ui::MainWindow>(1u, std::make_unique<NoDialogs>());
            window->show();
            return window;
        },
        "the window was never painted");
}
BENCHMARK(BM_WindowToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shown window whose game is the worst year's state before its turn, and
// which shows that state.
class WorstYearWindow {
public:
    // `keptIn`: the settlement is kept there after every year, as the program
    // keeps it; its chronicle begins with the year, as after opening a file
    // (as the page's measurement has it, bench/web_year.py).
    explicit WorstYearWindow(int zoom = NormalZoom, const std::string& keptIn = {}) : start_(WorstYearGame()) {
        if (!keptIn.empty()) KeptAsTheProgramKeepsIt(*start_, keptIn, 1);
        auto dialogs = std::make_unique<NoDialogs>();
        dialogs_ = dialogs.get();
        window_ = std::make_unique<ui::MainWindow>(1u, std::move(dialogs));
        window_->SetZoom(zoom);
        if (window_->zoom() != zoom) Fail("the window is not at the zoom step asked for");
        window_->show();
        if (!PaintedSince(paints_, 0)) Fail("the window was never painted");
    }
    ~WorstYearWindow() {
        if (dialogs_->asked != 0) Fail("a dialog came up while measuring");
    }

    // The game set back to the state before the turn, shown and painted.
    void ShowYearBefore() {
        window_->game() = *start_;
        ShowWhatChanged();
    }
    // The window's step after an event: the screen model rendered onto the
    // widgets (a mouse move over a control that does nothing with it), and
    // the window painted.
    void ShowWhatChanged() {
        const int before = paints_.Count();
        window_->Handle(ControlId::LText2, EventKind::MouseMove);
        if (!PaintedSince(paints_, before)) Fail("the window was not painted again");
    }
    void ClickAndShow(ControlId c) {
        const int before = paints_.Count();
        window_->Handle(c, EventKind::Click);
        if (!PaintedSince(paints_, before)) Fail("the window was not painted again");
    }
    Game& game() { return window_->game(); }
    const Game& start() const { return *start_; }

private:
    std::unique_ptr<Game> start_;
    PaintCounter paints_;
    NoDialogs* dialogs_ = nullptr;
    std::unique_ptr<ui::MainWindow> window_;
};

// The render step alone: the heaviest year has run in the game, and the
// window brings every caption, the memo of the year and the map up to date
// and paints them.
void RenderAfterWorstYear(benchmark::State& st, int zoom) {
    WorstYearWindow w(zoom);
    size_t memoLines = 0;
    for (auto _ : st) {
        st.PauseTiming();
        w.ShowYearBefore();
        Dispatch(w.game(), ControlId::BHod, EventKind::Click);
        memoLines = w.game().Scr.Memo.size();
        st.ResumeTiming();
        w.ShowWhatChanged();
    }
    st.counters["memo_lines"] = double(memoLines);
}
void BM_RenderAfterWorstYear(benchmark::State& st) { RenderAfterWorstYear(st, NormalZoom); }
BENCHMARK(BM_RenderAfterWorstYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same at the largest zoom step: three times the pixels of every
// control, the map and its 225 pictures.
void BM_RenderAfterWorstYearAt300(benchmark::State& st) { RenderAfterWorstYear(st, 300); }
BENCHMARK(BM_RenderAfterWorstYearAt300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole event as the player has it: "=ХОД=" clicked in the window, the
// heaviest year run, rendered and painted.
void BM_WorstYearClickInWindow(benchmark::State& st) {
    WorstYearWindow w;
    for (auto _ : st) {
        st.PauseTiming();
        w.ShowYearBefore();
        st.ResumeTiming();
        w.ClickAndShow(ControlId::BHod);
    }
    if (w.game().S.C.Year != w.start().S.C.Year + 1) Fail("the click ran no year");
}
BENCHMARK(BM_WorstYearClickInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same click with the settlement kept after the year in the data
// folder, on the disk, as the program does it: the year-end click the
// page's is measured against (bench/web_year.py).
void BM_WorstYearClickKept(benchmark::State& st) {
    WorstYearWindow w(NormalZoom, DiskFolder().File("settlements"));
    for (auto _ : st) {
        st.PauseTiming();
        w.ShowYearBefore();
        st.ResumeTiming();
        w.ClickAndShow(ControlId::BHod);
        st.PauseTiming();
        ExpectKept(w.start(), w.game());
        st.ResumeTiming();
    }
}
BENCHMARK(BM_WorstYearClickKept)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------- the chronicle window

constexpr size_t LongChronicle = 10000;

// A game whose chronicle holds 10 000 years.
std::unique_ptr<Game> LongGame() {
    auto g = WorstYearGame();
    g->Chron = WanderingChronicle(LongChronicle, g->S.C);
    return g;
}

// "Летопись" chosen with 10 000 years kept: the window made, shown, its
// first tab drawn and painted.
void BM_ChronicleOpen(benchmark::State& st) {
    const auto game = LongGame();
    TimeToFirstPaint(
        st,
        [&] {
            auto w = std::make_unique<ui::ChronicleWindow>(game->Chron);
            w->show();
            w->Follow();
            return w;
        },
        "the chronicle was never painted");
}
BENCHMARK(BM_ChronicleOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window open on tab `tab` with 10 000 years, and a year more: drawn
// again and painted, as after every "=ХОД=".
void BM_ChronicleRedraw(benchmark::State& st) {
    auto game = LongGame();
    ui::ChronicleWindow w(game->Chron);
    w.show();
    w.tabs()->setCurrentIndex(int(st.range(0)));
    w.Follow();
    PaintCounter paints;
    if (!PaintedSince(paints, 0)) Fail("the chronicle was never painted");
    for (auto _ : st) {
        st.PauseTiming();
        game->S.C.Year += 1;
        game->Chron.Record(game->S.C);
        const int before = paints.Count();
        st.ResumeTiming();
        w.Follow();
        if (!PaintedSince(paints, before)) Fail("the chronicle was not painted again");
    }
}
BENCHMARK(BM_ChronicleRedraw)->ArgName("tab")->DenseRange(0, ChroniclePanelCount - 1)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tv::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tv::bench::UseOffscreenByDefault();
    QApplication app(argc, argv);
    tv::ui::PrepareApplication(app);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
