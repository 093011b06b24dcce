// The chronicle as a table for spreadsheets, and the file that keeps it
// beside a saved game: NAME.tvn keeps its years in NAME.chronicle.csv.
//
// The table is UTF-8 text: a heading row with the names of the figures, then
// one row per year, oldest first; the fields of a row are plain decimal
// integers separated by commas, each row ends in a line feed. A figure a
// year lacks is an empty field. The .tvn file itself stays as it is; the
// table beside it is a companion that the game can always do without.
//
// The heading describes the table, so that every table any version wrote
// reads in every later one: the columns are read by their names, in any
// order; a column of a name this version does not know (a figure a later
// version keeps) is passed over whatever it holds; a figure whose column is
// missing (a table written before it was kept) is absent in every year.
//
// Otherwise the reader takes all or nothing. Besides what the writer writes
// it accepts what a spreadsheet may make of it when saved again: a UTF-8 byte
// order mark, rows ending in CR LF, no line end after the last row. Anything
// else refuses the whole table: a heading without the year's column, with a
// figure's column twice, an empty name or a control character in one; a row
// of another length than the heading; a figure's field that is neither empty
// nor an integer of 32 bits (spaces, quotes, signs other than a leading
// minus, more than ten digits), an empty year; an empty line; years that do
// not follow one another; more years than a chronicle keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/chronicle.h"

namespace tv {

// The longest row this version writes: every field the widest 32-bit
// integer, CR LF at the end.
inline constexpr size_t ChronicleRowMaxBytes = FigureCount * 11 + (FigureCount - 1) + 2;
// The largest table read: the most years a chronicle keeps, with room in
// every row and in the heading for as many columns again, which a later
// version may add. A bigger file is refused before it is read.
inline constexpr size_t MaxChronicleFileSize = 3 + 4096 + Chronicle::MaxYears * 2 * ChronicleRowMaxBytes;

// NAME.tvn -> NAME.chronicle.csv (the saved game's suffix, GameFileSuffix,
// matched in any case); a name without that ending keeps it whole and gets
// ".chronicle.csv".
std::string ChronicleFileFor(const std::string& gamePath);

// The table: the heading row, then the years.
const std::string& ChronicleHeading();
std::vector<uint8_t> ChronicleTable(const std::deque<YearFigures>& years);

enum class TableRefusal : int8_t { None, Heading, EmptyLine, FieldCount, NotANumber, YearsOutOfOrder, TooManyYears };

struct TableResult {
    std::deque<YearFigures> Years;
    TableRefusal Refusal = TableRefusal::None;
    size_t Line = 0;  // the line (from 1) the refusal was found on
    explicit operator bool() const { return Refusal == TableRefusal::None; }
};
TableResult ParseChronicleTable(std::span<const uint8_t> bytes);

// The years of `table` when it is a table the reader accepts that ends with
// the year of `game` (the same figures where only a year turn changes them):
// otherwise nothing.
std::optional<std::deque<YearFigures>> ChronicleOfGame(std::span<const uint8_t> table, const TCounters& game);
// The same of the chronicle kept beside the saved game at `gamePath`, if its
// file is there.
std::optional<std::deque<YearFigures>> ReadChronicleBeside(const std::string& gamePath, const TCounters& game);

}  // namespace tv
