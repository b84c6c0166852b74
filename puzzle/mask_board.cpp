#include "puzzle/mask_board.h"

#include "puzzle/generator_grid.h"
#include "puzzle/move_tables.h"

void MaskBoard::Reset(int32_t n, const GeneratorGrid& grid)
{
    n_ = n;
    mask_ = 0;
    interior_ = 0;
    notFirstY_ = 0;
    notLastY_ = 0;
    steps_ = {};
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
            uint64_t around = 0;
            for (size_t m = 1; m <= 4; ++m) {
                const int32_t dx = Dirs[m].dx;
                const int32_t dy = Dirs[m].dy;
                Step step;
                if (inside(x + dx, y + dy)) {
                    around |= Bit(Cell(x + dx, y + dy));
                    step.target = static_cast<int8_t>(Cell(x + dx, y + dy));
                    step.bit = Bit(step.target);
                }
                step.border = (x == 2 && dx == -1) || (x == n - 1 && dx == 1) ||
                              (y == 2 && dy == -1) || (y == n - 1 && dy == 1);
                steps_[cell][m] = step;
            }
            neighbours_[cell] = around;
        }
    }
    for (auto& cellSteps : steps_) {
        for (Step& step : cellSteps) {
            step.neighbours = step.target < 0 ? 0 : neighbours_[static_cast<size_t>(step.target)];
        }
    }
}
