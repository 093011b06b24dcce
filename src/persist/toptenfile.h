// The top ten kept in the player's data folder, and the chronicle of each
// reign in it.
//
// The table is UTF-8 text, one line each, ending in a line feed:
//
//   tervania-topten 1
//   SETTLEMENT \t SCORE \t BEST \t YEARS \t POPULATION \t RAISED \t END \t DATE \t RULER
//   ...                                   (at most ten, best first)
//   crc32 XXXXXXXX
//
// The first line names the file and its version; each entry is one line of
// tab-separated fields (SETTLEMENT the identity's 32 hexadecimal digits,
// integers in decimal, END "died-out" or "ended", DATE
// in seconds since 1970 UTC, RULER as CleanRulerName leaves it, so it holds
// no tab and no line break); the last line is the CRC-32 of every byte
// before it, in eight lowercase hexadecimal digits.
//
// The reader takes all or nothing, and only what the writer writes: a file
// of another program or another version, a damaged one and one changed by
// hand (the check does not match, the order is not the top ten's, a
// settlement is there twice) are refused as a whole. A refused table is
// moved aside, never written over, and a fresh one starts.
//
// Beside it, REIGNS/SETTLEMENT.chronicle.csv keeps the chronicle of each
// reign of the table, in the chronicle's own table format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/chronicle.h"
#include "state/reign.h"

namespace tv {

inline constexpr int TopTenVersion = 1;
// A table of ours is far smaller: ten entries of a few hundred bytes.
inline constexpr size_t MaxTopTenFileSize = 16 * 1024;

std::vector<uint8_t> TopTenTable(const TopTen& table);

enum class TopTenRefusal : int8_t {
    None,
    Heading,  // not a table of ours
    Version,  // a table of ours of a version this program does not know
    Entry,    // a line that is not an entry (fields, numbers, names)
    TooMany,  // more than ten entries
    Order,    // not best first, or a settlement twice
    Check,    // the check line is missing or does not match
};

struct TopTenParse {
    TopTen Table;
    TopTenRefusal Refusal = TopTenRefusal::None;
    size_t Line = 0;  // the line (from 1) the refusal was found on
    explicit operator bool() const { return Refusal == TopTenRefusal::None; }
};
TopTenParse ParseTopTen(std::span<const uint8_t> bytes);

// ---------------------------------------------------------------- the folder

// FOLDER/topten.txt, and the chronicle of `settlement`'s reign beside it.
std::string TopTenFile(const std::string& folder);
std::string ReignChronicleFile(const std::string& folder, const SettlementId& settlement);

// The table kept in `folder`. None there is an empty table. Anything else
// that is not a table of ours (a damaged or changed file, a link, a pipe,
// a folder) is refused: it is moved aside to a free name beside it
// (topten.refused.txt, topten.refused-2.txt, ...) and the table is empty.
struct TopTenRead {
    TopTen Table;
    bool Refused = false;
    std::string KeptAside;  // where the refused file went; empty when it could not be moved
};
TopTenRead ReadTopTen(const std::string& folder);

// Writes the table `table`, which was `before` as last read, and removes
// the chronicles of the reigns that left it. False when the table could
// not be written.
bool WriteTopTen(const std::string& folder, const TopTen& table, const TopTen& before);
// Keeps the chronicle of `settlement`'s reign beside the table.
bool WriteReignChronicle(const std::string& folder, const SettlementId& settlement,
                         const std::deque<YearFigures>& years);
// The chronicle kept with a reign of the table, if it is there and whole.
std::optional<std::deque<YearFigures>> ReadReignChronicle(const std::string& folder, const SettlementId& settlement);

}  // namespace tv
