/*
 * Allocates the slot table and clears it between board sides.
 */
#include "puzzle/region_cache.h"

#include <algorithm>
#include <new>

RegionCache::RegionCache() : slots_(static_cast<uint64_t*>(std::calloc(size_t{1} << SlotBits, sizeof(uint64_t))))
{
    if (!slots_) {
        throw std::bad_alloc();
    }
}

void RegionCache::Reset(int32_t side)
{
    if (side == side_) {
        return;
    }
    side_ = side;
    // Without a store the table is still zero, and filling it would touch every page.
    if (used_) {
        std::fill(slots_.get(), slots_.get() + (size_t{1} << SlotBits), uint64_t{0});
        used_ = false;
    }
}
