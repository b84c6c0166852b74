#include "puzzle/clock_random.h"

#include <chrono>

namespace {

uint64_t Rotl(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

}  // namespace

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

uint64_t ClockRandom::Next()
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

int32_t ClockRandom::Random(int32_t m)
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
