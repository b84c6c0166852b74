#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// For an ordering row of Perms, a set of moves (bit m for move m) and a try
// position t, the first position from t on whose move is in the set, with
// that move; position 4 when there is none. The search jumps straight to the
// next try that can make a call instead of testing every position: the
// tests' outcomes follow the random ordering, so a branch per position is
// mostly guessed wrong by the processor. The table's strides are powers of
// two, so that finding an entry is a few shifts.
class OpenTries {
public:
    struct Try {
        int32_t t;
        int32_t move;
    };

    OpenTries();

    Try Next(int32_t row, unsigned moves, int32_t t) const
    {
        const uint8_t entry = next_[static_cast<size_t>(row) << 7 | (moves & 0x1Eu) << 2 | static_cast<size_t>(t)];
        return {entry & 7, entry >> 3};
    }

private:
    // By row, set of moves and position: the position in the low three
    // bits, the move above them.
    std::array<uint8_t, 24 * 16 * 8> next_{};
};
