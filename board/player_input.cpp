/*
 * Applies presses, typed numbers and hints to the boards, changing Board and Used together.
 * PressBoard finds the cell through CellAt and hands it to ClearCell or StepCell, while
 * EnterNumber replays StepCell on a copy. Givens are read but not changed, and hints come from
 * Solution.
 */
#include "board/player_input.h"

#include "board/geometry.h"
#include "board/random_source.h"

bool CellAt(int32_t X, int32_t Y, int32_t W, int32_t H, int32_t n, int32_t cellSize, int32_t& x, int32_t& y)
{
    // The cell size is the divisor below, and it is 0 until a first picture has been made.
    if (cellSize < 1) {
        return false;
    }
    x = (X - LeftEdge(W, n, cellSize)) / cellSize + 1;
    y = (Y - TopEdge(H, n, cellSize)) / cellSize + 1;
    return x >= 1 && x <= n && y >= 1 && y <= n;
}

void ClearCell(GameBoards& g, int32_t x, int32_t y)
{
    if (g.Givens[x][y] != 0) {
        return;
    }
    const int32_t old = g.Board[x][y];
    g.Board[x][y] = 0;
    g.Used[old] = 0;
}

void StepCell(GameBoards& g, int32_t x, int32_t y)
{
    if (g.Givens[x][y] != 0) {
        return;
    }
    const int32_t last = g.BoardSize * g.BoardSize;
    const int32_t old = g.Board[x][y];
    // A cell showing 5 starts at 5, whose own flag is set, so the search moves on: with 6 used as
    // well it lands on 7. If everything up to n² is used, k passes last and the cell empties.
    // Used[0] may be written for an empty cell, but the search starts at 1 or higher and does not
    // read it.
    int32_t k = old == 0 ? 1 : old;
    while (g.Used[k] != 0 && k <= last) {
        ++k;
    }
    if (k > last) {
        k = 0;
    }
    // Clear before set: when k == old the flag must end up set.
    g.Used[old] = 0;
    g.Used[k] = 1;
    g.Board[x][y] = k;
}

bool PressBoard(GameBoards& g, MouseButton button, int32_t X, int32_t Y, int32_t W, int32_t H, int32_t cellSize)
{
    int32_t x = 0;
    int32_t y = 0;
    if (!CellAt(X, Y, W, H, g.BoardSize, cellSize, x, y)) {
        return false;
    }
    if (button == MouseButton::Right) {
        ClearCell(g, x, y);
    } else {
        StepCell(g, x, y);
    }
    return true;
}

EntryResult EnterNumber(GameBoards& g, int32_t x, int32_t y, int32_t number)
{
    const int32_t last = g.BoardSize * g.BoardSize;
    if (number < 1 || number > last) {
        return EntryResult::OutOfRange;
    }
    // StepCell does nothing on a given, so without this test the loop below would run in vain and
    // answer Taken.
    if (g.Givens[x][y] != 0) {
        return EntryResult::Given;
    }
    if (g.Board[x][y] == number) {
        return EntryResult::Unchanged;
    }
    // Each press raises the number or wraps to empty, so within n² + 1
    // presses the cell has shown every number it ever can.
    GameBoards stepped = g;
    for (int32_t press = 0; press <= last; ++press) {
        StepCell(stepped, x, y);
        if (stepped.Board[x][y] == number) {
            g = stepped;
            return EntryResult::Placed;
        }
    }
    return EntryResult::Taken;
}

namespace {

// An empty cell whose solution number is not 0: once a game is loaded, every
// empty cell.
bool HintCanFill(const GameBoards& g, int32_t x, int32_t y)
{
    return g.Board[x][y] == 0 && g.Solution[x][y] != g.Board[x][y];
}

}  // namespace

bool GiveHint(GameBoards& g, RandomSource& random)
{
    const int32_t n = g.BoardSize;
    int32_t empty = 0;
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            if (HintCanFill(g, x, y)) {
                ++empty;
            }
        }
    }
    if (empty < 2) {
        return false;
    }
    int32_t x = 0;
    int32_t y = 0;
    // Each try takes two draws, column then row, and repeats until it hits a fillable cell; the
    // count above ensures that there is one to find.
    do {
        x = random.Random(n) + 1;
        y = random.Random(n) + 1;
    } while (!HintCanFill(g, x, y));
    g.Board[x][y] = g.Solution[x][y];
    g.Used[g.Board[x][y]] = 1;
    return true;
}
