#include "puzzle/path_generator.h"

#include "puzzle/puzzle_rows.h"
#include "puzzle/random_source.h"

namespace {
constexpr int32_t RingValue = 100;  // above every path number: the outside counts as occupied
}

PathGenerator::PathGenerator(RandomSource& random, PuzzleRows& rows, RegionCounting counting)
    : random_(random), rows_(rows)
{
    if (counting == RegionCounting::Cached) {
        cache_ = std::make_unique<RegionCache>();
    }
}

bool PathGenerator::MakePuzzle()
{
    rows_.Clear();
    cancelled_ = false;
    InitGenerator();
    bool ok = false;
    do {
        Steps = 0;
        const auto [x, y] = RandomStart();
        ok = ExtendPath(1, x, y);
    } while (!ok && !cancelled_);
    if (!ok) {
        return false;
    }
    WritePuzzleRows(Grid, GenSize, rows_);
    return true;
}

void PathGenerator::InitGenerator()
{
    random_.Randomize();
    for (size_t r = 0; r < Perms.size(); ++r) {
        for (size_t j = 0; j < 4; ++j) {
            PermDirs[r][j] = Dirs[static_cast<size_t>(Perms[r][j])];
        }
    }
    CellCount = GenSize * GenSize;
    InitGrid();
    if (cache_) {
        cache_->Reset(GenSize);
    }
}

void PathGenerator::InitGrid()
{
    const int32_t side = GenSize + 2;
    Grid.Resize(side);
    for (int32_t x = 0; x < side; ++x) {
        for (int32_t y = 0; y < side; ++y) {
            const bool ring = x == 0 || y == 0 || x == side - 1 || y == side - 1;
            Grid[x][y] = ring ? RingValue : 0;
        }
    }
    ReadOccupancy();
}

std::pair<int32_t, int32_t> PathGenerator::RandomStart()
{
    const int32_t x = random_.Random(GenSize) + 1;
    const int32_t y = random_.Random(GenSize) + 1;
    return {x, y};
}

bool PathGenerator::ExtendPath(int32_t k, int32_t x, int32_t y)
{
    ++Steps;
    ++calls_;
    if (Steps > MaxSteps || cancelled_) {
        return false;
    }
    if ((Steps & 0xFFFF) == 0) {
        if (ProcessMessages) {
            ProcessMessages();
        }
        if (cancelled_) {
            return false;
        }
    }
    Grid[x][y] = k;
    if (cache_) {
        occupancy_.Occupy(x, y);
    }
    if (k == CellCount) {
        return true;
    }
    PermIndex = random_.Random(24);
    for (size_t t = 0; t < 4; ++t) {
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
    if (cache_) {
        occupancy_.Vacate(x, y);
    }
    return false;
}
