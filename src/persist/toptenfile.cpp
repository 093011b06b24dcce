/*
 * Turns the top ten into checked text and back, and keeps it in a folder with one chronicle file
 * per reign. TopTenTable writes heading, entries and check line; ParseTopTen verifies heading,
 * version and check in that order before ParseVersion1 looks at any entry. ReadTopTen builds on
 * that parser and moves a table it refuses out of the way, so that a later WriteTopTen does not
 * replace it. The functions share no state beyond the files themselves, whose paths TopTenFile and
 * ReignChronicleFile give.
 */
#include "persist/toptenfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <utility>

#include "persist/chroniclefile.h"
#include "persist/ownfile.h"
#include "state/state.h"

namespace tv {

namespace {

constexpr std::string_view Name = "tervania-topten ";
constexpr std::string_view CheckPrefix = "crc32 ";
constexpr int EntryFields = 9;

// How a reign ended, as the file writes it; in ReignEnd order.
constexpr std::array<std::string_view, 2> EndWords = {"died-out", "ended"};
static_assert(EndWords.size() == size_t(ReignEnd::Count));

uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed,
        // which would flip the upper bits of crc as well.
        crc ^= static_cast<unsigned char>(ch);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the constant
        // is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string CheckLine(std::string_view body) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", Crc32(body));
    return std::string(CheckPrefix) + hex + "\n";
}

// A whole field as a decimal integer in [low, high]: an optional leading
// minus and digits, nothing else.
template <class Int>
bool Number(std::string_view field, Int low, Int high, Int& value) {
    if (field.empty() || field[0] == '+') return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return false;
    // By now value is already overwritten, even when it is out of range, so callers must not use
    // it after false.
    return value >= low && value <= high;
}

bool ParseEntry(std::string_view line, ReignEntry& e) {
    std::array<std::string_view, EntryFields> f;
    for (int i = 0; i < EntryFields; ++i) {
        const size_t tab = line.find('\t');
        // A tab must be missing at the last field and only there: 9 fields need exactly 8 tabs. An
        // eighth field without a tab after it fails, and so does a ninth with one.
        if ((tab == std::string_view::npos) != (i == EntryFields - 1)) return false;
        f[i] = line.substr(0, tab);
        line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
    }
    constexpr int32_t Any = INT32_MAX;
    const std::optional<SettlementId> settlement = SettlementId::FromText(f[0]);
    // The order matters: e.Score is parsed first because it is the lower bound for e.BestScore. A
    // score of 500 with a best of 400 is refused.
    if (!settlement || !Number(f[1], INT32_MIN, Any, e.Score) || !Number(f[2], e.Score, Any, e.BestScore) ||
        !Number(f[3], 0, Any, e.Years) || !Number(f[4], 0, int32_t{MaxSettlers}, e.LargestPopulation) ||
        !Number(f[5], 0, Any, e.BuildingsRaised) || !Number(f[7], int64_t{0}, INT64_MAX, e.Date) ||
        !IsCleanRulerName(f[8]))
        return false;
    e.Settlement = *settlement;
    e.Ruler = f[8];
    for (size_t k = 0; k < EndWords.size(); ++k)
        if (f[6] == EndWords[k]) {
            e.Ending = static_cast<ReignEnd>(k);
            return true;
        }
    return false;
}

TopTenParse ParseVersion1(std::string_view body, size_t firstLine) {
    TopTenParse result;
    size_t line = firstLine;
    const auto refuse = [&](TopTenRefusal why) {
        // Entries accepted before the bad line are dropped too, so a refused table comes back
        // empty.
        result.Table.clear();
        result.Refusal = why;
        result.Line = line;
        return std::move(result);
    };
    while (!body.empty()) {
        ++line;
        const size_t end = body.find('\n');
        const std::string_view text = body.substr(0, end);
        body.remove_prefix(end + 1);  // the body ends in a line feed
        ReignEntry e;
        if (!ParseEntry(text, e)) return refuse(TopTenRefusal::Entry);
        if (result.Table.size() == size_t(TopTenSize)) return refuse(TopTenRefusal::TooMany);
        // Comparing with the last entry alone is enough to keep the whole table in order, since
        // each earlier one passed the same test. Equal rank is not refused here, only a newcomer
        // that ranks above.
        if (EntryOf(result.Table, e.Settlement) || (!result.Table.empty() && RanksAbove(e, result.Table.back())))
            return refuse(TopTenRefusal::Order);
        result.Table.push_back(std::move(e));
    }
    return result;
}

}  // namespace

std::vector<uint8_t> TopTenTable(const TopTen& table) {
    std::string text(Name);
    text += std::to_string(TopTenVersion) + "\n";
    for (const ReignEntry& e : table) {
        for (const std::string& field :
             {e.Settlement.Text(), std::to_string(e.Score), std::to_string(e.BestScore), std::to_string(e.Years),
              std::to_string(e.LargestPopulation), std::to_string(e.BuildingsRaised),
              std::string(EndWords[size_t(e.Ending)]), std::to_string(e.Date)})
            text += field + "\t";
        text += e.Ruler + "\n";
    }
    // The check line is computed from the text before it is appended, so it covers the heading and
    // all entries but not itself.
    text += CheckLine(text);
    return {text.begin(), text.end()};
}

TopTenParse ParseTopTen(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    TopTenParse result;
    const auto refuse = [&](TopTenRefusal why, size_t line) {
        result.Refusal = why;
        result.Line = line;
        return std::move(result);
    };
    const size_t headingEnd = text.find('\n');
    if (!text.starts_with(Name) || headingEnd == std::string_view::npos) return refuse(TopTenRefusal::Heading, 1);
    int version = 0;
    if (!Number(text.substr(Name.size(), headingEnd - Name.size()), 1, INT32_MAX, version))
        return refuse(TopTenRefusal::Heading, 1);
    // Version 2 is refused here as Version, before its check line is looked at, while 0 or "x" has
    // already been refused as Heading.
    if (version != TopTenVersion) return refuse(TopTenRefusal::Version, 1);

    // The check line is the last; what it covers is every byte before it.
    if (!text.ends_with('\n')) return refuse(TopTenRefusal::Check, 0);
    // The search starts before the final line feed and so finds the end of the line above. With a
    // heading alone it finds nothing, npos + 1 wraps to 0, and the test against headingEnd refuses
    // the file. An empty table still has a check line: checkStart is then headingEnd + 1 and the
    // body is empty.
    const size_t checkStart = text.rfind('\n', text.size() - 2) + 1;
    const size_t lines = size_t(std::count(text.begin(), text.end(), '\n'));
    if (checkStart <= headingEnd || text.substr(checkStart) != CheckLine(text.substr(0, checkStart)))
        return refuse(TopTenRefusal::Check, lines);
    return ParseVersion1(text.substr(headingEnd + 1, checkStart - headingEnd - 1), 1);
}

// ---------------------------------------------------------------- the folder

namespace {

constexpr std::string_view TableName = "topten.txt";
constexpr std::string_view ReignsFolder = "reigns";
constexpr std::string_view ReignSuffix = ".chronicle.csv";
constexpr int AsideTries = 100;

std::string AsideName(int n) {
    return n == 1 ? std::string("topten.refused.txt") : "topten.refused-" + std::to_string(n) + ".txt";
}

// Moves what stands at `path` (whatever it is: a link is moved, not
// followed) to the first free name aside; that name, or empty.
std::string MoveAside(const std::string& folder, const std::string& path) {
    for (int n = 1; n <= AsideTries; ++n) {
        const std::string aside = folder + "/" + AsideName(n);
        struct stat st {};
        // Only ENOENT means the name is free. A dangling link counts as taken, because lstat sees
        // the link itself, and so does a name that cannot be examined.
        if (::lstat(aside.c_str(), &st) == 0 || errno != ENOENT) continue;
        // rename would replace a file already at aside, hence the look beforehand. If it fails, no
        // further name is tried.
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return {};
    }
    return {};
}

}  // namespace

std::string TopTenFile(const std::string& folder) { return folder + "/" + std::string(TableName); }

std::string ReignChronicleFile(const std::string& folder, const SettlementId& settlement) {
    return folder + "/" + std::string(ReignsFolder) + "/" + settlement.Text() + std::string(ReignSuffix);
}

TopTenRead ReadTopTen(const std::string& folder) {
    TopTenRead result;
    const std::string path = TopTenFile(folder);
    struct stat st {};
    // Nothing at the path is a fresh start, not a refusal; other lstat errors go on to the read
    // below.
    if (::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return result;
    const ReadResult file = ReadOwnFile(path, MaxTopTenFileSize);
    if (file.St == ReadResult::Status::Ok) {
        TopTenParse table = ParseTopTen(file.Bytes);
        if (table) {
            result.Table = std::move(table.Table);
            return result;
        }
    }
    // Reached both when the file could not be read and when its content was refused. Refused stays
    // true even if the move fails and KeptAside is empty.
    result.Refused = true;
    result.KeptAside = MoveAside(folder, path);
    return result;
}

bool WriteTopTen(const std::string& folder, const TopTen& table, const TopTen& before) {
    // The table goes first: if it cannot be written, no chronicle is removed and the old table's
    // reigns keep theirs.
    if (!WriteOwnFile(TopTenFile(folder), TopTenTable(table)).Ok) return false;
    for (const ReignEntry& e : before) {
        if (EntryOf(table, e.Settlement)) continue;
        ::unlink(ReignChronicleFile(folder, e.Settlement).c_str());
    }
    return true;
}

bool WriteReignChronicle(const std::string& folder, const SettlementId& settlement,
                         const std::deque<YearFigures>& years) {
    return WriteOwnFile(ReignChronicleFile(folder, settlement), ChronicleTable(years)).Ok;
}

std::optional<std::deque<YearFigures>> ReadReignChronicle(const std::string& folder, const SettlementId& settlement) {
    const ReadResult file = ReadOwnFile(ReignChronicleFile(folder, settlement), MaxChronicleFileSize);
    if (file.St != ReadResult::Status::Ok) return std::nullopt;
    TableResult table = ParseChronicleTable(file.Bytes);
    // A chronicle without a single year counts as none, so a returned deque has at least one
    // entry.
    if (!table || table.Years.empty()) return std::nullopt;
    return std::move(table.Years);
}

}  // namespace tv
