/*
 * Centres a square board in the drawing area with integer arithmetic; ComputeGeometry settles the
 * cell size first because the font and both edges depend on it.
 */
#include "board/geometry.h"

#include <cmath>

int32_t CellSizeFor(int32_t W, int32_t H, int32_t n)
{
    if (n < 1) {
        return 1;
    }
    // The smaller quotient fits both ways: W = 800, H = 600, n = 7 gives 77 by height and 105 by
    // width, so 77.
    int32_t cellSize = (H - 60) / n;
    if ((W - 60) / n < cellSize) {
        cellSize = (W - 60) / n;
    }
    return cellSize < 1 ? 1 : cellSize;
}

int32_t FontSizeFor(int32_t cellSize)
{
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(cellSize / 2.5));
}

int32_t LeftEdge(int32_t W, int32_t n, int32_t cellSize)
{
    return (W - n * cellSize) / 2;
}

int32_t TopEdge(int32_t H, int32_t n, int32_t cellSize)
{
    return (H - n * cellSize) / 2 - 5;
}

BoardGeometry ComputeGeometry(int32_t W, int32_t H, int32_t n)
{
    BoardGeometry g;
    g.CellSize = CellSizeFor(W, H, n);
    g.FontSize = FontSizeFor(g.CellSize);
    g.Left = LeftEdge(W, n, g.CellSize);
    g.Top = TopEdge(H, n, g.CellSize);
    return g;
}

FrameCorners FrameFor(const BoardGeometry& g, int32_t n)
{
    FrameCorners f;
    f.X1 = g.Left - 1;
    f.Y1 = g.Top - 1;
    f.X2 = g.Left + n * g.CellSize + 2;
    f.Y2 = g.Top + n * g.CellSize + 2;
    return f;
}

int32_t PointsToPixels(int32_t points)
{
    // Adding half of 72 rounds to nearest: 10 points give 996 / 72 = 13.
    return (points * 96 + 36) / 72;
}
