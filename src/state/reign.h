// A reign: one settlement from its founding to its end, as the top ten keeps
// it. A reign ends when the settlement dies out or when the ruler ends it;
// its entry holds what the top ten shows and what "Итоги правления" tells.
// One settlement is one reign and one entry: ending a settlement again (a
// kept or saved one continued) updates its entry and never adds a second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/settlement.h"

namespace tv {

enum class ReignEnd : int8_t { DiedOut, Ended, Count };

struct ReignEntry {
    SettlementId Settlement;  // the settlement's identity
    int32_t Score = 0;        // the score when the reign ended
    int32_t BestScore = 0;    // the highest score the chronicle saw
    int32_t Years = 0;        // the year the reign ended in
    int32_t LargestPopulation = 0;
    int32_t BuildingsRaised = 0;
    ReignEnd Ending = ReignEnd::Ended;
    int64_t Date = 0;   // when it ended: seconds since 1970-01-01 UTC
    std::string Ruler;  // as CleanRulerName leaves it
    friend bool operator==(const ReignEntry&, const ReignEntry&) = default;
};

inline constexpr int TopTenSize = 10;
// The longest ruler's name, in characters (Unicode code points).
inline constexpr int RulerNameMaxChars = 40;

// The best first: the higher score, then the fewer years, then the earlier
// date. Entries equal in all three keep the order they came in.
bool RanksAbove(const ReignEntry& a, const ReignEntry& b);

// The ten best reigns, best first, each settlement once.
using TopTen = std::vector<ReignEntry>;

// The entry of `settlement` in `table`, or null.
const ReignEntry* EntryOf(const TopTen& table, const SettlementId& settlement);

// The place `entry` takes once entered (from 1), or 0 when it stays out.
int PlaceIn(const TopTen& table, const ReignEntry& entry);

// Enters `entry`: its settlement's earlier entry goes, the entry takes its
// place by rank, and what falls below the tenth place leaves the table.
// Returns the place it took, or 0 when it stayed out. (A reign that had an
// entry always keeps one: its own place makes room for it.)
int EnterReign(TopTen& table, ReignEntry entry);

// The name a player typed as the table keeps it: invalid UTF-8 replaced by
// U+FFFD, control characters and line breaks taken as spaces, runs of spaces
// made one, the ends trimmed, at most RulerNameMaxChars characters. May be
// empty.
std::string CleanRulerName(std::string_view typed);
// What CleanRulerName leaves of a name that was not empty.
bool IsCleanRulerName(std::string_view name);

}  // namespace tv
