#pragma once

#include <cstdint>

// Where the board sits in a drawing area of W x H pixels. The paint and the
// mouse press both derive the cell origin from these same formulas.
struct BoardGeometry {
    int32_t CellSize = 0;
    int32_t FontSize = 0;  // points
    int32_t Left = 0;
    int32_t Top = 0;
};

// The frame is drawn as a rectangle whose right and bottom edges are
// exclusive: from (X1, Y1) up to but not including (X2, Y2).
struct FrameCorners {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// Cells are square and leave at least 60 pixels of margin in each direction.
// A drawing area too small for that still gets cells of one pixel, so that
// neither the paint nor the mouse mapping ever divides by zero.
int32_t CellSizeFor(int32_t W, int32_t H, int32_t n);

// FontSize = CellSize / 2.5 rounded to the nearest integer, halves to even.
int32_t FontSizeFor(int32_t cellSize);

BoardGeometry ComputeGeometry(int32_t W, int32_t H, int32_t n);

// Left and top edge for an already known cell size (the mouse press uses
// the cell size of the most recent paint with the current W and H).
int32_t LeftEdge(int32_t W, int32_t n, int32_t cellSize);
int32_t TopEdge(int32_t H, int32_t n, int32_t cellSize);

FrameCorners FrameFor(const BoardGeometry& g, int32_t n);

// The pixel size of a font given in points, rounded to the nearest pixel;
// the layout assumes 96 dots per inch whatever the screen says.
int32_t PointsToPixels(int32_t points);
