#pragma once

#include <array>
#include <cstdint>

#include "board/random_source.h"

// The program's random source: xoshiro256** seeded from the clock. It is
// small and fast, which matters because the path search draws once per
// step. Made with a fixed seed it ignores Randomize, which gives benchmarks
// and tests a repeatable sequence.
class ClockRandom final : public RandomSource {
public:
    ClockRandom();
    explicit ClockRandom(uint64_t fixedSeed);

    // Inline and final, so that the path search can draw without an
    // indirect call.
    int32_t Random(int32_t m) override
    {
        ++draws_;
        // Lemire's multiply-and-reject: exactly uniform in [0, m).
        const auto range = static_cast<uint32_t>(m);
        uint64_t product = (Next() >> 32) * range;
        auto low = static_cast<uint32_t>(product);
        if (low < range) {
            const uint32_t threshold = static_cast<uint32_t>(-range) % range;
            while (low < threshold) {
                product = (Next() >> 32) * range;
                low = static_cast<uint32_t>(product);
            }
        }
        return static_cast<int32_t>(product >> 32);
    }
    double RandomReal() override;
    void Randomize() override;

    uint64_t Draws() const { return draws_; }

    // The generator's whole state, so that a saved game goes on with the
    // draws the uninterrupted one would have made. All zero is no state.
    using State = std::array<uint64_t, 4>;
    State Current() const { return state_; }
    void Restore(const State& state) { state_ = state; }

private:
    void Seed(uint64_t seed);
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next()
    {
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

    std::array<uint64_t, 4> state_{};
    bool fixed_ = false;
    uint64_t draws_ = 0;
};
