#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "puzzle/move_tables.h"

// The interior of a board of side N as one 64-bit mask, one bit per cell
// numbered (x - 1) * N + (y - 1), with the tables and whole-board operations
// of the search's tests. N is fixed at compile time, so every shift and mask
// below is a constant the compiler folds into the search, which is
// instantiated once per side.
template <int32_t N>
struct SideShape {
    static_assert(N >= 2 && N <= 8, "the interior fits one 64-bit mask");

    static constexpr int32_t CellCount = N * N;
    static constexpr uint64_t Interior = N == 8 ? ~uint64_t{0} : (uint64_t{1} << CellCount) - 1;

    static constexpr uint64_t Where(bool (*test)(int32_t x, int32_t y))
    {
        uint64_t set = 0;
        for (int32_t x = 1; x <= N; ++x) {
            for (int32_t y = 1; y <= N; ++y) {
                set |= test(x, y) ? uint64_t{1} << ((x - 1) * N + (y - 1)) : 0;
            }
        }
        return set;
    }
    static constexpr uint64_t NotFirstY = Where([](int32_t, int32_t y) { return y > 1; });
    static constexpr uint64_t NotLastY = Where([](int32_t, int32_t y) { return y < N; });

    // The offset of each move's target in the cell numbers, which follow
    // x in steps of N and y in steps of 1.
    // The formatter takes "dx * N" here for a pointer.
    // clang-format off
    static constexpr std::array<int32_t, 5> MoveOffset{0, Dirs[1].dx * N + Dirs[1].dy, Dirs[2].dx * N + Dirs[2].dy,
                                                       Dirs[3].dx * N + Dirs[3].dy, Dirs[4].dx * N + Dirs[4].dy};
    // clang-format on

    // By cell: bit m for each move m that goes from the second line onto the
    // border line, which is when the region count decides.
    static constexpr std::array<uint8_t, 64> MovesWhere(bool (*test)(int32_t x, int32_t y, const Move& d))
    {
        std::array<uint8_t, 64> moves{};
        for (int32_t x = 1; x <= N; ++x) {
            for (int32_t y = 1; y <= N; ++y) {
                unsigned bits = 0;
                for (size_t m = 1; m <= 4; ++m) {
                    bits |= test(x, y, Dirs[m]) ? 1u << m : 0u;
                }
                moves[static_cast<size_t>(x - 1) * N + static_cast<size_t>(y - 1)] = static_cast<uint8_t>(bits);
            }
        }
        return moves;
    }
    static constexpr std::array<uint8_t, 64> BorderMoves = MovesWhere([](int32_t x, int32_t y, const Move& d) {
        return (x == 2 && d.dx == -1) || (x == N - 1 && d.dx == 1) || (y == 2 && d.dy == -1) ||
               (y == N - 1 && d.dy == 1);
    });

    // The cells with exactly one interior neighbour in the set. Stepping
    // onto a free cell traps any free neighbour of it that is one of these
    // for the set of free cells: the target is that neighbour's last way out.
    static uint64_t Lonely(uint64_t set)
    {
        const uint64_t a = (set >> 1) & NotLastY;
        const uint64_t b = (set << 1) & NotFirstY;
        const uint64_t c = set >> N;
        const uint64_t d = (set << N) & Interior;
        const uint64_t two = (a & b) | (c & d) | ((a | b) & (c | d));
        return (a | b | c | d) & ~two;
    }

    // Where move m from a cell leads: the target's bit (0 when the move
    // leaves the interior) and the target's interior neighbours.
    struct Target {
        uint64_t bit = 0;
        uint64_t around = 0;
    };
    static constexpr std::array<std::array<Target, 5>, 64> MakeTargets()
    {
        std::array<std::array<Target, 5>, 64> targets{};
        for (int32_t x = 1; x <= N; ++x) {
            for (int32_t y = 1; y <= N; ++y) {
                for (size_t m = 1; m <= 4; ++m) {
                    const int32_t tx = x + Dirs[m].dx;
                    const int32_t ty = y + Dirs[m].dy;
                    if (tx < 1 || tx > N || ty < 1 || ty > N) {
                        continue;
                    }
                    Target& target = targets[static_cast<size_t>(x - 1) * N + static_cast<size_t>(y - 1)][m];
                    target.bit = uint64_t{1} << ((tx - 1) * N + (ty - 1));
                    for (size_t d = 1; d <= 4; ++d) {
                        const int32_t nx = tx + Dirs[d].dx;
                        const int32_t ny = ty + Dirs[d].dy;
                        if (nx >= 1 && nx <= N && ny >= 1 && ny <= N) {
                            target.around |= uint64_t{1} << ((nx - 1) * N + (ny - 1));
                        }
                    }
                }
            }
        }
        return targets;
    }
    static constexpr std::array<std::array<Target, 5>, 64> Targets = MakeTargets();
};
