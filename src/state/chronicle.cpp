#include "state/chronicle.h"

#include <atomic>
#include <utility>

namespace tv {

namespace {

// One stamp for every change of any chronicle in the program, so that two
// chronicles with the same stamp hold the same records (one is a copy).
uint64_t NextVersion() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

YearFigures FiguresOf(const TCounters& c) {
    const std::array<int32_t, CounterWords> words = CounterWordsOf(c);
    YearFigures y{};
    for (int i = 0; i < FigureCount; ++i) y[i] = words[Figures[i].Word];
    return y;
}

bool SameYearAs(const YearFigures& last, const TCounters& c) {
    const YearFigures now = FiguresOf(c);
    for (int i = 0; i < FigureCount; ++i)
        if (Figures[i].FixedWithinYear && !last.Absent[i] && last[i] != now[i]) return false;
    return true;
}

void Chronicle::Touch() { version_ = NextVersion(); }

void Chronicle::Record(const TCounters& c) {
    if (years_.size() >= MaxYears) years_.pop_front();
    years_.push_back(FiguresOf(c));
    Touch();
}

void Chronicle::Restart(const TCounters& c) {
    years_.clear();
    Record(c);
}

void Chronicle::Assign(std::deque<YearFigures> years) {
    years_ = std::move(years);
    while (years_.size() > MaxYears) years_.pop_front();
    Touch();
}

}  // namespace tv
