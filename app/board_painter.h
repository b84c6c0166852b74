#pragma once

#include <QImage>

#include "board/board_picture.h"

// Turns the plain description of the board into pixels: an image of W x H
// that starts white, the cells in drawing order, then the navy frame.
QImage PaintBoard(const BoardPicture& picture, int width, int height);

// The pixel size of a font given in points; the layout assumes 96 dots per
// inch whatever the screen says.
int PointsToPixels(int points);
