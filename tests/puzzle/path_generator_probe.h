#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "puzzle/move_tables.h"
#include "puzzle/path_generator_impl.h"

// The tests' one way into a PathGenerator's working state. Cells are written
// only through Set and Fill, which read the occupancy into the generator's
// bit masks again, so the search never runs on a stale mirror of the grid.
template <typename Random>
class PathGeneratorProbe {
public:
    explicit PathGeneratorProbe(PathGenerator<Random>& gen) : gen_(gen) {}

    // Reseeds, and sizes and clears the grid for side n, as a new game does.
    void InitGenerator(int32_t n) { gen_.InitGenerator(n); }
    void InitGrid() { gen_.InitGrid(); }
    bool ExtendPath(int32_t k, int32_t x, int32_t y) { return gen_.ExtendPath(k, x, y); }
    std::pair<int32_t, int32_t> RandomStart() { return gen_.RandomStart(); }

    int32_t GenSize() const { return gen_.GenSize; }
    int32_t CellCount() const { return gen_.CellCount; }
    int32_t PermIndex() const { return gen_.PermIndex; }
    int64_t Steps() const { return gen_.Steps; }
    void SetSteps(int64_t steps) { gen_.Steps = steps; }
    const GeneratorGrid& Grid() const { return gen_.Grid; }

    void Set(int32_t x, int32_t y, int32_t value)
    {
        gen_.Grid[x][y] = value;
        ReadOccupancy();
    }
    // Every interior cell (x, y) gets value(x, y).
    template <typename Value>
    void Fill(Value value)
    {
        for (int32_t x = 1; x <= gen_.GenSize; ++x) {
            for (int32_t y = 1; y <= gen_.GenSize; ++y) {
                gen_.Grid[x][y] = value(x, y);
            }
        }
        ReadOccupancy();
    }

    // Whether the search may step from (x, y), which holds k, by (dx, dy) to
    // a free cell: answered from the set of open moves the search takes.
    bool MoveAllowed(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t k)
    {
        size_t m = 1;
        while (Dirs[m].dx != dx || Dirs[m].dy != dy) {
            ++m;
        }
        const MaskBoard& board = gen_.board_;
        const int32_t cell = board.Cell(x, y);
        const uint64_t mask = board.Mask();
        auto& pruning = gen_.pruning_;
        const unsigned open = gen_.GenSize == 5   ? pruning.template OpenMoves<5>(board, mask, cell, k)
                              : gen_.GenSize == 6 ? pruning.template OpenMoves<6>(board, mask, cell, k)
                              : gen_.GenSize == 7 ? pruning.template OpenMoves<7>(board, mask, cell, k)
                                                  : pruning.template OpenMoves<8>(board, mask, cell, k);
        return (open >> m & 1u) != 0;
    }
    // The border test's region count once the free cell (x, y) is occupied
    // too, as the search gets it: remembered, or counted and then remembered.
    int32_t RegionsAfterStep(int32_t x, int32_t y)
    {
        const MaskBoard& board = gen_.board_;
        return gen_.pruning_.RegionsAfterStep(board, board.Mask() | MaskBoard::Bit(board.Cell(x, y)));
    }

private:
    void ReadOccupancy() { gen_.board_.Reset(gen_.GenSize, gen_.Grid); }

    PathGenerator<Random>& gen_;
};
