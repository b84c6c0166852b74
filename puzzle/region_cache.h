#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Remembers what CountRegions answered for an occupancy pattern.
//
// Why the count can be remembered: CountRegions reads nothing but the mask
// of occupied cells, and backtracking meets the same masks over and over.
// With at most 8 x 8 interior cells the mask is one 64-bit word.
//
// How a slot holds mask and count in one word: the mask is multiplied by an
// odd constant, which mixes its bits and can be undone, so the product names
// the mask exactly. Its top SlotBits bits choose the slot; the slot keeps the
// other bits of the product, shifted up, and the count plus one below them,
// so that a slot of 0 is empty.
//
// What bounds the memory: a direct-mapped table of a fixed 2^SlotBits slots
// of 8 bytes, allocated once when the generator is made and kept for its
// lifetime; small, so that the lookups, which the search waits for, mostly
// stay in the processor's nearest caches. It is taken from the system
// zeroed, so a page costs memory only once a count lands on it: a first
// small game leaves most of it untouched. A collision simply replaces the
// older entry. Masks only mean something for one side, so the table is
// emptied when the side changes.
class RegionCache {
public:
    RegionCache();

    void Reset(int32_t side);  // empties the table unless it already serves this side
    bool Find(uint64_t mask, int32_t& count) const
    {
        const uint64_t product = mask * Mix;
        // What is left is the count plus one when the slot holds this mask;
        // anything else, the empty slot included, leaves 0 or a larger number.
        const uint64_t rest = (slots_[Index(product)] ^ product << SlotBits) - 1;
        if (rest > MaxCount) {
            return false;
        }
        count = static_cast<int32_t>(rest);
        return true;
    }
    void Store(uint64_t mask, int32_t count)
    {
        const uint64_t product = mask * Mix;
        slots_[Index(product)] = product << SlotBits | (static_cast<uint64_t>(count) + 1);
        used_ = true;
    }

private:
    static constexpr int SlotBits = 14;
    static constexpr uint64_t Mix = 0x9E3779B97F4A7C15ull;
    static constexpr uint64_t MaxCount = 32;  // half the cells of the largest board
    static_assert(MaxCount + 1 < (uint64_t{1} << SlotBits), "a count fits below the kept product");

    static size_t Index(uint64_t product) { return static_cast<size_t>(product >> (64 - SlotBits)); }

    struct Free {
        void operator()(uint64_t* table) const { std::free(table); }
    };
    std::unique_ptr<uint64_t[], Free> slots_;
    bool used_ = false;  // a count was stored since the table was last empty
    int32_t side_ = 0;
};
