#include "puzzle/clock_random.h"

#include <chrono>

ClockRandom::ClockRandom()
{
    Randomize();
}

ClockRandom::ClockRandom(uint64_t fixedSeed) : fixed_(true)
{
    Seed(fixedSeed);
}

void ClockRandom::Seed(uint64_t seed)
{
    // splitmix64 spreads any seed, 0 included, over the whole state.
    for (auto& word : state_) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

double ClockRandom::RandomReal()
{
    ++draws_;
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

void ClockRandom::Randomize()
{
    if (fixed_) {
        return;
    }
    // Nanoseconds rather than milliseconds: the show handler and the
    // generator reseed within the same millisecond.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Seed(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}
