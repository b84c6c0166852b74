/*
 * Checks how DescribeBoard turns a game's boards into cell pictures and a frame, without opening a
 * window or painting. The fixture sets up one small game with a given, a correct entry, a wrong
 * entry and otherwise empty cells. The tests describe it for the layout area, with highlighting on
 * or off, and read positions, colours and digits from the result.
 */
#include <gtest/gtest.h>

#include "board/board_picture.h"

namespace {

// Side 5 on the layout area: cells of 119 pixels from (30, 29).
struct PictureFixture : ::testing::Test {
    PictureFixture()
    {
        g.BoardSize = 5;
        for (int32_t x = 1; x <= 5; ++x) {
            for (int32_t y = 1; y <= 5; ++y) {
                // Numbers run down each column, so (2, 2) holds 5 * 1 + 2 = 7 and (3, 3) holds 13,
                // which makes the wrong entry 14. 5 and 6 are not neighbours here: the tests need
                // distinct numbers, not a real chain.
                g.Solution[x][y] = 5 * (x - 1) + y;
            }
        }
        g.Givens[1][1] = g.Board[1][1] = 1;
        g.Board[2][2] = g.Solution[2][2];      // correct entry
        g.Board[3][3] = g.Solution[3][3] + 1;  // wrong entry
    }
    // The reference points into p, so p must outlive it.
    const CellPicture& Cell(const BoardPicture& p, int32_t x, int32_t y)
    {
        return p.Cells[static_cast<size_t>(x - 1) * 5 + static_cast<size_t>(y - 1)];
    }
    GameBoards g;
};

TEST_F(PictureFixture, CellsShareBorderLinesInColumnOrder)
{
    const BoardPicture p = DescribeBoard(g, false, 655, 663);
    ASSERT_EQ(p.Cells.size(), 25u);
    EXPECT_EQ(Cell(p, 1, 1).X1, 30);
    EXPECT_EQ(Cell(p, 1, 1).Y1, 29);
    EXPECT_EQ(Cell(p, 1, 1).X2, 150);  // 119 + 1 pixels, exclusive edge
    EXPECT_EQ(Cell(p, 2, 1).X1, 149);  // on the border line of (1, 1)
    EXPECT_EQ(Cell(p, 1, 2).Y1, 148);
    EXPECT_EQ(p.Cells[1].Y1, 148) << "the second cell drawn is (1, 2)";
    EXPECT_EQ(p.Frame.X1, 29);
    // The bottom edge is 29 + 5 * 119 + 2 = 626.
    EXPECT_EQ(p.Frame.Y2, 626);
}

TEST_F(PictureFixture, ColoursAndYellowBoxes)
{
    struct Expect {
        int32_t x, y;
        Rgb fill, text;
        bool solid;
        Rgb box;
        std::string digits;
    };
    using namespace Colours;
    for (bool highlight : {false, true}) {
        const BoardPicture p = DescribeBoard(g, highlight, 655, 663);
        const Expect expects[] = {
            // given: blue on grey, never yellow
            {1, 1, LightGrey, Blue, !highlight, LightGrey, "1"},
            // correct entry: yellow box only when highlighting
            {2, 2, White, Black, true, highlight ? Yellow : White, "7"},
            // wrong entry and empty cell: clear brush when highlighting
            {3, 3, White, Black, !highlight, White, "14"},
            {4, 4, White, Black, !highlight, White, ""},
        };
        for (const auto& e : expects) {
            SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << " highlight=" << highlight);
            const CellPicture& c = Cell(p, e.x, e.y);
            EXPECT_EQ(c.Fill, e.fill);
            EXPECT_EQ(c.TextColour, e.text);
            EXPECT_EQ(c.SolidBox, e.solid);
            // With a clear brush the box colour has no effect, so it is left unchecked.
            if (c.SolidBox) {
                EXPECT_EQ(c.BoxColour, e.box);
            }
            EXPECT_EQ(c.Text, e.digits);
        }
    }
}

TEST_F(PictureFixture, ClearedGivenKeepsItsShadeAndNeverTurnsYellow)
{
    // Only the entry goes; Givens still holds the 1, and that keeps the cell grey.
    g.Board[1][1] = 0;
    // Copied, because the picture is a temporary that ends with this statement.
    const CellPicture c = DescribeBoard(g, true, 655, 663).Cells[0];
    EXPECT_EQ(c.Fill, Colours::LightGrey);
    EXPECT_EQ(c.Text, "");
    g.Board[1][1] = 1;
    EXPECT_FALSE(DescribeBoard(g, true, 655, 663).Cells[0].SolidBox);
}

}  // namespace
