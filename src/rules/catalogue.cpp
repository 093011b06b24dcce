/*
 * Answers whether a price can be paid and where a cell type may stand, changing nothing in the
 * state. AllowedSquares puts each square to TestPlacement, which turns away occupied ones and
 * leaves the rest to TestPlacementRule, where the type's catalogue rule is applied.
 */
#include "rules/catalogue.h"

namespace tv {

bool Affordable(const TCounters& c, const Amounts& cost) {
    // Stock equal to the cost is enough; one resource short fails the whole.
    for (int r = 0; r < ResourceCount; ++r)
        if (c.Stock(r) < cost[r]) return false;
    return true;
}

namespace {

// Takes two acceptable types; pass the same one twice to ask for a single type.
bool Is(const TGameState& s, int x, int y, int32_t a, int32_t b) {
    if (x < 0 || x >= MapSize || y < 0 || y >= MapSize) return false;  // off the map: no neighbour
    const int32_t t = s.Map[x][y].Type;
    return t == a || t == b;
}

// The four sides count, diagonal squares do not.
bool Beside(const TGameState& s, int x, int y, int32_t a, int32_t b) {
    return Is(s, x + 1, y, a, b) || Is(s, x - 1, y, a, b) || Is(s, x, y + 1, a, b) || Is(s, x, y - 1, a, b);
}

}  // namespace

Phrase SaidOf(const CellTypeSpec& t, std::string_view text) {
    return Phrase(text, t.Start.Housing, TownCentreHouseBonus, t.Rule.Threshold);
}

PlacementVerdict TestPlacementRule(const TGameState& s, int32_t type, int x, int y) {
    const PlacementRule& rule = CellTypeOf(type).Rule;
    const auto refuse = [&](std::string_view text, bool cancels = false) {
        return PlacementVerdict{false, SaidOf(CellTypeOf(type), text), cancels};
    };
    // An empty verdict means allowed. Population must exceed the threshold: at 20, 20 settlers are
    // refused and 21 pass.
    switch (rule.Kind) {
        case RuleKind::None: return {};
        case RuleKind::Beside: return Beside(s, x, y, rule.A, rule.B) ? PlacementVerdict{} : refuse(rule.Refusal);
        case RuleKind::BesideLeftRight:
            return Is(s, x - 1, y, rule.A, rule.A) || Is(s, x + 1, y, rule.A, rule.A) ? PlacementVerdict{}
                                                                                      : refuse(rule.Refusal);
        case RuleKind::PopulationAbove:
            return s.C.Population > rule.Threshold ? PlacementVerdict{} : refuse(rule.Refusal);
        case RuleKind::TownCentre:
            if (s.C.Population <= rule.Threshold) return refuse(rule.Refusal);
            if (s.C.TownCentreCount != 0) return refuse(OnlyOneTownCentre, true);
            return {};
    }
    return {};
}

PlacementVerdict TestPlacement(const TGameState& s, int32_t type, int x, int y) {
    // Reads the map directly, so x and y must lie on it. An occupied square is refused before the
    // type's rule is looked at.
    if (s.Map[x][y].Type != ctEmpty) return {false, CannotBuildHere, false, true};
    return TestPlacementRule(s, type, x, y);
}

SquareMarks AllowedSquares(const TGameState& s, int32_t type) {
    SquareMarks allowed{};
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) allowed[x][y] = TestPlacement(s, type, x, y).Allowed;
    return allowed;
}

}  // namespace tv
