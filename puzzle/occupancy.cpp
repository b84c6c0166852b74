/*
 * Builds the occupied mask and the neighbour masks that TrapsNeighbour intersects.
 */
#include "puzzle/occupancy.h"

#include "puzzle/generator_grid.h"
#include "puzzle/move_tables.h"

void Occupancy::Reset(int32_t n, const GeneratorGrid& grid)
{
    // Set first, since Cell and Bit number the cells by n_.
    n_ = n;
    mask_ = 0;
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            if (grid[x][y] > 0) {
                mask_ |= Bit(x, y);
            }
            // Ring cells get no bit, so the corner (1, 1) has two neighbours for n > 1.
            uint64_t around = 0;
            for (size_t m = 1; m <= 4; ++m) {
                const int32_t nx = x + Dirs[m].dx;
                const int32_t ny = y + Dirs[m].dy;
                if (nx >= 1 && ny >= 1 && nx <= n && ny <= n) {
                    around |= Bit(nx, ny);
                }
            }
            neighbours_[static_cast<size_t>(Cell(x, y))] = around;
        }
    }
}
