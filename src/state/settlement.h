// The identity of a settlement: one for each game begun with "Новая", kept
// with it wherever the game is kept (beside a saved file, in the list of
// kept settlements) and never in the saved game itself. It is drawn from the
// system's own source of randomness, never from the game's generator, so
// that giving a game its identity changes nothing the game draws later.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

struct SettlementId {
    static constexpr size_t Size = 16;
    static constexpr size_t TextSize = 2 * Size;
    std::array<uint8_t, Size> Bytes{};

    // All zero: no settlement (before the first game).
    bool Empty() const;
    // 32 lowercase hexadecimal digits.
    std::string Text() const;
    // What Text() gives, and nothing else: an identity of all zeros is none.
    static std::optional<SettlementId> FromText(std::string_view text);

    friend bool operator==(const SettlementId&, const SettlementId&) = default;
    friend bool operator<(const SettlementId& a, const SettlementId& b) { return a.Bytes < b.Bytes; }
};

// A new identity, different from every other with all the certainty 128
// random bits give.
SettlementId NewSettlementId();

}  // namespace tv
