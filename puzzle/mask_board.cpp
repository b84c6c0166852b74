#include "puzzle/mask_board.h"

#include "puzzle/generator_grid.h"
#include "puzzle/move_tables.h"

// MovesOnto reads the targets at fixed places of the turned set.
static_assert(Dirs[1].dx == 0 && Dirs[1].dy == -1 && Dirs[2].dx == 1 && Dirs[2].dy == 0 &&
                  Dirs[3].dx == 0 && Dirs[3].dy == 1 && Dirs[4].dx == -1 && Dirs[4].dy == 0,
              "moves 1..4 are up, right, down, left");

void MaskBoard::Reset(int32_t n, const GeneratorGrid& grid)
{
    n_ = n;
    mask_ = 0;
    interior_ = 0;
    notFirstY_ = 0;
    notLastY_ = 0;
    neighbours_ = {};
    insideMoves_ = {};
    borderMoves_ = {};
    for (size_t m = 1; m <= 4; ++m) {
        moveOffset_[m] = Dirs[m].dx * n + Dirs[m].dy;
    }
    const auto inside = [n](int32_t x, int32_t y) { return x >= 1 && y >= 1 && x <= n && y <= n; };
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            const auto cell = static_cast<size_t>(Cell(x, y));
            interior_ |= Bit(Cell(x, y));
            notFirstY_ |= y > 1 ? Bit(Cell(x, y)) : 0;
            notLastY_ |= y < n ? Bit(Cell(x, y)) : 0;
            if (grid[x][y] > 0) {
                mask_ |= Bit(Cell(x, y));
            }
            gridOffset_[cell] = grid[x] - grid[0] + y;
            for (size_t m = 1; m <= 4; ++m) {
                const int32_t dx = Dirs[m].dx;
                const int32_t dy = Dirs[m].dy;
                if (inside(x + dx, y + dy)) {
                    neighbours_[cell] |= Bit(Cell(x + dx, y + dy));
                    insideMoves_[cell] = static_cast<uint8_t>(insideMoves_[cell] | 1u << m);
                }
                const bool border = (x == 2 && dx == -1) || (x == n - 1 && dx == 1) ||
                                    (y == 2 && dy == -1) || (y == n - 1 && dy == 1);
                borderMoves_[cell] = static_cast<uint8_t>(borderMoves_[cell] | (border ? 1u << m : 0u));
            }
        }
    }
}
