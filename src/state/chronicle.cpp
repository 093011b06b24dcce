/*
 * Takes yearly figures from the counter block or the whole game and keeps them as a bounded queue
 * of records. Both Record overloads go through Append and then Touch, which draws a new stamp from
 * NextVersion; Restart and Assign also copy that stamp into the history mark, so readers can tell
 * a new chronicle from a longer one.
 */
#include "state/chronicle.h"

#include <atomic>
#include <utility>

namespace tv {

namespace {

// One stamp for every change of any chronicle in the program, so that two
// chronicles with the same stamp hold the same records (one is a copy).
uint64_t NextVersion() {
    // The first stamp handed out is 1, so 0 remains the mark of a chronicle never changed.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

int32_t BuildingsOfAge(const TGameState& s, int32_t age) {
    int32_t n = 0;
    for (int32_t k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        if (b.Type != ctCemetery && b.Type != ctHut && b.Age == age) ++n;
    }
    return n;
}

YearFigures FiguresOf(const TCounters& c) {
    const std::array<int32_t, CounterWords> words = CounterWordsOf(c);
    YearFigures y{};
    for (int i = 0; i < FigureCount; ++i) {
        if (Figures[i].Word == NoWord)
            y.Absent[i] = true;
        else
            y[i] = words[Figures[i].Word];
    }
    return y;
}

YearFigures FiguresOf(const TGameState& s) {
    YearFigures y = FiguresOf(s.C);
    const auto raised = static_cast<size_t>(Figure::Raised);
    y[raised] = BuildingsOfAge(s, 1);
    // The counter overload marked this figure absent because it has no word; the count from the
    // buildings fills it.
    y.Absent[raised] = false;
    return y;
}

bool SameYearAs(const YearFigures& last, const TCounters& c) {
    const YearFigures now = FiguresOf(c);
    // Figures that may change during the year, or that the old record lacks, can't rule out a
    // match.
    for (int i = 0; i < FigureCount; ++i)
        if (Figures[i].FixedWithinYear && !last.Absent[i] && last[i] != now[i]) return false;
    return true;
}

void Chronicle::Touch() { version_ = NextVersion(); }

namespace {

template <class Game>
void Append(std::deque<YearFigures>& years, const Game& game) {
    if (years.size() >= Chronicle::MaxYears) years.pop_front();
    years.push_back(FiguresOf(game));
}

}  // namespace

void Chronicle::Record(const TGameState& s) {
    Append(years_, s);
    Touch();
}

void Chronicle::Record(const TCounters& c) {
    Append(years_, c);
    Touch();
}

void Chronicle::Restart(const TGameState& s) {
    years_.clear();
    Record(s);
    // Must follow Record, whose Touch sets the stamp copied here.
    history_ = version_;
}

void Chronicle::Assign(std::deque<YearFigures> years) {
    years_ = std::move(years);
    while (years_.size() > MaxYears) years_.pop_front();
    Touch();
    history_ = version_;
}

}  // namespace tv
