#pragma once

#include <array>
#include <cstdint>

// A move adds (dx, dy) to the first and second index of a cell.
struct Move {
    int32_t dx = 0;
    int32_t dy = 0;
};

// Step budget of one attempt: a hopeless start is given up after this many
// ExtendPath calls.
constexpr int32_t MaxSteps = 100000;

// Moves 1..4: up, right, down, left (index 0 is unused).
constexpr std::array<Move, 5> Dirs{{{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// All 24 orderings of the moves 1..4, in lexicographic order.
// Six orderings a row, one row for each first move.
// clang-format off
inline constexpr std::array<std::array<int32_t, 4>, 24> Perms{{
    {1, 2, 3, 4}, {1, 2, 4, 3}, {1, 3, 2, 4}, {1, 3, 4, 2}, {1, 4, 2, 3}, {1, 4, 3, 2},
    {2, 1, 3, 4}, {2, 1, 4, 3}, {2, 3, 1, 4}, {2, 3, 4, 1}, {2, 4, 1, 3}, {2, 4, 3, 1},
    {3, 1, 2, 4}, {3, 1, 4, 2}, {3, 2, 1, 4}, {3, 2, 4, 1}, {3, 4, 1, 2}, {3, 4, 2, 1},
    {4, 1, 2, 3}, {4, 1, 3, 2}, {4, 2, 1, 3}, {4, 2, 3, 1}, {4, 3, 1, 2}, {4, 3, 2, 1},
}};
// clang-format on
