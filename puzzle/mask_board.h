#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class GeneratorGrid;

// The search board as bit masks: one bit per interior cell, numbered
// (x - 1) * n + (y - 1), with a mirror of which cells hold a path number and
// a table of where each move leads. The generator keeps the mirror in step
// with the grid, so that the occupied test, the trap test and the key of the
// region cache need no reads of the grid.
class MaskBoard {
public:
    // Where a move from a cell leads: the target cell, or -1 for the ring;
    // and whether the step goes from the second line onto the border line,
    // which is when the region count decides.
    struct Step {
        uint64_t bit = 0;           // the target's bit, 0 for the ring
        uint64_t neighbours = 0;    // the target's interior neighbours
        int8_t target = -1;
        bool border = false;
    };

    // Builds the tables for side n and reads which interior cells of the
    // grid are occupied.
    void Reset(int32_t n, const GeneratorGrid& grid);

    int32_t Cell(int32_t x, int32_t y) const { return (x - 1) * n_ + (y - 1); }
    static uint64_t Bit(int32_t cell) { return uint64_t{1} << cell; }
    uint64_t Mask() const { return mask_; }
    // Offset of a cell in the flat grid.
    std::ptrdiff_t GridOffset(int32_t cell) const { return gridOffset_[static_cast<size_t>(cell)]; }
    const Step& StepFrom(int32_t cell, int32_t move) const
    {
        return steps_[static_cast<size_t>(cell)][static_cast<size_t>(move)];
    }

    void Occupy(int32_t cell) { mask_ |= Bit(cell); }
    void Vacate(int32_t cell) { mask_ &= ~Bit(cell); }

    uint64_t FreeCells() const { return interior_ & ~mask_; }
    uint64_t Interior() const { return interior_; }
    uint64_t Neighbours(int32_t cell) const { return neighbours_[static_cast<size_t>(cell)]; }

    // The cells with exactly one interior neighbour in the set. Stepping
    // onto a free cell traps any free neighbour of it that is one of these
    // for the set of free cells: the target is that neighbour's last way out.
    uint64_t Lonely(uint64_t set) const
    {
        const uint64_t a = (set >> 1) & notLastY_;
        const uint64_t b = (set << 1) & notFirstY_;
        const uint64_t c = set >> n_;
        const uint64_t d = (set << n_) & interior_;
        const uint64_t two = (a & b) | (c & d) | ((a | b) & (c | d));
        return (a | b | c | d) & ~two;
    }

private:
    int32_t n_ = 0;
    uint64_t mask_ = 0;
    uint64_t interior_ = 0;
    uint64_t notFirstY_ = 0;  // cells with a neighbour at y - 1
    uint64_t notLastY_ = 0;   // cells with a neighbour at y + 1
    std::array<uint64_t, 64> neighbours_{};  // the interior neighbours of each cell
    std::array<std::ptrdiff_t, 64> gridOffset_{};
    std::array<std::array<Step, 5>, 64> steps_{};  // by cell and move 1..4
};
