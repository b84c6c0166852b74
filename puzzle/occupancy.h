#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class GeneratorGrid;

// A mirror of which interior cells of the search grid hold a path number:
// one bit per cell, plus the number of occupied neighbours of every cell
// (ring cells count as occupied). The fast search keeps it in step with the
// grid, so that the trap test and the key of the region cache need no scan
// of the grid. Cells are numbered (x - 1) * n + (y - 1).
class Occupancy {
public:
    // Reads the state of the interior of a grid of side n.
    void Reset(int32_t n, const GeneratorGrid& grid);

    int32_t Cell(int32_t x, int32_t y) const { return (x - 1) * n_ + (y - 1); }
    uint64_t Bit(int32_t x, int32_t y) const { return uint64_t{1} << Cell(x, y); }
    uint64_t Mask() const { return mask_; }

    void Occupy(int32_t x, int32_t y) { Change(Cell(x, y), 1); }
    void Vacate(int32_t x, int32_t y) { Change(Cell(x, y), -1); }

    // Whether a free neighbour of the free cell (tx, ty) has every other
    // neighbour occupied, so that stepping onto (tx, ty) would trap it.
    bool TrapsNeighbour(int32_t tx, int32_t ty) const
    {
        const auto& around = around_[static_cast<size_t>(Cell(tx, ty))];
        bool trapped = false;
        for (const uint8_t e : around) {
            trapped |= (occupied_[e] == 0) & (occupiedAround_[e] == 3);
        }
        return trapped;
    }

private:
    // Ring neighbours point at this extra slot, which counts as occupied and
    // whose neighbour count is never read as 3.
    static constexpr uint8_t Ring = 64;

    void Change(int32_t cell, int32_t delta)
    {
        const auto c = static_cast<size_t>(cell);
        mask_ ^= uint64_t{1} << cell;
        occupied_[c] = static_cast<uint8_t>(occupied_[c] + delta);
        for (const uint8_t e : around_[c]) {
            occupiedAround_[e] += delta;
        }
    }

    int32_t n_ = 0;
    uint64_t mask_ = 0;
    std::array<std::array<uint8_t, 4>, 64> around_{};
    std::array<uint8_t, 65> occupied_{};
    std::array<int32_t, 65> occupiedAround_{};
};
