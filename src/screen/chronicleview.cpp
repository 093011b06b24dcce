#include "screen/chronicleview.h"

namespace tv {

namespace {

constexpr std::string_view Empty = "Летопись пуста: начните новую игру или откройте сохраненную.";
constexpr std::string_view BeginsLateBefore = "Летопись ведется с года ";
constexpr std::string_view BeginsLateAfter = ": записи о более ранних годах не найдены.";

}  // namespace

std::string ChronicleNote(const Chronicle& c) {
    if (c.Empty()) return std::string(Empty);
    const int32_t first = Get(c[0], Figure::Year);
    if (first <= 0) return {};
    return std::string(BeginsLateBefore) + std::to_string(first) + std::string(BeginsLateAfter);
}

}  // namespace tv
