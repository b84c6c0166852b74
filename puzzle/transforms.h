#pragma once

#include "board/game_boards.h"

// Symmetries of the square applied to Board and Solution together, through
// a work copy of their own. They touch only 1..BoardSize x 1..BoardSize, and
// each is its own inverse. Applied in this order, each with probability 1/2, they give the
// eight symmetries of the square with equal chance.
void Transpose(GameBoards& g);       // mirror in the top-left to bottom-right diagonal
void FlipVertical(GameBoards& g);    // top and bottom change places
void FlipHorizontal(GameBoards& g);  // left and right change places
