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
// 65536th call lets the window handle its events first.
template <typename Random>
bool PathGenerator<Random>::CountCall()
{
    ++Steps;
    ++calls_;
    if (Steps > MaxSteps || cancelled_) {
        return false;
    }
    if ((Steps & 0xFFFF) == 0) {
        if (ProcessMessages) {
            ProcessMessages();
        }
        return !cancelled_;
    }
    return true;
}

template <typename Random>
bool PathGenerator<Random>::ExtendPath(int32_t k, int32_t x, int32_t y)
{
    return ExtendCell(k, board_.Cell(x, y));
}

template <typename Random>
bool PathGenerator<Random>::ExtendCell(int32_t k, int32_t cell)
{
    if (!CountCall()) {
        return false;
    }
    const std::ptrdiff_t offset = board_.GridOffset(cell);
    Grid.At(offset) = k;
    board_.Occupy(cell);
    if (k == CellCount) {
        return true;
    }
    // Every answer is the same at each try of this level, since a failed
    // deeper call has undone its steps, so they are worked out once.
    const unsigned open = pruning_.OpenMoves(board_, cell, k);
    PermIndex = random_.Random(24);
    // PermIndex is read afresh at every try: deeper calls draw into it too.
    for (int32_t t = tries_.Next(PermIndex, open, 0); t < 4; t = tries_.Next(PermIndex, open, t + 1)) {
        const int32_t move = Perms[static_cast<size_t>(PermIndex)][static_cast<size_t>(t)];
        if (ExtendCell(k + 1, board_.StepFrom(cell, move).target)) {
            return true;
        }
    }
    Grid.At(offset) = 0;
    board_.Vacate(cell);
    return false;
}
