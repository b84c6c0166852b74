/*
 * Turns the boards into plain drawing data: geometry and frame come first, since every cell
 * rectangle is derived from them, then the cells are listed one by one. Nothing is kept between
 * calls, so the picture follows from the arguments alone.
 */
#include "board/board_picture.h"

BoardPicture DescribeBoard(const GameBoards& g, bool showCorrect, int32_t W, int32_t H)
{
    const int32_t n = g.BoardSize;
    BoardPicture picture;
    picture.Geometry = ComputeGeometry(W, H, n);
    picture.Frame = FrameFor(picture.Geometry, n);
    const int32_t s = picture.Geometry.CellSize;

    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            CellPicture cell;
            cell.X1 = picture.Geometry.Left + (x - 1) * s;
            cell.Y1 = picture.Geometry.Top + (y - 1) * s;
            // With Left = 30 and s = 50, column 1 runs from 30 up to 81 and column 2 starts at 80,
            // so pixel 80 belongs to both.
            cell.X2 = cell.X1 + s + 1;
            cell.Y2 = cell.Y1 + s + 1;

            const bool given = g.Givens[x][y] > 0;
            cell.Fill = given ? Colours::LightGrey : Colours::White;
            cell.TextColour = given ? Colours::Blue : Colours::Black;
            // Without highlighting the number's box has the cell's own
            // colour and so cannot be seen.
            cell.BoxColour = cell.Fill;
            if (showCorrect) {
                // A given matches its solution too, but is kept out so that yellow marks only the
                // player's entries.
                if (g.Solution[x][y] == g.Board[x][y] && !given) {
                    cell.BoxColour = Colours::Yellow;
                } else {
                    cell.SolidBox = false;
                }
            }
            if (g.Board[x][y] != 0) {
                cell.Text = std::to_string(g.Board[x][y]);
            }
            picture.Cells.push_back(cell);
        }
    }
    return picture;
}
