#include "puzzle/clock_random.h"

#include <chrono>

ClockRandom::ClockRandom()
{
    Randomize();
}

ClockRandom::ClockRandom(uint64_t fixedSeed) : engine_(fixedSeed), fixed_(true) {}

int32_t ClockRandom::Random(int32_t m)
{
    ++draws_;
    return std::uniform_int_distribution<int32_t>(0, m - 1)(engine_);
}

double ClockRandom::RandomReal()
{
    ++draws_;
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

void ClockRandom::Randomize()
{
    if (fixed_) {
        return;
    }
    // Nanoseconds rather than milliseconds: the show handler and the
    // generator reseed within the same millisecond.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine_.seed(static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}
