#pragma once

#include <string>

#include "board/game_boards.h"

// A short printable code that names one puzzle, to hand to another player:
// its side and its solution path, from which the ring of givens follows. It
// holds no player's entries. The letters are those of URL-safe base64, so a
// code stands in a link as it is:
//   version "A", the side "5".."8", the start cell, the n² - 1 steps of the
//   path three to a letter (two bits each: right, down, left, up), and a
//   check letter.
// A code of side 8 has 25 letters.
constexpr size_t MaxPuzzleCode = 25;

// The code of the game's solution; empty while the game holds no complete
// path (before the first game).
std::string WritePuzzleCode(const GameBoards& g);

// Reads a code strictly: a wrong version, length, letter or check letter,
// a side outside 5..8, a path that leaves the board or comes back to a cell
// are refused as a whole, with the reason in German, and `g` is left as it
// was. Otherwise `g` holds the puzzle as a new game leaves it: the solution,
// the ring of givens on show and flagged, the rest empty.
std::string ReadPuzzleCode(const std::string& code, GameBoards& g);
