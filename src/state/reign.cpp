#include "state/reign.h"

#include <algorithm>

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
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0, least = 0;
    if ((b0 & 0xE0) == 0xC0)
        length = 2, cp = b0 & 0x1F, least = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        length = 3, cp = b0 & 0x0F, least = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        length = 4, cp = b0 & 0x07, least = 0x10000;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += length;
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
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
    for (char32_t cp : chars) Encode(cp, name);
    return name;
}

bool IsCleanRulerName(std::string_view name) { return !name.empty() && CleanRulerName(name) == name; }

}  // namespace tv
