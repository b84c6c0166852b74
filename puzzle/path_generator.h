#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "puzzle/generator_grid.h"
#include "puzzle/mask_board.h"
#include "puzzle/move_pruning.h"
#include "puzzle/open_tries.h"
#include "puzzle/side_shape.h"

class ClockRandom;
class PuzzleRows;

// Randomised depth-first search for a path through all cells of an n x n
// grid (a Hamiltonian path). Each level tries the four moves in the order of
// a randomly drawn row of Perms; MovePruning vetoes steps that would trap a
// free cell or split the free cells at the border. An attempt has a budget
// of MaxSteps calls of ExtendPath; a failed attempt is dropped and a new one
// starts from a fresh random start cell. Sides 5 to 8 are searched, each by
// its own instance of the search, with the side's masks as constants.
//
// Random is the source of the draws, fixed here so that the program's own
// source (ClockRandom, final) is drawn from without an indirect call; the
// program instantiates the generator for it alone, in path_generator.cpp.
// ProcessMessages is called at the 65536th step of an attempt so that the
// window stays responsive; anything it runs may call Cancel to make the
// search give up. BetweenAttempts, when set, is called before every attempt
// after the first: a front end that must never hold its thread for long (a
// web page) gets its turn there too, since a run of short failed attempts
// never reaches a 65536th step.
template <typename Random>
class PathGenerator {
public:
    PathGenerator(Random& random, PuzzleRows& rows);
    PathGenerator(const PathGenerator&) = delete;
    PathGenerator& operator=(const PathGenerator&) = delete;

    std::function<void()> ProcessMessages;
    std::function<void()> BetweenAttempts;

    // Reseeds the random source, finds a complete path over a board of side
    // genSize and writes its rows. Returns false only when the search was
    // cancelled.
    bool MakePuzzle(int32_t genSize);

    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

    // ExtendPath calls since the generator was made, over all attempts.
    uint64_t Calls() const { return calls_; }
    // How often the border test counted regions, and how often it found the
    // count remembered.
    uint64_t RegionCounts() const { return pruning_.RegionCounts(); }
    uint64_t CacheHits() const { return pruning_.CacheHits(); }

private:
    // The tests' one way to the working state (tests/puzzle/path_generator_probe.h).
    template <typename>
    friend class PathGeneratorProbe;

    void InitGenerator(int32_t genSize);
    void InitGrid();
    bool ExtendPath(int32_t k, int32_t x, int32_t y);
    std::pair<int32_t, int32_t> RandomStart();
    // ExtendPath on cell numbers of the mask board, for the side N.
    template <int32_t N>
    bool ExtendCell(int32_t k, int32_t cell);
    // Takes a level's number off the grid again; the mask without the cell.
    uint64_t Vacate(uint64_t mask, int32_t cell);
    int64_t Checkpoint(int64_t steps) const;
    bool CheckpointCall(int64_t steps, uint64_t mask);
    void Sync(int64_t steps, uint64_t mask);

    Random& random_;
    PuzzleRows& rows_;

    // The working state of the search.
    int32_t GenSize = 0;
    int32_t CellCount = 0;
    GeneratorGrid Grid;
    int64_t Steps = 0;
    // One ordering row shared by every level of the recursion and every
    // attempt: a level re-reads it at each try, so after a failed deeper call
    // it follows the row drawn last below it.
    int32_t PermIndex = 0;

    // Where a level of the search stands while a deeper call runs.
    // Not of a character type, whose stores the compiler would have to
    // assume change any other state.
    struct Frame {
        int16_t cell;
        uint16_t open;
        int16_t t;
    };
    std::array<Frame, 65> frames_{};  // by path number

    MaskBoard board_;  // the occupied cells of Grid as bits, kept in step with it
    MovePruning pruning_;
    bool cancelled_ = false;
    uint64_t calls_ = 0;
};
