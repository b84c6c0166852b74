#pragma once

#include <cstdint>
#include <string>

#include "board/board_picture.h"

// What a screen reader says of the board, read from the picture the board is
// drawn from, so it tells what the player sees: the same words as the page's
// grid, "Spalte x, Zeile y: " and the number or "leer", then ", vorgegeben"
// for a given cell and ", korrekt" where the yellow box is drawn.

// The side of the board in the picture (0 for a picture without cells).
int32_t PictureSide(const BoardPicture& picture);

// The cell in column x and row y, counted from 1, as drawn and as named.
const CellPicture& PictureCell(const BoardPicture& picture, int32_t x, int32_t y);
std::string CellName(const BoardPicture& picture, int32_t x, int32_t y);
