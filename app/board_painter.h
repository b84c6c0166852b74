#pragma once

#include <QColor>

#include "board/board_picture.h"

class QPainter;

// Turns the plain description of the board into pixels: an area of W x H
// logical pixels that starts white, the cells in drawing order, then the
// navy frame. It is drawn straight at the device pixel ratio, on a painter
// whose unit is one device pixel, so lines and digits stay sharp at any
// display scale; at ratio 1 every pixel sits where the layout's formulas put
// it.
void PaintBoard(QPainter& painter, const BoardPicture& picture, int width, int height, qreal devicePixelRatio);

QColor ToQColor(const Rgb& colour);
