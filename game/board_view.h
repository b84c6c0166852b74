#pragma once

#include <cstdint>

// What the most recent paint of the board worked out. A press maps to a cell
// with this cell size, so it always agrees with the board on screen.
struct BoardView {
    int32_t CellSize = 0;      // pixel side of a cell
    int32_t FontSize = 0;      // point size of the numbers
    bool ShowCorrect = false;  // the check box "korrekte Einträge", copied by the paint
};
