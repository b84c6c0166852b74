#include "puzzle/occupancy.h"

#include "puzzle/generator_grid.h"
#include "puzzle/move_tables.h"

void Occupancy::Reset(int32_t n, const GeneratorGrid& grid)
{
    n_ = n;
    mask_ = 0;
    occupied_.fill(0);
    occupied_[Ring] = 1;
    occupiedAround_.fill(0);
    occupiedAround_[Ring] = -1000000;  // far from 3 whatever the search adds
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            const auto c = static_cast<size_t>(Cell(x, y));
            if (grid[x][y] > 0) {
                mask_ |= Bit(x, y);
                occupied_[c] = 1;
            }
            for (size_t m = 1; m <= 4; ++m) {
                const int32_t nx = x + Dirs[m].dx;
                const int32_t ny = y + Dirs[m].dy;
                const bool ring = nx < 1 || ny < 1 || nx > n || ny > n;
                around_[c][m - 1] = ring ? Ring : static_cast<uint8_t>(Cell(nx, ny));
                if (grid[nx][ny] > 0) {
                    ++occupiedAround_[c];
                }
            }
        }
    }
}
