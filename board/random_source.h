#pragma once

#include <cstdint>

// The random draws of the generator, the new-game sequence and the hint come
// from outside, so that tests can script every draw and the program can use
// a clock-seeded source.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer in [0, m), m > 0.
    virtual int32_t Random(int32_t m) = 0;
    // Uniform real in [0, 1).
    virtual double RandomReal() = 0;
    // Reseed from the clock (a scripted or fixed source may ignore this).
    virtual void Randomize() = 0;
};
