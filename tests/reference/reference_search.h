#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "puzzle/generator_grid.h"
#include "puzzle/move_tables.h"

class PuzzleRows;
class RandomSource;

// The path search written plainly on the grid alone: each
// try reads its move from PermDirs, tests the target and asks MoveAllowed,
// which makes the trap test cell by cell and counts regions in full at
// every border step. It is the oracle for the program's PathGenerator: for
// the same random draws both make the same calls and find the same paths,
// and the benchmark measures the generator against it. It never processes
// messages and cannot be cancelled; nothing that compares with it needs to.
//
// Its state is open so that tests can lay out cells and read the result.
class ReferenceSearch {
public:
    ReferenceSearch(RandomSource& random, PuzzleRows& rows);

    int32_t GenSize = 0;
    int32_t CellCount = 0;
    GeneratorGrid Grid;
    int64_t Steps = 0;
    int32_t PermIndex = 0;
    std::array<std::array<Move, 4>, 24> PermDirs{};

    // Runs attempts until one completes a path, then writes its rows.
    void MakePuzzle(int32_t genSize);
    void InitGenerator(int32_t genSize);
    void InitGrid();
    bool ExtendPath(int32_t k, int32_t x, int32_t y);
    std::pair<int32_t, int32_t> RandomStart();

    bool MoveAllowed(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t k);
    int32_t OccupiedNeighbours(int32_t x, int32_t y) const;

    // ExtendPath calls since the search was made, and how often the border
    // test counted regions.
    uint64_t Calls() const { return calls_; }
    uint64_t RegionCounts() const { return regionCounts_; }

private:
    RandomSource& random_;
    PuzzleRows& rows_;
    uint64_t calls_ = 0;
    uint64_t regionCounts_ = 0;
};
