#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "puzzle/move_tables.h"

// The interior of a board of side N as one 64-bit mask, one bit per cell
// numbered (x - 1) * N + (y - 1), with the whole-board operations of the
// search's tests. N is fixed at compile time, so every shift and mask below
// is a constant the compiler folds into the search, which is instantiated
// once per side. A move m of Dirs leads from cell c to c + MoveOffset[m].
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

    static constexpr std::array<int32_t, 5> MoveOffset{0, -1, N, 1, -N};

    // By cell: bit m for each move m that stays inside, and for each move m
    // that goes from the second line onto the border line, which is when
    // the region count decides.
    static constexpr std::array<uint8_t, 64> MovesWhere(bool (*test)(int32_t x, int32_t y, const Move& d))
    {
        std::array<uint8_t, 64> moves{};
        for (int32_t x = 1; x <= N; ++x) {
            for (int32_t y = 1; y <= N; ++y) {
                unsigned bits = 0;
                for (size_t m = 1; m <= 4; ++m) {
                    bits |= test(x, y, Dirs[m]) ? 1u << m : 0u;
                }
                moves[static_cast<size_t>((x - 1) * N + (y - 1))] = static_cast<uint8_t>(bits);
            }
        }
        return moves;
    }
    static constexpr std::array<uint8_t, 64> InsideMoves = MovesWhere([](int32_t x, int32_t y, const Move& d) {
        return x + d.dx >= 1 && x + d.dx <= N && y + d.dy >= 1 && y + d.dy <= N;
    });
    static constexpr std::array<uint8_t, 64> BorderMoves = MovesWhere([](int32_t x, int32_t y, const Move& d) {
        return (x == 2 && d.dx == -1) || (x == N - 1 && d.dx == 1) || (y == 2 && d.dy == -1) ||
               (y == N - 1 && d.dy == 1);
    });

    // The cells with at least one interior neighbour in the set.
    static uint64_t Spread(uint64_t set)
    {
        return ((set >> 1) & NotLastY) | ((set << 1) & NotFirstY) | (set >> N) | ((set << N) & Interior);
    }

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

    // Bit m for each move m from the cell that lands on a cell of the set.
    // The set turned right by the cell's number holds each move's target at
    // a fixed place; the moves that leave the interior are masked off.
    static unsigned MovesOnto(int32_t cell, uint64_t set)
    {
        const auto shift = static_cast<unsigned>(cell);
        const uint64_t r = (set >> shift) | (set << ((64 - shift) & 63));
        const auto up = static_cast<unsigned>(r >> 63);
        const auto right = static_cast<unsigned>(r >> N) & 1u;
        const auto down = static_cast<unsigned>(r >> 1) & 1u;
        const auto left = static_cast<unsigned>(r >> (64 - N)) & 1u;
        return ((up << 1) | (right << 2) | (down << 3) | (left << 4)) & InsideMoves[static_cast<size_t>(cell)];
    }
};

// MovesOnto reads the targets at fixed places of the turned set.
static_assert(Dirs[1].dx == 0 && Dirs[1].dy == -1 && Dirs[2].dx == 1 && Dirs[2].dy == 0 && Dirs[3].dx == 0 &&
                  Dirs[3].dy == 1 && Dirs[4].dx == -1 && Dirs[4].dy == 0,
              "moves 1..4 are up, right, down, left");
