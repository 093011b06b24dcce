// Two saved states compared field by field; the first difference is named.
#pragma once

#include <gtest/gtest.h>

#include "state/state.h"

namespace tv::test {

// Counters, map, every building and settler record (unused ones included).
// The squares' pixel geometry is compared only when asked: it is set once at
// start-up and is not part of a saved game.
inline ::testing::AssertionResult SameState(const TGameState& a, const TGameState& b, bool withGeometry = true) {
    using ::testing::AssertionFailure;
    const auto ca = CounterWordsOf(a.C), cb = CounterWordsOf(b.C);
    for (int i = 0; i < CounterWords; ++i)
        if (ca[i] != cb[i]) return AssertionFailure() << "counter word " << i << ": " << ca[i] << " vs " << cb[i];
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            const TMapCell &p = a.Map[x][y], &q = b.Map[x][y];
            if (p.Type != q.Type || p.Building != q.Building) return AssertionFailure() << "square " << x << "," << y;
            if (withGeometry && (p.PixelX != q.PixelX || p.PixelY != q.PixelY))
                return AssertionFailure() << "geometry of square " << x << "," << y;
        }
    if (a.BuildingCount != b.BuildingCount)
        return AssertionFailure() << "BuildingCount " << a.BuildingCount << " vs " << b.BuildingCount;
    for (int k = 0; k < MaxBuildings; ++k)
        if (!(a.Buildings[k] == b.Buildings[k])) return AssertionFailure() << "building record " << k;
    for (int i = 0; i < MaxSettlers; ++i)
        if (!(a.Settlers[i] == b.Settlers[i])) return AssertionFailure() << "settler record " << i;
    return ::testing::AssertionSuccess();
}

}  // namespace tv::test
