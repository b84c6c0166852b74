#pragma once

#include "board/game_boards.h"

// True when Board holds the chain 1, 2, ..., n² of orthogonal neighbours,
// walked from the last cell holding 1 in column-major scan order. Any such
// chain counts, not only the generated solution; when a number stands twice
// the fixed order right, left, below, above decides which way the walk goes.
bool IsSolved(const BoardArray& board, int32_t n);
