#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// For an ordering row of Perms, a set of moves (bit m for move m) and a try
// position t, the first position from t on whose move is in the set, or 4
// when there is none. The search jumps straight to the next try that
// can make a call instead of testing every position: the tests' outcomes
// follow the random ordering, so a branch per position is mostly guessed
// wrong by the processor.
class OpenTries {
public:
    OpenTries();

    int32_t Next(int32_t row, unsigned moves, int32_t t) const
    {
        return next_[static_cast<size_t>(row)][moves >> 1][static_cast<size_t>(t)];
    }

private:
    std::array<std::array<std::array<int8_t, 5>, 16>, 24> next_{};
};
