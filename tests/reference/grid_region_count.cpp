/*
 * Labels the free cells of a grid with negative numbers in one scan and returns the labels opened
 * less the merges made. CountRegions calls Relabel whenever two labels meet. Positive cells act as
 * walls, and the ring around the board must be positive, since neighbours are read without a
 * bounds check.
 */
#include "tests/reference/grid_region_count.h"

#include "puzzle/generator_grid.h"
#include "puzzle/move_tables.h"

void Relabel(GeneratorGrid& grid, int32_t n, int32_t from, int32_t to)
{
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            if (grid[x][y] == from) {
                grid[x][y] = to;
            }
        }
    }
}

int32_t CountRegions(GeneratorGrid& grid, int32_t n)
{
    // Leftover labels must go first, because the scan below skips cells that aren't 0.
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            if (grid[x][y] < 0) {
                grid[x][y] = 0;
            }
        }
    }

    constexpr int32_t NoLabel = -100;
    int32_t count = 0;
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            if (grid[x][y] != 0) {
                continue;
            }
            int32_t label = NoLabel;
            for (size_t m = 1; m <= 4; ++m) {
                const int32_t v = grid[x + Dirs[m].dx][y + Dirs[m].dy];
                // NoLabel lies below the labels in use, so the first one found replaces it; of -3
                // and -1 the cell takes -1.
                if (v < 0 && v > label) {
                    label = v;
                }
            }
            if (label == NoLabel) {
                ++count;
                label = -count;
            }
            grid[x][y] = label;
            for (size_t m = 1; m <= 4; ++m) {
                const int32_t nx = x + Dirs[m].dx;
                const int32_t ny = y + Dirs[m].dy;
                const int32_t v = grid[nx][ny];
                if (v == 0) {
                    grid[nx][ny] = label;
                } else if (v < 0 && v != label) {
                    Relabel(grid, n, v, label);
                    --count;
                }
            }
        }
    }
    return count;
}
