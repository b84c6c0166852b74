#include "puzzle/path_generator.h"

#include "puzzle/clock_random.h"
#include "puzzle/puzzle_rows.h"
#include "board/random_source.h"

namespace {
constexpr int32_t RingValue = 100;  // above every path number: the outside counts as occupied
}

PathGenerator::PathGenerator(RandomSource& random, PuzzleRows& rows, SearchForm form)
    : random_(random), rows_(rows)
{
    if (form == SearchForm::Fast) {
        cache_ = std::make_unique<RegionCache>();
    }
}

bool PathGenerator::MakePuzzle()
{
    rows_.Clear();
    cancelled_ = false;
    InitGenerator();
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

void PathGenerator::InitGenerator()
{
    random_.Randomize();
    for (size_t r = 0; r < Perms.size(); ++r) {
        for (size_t j = 0; j < 4; ++j) {
            PermDirs[r][j] = Dirs[static_cast<size_t>(Perms[r][j])];
        }
    }
    CellCount = GenSize * GenSize;
    InitGrid();
    if (cache_) {
        cache_->Reset(GenSize);
    }
}

void PathGenerator::InitGrid()
{
    const int32_t side = GenSize + 2;
    Grid.Resize(side);
    for (int32_t x = 0; x < side; ++x) {
        for (int32_t y = 0; y < side; ++y) {
            const bool ring = x == 0 || y == 0 || x == side - 1 || y == side - 1;
            Grid[x][y] = ring ? RingValue : 0;
        }
    }
    ReadOccupancy();
}

std::pair<int32_t, int32_t> PathGenerator::RandomStart()
{
    const int32_t x = random_.Random(GenSize) + 1;
    const int32_t y = random_.Random(GenSize) + 1;
    return {x, y};
}

// Counts a call of ExtendPath; false when the call must give up at once
// because the attempt's budget is spent or the search was cancelled. The
// 65536th call lets the window handle its events first.
bool PathGenerator::CountCall()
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

bool PathGenerator::ExtendPath(int32_t k, int32_t x, int32_t y)
{
    if (cache_) {
        // The program's own source is final, so its draws can be inlined.
        if (auto* clock = dynamic_cast<ClockRandom*>(&random_)) {
            return ExtendMasked(*clock, k, board_.Cell(x, y));
        }
        return ExtendMasked(random_, k, board_.Cell(x, y));
    }
    if (!CountCall()) {
        return false;
    }
    Grid[x][y] = k;
    if (k == CellCount) {
        return true;
    }
    PermIndex = random_.Random(24);
    for (size_t t = 0; t < 4; ++t) {
        const Move move = PermDirs[static_cast<size_t>(PermIndex)][t];
        if (Grid[x + move.dx][y + move.dy] > 0) {
            continue;
        }
        if (!MoveAllowed(x, move.dx, y, move.dy, k)) {
            continue;
        }
        if (ExtendPath(k + 1, x + move.dx, y + move.dy)) {
            return true;
        }
    }
    Grid[x][y] = 0;
    return false;
}

// The moves from the cell of k that the search may take, as bit m for move
// m: the target is free and, below CellCount - 2, neither test refuses the
// step. The occupied and trap tests run for all four moves without branches,
// and the border tests of the open moves follow; that spares the search the
// branches that would follow the random order of its tries. It lives next
// to the search so that the compiler can inline it there.
unsigned PathGenerator::OpenMoves(int32_t cell, int32_t k)
{
    const uint64_t free = board_.FreeCells();
    const bool tested = k < CellCount - 2;
    const uint64_t lonely = tested ? board_.Lonely(free) & free : 0;
    unsigned open = 0;
    unsigned border = 0;
    for (int32_t m = 1; m <= 4; ++m) {
        const MaskBoard::Step& step = board_.StepFrom(cell, m);
        const bool ok = (step.bit & free) != 0 && (step.neighbours & lonely) == 0;
        open |= static_cast<unsigned>(ok) << m;
        border |= static_cast<unsigned>(step.border) << m;
    }
    for (unsigned check = tested ? open & border : 0; check != 0; check &= check - 1) {
        const auto m = static_cast<int32_t>(__builtin_ctz(check));
        if (!BorderStepAllowed(board_.StepFrom(cell, m).target, k)) {
            open &= ~(1u << m);
        }
    }
    return open;
}

template <typename Random>
bool PathGenerator::ExtendMasked(Random& random, int32_t k, int32_t cell)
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
    const unsigned open = OpenMoves(cell, k);
    PermIndex = random.Random(24);
    // PermIndex is read afresh at every try: deeper calls draw into it too.
    for (int32_t t = tries_.Next(PermIndex, open, 0); t < 4; t = tries_.Next(PermIndex, open, t + 1)) {
        const int32_t move = Perms[static_cast<size_t>(PermIndex)][static_cast<size_t>(t)];
        const MaskBoard::Step& step = board_.StepFrom(cell, move);
        if (ExtendMasked(random, k + 1, step.target)) {
            return true;
        }
    }
    Grid.At(offset) = 0;
    board_.Vacate(cell);
    return false;
}
