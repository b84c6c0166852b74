#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "puzzle/generator_grid.h"
#include "puzzle/move_tables.h"
#include "puzzle/open_tries.h"
#include "puzzle/mask_board.h"
#include "puzzle/region_cache.h"

class RandomSource;
class PuzzleRows;

// Randomised depth-first search for a path through all cells of an n x n
// grid (a Hamiltonian path), with pruning of moves that would trap a free
// cell or split the free cells at the border.
//
// The random draws come from the injected source. ProcessMessages is called
// at the 65536th step of an attempt so that the window stays responsive;
// anything it runs may call Cancel to make the search give up.
class PathGenerator {
public:
    // Both forms make the same calls and draws and find the same paths.
    // Fast keeps the occupied cells in bit masks, tests the four moves of a
    // level at once and remembers region counts. Literal works on the grid
    // alone, the way the rules read; tests and the benchmark compare with it.
    enum class SearchForm { Fast, Literal };

    PathGenerator(RandomSource& random, PuzzleRows& rows,
                  SearchForm form = SearchForm::Fast);

    std::function<void()> ProcessMessages;

    // Working state, public so that tests and benchmarks can set it up and
    // read it back.
    int32_t GenSize = 0;
    int32_t CellCount = 0;
    GeneratorGrid Grid;
    int64_t Steps = 0;
    // One ordering row shared by every level of the recursion and every
    // attempt: a level re-reads it at each try, so after a failed deeper call
    // it follows the row drawn last below it.
    int32_t PermIndex = 0;
    std::array<std::array<Move, 4>, 24> PermDirs{};

    // Finds a complete path for GenSize and writes its rows. Returns false
    // only when the search was cancelled.
    bool MakePuzzle();
    void InitGenerator();
    void InitGrid();
    bool ExtendPath(int32_t k, int32_t x, int32_t y);
    std::pair<int32_t, int32_t> RandomStart();

    bool MoveAllowed(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t k);
    int32_t OccupiedNeighbours(int32_t x, int32_t y) const;
    void Relabel(int32_t from, int32_t to);
    int32_t CountRegions();
    // The count the border test uses: remembered per occupancy pattern in
    // the fast form, otherwise CountRegions run in full.
    int32_t BorderRegionCount();

    // The fast search keeps a mirror of the occupied cells next to Grid.
    // Code that writes Grid by hand (tests) calls this afterwards.
    void ReadOccupancy() { board_.Reset(GenSize, Grid); }

    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

    // ExtendPath calls since the generator was made, over all attempts.
    uint64_t Calls() const { return calls_; }
    // How often CountRegions ran, and how many border tests the cache answered.
    uint64_t RegionCounts() const { return regionCounts_; }
    uint64_t CacheHits() const { return cacheHits_; }

private:
    bool CountCall();
    // ExtendPath of the fast form, on cell numbers and bit masks, and the
    // moves it may take from a cell; MoveAllowed answers from the same set.
    template <typename Random>
    bool ExtendMasked(Random& random, int32_t k, int32_t cell);
    unsigned OpenMoves(int32_t cell, int32_t k);
    bool BorderStepAllowed(int32_t target, int32_t k);

    RandomSource& random_;
    PuzzleRows& rows_;
    std::unique_ptr<RegionCache> cache_;  // null in the literal form
    MaskBoard board_;  // kept in step with Grid by the fast search only
    OpenTries tries_;
    bool cancelled_ = false;
    uint64_t calls_ = 0;
    uint64_t regionCounts_ = 0;
    uint64_t cacheHits_ = 0;
};
