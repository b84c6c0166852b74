#pragma once

#include <array>
#include <cstdint>

#include "puzzle/random_source.h"

// The program's random source: xoshiro256** seeded from the clock. It is
// small and fast, which matters because the path search draws once per
// step. Made with a fixed seed it ignores Randomize, which gives benchmarks
// and tests a repeatable sequence.
class ClockRandom : public RandomSource {
public:
    ClockRandom();
    explicit ClockRandom(uint64_t fixedSeed);

    int32_t Random(int32_t m) override;
    double RandomReal() override;
    void Randomize() override;

    uint64_t Draws() const { return draws_; }

private:
    void Seed(uint64_t seed);
    uint64_t Next();

    std::array<uint64_t, 4> state_{};
    bool fixed_ = false;
    uint64_t draws_ = 0;
};
