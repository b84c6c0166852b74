#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class GeneratorGrid;

// The search board as bit masks: one bit per interior cell, numbered
// (x - 1) * n + (y - 1), with a mirror of which cells hold a path number.
// The generator keeps the mirror in step with the grid, so that the
// occupied test, the trap test and the key of the region cache need no
// reads of the grid.
class MaskBoard {
public:
    // Builds the tables for side n and reads which interior cells of the
    // grid are occupied.
    void Reset(int32_t n, const GeneratorGrid& grid);

    int32_t Cell(int32_t x, int32_t y) const { return (x - 1) * n_ + (y - 1); }
    static uint64_t Bit(int32_t cell) { return uint64_t{1} << cell; }
    uint64_t Mask() const { return mask_; }
    // Offset of a cell in the flat grid.
    std::ptrdiff_t GridOffset(int32_t cell) const { return gridOffset_[static_cast<size_t>(cell)]; }

    // The search keeps the mask in a register while it runs and leaves it
    // here when it stops.
    void SetMask(uint64_t mask) { mask_ = mask; }

    uint64_t Interior() const { return interior_; }
    uint64_t Neighbours(int32_t cell) const { return neighbours_[static_cast<size_t>(cell)]; }

private:
    int32_t n_ = 0;
    uint64_t mask_ = 0;
    uint64_t interior_ = 0;
    std::array<uint64_t, 64> neighbours_{};  // the interior neighbours of each cell
    std::array<std::ptrdiff_t, 64> gridOffset_{};
};
