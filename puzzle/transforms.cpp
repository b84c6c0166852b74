#include "puzzle/transforms.h"

namespace {

// The work copy a transform reads from while it rewrites a board in place;
// one for the whole run, so that no transform allocates.
BoardArray Scratch{};

// Cell [x][y] receives Scratch[map(x, y)], first for Board, then for Solution.
template <typename Map>
void Rewrite(GameBoards& g, Map map)
{
    const int32_t n = g.BoardSize;
    for (BoardArray* target : {&g.Board, &g.Solution}) {
        CopyBoard(*target, Scratch);
        for (int32_t x = 1; x <= n; ++x) {
            for (int32_t y = 1; y <= n; ++y) {
                const auto [sx, sy] = map(x, y, n);
                (*target)[x][y] = Scratch[sx][sy];
            }
        }
    }
}

struct Cell {
    int32_t x, y;
};

}  // namespace

void Transpose(GameBoards& g)
{
    Rewrite(g, [](int32_t x, int32_t y, int32_t) { return Cell{y, x}; });
}

void FlipVertical(GameBoards& g)
{
    Rewrite(g, [](int32_t x, int32_t y, int32_t n) { return Cell{x, n + 1 - y}; });
}

void FlipHorizontal(GameBoards& g)
{
    Rewrite(g, [](int32_t x, int32_t y, int32_t n) { return Cell{n + 1 - x, y}; });
}
