/*
 * Counts regions after a cache miss and stores the count under the occupancy mask.
 */
#include "puzzle/move_pruning.h"

#include "puzzle/region_count.h"

int32_t MovePruning::CountAndRemember(const MaskBoard& board, uint64_t occupied)
{
    ++regionCounts_;
    const int32_t count = CountRegions(board, occupied);
    cache_.Store(occupied, count);
    return count;
}
