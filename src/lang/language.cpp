/*
 * Finds a text by binary search in the current language's compiled catalogue; the Russian wording
 * is both the search key and the fallback result.
 */
#include <algorithm>

#include "lang/tr.h"

namespace tv {

namespace {

// The game speaks one language at a time, for every session it runs.
Language current = Language::Russian;

// Has to match the catalogue's sort order, context before wording, or lower_bound misses entries
// that exist.
bool Before(const CatalogueEntry& e, const Msg& m) { return e.Ctx != m.Ctx ? e.Ctx < m.Ctx : e.Id < m.Id; }

}  // namespace

Language CurrentLanguage() { return current; }
void SetCurrentLanguage(Language l) { current = l; }

std::span<const CatalogueEntry> CatalogueOf(Language l) {
    for (const CompiledCatalogue& c : CompiledCatalogues)
        if (c.Code == SpecOf(l).Code) return c.Entries;
    return {};
}

std::string_view TrIn(Language l, Msg m) {
    if (l == Language::Russian || m.Id.empty()) return m.Id;
    const std::span<const CatalogueEntry> entries = CatalogueOf(l);
    const auto it = std::lower_bound(entries.begin(), entries.end(), m, Before);
    // lower_bound only gives the first entry not ordered before m, so equality still needs
    // checking.
    if (it == entries.end() || it->Ctx != m.Ctx || it->Id != m.Id || it->Text.empty()) return m.Id;
    return it->Text;
}

std::string_view Tr(Msg m) { return TrIn(current, m); }

}  // namespace tv
