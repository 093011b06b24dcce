// The settlement's heading: a small text file that says which settlement a
// saved game belongs to, and where it stood when it was last kept. It lies
// beside every game the player saves (NAME.tvn keeps NAME.settlement) and
// beside every kept settlement, whose list it fills; the .tvn file itself
// stays as it is.
//
//   tervania-settlement 1
//   id 0123456789abcdef0123456789abcdef
//   year 12
//   population 57
//   score 2345
//   played 1718000000123
//
// The first line names the format and its version. The lines follow in this
// order, each a key, one space and a value, each ended by a line feed:
// the identity as 32 lowercase hexadecimal digits, then the game's year,
// population and score as the counter block holds them, then when it was
// last played, in milliseconds since 1970 (UTC). The reader takes all or
// nothing: another first line, another order, a missing or extra line, a
// value that is not a plain decimal integer of its size refuse the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/settlement.h"
#include "state/state.h"

namespace tv {

struct SettlementHeading {
    SettlementId Id;
    int32_t Year = 0;
    int32_t Population = 0;
    int32_t Score = 0;
    int64_t Played = 0;  // milliseconds since 1970, UTC
    friend bool operator==(const SettlementHeading&, const SettlementHeading&) = default;
};

// The version this program writes; the reader knows every one up to it.
inline constexpr int SettlementFileVersion = 1;
// No heading is larger: a bigger file is refused before it is read.
inline constexpr size_t MaxSettlementFileSize = 512;

// NAME.tvn -> NAME.settlement, as ChronicleFileFor names the chronicle.
std::string SettlementFileFor(const std::string& gamePath);

// The heading of the game `c` of settlement `id`, last played at `played`.
SettlementHeading HeadingOf(const SettlementId& id, const TCounters& c, int64_t played);
// Whether the heading describes the game `c`: the same year, population and score.
bool Describes(const SettlementHeading& h, const TCounters& c);

std::vector<uint8_t> SettlementText(const SettlementHeading& h);
std::optional<SettlementHeading> ParseSettlementText(std::span<const uint8_t> bytes);

}  // namespace tv
