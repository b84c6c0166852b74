/*
 * Loads a game from 2n rows and reorients it by three independent even draws.
 */
#include "puzzle/new_game.h"

#include "board/random_source.h"
#include "puzzle/puzzle_rows.h"
#include "puzzle/transforms.h"

void LoadGame(GameBoards& g, int32_t n, const PuzzleRows& rows, RandomSource& random)
{
    ClearBoard(g.Solution);
    ClearBoard(g.Board);
    ClearBoard(g.Givens);
    ClearFlags(g.Used);
    g.BoardSize = n;
    for (int32_t p = 1; p <= n; ++p) {
        ReadPuzzleRow(rows.Item(p - 1), n, g.Board[p]);
        for (int32_t q = 1; q <= n; ++q) {
            if (g.Board[p][q] > 0) {
                g.Used[g.Board[p][q]] = 1;
            }
        }
    }
    // The solution rows follow the n rows of givens: for n = 5 they are items 5 to 9.
    for (int32_t p = 1; p <= n; ++p) {
        ReadPuzzleRow(rows.Item(n + p - 1), n, g.Solution[p]);
    }

    if (random.RandomReal() < 0.5) {
        Transpose(g);
    }
    if (random.RandomReal() < 0.5) {
        FlipVertical(g);
    }
    if (random.RandomReal() < 0.5) {
        FlipHorizontal(g);
    }
    // Copied after the transforms, so that the snapshot lies the same way round as the board.
    CopyBoard(g.Board, g.Givens);
}
