#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class GeneratorGrid;

// A mirror of which interior cells of the search grid hold a path number,
// one bit per cell, numbered (x - 1) * n + (y - 1). The fast search keeps it
// in step with the grid, so that the trap test and the key of the region
// cache need no reads of the grid.
class Occupancy {
public:
    // Reads the state of the interior of a grid of side n.
    void Reset(int32_t n, const GeneratorGrid& grid);

    int32_t Cell(int32_t x, int32_t y) const { return (x - 1) * n_ + (y - 1); }
    uint64_t Bit(int32_t x, int32_t y) const { return uint64_t{1} << Cell(x, y); }
    uint64_t Mask() const { return mask_; }

    void Occupy(int32_t x, int32_t y) { mask_ |= Bit(x, y); }
    void Vacate(int32_t x, int32_t y) { mask_ &= ~Bit(x, y); }

    // Whether a free neighbour of the free cell (tx, ty) has no other free
    // neighbour (ring cells are never free), so that stepping onto (tx, ty)
    // would trap it.
    bool TrapsNeighbour(int32_t tx, int32_t ty) const
    {
        const auto t = static_cast<size_t>(Cell(tx, ty));
        const uint64_t target = uint64_t{1} << t;
        for (uint64_t free = neighbours_[t] & ~mask_; free != 0; free &= free - 1) {
            const auto e = static_cast<size_t>(__builtin_ctzll(free));
            if ((neighbours_[e] & ~mask_) == target) {
                return true;
            }
        }
        return false;
    }

private:
    int32_t n_ = 0;
    uint64_t mask_ = 0;
    std::array<uint64_t, 64> neighbours_{};  // the interior neighbours of each cell
};
