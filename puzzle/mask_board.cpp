/*
 * Derives from a grid of side n the masks and grid offsets that the search reads by cell number.
 */
#include "puzzle/mask_board.h"

#include "puzzle/generator_grid.h"
#include "puzzle/move_tables.h"

void MaskBoard::Reset(int32_t n, const GeneratorGrid& grid)
{
    n_ = n;
    mask_ = 0;
    interior_ = 0;
    // Cleared because the loop only adds bits, so those of an earlier side would stay.
    neighbours_ = {};
    const auto inside = [n](int32_t x, int32_t y) { return x >= 1 && y >= 1 && x <= n && y <= n; };
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            const auto cell = static_cast<size_t>(Cell(x, y));
            interior_ |= Bit(Cell(x, y));
            if (grid[x][y] > 0) {
                mask_ |= Bit(Cell(x, y));
            }
            // Yields x * (n + 2) + y: for n = 5, cell (1, 1) gives 8.
            gridOffset_[cell] = grid[x] - grid[0] + y;
            for (size_t m = 1; m <= 4; ++m) {
                if (inside(x + Dirs[m].dx, y + Dirs[m].dy)) {
                    neighbours_[cell] |= Bit(Cell(x + Dirs[m].dx, y + Dirs[m].dy));
                }
            }
        }
    }
}
