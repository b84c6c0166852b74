/*
 * Pins the arithmetic that fits a board into a drawing area: cell size, font size, the board's
 * corner and the frame around it. The expected numbers are written out, so a change in rounding or
 * margins shows up here before it shifts the painted board.
 */
#include <gtest/gtest.h>

#include <utility>

#include "board/geometry.h"

namespace {

struct GeometryCase {
    int32_t n, cellSize, fontSize, left, top;
    FrameCorners frame;
};

// The layout's drawing area is 655 x 663.
TEST(Geometry, LayoutSizeForEverySide)
{
    // For side 6, (655 - 60) / 6 gives cells of 99 and a board of 594. Left is then (655 - 594) /
    // 2 = 30 and Top (663 - 594) / 2 - 5 = 29, with fractions dropped.
    const GeometryCase cases[] = {
        {5, 119, 48, 30, 29, {29, 28, 627, 626}},
        {6, 99, 40, 30, 29, {29, 28, 626, 625}},
        {7, 85, 34, 30, 29, {29, 28, 627, 626}},
        {8, 74, 30, 31, 30, {30, 29, 625, 624}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const BoardGeometry g = ComputeGeometry(655, 663, c.n);
        EXPECT_EQ(g.CellSize, c.cellSize);
        EXPECT_EQ(g.FontSize, c.fontSize);
        EXPECT_EQ(g.Left, c.left);
        EXPECT_EQ(g.Top, c.top);
        const FrameCorners f = FrameFor(g, c.n);
        EXPECT_EQ(f.X1, c.frame.X1);
        EXPECT_EQ(f.Y1, c.frame.Y1);
        // The far corner lies at Left + n * CellSize + 2, for side 5 at 30 + 595 + 2 = 627.
        EXPECT_EQ(f.X2, c.frame.X2);
        EXPECT_EQ(f.Y2, c.frame.Y2);
    }
}

TEST(Geometry, WideAreaTakesCellSizeFromHeightAndCentresHorizontally)
{
    const BoardGeometry g = ComputeGeometry(1600, 760, 5);
    // The height decides: (760 - 60) / 5 = 140, while the width would allow 308.
    EXPECT_EQ(g.CellSize, 140);
    EXPECT_EQ(g.FontSize, 56);
    EXPECT_EQ(g.Left, (1600 - 700) / 2);
    EXPECT_EQ(g.Top, (760 - 700) / 2 - 5);
}

TEST(Geometry, FontSizeRoundsToNearest)
{
    // 0.4 * CellSize: 2.4 -> 2, 2.8 -> 3, 3.2 -> 3, 29.6 -> 30.
    EXPECT_EQ(FontSizeFor(6), 2);
    EXPECT_EQ(FontSizeFor(7), 3);
    EXPECT_EQ(FontSizeFor(8), 3);
    EXPECT_EQ(FontSizeFor(74), 30);
}

TEST(Geometry, PointsToPixelsRoundsToNearest)
{
    // Four thirds of the points: a third rounds down, two thirds round up,
    // which truncating would not. The layout's sizes (48, 40, 34, 30 points)
    // come out the same either way; a larger area's do not.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},   {1, 1},   {2, 3},   {3, 4},   {30, 40}, {32, 43}, {34, 45},
        {35, 47}, {40, 53}, {48, 64}, {50, 67}, {53, 71}, {56, 75}, {80, 107},
    };
    for (const auto& [points, pixels] : cases) {
        EXPECT_EQ(PointsToPixels(points), pixels) << points << " points";
    }
}

TEST(Geometry, TinyAreasStillGetCellsOfOnePixel)
{
    // 64 leaves 4 pixels after the margin of 60, less than one per cell, and smaller areas leave
    // none or a negative rest.
    for (const auto& [w, h] : {std::pair{0, 0}, {59, 663}, {655, 30}, {-5, -5}, {64, 64}}) {
        for (int32_t n = 5; n <= 8; ++n) {
            EXPECT_EQ(CellSizeFor(w, h, n), 1) << w << "x" << h << " n=" << n;
        }
    }
    // A window has side 0 until its first game, so this must not divide by zero.
    EXPECT_EQ(CellSizeFor(655, 663, 0), 1);
}

}  // namespace
