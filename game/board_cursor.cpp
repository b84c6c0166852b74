/*
 * Applies a move without checking it and then clamps the result, so Left from column 1 gives 0 and
 * ends at 1 again.
 */
#include "game/board_cursor.h"

#include <algorithm>

BoardCursor CursorOnBoard(BoardCursor cursor, int32_t n)
{
    // An unloaded board has n = 0, and clamp needs an upper bound no smaller than its lower one.
    const int32_t last = std::max(n, 1);
    return {std::clamp(cursor.X, 1, last), std::clamp(cursor.Y, 1, last)};
}

BoardCursor MovedCursor(BoardCursor cursor, CursorMove move, int32_t n)
{
    switch (move) {
    case CursorMove::Left: --cursor.X; break;
    case CursorMove::Right: ++cursor.X; break;
    case CursorMove::Up: --cursor.Y; break;
    case CursorMove::Down: ++cursor.Y; break;
    case CursorMove::RowStart: cursor.X = 1; break;
    case CursorMove::RowEnd: cursor.X = n; break;
    case CursorMove::FirstCell: cursor = {1, 1}; break;
    case CursorMove::LastCell: cursor = {n, n}; break;
    }
    return CursorOnBoard(cursor, n);
}
