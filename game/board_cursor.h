#pragma once

#include <cstdint>

// The keyboard's cell on the board: where keys step, clear and type. It
// stays on the board when a game of another side is loaded.
struct BoardCursor {
    int32_t X = 1;  // column from the left, 1..n
    int32_t Y = 1;  // row from the top, 1..n
};

enum class CursorMove {
    Left,
    Right,
    Up,
    Down,
    RowStart,   // the row's first cell
    RowEnd,     // the row's last cell
    FirstCell,  // top left
    LastCell,   // bottom right
};

// Moves stop at the board's edges.
BoardCursor MovedCursor(BoardCursor cursor, CursorMove move, int32_t n);
// The cursor kept on a board of side n.
BoardCursor CursorOnBoard(BoardCursor cursor, int32_t n);
