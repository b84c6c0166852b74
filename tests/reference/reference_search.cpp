/*
 * Searches for a path through all cells by plain recursion with backtracking. MakePuzzle prepares
 * the grid and repeats attempts from random starts until ExtendPath succeeds, then writes the
 * rows. ExtendPath places a number, draws an ordering and asks MoveAllowed about each free target.
 * The order and number of draws are part of the result, so a change to them breaks any comparison
 * by seed.
 */
#include "tests/reference/reference_search.h"

#include "board/random_source.h"
#include "puzzle/puzzle_rows.h"
#include "tests/reference/grid_region_count.h"

ReferenceSearch::ReferenceSearch(RandomSource& random, PuzzleRows& rows) : random_(random), rows_(rows)
{
}

void ReferenceSearch::MakePuzzle(int32_t genSize)
{
    rows_.Clear();
    InitGenerator(genSize);
    bool ok = false;
    do {
        // The budget is per attempt, while calls_ keeps counting across attempts. A failed attempt
        // has cleared its cells, so the grid needs no reset.
        Steps = 0;
        const auto [x, y] = RandomStart();
        ok = ExtendPath(1, x, y);
    } while (!ok);
    WritePuzzleRows(Grid, GenSize, rows_);
}

void ReferenceSearch::InitGenerator(int32_t genSize)
{
    random_.Randomize();
    for (size_t r = 0; r < Perms.size(); ++r) {
        for (size_t j = 0; j < 4; ++j) {
            PermDirs[r][j] = Dirs[static_cast<size_t>(Perms[r][j])];
        }
    }
    GenSize = genSize;
    CellCount = GenSize * GenSize;
    InitGrid();
}

void ReferenceSearch::InitGrid()
{
    Grid.Reset(GenSize);
}

std::pair<int32_t, int32_t> ReferenceSearch::RandomStart()
{
    // Two statements fix the order of the draws, x before y.
    const int32_t x = random_.Random(GenSize) + 1;
    const int32_t y = random_.Random(GenSize) + 1;
    return {x, y};
}

bool ReferenceSearch::ExtendPath(int32_t k, int32_t x, int32_t y)
{
    ++Steps;
    ++calls_;
    // Once over the budget, each further call fails here at once, so the levels above run through
    // their remaining moves quickly and clear their cells.
    if (Steps > MaxSteps) {
        return false;
    }
    Grid[x][y] = k;
    if (k == CellCount) {
        return true;
    }
    PermIndex = random_.Random(24);
    for (size_t t = 0; t < 4; ++t) {
        // PermIndex is read anew for each try, and a deeper call may have replaced it. A level
        // that drew row 0 and comes back to find row 6 goes on with the second entry of row 6, so
        // a move can be tried twice or left out.
        const Move move = PermDirs[static_cast<size_t>(PermIndex)][t];
        if (Grid[x + move.dx][y + move.dy] > 0) {
            continue;
        }
        if (!MoveAllowed(x, move.dx, y, move.dy, k)) {
            continue;
        }
        if (ExtendPath(k + 1, x + move.dx, y + move.dy)) {
            return true;
        }
    }
    Grid[x][y] = 0;
    return false;
}

bool ReferenceSearch::MoveAllowed(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t k)
{
    const int32_t tx = x + dx;
    const int32_t ty = y + dy;
    // On side 5 this lets moves through from k = 23 on, when at most two cells are left to fill.
    if (k >= CellCount - 2) {
        return true;
    }
    // The target is still free here, so three occupied neighbours mean the
    // target is the neighbour's last way out.
    for (size_t m = 1; m <= 4; ++m) {
        const int32_t ex = tx + Dirs[m].dx;
        const int32_t ey = ty + Dirs[m].dy;
        // The free test must come first: a ring cell stops there, and counting its neighbours
        // would read outside the grid.
        if (Grid[ex][ey] <= 0 && OccupiedNeighbours(ex, ey) == 3) {
            return false;
        }
    }
    const bool ontoBorder =
        (x == 2 && dx == -1) || (x == GenSize - 1 && dx == 1) || (y == 2 && dy == -1) || (y == GenSize - 1 && dy == 1);
    if (!ontoBorder) {
        return true;
    }
    // The target is occupied for the count, so that the regions are those left after the move. It
    // is free again afterwards, because ExtendPath does the real placing.
    Grid[tx][ty] = k + 1;
    ++regionCounts_;
    const int32_t count = CountRegions(Grid, GenSize);
    Grid[tx][ty] = 0;
    return count <= 1;
}

int32_t ReferenceSearch::OccupiedNeighbours(int32_t x, int32_t y) const
{
    int32_t count = 0;
    for (size_t m = 1; m <= 4; ++m) {
        if (Grid[x + Dirs[m].dx][y + Dirs[m].dy] > 0) {
            ++count;
        }
    }
    return count;
}
