/*
 * Turns a settlement's heading into six short text lines and back. SettlementText builds them with
 * Line; ParseSettlementText splits them with Lines, then uses ValueOf and Number to check keys and
 * numbers, and returns a heading only when every line fits. Both directions share Format and Keys,
 * so changing either constant changes what is written and what is accepted.
 */
#include "persist/settlementfile.h"

#include <array>
#include <charconv>
#include <string_view>

#include "persist/savefile.h"

namespace tv {

namespace {

constexpr std::string_view HeadingSuffix = ".settlement";
constexpr std::string_view Format = "tervania-settlement";
// The position here is the order in the file: SettlementText picks its keys by index, and
// ParseSettlementText expects line i after the format line to carry Keys[i].
constexpr std::array<std::string_view, 5> Keys = {"id", "year", "population", "score", "played"};

void Line(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += ' ';
    out += value;
    out += '\n';
}

// Hands out the file's lines, each ended by a line feed; a last line without
// one is not a line.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}
    bool Next(std::string_view& line) {
        const size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return false;
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return true;
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// "KEY VALUE" -> VALUE, when the line has that key.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
    // The size test comes first so that line[key.size()] exists. It also refuses an empty value:
    // "id " has 3 characters, which is not more than 2 + 1.
    if (line.size() <= key.size() + 1 || !line.starts_with(key) || line[key.size()] != ' ') return std::nullopt;
    return line.substr(key.size() + 1);
}

// A plain decimal integer as the writer writes it: an optional minus, then
// digits without a leading zero (0 itself alone), nothing else.
template <class Int>
bool Number(std::string_view text, Int& value) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    // For "-0" digits is "0" but text has 2 characters, so it is refused, as "007" is.
    if (digits.empty() || digits[0] < '0' || digits[0] > '9' || (digits[0] == '0' && text.size() > 1)) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value too large for Int, such as 2147483648 for a 32-bit year, sets error; trailing
    // characters leave end short of the text.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string SettlementFileFor(const std::string& gamePath) { return BesideSavedGame(gamePath, HeadingSuffix); }

SettlementHeading HeadingOf(const SettlementId& id, const TCounters& c, int64_t played) {
    return {id, c.Year, c.Population, c.Score, played};
}

bool Describes(const SettlementHeading& h, const TCounters& c) {
    // Id and Played are not compared, so headings of two settlements with equal figures describe
    // the same game.
    return h.Year == c.Year && h.Population == c.Population && h.Score == c.Score;
}

std::vector<uint8_t> SettlementText(const SettlementHeading& h) {
    std::string text;
    Line(text, Format, std::to_string(SettlementFileVersion));
    Line(text, Keys[0], h.Id.Text());
    Line(text, Keys[1], std::to_string(h.Year));
    Line(text, Keys[2], std::to_string(h.Population));
    Line(text, Keys[3], std::to_string(h.Score));
    Line(text, Keys[4], std::to_string(h.Played));
    return {text.begin(), text.end()};
}

std::optional<SettlementHeading> ParseSettlementText(std::span<const uint8_t> bytes) {
    if (bytes.size() > MaxSettlementFileSize) return std::nullopt;
    Lines lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::string_view line;
    int version = 0;
    if (!lines.Next(line)) return std::nullopt;
    const auto format = ValueOf(line, Format);
    if (!format || !Number(*format, version) || version != SettlementFileVersion) return std::nullopt;

    std::array<std::string_view, Keys.size()> values;
    for (size_t i = 0; i < Keys.size(); ++i) {
        if (!lines.Next(line)) return std::nullopt;
        const auto value = ValueOf(line, Keys[i]);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    // The six lines must use up the whole file; even a blank line after them refuses it.
    if (!lines.AtEnd()) return std::nullopt;

    SettlementHeading h;
    const auto id = SettlementId::FromText(values[0]);
    if (!id || !Number(values[1], h.Year) || !Number(values[2], h.Population) || !Number(values[3], h.Score) ||
        !Number(values[4], h.Played))
        return std::nullopt;
    h.Id = *id;
    return h;
}

}  // namespace tv
