#pragma once

#include <array>
#include <string>

#include "board/game_boards.h"
#include "tests/support/path_check.h"

// The rules that hold while a game is on show, from the end of its loading
// on. Returns an empty string when they hold. loaded is the state right
// after the game was loaded: Givens and Solution must not have changed.
inline std::string InvariantError(const GameBoards& g, const GameBoards& loaded)
{
    const int32_t n = g.BoardSize;
    if (n < 5 || n > 8) {
        return "side " + std::to_string(n);
    }
    if (g.Givens != loaded.Givens) {
        return "Givens changed during play";
    }
    if (g.Solution != loaded.Solution) {
        return "Solution changed during play";
    }
    for (int32_t x = 0; x < BoardCapacity; ++x) {
        for (int32_t y = 0; y < BoardCapacity; ++y) {
            const bool inside = x >= 1 && x <= n && y >= 1 && y <= n;
            const std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
            if (!inside) {
                if (g.Board[x][y] != 0 || g.Givens[x][y] != 0 || g.Solution[x][y] != 0) {
                    return "ring cell not 0" + at;
                }
                continue;
            }
            if (g.Board[x][y] < 0 || g.Board[x][y] > n * n) {
                return "Board value " + std::to_string(g.Board[x][y]) + at;
            }
            const bool outer = x == 1 || y == 1 || x == n || y == n;
            if ((g.Givens[x][y] != 0) != outer) {
                return "Givens do not mark exactly the outer ring" + at;
            }
            if (outer && g.Givens[x][y] != g.Solution[x][y]) {
                return "given differs from Solution" + at;
            }
        }
    }
    for (int32_t v = n * n + 1; v < FlagCount; ++v) {
        if (g.Used[static_cast<size_t>(v)] != 0) {
            return "flag " + std::to_string(v) + " set";
        }
    }
    const std::string path = CompletePathError(g.Solution, n);
    return path.empty() ? std::string{} : "Solution: " + path;
}

// Whether every number on the board stands there at most once.
inline bool NumbersDistinct(const GameBoards& g)
{
    std::array<int, FlagCount> seen{};
    for (int32_t x = 1; x <= g.BoardSize; ++x) {
        for (int32_t y = 1; y <= g.BoardSize; ++y) {
            const int32_t v = g.Board[x][y];
            if (v != 0 && ++seen[static_cast<size_t>(v)] > 1) {
                return false;
            }
        }
    }
    return true;
}
