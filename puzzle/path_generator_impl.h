#pragma once

// The member definitions of PathGenerator, for the files that instantiate
// it: path_generator.cpp for the program's random source, and tests for
// their scripted one.

#include "puzzle/move_tables.h"
#include "puzzle/path_generator.h"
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
    bool first = true;
    do {
        if (!first && BetweenAttempts) {
            BetweenAttempts();
            if (cancelled_) {
                return false;
            }
        }
        first = false;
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

// The step count at which the search next has to look up from its work:
// the call past the budget, the 65536th call, which lets the window handle
// its events first, or at once when the search was cancelled.
template <typename Random>
int64_t PathGenerator<Random>::Checkpoint(int64_t steps) const
{
    if (cancelled_ || steps > MaxSteps) {
        return steps + 1;
    }
    const int64_t pump = (steps | 0xFFFF) + 1;
    return pump < MaxSteps + 1 ? pump : MaxSteps + 1;
}

// The rare calls at a checkpoint: false when the call must give up at once
// because the attempt's budget is spent or the search was cancelled. Steps
// is brought up to date before the events run.
template <typename Random>
bool PathGenerator<Random>::CheckpointCall(int64_t steps, uint64_t mask)
{
    if (steps > MaxSteps || cancelled_) {
        return false;
    }
    if ((steps & 0xFFFF) == 0) {
        Sync(steps, mask);
        if (ProcessMessages) {
            ProcessMessages();
        }
        return !cancelled_;
    }
    return true;
}

template <typename Random>
void PathGenerator<Random>::Sync(int64_t steps, uint64_t mask)
{
    calls_ += static_cast<uint64_t>(steps - Steps);
    Steps = steps;
    board_.SetMask(mask);
}

template <typename Random>
bool PathGenerator<Random>::ExtendPath(int32_t k, int32_t x, int32_t y)
{
    const int32_t cell = board_.Cell(x, y);
    switch (GenSize) {
    case 5: return ExtendCell<5>(k, cell);
    case 6: return ExtendCell<6>(k, cell);
    case 7: return ExtendCell<7>(k, cell);
    default: return ExtendCell<8>(k, cell);
    }
}

template <typename Random>
template <int32_t N>
bool PathGenerator<Random>::ExtendCell(int32_t k, int32_t cell)
{
    // The recursion of ExtendPath run as a loop: a level that steps deeper
    // leaves its cell, open moves and try position in frames_[k], and a
    // failed call returns to the frame below. Each pass of the outer loop is
    // one call of ExtendPath(k, cell). The calls are counted in `steps`,
    // and only a call that reaches `checkpoint` looks at budget, events and
    // cancelling. The occupied cells are kept in `mask`, and Steps and the
    // board's mirror are brought up to date before events run and when the
    // search returns.
    const int32_t entry = k;
    int64_t steps = Steps;
    uint64_t mask = board_.Mask();
    int64_t checkpoint = Checkpoint(steps);
    for (;;) {
        typename OpenTries<N>::Try next{4, 0};
        unsigned open = 0;
        ++steps;
        bool called = true;
        if (steps >= checkpoint) {
            called = CheckpointCall(steps, mask);
            checkpoint = Checkpoint(steps);
        }
        if (called) {
            Grid.At(board_.GridOffset(cell)) = k;
            mask |= MaskBoard::Bit(cell);
            if (k == SideShape<N>::CellCount) {
                Sync(steps, mask);
                return true;
            }
            // Every answer is the same at each try of this level, since a
            // failed deeper call has undone its steps, so they are worked out
            // once.
            open = pruning_.template OpenMoves<N>(board_, mask, cell, k);
            PermIndex = random_.Random(24);
            next = OpenTries<N>::Next(PermIndex, open, 0);
            if (next.t == 4) {
                mask = Vacate(mask, cell);
            }
        }
        // Back to the nearest level with a try left. PermIndex is read afresh
        // at every try: deeper calls draw into it too.
        while (next.t == 4) {
            if (k == entry) {
                Sync(steps, mask);
                return false;
            }
            --k;
            const Frame frame = frames_[static_cast<size_t>(k)];
            cell = frame.cell;
            open = frame.open;
            next = OpenTries<N>::Next(PermIndex, open, frame.t + 1);
            if (next.t == 4) {
                mask = Vacate(mask, cell);
            }
        }
        frames_[static_cast<size_t>(k)] =
            Frame{static_cast<int16_t>(cell), static_cast<uint16_t>(open), static_cast<int16_t>(next.t)};
        cell += next.offset;
        ++k;
    }
}

template <typename Random>
uint64_t PathGenerator<Random>::Vacate(uint64_t mask, int32_t cell)
{
    Grid.At(board_.GridOffset(cell)) = 0;
    return mask & ~MaskBoard::Bit(cell);
}
