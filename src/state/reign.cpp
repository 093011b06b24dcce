#include "state/reign.h"

#include <algorithm>

#include "lang/utf8.h"

namespace tv {

bool RanksAbove(const ReignEntry& a, const ReignEntry& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    if (a.Years != b.Years) return a.Years < b.Years;
    return a.Date < b.Date;
}

const ReignEntry* EntryOf(const TopTen& table, const SettlementId& settlement) {
    for (const ReignEntry& e : table)
        if (e.Settlement == settlement) return &e;
    return nullptr;
}

namespace {

// Where `entry` goes among the others: after every one that ranks above it
// or equal to it.
size_t SlotFor(const TopTen& table, const ReignEntry& entry) {
    size_t slot = 0;
    for (const ReignEntry& e : table)
        if (e.Settlement != entry.Settlement && !RanksAbove(entry, e)) ++slot;
    return slot;
}

}  // namespace

int PlaceIn(const TopTen& table, const ReignEntry& entry) {
    const size_t slot = SlotFor(table, entry);
    return slot < size_t(TopTenSize) ? int(slot) + 1 : 0;
}

int EnterReign(TopTen& table, ReignEntry entry) {
    std::erase_if(table, [&](const ReignEntry& e) { return e.Settlement == entry.Settlement; });
    const int place = PlaceIn(table, entry);
    if (place > 0) table.insert(table.begin() + (place - 1), std::move(entry));
    if (table.size() > size_t(TopTenSize)) table.resize(TopTenSize);
    return place;
}

// ---------------------------------------------------------------- names

namespace {

constexpr char32_t Replacement = 0xFFFD;

// The next code point of `s` from `i`, which moves past it; an ill-formed
// sequence (a stray byte, an overlong form, a surrogate, past U+10FFFF, cut
// short) is one U+FFFD for its first byte.
char32_t Decode(std::string_view s, size_t& i) {
    char32_t cp = Replacement;
    const size_t length = Utf8Sequence(s.substr(i), &cp);
    i += length == 0 ? 1 : length;
    return cp;
}

// Control characters, line and paragraph separators and the spaces of
// Unicode: each is a space in a name.
bool IsSpace(char32_t cp) {
    return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
           cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

}  // namespace

std::string CleanRulerName(std::string_view typed) {
    std::u32string chars;
    bool space = false;
    for (size_t i = 0; i < typed.size() && chars.size() <= size_t(RulerNameMaxChars);) {
        const char32_t cp = Decode(typed, i);
        if (IsSpace(cp)) {
            space = !chars.empty();
            continue;
        }
        if (space) chars += U' ';
        space = false;
        chars += cp;
    }
    if (chars.size() > size_t(RulerNameMaxChars)) chars.resize(RulerNameMaxChars);
    // A cut may leave a space, or a joiner that joins nothing, at the end.
    while (!chars.empty() && (chars.back() == U' ' || chars.back() == 0x200D)) chars.pop_back();
    std::string name;
    for (char32_t cp : chars) AppendUtf8(name, cp);
    return name;
}

bool IsCleanRulerName(std::string_view name) { return !name.empty() && CleanRulerName(name) == name; }

}  // namespace tv
