#pragma once

#include <cstdint>

#include "board/game_boards.h"

class RandomSource;

enum class MouseButton { Left, Right, Middle };

// The cell under a press at (X, Y) in a drawing area of W x H pixels, with
// the cell size of the most recent paint. Division truncates toward zero,
// so a press less than one cell left of or above the board still lands on
// column or row 1. Returns false when the press is off the board.
bool CellAt(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t n, int32_t cellSize, int32_t& x, int32_t& y);

// Right press: empty the cell and clear the flag of the number taken away,
// even when that number also stands elsewhere. A given is the puzzle's own
// clue and stays: one slip of the finger must not lose it for good.
void ClearCell(GameBoards& g, int32_t x, int32_t y);

// Left or middle press: step a non-given cell to the next free number,
// searching from the cell's own number; past n² the cell becomes empty.
void StepCell(GameBoards& g, int32_t x, int32_t y);

// A mouse press on the drawing area: maps the point to a cell with the cell
// size of the most recent paint and applies the button's rule. Returns false
// when the press was off the board.
bool PressBoard(GameBoards& g, MouseButton button, int32_t X, int32_t Y, int32_t W, int32_t H, int32_t cellSize);

// What typing a number into a cell came to.
enum class EntryResult {
    Placed,      // the cell now shows the number
    Unchanged,   // it showed the number already
    Given,       // a given cell, which no press steps
    Taken,       // the number is not free, so no press brings it
    OutOfRange,  // not a number of the board, 1..n²
};

// Typing a number into cell (x, y): the result of the left presses on that
// cell that first bring the number, or no change at all when no number of
// presses would. Stepping is the only rule, so board and flags always end
// as those presses leave them.
EntryResult EnterNumber(GameBoards& g, int32_t x, int32_t y, int32_t number);

// "Hilfe geben": fill one randomly chosen empty cell with its solution
// number. Does nothing while fewer than two cells are empty, so the last
// cell is always the player's. Returns whether a cell was filled.
bool GiveHint(GameBoards& g, RandomSource& random);
