// The one pseudo-random generator of the game. Raw values lie in 0..32767.
#pragma once

#include <cstdint>

namespace tv {

class Rng {
public:
    explicit Rng(uint32_t seed = 1) : state_(seed) {}
    void Seed(uint32_t seed) { state_ = seed; }
    uint32_t State() const { return state_; }
    int32_t Raw() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int32_t>((state_ >> 16) & 0x7FFFu);
    }

private:
    uint32_t state_;
};

}  // namespace tv
