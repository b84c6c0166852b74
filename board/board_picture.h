#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/game_boards.h"
#include "board/geometry.h"

struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb& o) const { return R == o.R && G == o.G && B == o.B; }
};

namespace Colours {
constexpr Rgb White{255, 255, 255};
constexpr Rgb LightGrey{240, 240, 240};  // given cells and the side panel
constexpr Rgb Grey{128, 128, 128};       // cell borders
constexpr Rgb Blue{0, 0, 255};           // numbers of given cells
constexpr Rgb Black{0, 0, 0};            // numbers the player entered
constexpr Rgb Yellow{255, 255, 0};       // box behind a correct entry
constexpr Rgb Navy{0, 0, 128};           // frame around the board
}  // namespace Colours

// One cell as it is to be drawn. The rectangle runs from (X1, Y1) up to but
// not including (X2, Y2): a cell covers CellSize + 1 pixels, so neighbours
// share their border line. An empty Text means no number is drawn.
struct CellPicture {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Rgb Fill;
    std::string Text;
    Rgb TextColour;
    // The number's box is filled with BoxColour when SolidBox is set; a
    // clear brush draws the digits only.
    bool SolidBox = true;
    Rgb BoxColour;
};

// The whole board as plain data, in drawing order (columns from the left,
// rows from the top within a column), followed by the frame. The toolkit
// only turns this into pixels.
struct BoardPicture {
    BoardGeometry Geometry;
    FrameCorners Frame;
    std::vector<CellPicture> Cells;
};

// showCorrect: the state of the check box "korrekte Einträge".
BoardPicture DescribeBoard(const GameBoards& g, bool showCorrect, int32_t W, int32_t H);
