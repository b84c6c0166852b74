#pragma once

// The member definitions of PathGenerator, for the files that instantiate
// it: path_generator.cpp for the program's random source, and tests for
// their scripted one.

#include "puzzle/path_generator.h"
#include "puzzle/move_tables.h"
#include "puzzle/puzzle_rows.h"

template <typename Random>
PathGenerator<Random>::PathGenerator(Random& random, PuzzleRows& rows) : random_(random), rows_(rows)
{
}

template <typename Random>
bool PathGenerator<Random>::MakePuzzle(int32_t genSize)
{
    rows_.Clear();
    cancelled_ = false;
    InitGenerator(genSize);
    bool ok = false;
    do {
        Steps = 0;
        const auto [x, y] = RandomStart();
        ok = ExtendPath(1, x, y);
    } while (!ok && !cancelled_);
    if (!ok) {
        return false;
    }
    WritePuzzleRows(Grid, GenSize, rows_);
    return true;
}

template <typename Random>
void PathGenerator<Random>::InitGenerator(int32_t genSize)
{
    random_.Randomize();
    GenSize = genSize;
    CellCount = GenSize * GenSize;
    InitGrid();
    pruning_.Reset(GenSize);
}

template <typename Random>
void PathGenerator<Random>::InitGrid()
{
    Grid.Reset(GenSize);
    board_.Reset(GenSize, Grid);
}

template <typename Random>
std::pair<int32_t, int32_t> PathGenerator<Random>::RandomStart()
{
    const int32_t x = random_.Random(GenSize) + 1;
    const int32_t y = random_.Random(GenSize) + 1;
    return {x, y};
}

// Counts a call of ExtendPath; false when the call must give up at once
// because the attempt's budget is spent or the search was cancelled. The
// 65536th call lets the window handle its events first. The count is kept
// in the search's own variable and Steps is brought up to date before the
// events run and when the search returns.
template <typename Random>
bool PathGenerator<Random>::CountCall(int64_t& steps)
{
    ++steps;
    if (steps > MaxSteps || cancelled_) {
        return false;
    }
    if ((steps & 0xFFFF) == 0) {
        SyncSteps(steps);
        if (ProcessMessages) {
            ProcessMessages();
        }
        return !cancelled_;
    }
    return true;
}

template <typename Random>
void PathGenerator<Random>::SyncSteps(int64_t steps)
{
    calls_ += static_cast<uint64_t>(steps - Steps);
    Steps = steps;
}

template <typename Random>
bool PathGenerator<Random>::ExtendPath(int32_t k, int32_t x, int32_t y)
{
    return ExtendCell(k, board_.Cell(x, y));
}

template <typename Random>
bool PathGenerator<Random>::ExtendCell(int32_t k, int32_t cell)
{
    // The recursion of ExtendPath run as a loop: a level that steps deeper
    // leaves its cell, open moves and try position in frames_[k], and a
    // failed call returns to the frame below. Each pass of the outer loop is
    // one call of ExtendPath(k, cell).
    const int32_t entry = k;
    int64_t steps = Steps;
    for (;;) {
        OpenTries::Try next{4, 0};
        unsigned open = 0;
        if (CountCall(steps)) {
            Grid.At(board_.GridOffset(cell)) = k;
            board_.Occupy(cell);
            if (k == CellCount) {
                SyncSteps(steps);
                return true;
            }
            // Every answer is the same at each try of this level, since a
            // failed deeper call has undone its steps, so they are worked out
            // once.
            open = pruning_.OpenMoves(board_, cell, k);
            PermIndex = random_.Random(24);
            next = tries_.Next(PermIndex, open, 0);
            if (next.t == 4) {
                Vacate(cell);
            }
        }
        // Back to the nearest level with a try left. PermIndex is read afresh
        // at every try: deeper calls draw into it too.
        while (next.t == 4) {
            if (k == entry) {
                SyncSteps(steps);
                return false;
            }
            --k;
            const Frame frame = frames_[static_cast<size_t>(k)];
            cell = frame.cell;
            open = frame.open;
            next = tries_.Next(PermIndex, open, frame.t + 1);
            if (next.t == 4) {
                Vacate(cell);
            }
        }
        frames_[static_cast<size_t>(k)] = Frame{static_cast<int16_t>(cell), static_cast<uint16_t>(open), static_cast<int16_t>(next.t)};
        cell = board_.Target(cell, next.move);
        ++k;
    }
}

template <typename Random>
void PathGenerator<Random>::Vacate(int32_t cell)
{
    Grid.At(board_.GridOffset(cell)) = 0;
    board_.Vacate(cell);
}
