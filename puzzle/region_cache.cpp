#include "puzzle/region_cache.h"

#include <algorithm>

RegionCache::RegionCache() : slots_(size_t{1} << SlotBits, Empty) {}

void RegionCache::Reset(int32_t side)
{
    if (side == side_) {
        return;
    }
    side_ = side;
    std::fill(slots_.begin(), slots_.end(), Empty);
}
