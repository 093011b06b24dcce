/*
 * Computes logarithmic axis positions and builds the translated legend names and the note over the
 * charts.
 */
#include "screen/chronicleview.h"

#include <cmath>

#include "lang/phrase.h"

namespace tv {

namespace {

constexpr std::string_view Empty = N_("Летопись пуста: начните новую игру или откройте сохраненную.");
constexpr std::string_view BeginsLate = N_("Летопись ведется с года {0}: записи о более ранних годах не найдены.");

}  // namespace

// Adding 1 keeps the logarithm from going negative, so copysign alone sets the sign.
double SymmetricLog(double v) { return std::copysign(std::log10(1 + std::fabs(v)), v); }

std::string LegendName(const ChartLines& lines, Figure f) {
    const std::string_view name = Tr(SpecOf(f).Name);
    if (lines.Right.empty()) return std::string(name);
    // A figure in neither list is labelled as left.
    const bool right = std::find(lines.Right.begin(), lines.Right.end(), f) != lines.Right.end();
    return Tr(right ? ChronicleOnRightAxis : ChronicleOnLeftAxis, std::string(name));
}

std::string ChronicleNote(const Chronicle& c) {
    if (c.Empty()) return std::string(Tr(Empty));
    // c[0] is read only after the empty check; first year 3 gives the note, 0 none.
    const int32_t first = Get(c[0], Figure::Year);
    if (first <= 0) return {};
    return Tr(BeginsLate, first);
}

}  // namespace tv
