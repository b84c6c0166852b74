#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The search grid: (n + 2) x (n + 2) cells indexed [x][y], 0..n + 1 each.
// The ring holds 100 so that every neighbour read of an interior cell stays
// inside the grid without a bounds test. Stored flat, one column after the
// other, and sized only when a new game begins.
class GeneratorGrid {
public:
    static constexpr int32_t RingValue = 100;  // above every path number: the outside counts as occupied

    // Sizes the grid for side n: the ring holds RingValue, the interior is free.
    void Reset(int32_t n)
    {
        side_ = n + 2;
        cells_.assign(static_cast<size_t>(side_) * static_cast<size_t>(side_), 0);
        for (int32_t x = 0; x < n + 2; ++x) {
            for (int32_t y = 0; y < n + 2; ++y) {
                const bool ring = x == 0 || y == 0 || x == n + 1 || y == n + 1;
                (*this)[x][y] = ring ? RingValue : 0;
            }
        }
    }
    int32_t Side() const { return static_cast<int32_t>(side_); }

    int32_t* operator[](int32_t x) { return cells_.data() + x * side_; }
    const int32_t* operator[](int32_t x) const { return cells_.data() + x * side_; }
    int32_t& At(std::ptrdiff_t offset) { return cells_[static_cast<size_t>(offset)]; }

private:
    // Kept apart from the cell type, so that writing a cell does not make
    // the compiler reload the shape of the grid.
    std::ptrdiff_t side_ = 0;
    std::vector<int32_t> cells_;
};
