// The two tests that veto a step of the path search: the trap test and the
// border test with its one-pass region count.
#include "puzzle/path_generator.h"

bool PathGenerator::MoveAllowed(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t k)
{
    const int32_t tx = x + dx;
    const int32_t ty = y + dy;
    if (k >= CellCount - 2) {
        return true;
    }

    if (cache_) {
        // The fast form answers from the set its search takes moves from.
        int32_t m = 1;
        while (Dirs[static_cast<size_t>(m)].dx != dx || Dirs[static_cast<size_t>(m)].dy != dy) {
            ++m;
        }
        return (OpenMoves(board_.Cell(x, y), k) >> m & 1u) != 0;
    }

    // The target is still free here, so three occupied neighbours mean the
    // target is the neighbour's last way out.
    for (size_t m = 1; m <= 4; ++m) {
        const int32_t ex = tx + Dirs[m].dx;
        const int32_t ey = ty + Dirs[m].dy;
        if (Grid[ex][ey] <= 0 && OccupiedNeighbours(ex, ey) == 3) {
            return false;
        }
    }
    const bool ontoBorder = (x == 2 && dx == -1) || (x == GenSize - 1 && dx == 1) ||
                            (y == 2 && dy == -1) || (y == GenSize - 1 && dy == 1);
    if (!ontoBorder) {
        return true;
    }
    Grid[tx][ty] = k + 1;
    const int32_t count = CountRegions();
    Grid[tx][ty] = 0;
    return count <= 1;
}

// The border test on the mask: the grid is only marked when the count is not
// remembered and has to be made.
bool PathGenerator::BorderStepAllowed(int32_t target, int32_t k)
{
    const uint64_t occupied = board_.Mask() | MaskBoard::Bit(target);
    int32_t count = 0;
    if (cache_->Find(occupied, count)) {
        ++cacheHits_;
        return count <= 1;
    }
    int32_t& cell = Grid.At(board_.GridOffset(target));
    cell = k + 1;
    count = CountRegions();
    cell = 0;
    cache_->Store(occupied, count);
    return count <= 1;
}

int32_t PathGenerator::BorderRegionCount()
{
    if (!cache_) {
        return CountRegions();
    }
    ReadOccupancy();
    int32_t count = 0;
    if (cache_->Find(board_.Mask(), count)) {
        ++cacheHits_;
        return count;
    }
    count = CountRegions();
    cache_->Store(board_.Mask(), count);
    return count;
}

int32_t PathGenerator::OccupiedNeighbours(int32_t x, int32_t y) const
{
    int32_t count = 0;
    for (size_t m = 1; m <= 4; ++m) {
        if (Grid[x + Dirs[m].dx][y + Dirs[m].dy] > 0) {
            ++count;
        }
    }
    return count;
}

void PathGenerator::Relabel(int32_t from, int32_t to)
{
    for (int32_t x = 1; x <= GenSize; ++x) {
        for (int32_t y = 1; y <= GenSize; ++y) {
            if (Grid[x][y] == from) {
                Grid[x][y] = to;
            }
        }
    }
}

int32_t PathGenerator::CountRegions()
{
    ++regionCounts_;
    for (int32_t x = 1; x <= GenSize; ++x) {
        for (int32_t y = 1; y <= GenSize; ++y) {
            if (Grid[x][y] < 0) {
                Grid[x][y] = 0;
            }
        }
    }

    constexpr int32_t NoLabel = -100;
    int32_t count = 0;
    for (int32_t x = 1; x <= GenSize; ++x) {
        for (int32_t y = 1; y <= GenSize; ++y) {
            if (Grid[x][y] != 0) {
                continue;
            }
            int32_t label = NoLabel;
            for (size_t m = 1; m <= 4; ++m) {
                const int32_t v = Grid[x + Dirs[m].dx][y + Dirs[m].dy];
                if (v < 0 && v > label) {
                    label = v;
                }
            }
            if (label == NoLabel) {
                ++count;
                label = -count;
            }
            Grid[x][y] = label;
            for (size_t m = 1; m <= 4; ++m) {
                const int32_t nx = x + Dirs[m].dx;
                const int32_t ny = y + Dirs[m].dy;
                const int32_t v = Grid[nx][ny];
                if (v == 0) {
                    Grid[nx][ny] = label;
                } else if (v < 0 && v != label) {
                    Relabel(v, label);
                    --count;
                }
            }
        }
    }
    return count;
}
