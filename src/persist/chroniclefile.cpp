/*
 * Writes a chronicle's years as comma-separated text and reads such text back, accepting it for a
 * game only when its last year matches that game. A read goes from the file beside the save
 * through ChronicleOfGame to ParseChronicleTable, where the heading comes first because its column
 * list tells what each later field means. Every row is then parsed against that list and compared
 * with the year before it. Reasons for refusal stop at TableResult; the functions above it give
 * years or nothing.
 */
#include "persist/chroniclefile.h"

#include <bitset>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

#include "persist/savefile.h"
#include "persist/textlines.h"

namespace tv {

namespace {

constexpr std::string_view TableSuffix = ".chronicle.csv";
constexpr int MaxDigits = 10;  // 2147483648 and below

void Append(std::vector<uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// The figure each column of a table holds, in the heading's order; none for
// a column this version does not know.
using Columns = std::vector<std::optional<Figure>>;

// Splits a line at its commas, handing each field to `take` (which may stop
// by returning false); the number of fields, or 0 when stopped.
template <class Take>
size_t ForEachField(std::string_view line, Take take) {
    size_t n = 0;
    for (;;) {
        const size_t comma = line.find(',');
        // On the last field comma is npos, and substr then takes the rest of the line. Empty
        // fields count: "5,,7" gives three and an empty line gives one, so 0 can only mean that
        // `take` stopped.
        if (!take(n++, line.substr(0, comma))) return 0;
        if (comma == std::string_view::npos) return n;
        line.remove_prefix(comma + 1);
    }
}

bool PlainName(std::string_view name) {
    if (name.empty()) return false;
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there
    // and pass for control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

std::optional<Figure> FigureNamed(std::string_view name) {
    for (const FigureSpec& f : Figures)
        if (f.Name.Id == name) return f.Id;
    return std::nullopt;
}

// The heading's columns; false when it cannot head a table of ours.
bool ReadHeading(std::string_view line, Columns& columns) {
    std::bitset<FigureCount> seen;
    const size_t n = ForEachField(line, [&](size_t, std::string_view name) {
        if (!PlainName(name)) return false;
        const std::optional<Figure> f = FigureNamed(name);
        if (f) {
            const size_t i = static_cast<size_t>(*f);
            if (seen[i]) return false;
            seen[i] = true;
        }
        columns.push_back(f);
        return true;
    });
    return n > 0 && seen[static_cast<size_t>(Figure::Year)];
}

// A decimal integer of 32 bits: an optional minus, then one to ten digits.
bool ReadNumber(std::string_view field, int32_t& out) {
    const bool negative = field.starts_with('-');
    if (negative) field.remove_prefix(1);
    // The digit limit keeps the sum far inside 64 bits, so the range check below sees the true
    // value: 2147483648 is refused, yet with a minus it fits.
    if (field.empty() || field.size() > MaxDigits) return false;
    int64_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// One row's fields into `year`; the refusal when the row is not one.
TableRefusal ParseRow(std::string_view row, const Columns& columns, YearFigures& year) {
    // Each figure starts absent and loses that mark only when its field is read, so one without a
    // column stays absent.
    year.Absent.set();
    TableRefusal refusal = TableRefusal::None;
    const size_t n = ForEachField(row, [&](size_t k, std::string_view field) {
        if (k >= columns.size()) {
            refusal = TableRefusal::FieldCount;
            return false;
        }
        if (!columns[k]) return true;  // a column of a later version
        const Figure f = *columns[k];
        const size_t i = static_cast<size_t>(f);
        // An empty year goes on to ReadNumber, which refuses it as not a number.
        if (field.empty() && f != Figure::Year) return true;  // absent
        if (!ReadNumber(field, year[i])) {
            refusal = TableRefusal::NotANumber;
            return false;
        }
        year.Absent[i] = false;
        return true;
    });
    if (n == 0) return refusal;
    // Extra fields stopped the walk above; too few show only here, as when "5,6" under three
    // columns gives 2.
    return n == columns.size() ? TableRefusal::None : TableRefusal::FieldCount;
}

// The year after `year`, as the game's counter gets there (it wraps).
bool Follows(int32_t year, int32_t previous) {
    // Unsigned arithmetic makes the wrap defined: 2147483647 is followed by -2147483648, where a
    // signed addition would overflow.
    return static_cast<uint32_t>(year) == static_cast<uint32_t>(previous) + 1u;
}

}  // namespace

std::string ChronicleFileFor(const std::string& gamePath) { return BesideSavedGame(gamePath, TableSuffix); }

const std::string& ChronicleHeading() {
    static const std::string heading = [] {
        std::string h;
        for (const FigureSpec& f : Figures) {
            if (!h.empty()) h += ',';
            h += f.Name.Id;
        }
        return h;
    }();
    return heading;
}

std::vector<uint8_t> ChronicleTable(const std::deque<YearFigures>& years) {
    std::vector<uint8_t> out;
    out.reserve(ChronicleHeading().size() + 1 + years.size() * (FigureCount * 4));
    Append(out, ChronicleHeading());
    out.push_back('\n');
    char field[16];
    for (const YearFigures& year : years) {
        // Fields go out by index but heading names in the order of Figures, so Figures must list
        // its entries by ascending id from 0, or values would land under the wrong names.
        for (int i = 0; i < FigureCount; ++i) {
            if (i > 0) out.push_back(',');
            if (year.Absent[i]) continue;
            const auto written = std::to_chars(field, field + sizeof field, year[i]);
            out.insert(out.end(), field, written.ptr);
        }
        out.push_back('\n');
    }
    return out;
}

TableResult ParseChronicleTable(std::span<const uint8_t> bytes) {
    TextLines lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    TableResult result;
    // Drops the rows already read, so a refused table never hands out part of its years.
    const auto refuse = [&](TableRefusal why) {
        result.Years.clear();
        result.Refusal = why;
        result.Line = lines.Number();
        return std::move(result);
    };

    std::string_view line;
    Columns columns;
    if (!lines.Next(line) || !ReadHeading(line, columns)) return refuse(TableRefusal::Heading);
    while (lines.Next(line)) {
        if (line.empty()) return refuse(TableRefusal::EmptyLine);
        if (result.Years.size() == Chronicle::MaxYears) return refuse(TableRefusal::TooManyYears);
        YearFigures year{};
        if (const TableRefusal why = ParseRow(line, columns, year); why != TableRefusal::None) return refuse(why);
        // The first row may hold any year; ParseRow has made sure that each row has one.
        if (!result.Years.empty() && !Follows(Get(year, Figure::Year), Get(result.Years.back(), Figure::Year)))
            return refuse(TableRefusal::YearsOutOfOrder);
        result.Years.push_back(year);
    }
    return result;
}

std::optional<std::deque<YearFigures>> ReadChronicleBeside(const std::string& gamePath, const TCounters& game) {
    ReadResult file = ReadFileAtMost(ChronicleFileFor(gamePath), MaxChronicleFileSize);
    if (file.St != ReadResult::Status::Ok) return std::nullopt;
    return ChronicleOfGame(file.Bytes, game);
}

std::optional<std::deque<YearFigures>> ChronicleOfGame(std::span<const uint8_t> bytes, const TCounters& game) {
    TableResult table = ParseChronicleTable(bytes);
    // A table with a heading alone parses well but has no last year, so emptiness is tested before
    // back().
    if (!table || table.Years.empty() || !SameYearAs(table.Years.back(), game)) return std::nullopt;
    return std::move(table.Years);
}

}  // namespace tv
