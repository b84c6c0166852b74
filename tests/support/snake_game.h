#pragma once

#include <cstdint>

#include "board/game_boards.h"

// A game of side n whose solution is the snake down column 1, up column 2,
// ...; the outer ring is given and flagged, the interior empty.
inline void LoadSnake(GameBoards& g, int32_t n)
{
    g = GameBoards{};
    g.BoardSize = n;
    int32_t k = 1;
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t i = 1; i <= n; ++i) {
            g.Solution[x][x % 2 == 1 ? i : n + 1 - i] = k++;
        }
    }
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            if (x == 1 || y == 1 || x == n || y == n) {
                g.Board[x][y] = g.Solution[x][y];
                g.Used[g.Board[x][y]] = 1;
            }
        }
    }
    g.Givens = g.Board;
}
