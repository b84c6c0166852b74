#include "puzzle/move_pruning.h"

#include "puzzle/region_count.h"

int32_t MovePruning::RegionsAfterStep(const MaskBoard& board, int32_t target)
{
    const uint64_t occupied = board.Mask() | MaskBoard::Bit(target);
    int32_t count = 0;
    if (cache_.Find(occupied, count)) {
        ++cacheHits_;
        return count;
    }
    ++regionCounts_;
    count = CountRegions(board, occupied);
    cache_.Store(occupied, count);
    return count;
}
