/*
 * Fills or copies whole arrays by value, so no board shares storage with another.
 */
#include "board/game_boards.h"

void ClearBoard(BoardArray& board)
{
    for (auto& column : board) {
        column.fill(0);
    }
}

void CopyBoard(const BoardArray& from, BoardArray& to)
{
    to = from;
}

void ClearFlags(std::array<uint8_t, FlagCount>& flags)
{
    flags.fill(0);
}
