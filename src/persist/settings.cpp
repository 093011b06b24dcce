#include "persist/settings.h"

#include <algorithm>
#include <charconv>
#include <type_traits>
#include <utility>

#include "lang/utf8.h"
#include "persist/ownfile.h"
#include "persist/textlines.h"

namespace tv {

namespace {

constexpr std::string_view Heading = "tervania-settings ";
constexpr std::string_view FileName = "/tervania.settings";
constexpr std::string_view EarlierFileName = "/tervania.conf";

// ---------------------------------------------------------------- values

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void Escape(std::string& out, std::string_view bytes) {
    constexpr char Hex[] = "0123456789ABCDEF";
    while (!bytes.empty()) {
        const auto b = static_cast<unsigned char>(bytes.front());
        const size_t n = Utf8Sequence(bytes);
        if (n == 0 || b < 0x20 || b == 0x7F || b == '%') {
            out += '%';
            out += Hex[b >> 4];
            out += Hex[b & 0xF];
            bytes.remove_prefix(1);
        } else {
            out += bytes.substr(0, n);
            bytes.remove_prefix(n);
        }
    }
}

bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return true;
}

// A value of each type of setting, written and read.
void Encode(std::string& out, int32_t v) { out += std::to_string(v); }
[[maybe_unused]] void Encode(std::string& out, bool v) { out += v ? '1' : '0'; }
void Encode(std::string& out, const std::string& v) { Escape(out, v); }

bool Decode(std::string_view text, int32_t& v) {
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    return ec == std::errc() && ptr == end;
}
[[maybe_unused]] bool Decode(std::string_view text, bool& v) {
    if (text != "0" && text != "1") return false;
    v = text == "1";
    return true;
}
bool Decode(std::string_view text, std::string& v) { return Unescape(text, v); }

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// Calls `visit(key, field)` for every setting, in the table's order.
template <class S, class Visit>
void ForEachSetting(S& s, Visit visit) {
#define TV_SETTINGS_VISIT(type, name, key, initial) visit(std::string_view(key), s.name);
    TV_SETTINGS(TV_SETTINGS_VISIT)
#undef TV_SETTINGS_VISIT
}

// The lines of a setting: `key=value`, or one such line per element.
template <class T>
void WriteLines(std::string& out, std::string_view key, const T& value) {
    if constexpr (IsList<T>::value) {
        for (const auto& element : value) WriteLines(out, key, element);
    } else {
        out += key;
        out += '=';
        Encode(out, value);
        out += '\n';
    }
}

// Reads one line's value into the setting; a list gets one element more.
template <class T>
bool ReadValue(std::string_view text, T& value) {
    if constexpr (IsList<T>::value) {
        typename T::value_type element{};
        if (!Decode(text, element)) return false;
        value.push_back(std::move(element));
        return true;
    } else {
        T read{};
        if (!Decode(text, read)) return false;
        value = std::move(read);
        return true;
    }
}

// ---------------------------------------------------------------- lines

// The next line, without the CRs at its end: a value of ours never ends in
// one (the writer escapes it), and a line of another program's keeps none.
bool NextLine(TextLines& lines, std::string_view& line) {
    if (!lines.Next(line)) return false;
    while (line.ends_with('\r')) line.remove_suffix(1);
    return true;
}

bool IsHeading(std::string_view line) {
    if (!line.starts_with(Heading)) return false;
    int version = 0;
    return Decode(line.substr(Heading.size()), version) && version >= 1;
}

// The format this program writes, and every later version's.
Settings ParseCurrent(TextLines& lines) {
    Settings s;
    // A list read from the file replaces its default rather than adding to it.
    std::vector<std::string_view> listsSeen;
    std::string_view line;
    while (NextLine(lines, line)) {
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        const std::string_view key = line.substr(0, equals);
        bool known = false;
        ForEachSetting(s, [&](std::string_view k, auto& field) {
            if (known || equals == std::string_view::npos || k != key) return;
            known = true;
            if constexpr (IsList<std::decay_t<decltype(field)>>::value) {
                if (std::find(listsSeen.begin(), listsSeen.end(), k) == listsSeen.end()) {
                    listsSeen.push_back(k);
                    field.clear();
                }
            }
            ReadValue(line.substr(equals + 1), field);
        });
        if (!known) s.Unknown.emplace_back(line);
    }
    return s;
}

// ---------------------------------------------------------------- the earlier format

// One value of an INI file as QSettings writes it: a string, or a list of
// strings separated by commas, each maybe in double quotes, with C-like
// escapes (\n, \", \\, \xHEX, \OCTAL ...); unquoted strings lose their
// surrounding spaces, and an unquoted ';' begins a comment. The strings come
// out as UTF-8.
std::vector<std::string> IniStrings(std::string_view value) {
    std::vector<std::string> strings(1);
    bool quoted = false, wasQuoted = false;
    size_t keep = 0;  // the current string's length that trailing spaces may not cut into
    const auto chop = [&] {
        std::string& s = strings.back();
        if (!wasQuoted)
            while (s.size() > keep && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    };
    const auto skipSpaces = [&](size_t& i) {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    };
    size_t i = 0;
    skipSpaces(i);
    while (i < value.size()) {
        const char c = value[i++];
        if (c == '\\') {
            if (i == value.size()) break;
            const char e = value[i++];
            constexpr std::pair<char, char> simple[] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                        {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                        {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool done = false;
            for (const auto& [from, to] : simple)
                if (e == from) strings.back() += to, done = true;
            if (!done && (e == 'x' || (e >= '0' && e <= '7'))) {
                const bool hex = e == 'x';
                char32_t code = hex ? 0 : static_cast<char32_t>(e - '0');
                bool any = !hex;
                while (i < value.size()) {
                    const int d = hex ? HexDigit(value[i]) : (value[i] >= '0' && value[i] <= '7' ? value[i] - '0' : -1);
                    if (d < 0) break;
                    code = code * (hex ? 16 : 8) + static_cast<char32_t>(d);
                    if (code > 0x10FFFF) code = 0xFFFD;
                    any = true;
                    ++i;
                }
                if (any) AppendUtf8(strings.back(), code);
            }
            keep = strings.back().size();
        } else if (c == '"') {
            wasQuoted = true;
            quoted = !quoted;
            if (!quoted) skipSpaces(i);
        } else if (c == ';' && !quoted) {
            break;  // a comment to the end of the line
        } else if (c == ',' && !quoted) {
            chop();
            strings.emplace_back();
            wasQuoted = false;
            keep = 0;
            skipSpaces(i);
        } else {
            strings.back() += c;
        }
    }
    chop();
    return strings;
}

// A list as QSettings writes it: "@Invalid()" for an empty one; a string
// that began with '@' has a second one before it; other '@' values are types
// of Qt's own, which a list of file names never holds.
std::vector<std::string> IniList(std::string_view value) {
    if (value == "@Invalid()") return {};
    std::vector<std::string> list;
    for (std::string& s : IniStrings(value)) {
        if (s.starts_with('@') && !s.starts_with("@@")) continue;
        if (s.starts_with('@')) s.erase(0, 1);
        if (!s.empty()) list.push_back(std::move(s));
    }
    return list;
}

// A line of an INI file that ends in a backslash goes on in the next one
// (one that ends in an escaped backslash does not).
bool GoesOn(std::string_view line) {
    size_t backslashes = 0;
    while (backslashes < line.size() && line[line.size() - 1 - backslashes] == '\\') ++backslashes;
    return backslashes % 2 == 1;
}

Settings ParseEarlier(TextLines& lines) {
    Settings s;
    std::string section, joined;
    std::string_view raw;
    while (NextLine(lines, raw)) {
        joined.assign(raw);
        while (GoesOn(joined) && NextLine(lines, raw)) {
            joined.pop_back();
            joined += raw;
        }
        std::string_view line = joined;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.starts_with('[')) {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || line.starts_with(';') || line.starts_with('#')) continue;
        std::string_view key = line.substr(0, equals);
        while (key.ends_with(' ') || key.ends_with('\t')) key.remove_suffix(1);
        const std::string_view value = line.substr(equals + 1);
        if (section == "window" && key == "zoom") {
            const std::vector<std::string> zoom = IniStrings(value);
            if (zoom.size() == 1) Decode(zoom.front(), s.Zoom);
        } else if (section == "games" && key == "recent") {
            s.RecentGames = IniList(value);
        }
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------- the file

std::vector<uint8_t> SettingsText(const Settings& s) {
    std::string text(Heading);
    text += std::to_string(SettingsVersion);
    text += '\n';
    // A text setting that was never set is left out, as an empty list is: a
    // file of the version before it reads back to the same bytes.
    ForEachSetting(s, [&](std::string_view key, const auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, std::string>)
            if (field.empty()) return;
        WriteLines(text, key, field);
    });
    for (const std::string& line : s.Unknown) {
        text += line;
        text += '\n';
    }
    return {text.begin(), text.end()};
}

Settings ParseSettings(std::span<const uint8_t> bytes) {
    TextLines lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    TextLines afterHeading = lines;
    std::string_view first;
    if (NextLine(afterHeading, first) && IsHeading(first)) return ParseCurrent(afterHeading);
    return ParseEarlier(lines);
}

std::optional<std::string> SettingValue(const Settings& s, std::string_view key) {
    std::optional<std::string> value;
    ForEachSetting(s, [&](std::string_view k, const auto& field) {
        if (k != key) return;
        std::string text;
        if constexpr (IsList<std::decay_t<decltype(field)>>::value) {
            for (size_t i = 0; i < field.size(); ++i) {
                if (i > 0) text += '\n';
                Encode(text, field[i]);
            }
        } else {
            Encode(text, field);
        }
        value = std::move(text);
    });
    return value;
}

bool SetSettingValue(Settings& s, std::string_view key, std::string_view text) {
    bool set = false;
    ForEachSetting(s, [&](std::string_view k, auto& field) {
        if (k != key) return;
        std::decay_t<decltype(field)> read{};
        if constexpr (IsList<std::decay_t<decltype(field)>>::value) {
            // One element a line; no line, no element.
            for (std::string_view rest = text; !rest.empty();) {
                const size_t end = rest.find('\n');
                if (!ReadValue(rest.substr(0, end), read)) return;
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            }
        } else {
            if (!ReadValue(text, read)) return;
        }
        field = std::move(read);
        set = true;
    });
    return set;
}

std::string SettingsFile() {
    const std::string folder = ConfigFolder();
    return folder.empty() ? folder : folder + std::string(FileName);
}

std::string EarlierSettingsFile() {
    const std::string folder = ConfigFolder();
    return folder.empty() ? folder : folder + std::string(EarlierFileName);
}

Settings ReadSettings(const std::string& path, const std::string& earlier) {
    for (const std::string* file : {&path, &earlier}) {
        if (file->empty()) continue;
        const ReadResult read = ReadOwnFile(*file, MaxSettingsFileSize);
        if (read.St == ReadResult::Status::Ok) return ParseSettings(read.Bytes);
    }
    return {};
}

WriteResult WriteSettings(const std::string& path, const Settings& s) {
    if (path.empty()) return {false, "no folder for the settings"};
    return WriteOwnFile(path, SettingsText(s));
}

}  // namespace tv
