#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class GeneratorGrid;

// The search board as bit masks: one bit per interior cell, numbered
// (x - 1) * n + (y - 1), with a mirror of which cells hold a path number.
// The generator keeps the mirror in step with the grid, so that the
// occupied test, the trap test and the key of the region cache need no
// reads of the grid. A move m of Dirs leads from a cell to the cell plus
// MoveOffset(m): -1 up, +n right, +1 down, -n left.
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
    // The cell a move leads to, for a move that stays inside.
    int32_t Target(int32_t cell, int32_t move) const { return cell + moveOffset_[static_cast<size_t>(move)]; }

    void Occupy(int32_t cell) { mask_ |= Bit(cell); }
    void Vacate(int32_t cell) { mask_ &= ~Bit(cell); }

    uint64_t FreeCells() const { return interior_ & ~mask_; }
    uint64_t Interior() const { return interior_; }
    uint64_t Neighbours(int32_t cell) const { return neighbours_[static_cast<size_t>(cell)]; }

    // The cells with at least one interior neighbour in the set.
    uint64_t Spread(uint64_t set) const
    {
        return ((set >> 1) & notLastY_) | ((set << 1) & notFirstY_) | (set >> n_) | ((set << n_) & interior_);
    }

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

    // Bit m for each move m from the cell that lands on a cell of the set.
    // The set turned right by the cell's number holds each move's target at
    // a fixed place; the moves that leave the interior are masked off.
    unsigned MovesOnto(int32_t cell, uint64_t set) const
    {
        const auto shift = static_cast<unsigned>(cell);
        const uint64_t r = (set >> shift) | (set << ((64 - shift) & 63));
        const auto up = static_cast<unsigned>(r >> 63);
        const auto right = static_cast<unsigned>(r >> n_) & 1u;
        const auto down = static_cast<unsigned>(r >> 1) & 1u;
        const auto left = static_cast<unsigned>(r >> (64 - n_)) & 1u;
        return ((up << 1) | (right << 2) | (down << 3) | (left << 4)) & insideMoves_[static_cast<size_t>(cell)];
    }

    // Bit m for each move m from the cell that goes from the second line
    // onto the border line, which is when the region count decides.
    unsigned BorderMoves(int32_t cell) const { return borderMoves_[static_cast<size_t>(cell)]; }

private:
    int32_t n_ = 0;
    uint64_t mask_ = 0;
    uint64_t interior_ = 0;
    uint64_t notFirstY_ = 0;  // cells with a neighbour at y - 1
    uint64_t notLastY_ = 0;   // cells with a neighbour at y + 1
    std::array<int32_t, 5> moveOffset_{};
    std::array<uint64_t, 64> neighbours_{};  // the interior neighbours of each cell
    std::array<std::ptrdiff_t, 64> gridOffset_{};
    std::array<uint8_t, 64> insideMoves_{};  // bit m: move m stays inside
    std::array<uint8_t, 64> borderMoves_{};
};
