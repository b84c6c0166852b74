#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "puzzle/move_tables.h"
#include "puzzle/side_shape.h"

// For an ordering row of Perms, a set of moves (bit m for move m) and a try
// position t, the first position from t on whose move is in the set, with
// the offset of that move's target on a board of side N; position 4 when
// there is none. The search jumps straight to the next try that can make a
// call instead of testing every position: the tests' outcomes follow the
// random ordering, so a branch per position is mostly guessed wrong by the
// processor. Position and target come from one byte, read with a few
// shifts at power-of-two strides, because the next step waits for them.
template <int32_t N>
class OpenTries {
public:
    struct Try {
        int32_t t;
        int32_t offset;
    };

    static Try Next(int32_t row, unsigned moves, int32_t t)
    {
        const uint8_t entry = Table[static_cast<size_t>(row) << 7 | (moves & 0x1Eu) << 2 | static_cast<size_t>(t)];
        // The offset, -N to N, stands signed in the high five bits.
        return {entry & 7, static_cast<int8_t>(entry) >> 3};
    }

private:
    // Rows of Perms by sets of moves by try positions, at power-of-two strides.
    static constexpr std::size_t TableSize = std::size_t{24} * 16 * 8;

    static constexpr std::array<uint8_t, TableSize> Make()
    {
        std::array<uint8_t, TableSize> table{};
        for (size_t row = 0; row < 24; ++row) {
            for (unsigned set = 0; set < 16; ++set) {
                uint8_t next = 4;
                const size_t base = row << 7 | set << 3;
                table[base + 4] = next;
                for (size_t t = 4; t-- > 0;) {
                    const auto move = static_cast<size_t>(Perms[row][t]);
                    if ((set >> (move - 1) & 1u) != 0) {
                        const int32_t offset = SideShape<N>::MoveOffset[move];
                        next = static_cast<uint8_t>(static_cast<uint32_t>(offset * 8) | t);
                    }
                    table[base + t] = next;
                }
            }
        }
        return table;
    }
    static constexpr std::array<uint8_t, TableSize> Table = Make();
};
