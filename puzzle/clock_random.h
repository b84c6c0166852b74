#pragma once

#include <random>

#include "puzzle/random_source.h"

// The program's random source: a Mersenne Twister seeded from the clock.
// With Randomize disabled it is also the fixed-seed source of benchmarks
// and repeatable tests.
class ClockRandom : public RandomSource {
public:
    ClockRandom();
    explicit ClockRandom(uint64_t fixedSeed);  // Randomize keeps this seed's sequence

    int32_t Random(int32_t m) override;
    double RandomReal() override;
    void Randomize() override;

    uint64_t Draws() const { return draws_; }

private:
    std::mt19937_64 engine_;
    bool fixed_ = false;
    uint64_t draws_ = 0;
};
