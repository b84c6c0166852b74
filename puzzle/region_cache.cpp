#include "puzzle/region_cache.h"

#include <algorithm>

RegionCache::RegionCache()
    : masks_(size_t{1} << SlotBits, Empty), counts_(size_t{1} << SlotBits, 0)
{
}

void RegionCache::Reset(int32_t side)
{
    if (side == side_) {
        return;
    }
    side_ = side;
    std::fill(masks_.begin(), masks_.end(), Empty);
}

bool RegionCache::Find(uint64_t mask, int32_t& count) const
{
    const size_t slot = Slot(mask);
    if (masks_[slot] != mask) {
        return false;
    }
    count = counts_[slot];
    return true;
}

void RegionCache::Store(uint64_t mask, int32_t count)
{
    const size_t slot = Slot(mask);
    masks_[slot] = mask;
    counts_[slot] = static_cast<uint8_t>(count);
}
