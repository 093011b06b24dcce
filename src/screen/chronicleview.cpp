#include "screen/chronicleview.h"

#include <cmath>

#include "lang/phrase.h"

namespace tv {

namespace {

constexpr std::string_view Empty = "Летопись пуста: начните новую игру или откройте сохраненную.";
constexpr std::string_view BeginsLateBefore = "Летопись ведется с года ";
constexpr std::string_view BeginsLateAfter = ": записи о более ранних годах не найдены.";

}  // namespace

double SymmetricLog(double v) { return std::copysign(std::log10(1 + std::fabs(v)), v); }

std::string LegendName(const ChartLines& lines, Figure f) {
    const std::string_view name = SpecOf(f).Name;
    if (lines.Right.empty()) return std::string(name);
    const bool right = std::find(lines.Right.begin(), lines.Right.end(), f) != lines.Right.end();
    return Format(right ? ChronicleOnRightAxis : ChronicleOnLeftAxis, {std::string(name)});
}

std::string ChronicleNote(const Chronicle& c) {
    if (c.Empty()) return std::string(Empty);
    const int32_t first = Get(c[0], Figure::Year);
    if (first <= 0) return {};
    return std::string(BeginsLateBefore) + std::to_string(first) + std::string(BeginsLateAfter);
}

}  // namespace tv
