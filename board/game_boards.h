#pragma once

#include <array>
#include <cstdint>

// The game on show. Every board is 11 x 11 cells indexed [x][y] (x the
// column from the left, y the row from the top) and stored by first index.
// A game of side n uses 1..n; the cells with an index 0 or above n always
// hold 0, so readers may look one step past the edge.
using BoardArray = std::array<std::array<int32_t, 11>, 11>;

constexpr int32_t BoardCapacity = 11;
constexpr int32_t FlagCount = 101;

struct GameBoards {
    BoardArray Board{};                     // the numbers on show, 0 marks an empty cell
    BoardArray Givens{};                    // snapshot of Board taken when a game is loaded
    BoardArray Solution{};                  // the complete path of the game
    std::array<uint8_t, FlagCount> Used{};  // Used[v] = 1: v stands on the board
    int32_t BoardSize = 0;                  // n, the side of the game on show
};

// Whole-board operations always cover all 121 cells, the ring included.
void ClearBoard(BoardArray& board);
void CopyBoard(const BoardArray& from, BoardArray& to);
void ClearFlags(std::array<uint8_t, FlagCount>& flags);
