#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Remembers what CountRegions answered for an occupancy pattern.
//
// Why the count can be remembered: CountRegions reads nothing but the mask
// of occupied cells, and backtracking meets the same masks over and over.
// With at most 8 x 8 interior cells the mask is one 64-bit word.
//
// What bounds the memory: a direct-mapped table of a fixed 2^14 slots of 16
// bytes (256 KiB, small enough to stay in the processor's cache), allocated
// once when the generator is made and kept for its lifetime. A collision
// simply replaces the older entry. Masks only mean something for one side,
// so the table is emptied when the side changes.
class RegionCache {
public:
    RegionCache();

    void Reset(int32_t side);  // empties the table unless it already serves this side
    bool Find(uint64_t mask, int32_t& count) const
    {
        const Slot& slot = slots_[Index(mask)];
        if (slot.mask != mask) {
            return false;
        }
        count = slot.count;
        return true;
    }
    void Store(uint64_t mask, int32_t count) { slots_[Index(mask)] = Slot{mask, count}; }

private:
    static constexpr int SlotBits = 14;
    // Never a queried mask: a border step always leaves at least two cells free.
    static constexpr uint64_t Empty = ~uint64_t{0};

    struct Slot {
        uint64_t mask = Empty;
        int32_t count = 0;
    };
    static size_t Index(uint64_t mask)
    {
        return static_cast<size_t>((mask * 0x9E3779B97F4A7C15ull) >> (64 - SlotBits));
    }

    std::vector<Slot> slots_;
    int32_t side_ = 0;
};
