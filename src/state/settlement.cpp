/*
 * Creates settlement identities and converts them to and from lowercase hexadecimal text.
 * NewSettlementId draws the bytes from the system's random source and turns to FillFromClock when
 * that throws. Text and FromText are inverses for every identity except the empty one, which
 * FromText refuses because it stands for no settlement.
 */
#include "state/settlement.h"

#include <chrono>
#include <exception>
#include <random>

namespace tv {

namespace {

constexpr std::string_view Digits = "0123456789abcdef";

int DigitValue(char c) {
    const size_t at = Digits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// A system without a source of randomness the library can reach still gets
// identities that differ: the clock's nanoseconds and a count, well mixed.
uint64_t Mixed(uint64_t x) {
    // Each step can be undone, so different inputs always give different results.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

void FillFromClock(SettlementId& id) {
    static uint64_t count = 0;
    const auto now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Braced initializers run left to right, so the second part sees the count already raised by
    // the first.
    const uint64_t parts[2] = {Mixed(now ^ ++count), Mixed(now + (count << 32) + reinterpret_cast<uintptr_t>(&id))};
    // Lowest byte first: bytes 0 to 7 come from the first part, the following ones from the
    // second.
    for (size_t i = 0; i < SettlementId::Size; ++i) id.Bytes[i] = static_cast<uint8_t>(parts[i / 8] >> (8 * (i % 8)));
}

}  // namespace

bool SettlementId::Empty() const { return *this == SettlementId{}; }

std::string SettlementId::Text() const {
    std::string text;
    text.reserve(TextSize);
    for (uint8_t b : Bytes) {
        text += Digits[b >> 4];
        text += Digits[b & 15];
    }
    return text;
}

std::optional<SettlementId> SettlementId::FromText(std::string_view text) {
    if (text.size() != TextSize) return std::nullopt;
    SettlementId id;
    for (size_t i = 0; i < Size; ++i) {
        // Two characters make a byte, high half first: "a3" gives 10 and 3, hence 163. Uppercase
        // letters are not in Digits, so they are refused.
        const int high = DigitValue(text[2 * i]), low = DigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        id.Bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    if (id.Empty()) return std::nullopt;
    return id;
}

SettlementId NewSettlementId() {
    SettlementId id;
    try {
        std::random_device source;
        for (size_t i = 0; i < SettlementId::Size; i += 4) {
            const uint32_t word = source();
            for (size_t k = 0; k < 4; ++k) id.Bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
        }
    } catch (const std::exception&) {
        // Overwrites every byte, including those already drawn before the source failed.
        FillFromClock(id);
    }
    if (id.Empty()) id.Bytes[0] = 1;  // one chance in 2^128, but never "no settlement"
    return id;
}

}  // namespace tv
