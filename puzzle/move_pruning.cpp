#include "puzzle/move_pruning.h"

#include "puzzle/generator_grid.h"
#include "puzzle/region_count.h"

int32_t MovePruning::RegionsAfterStep(const MaskBoard& board, GeneratorGrid& grid, int32_t target, int32_t k)
{
    const uint64_t occupied = board.Mask() | MaskBoard::Bit(target);
    int32_t count = 0;
    if (cache_.Find(occupied, count)) {
        ++cacheHits_;
        return count;
    }
    int32_t& cell = grid.At(board.GridOffset(target));
    cell = k + 1;
    ++regionCounts_;
    count = CountRegions(grid, n_);
    cell = 0;
    cache_.Store(occupied, count);
    return count;
}
