#pragma once

#include <cstdint>

#include "board/game_boards.h"
#include "board/random_source.h"

template <typename Random>
class PathGenerator;
class PuzzleRows;

// The loading half of a new game, for rows of side n: clears the boards and
// flags, reads the givens (flagging their numbers) and the solution, applies
// the three transform draws and takes the Givens snapshot.
void LoadGame(GameBoards& g, int32_t n, const PuzzleRows& rows, RandomSource& random);

// The new-game sequence behind "Neues Spiel": draws a side from 5 to 8, has
// the generator find a path and write its rows, loads the boards from the
// rows, applies a random symmetry and takes the snapshot of the givens.
// `random` is the generator's own source: the side is drawn before the
// generator reseeds it, the transforms after its last draw.
//
// A request while Busy is set (one arriving through the generator's event
// pump) is ignored and not remembered. The game on show is untouched until
// the generator has finished; loading itself processes no events.
//
// Returns true when a new game was loaded and must be painted; false when
// the request was ignored or the generation was cancelled.
template <typename Random>
bool NewGame(GameBoards& g, PathGenerator<Random>& generator, Random& random, const PuzzleRows& rows)
{
    if (g.Busy) {
        return false;
    }
    g.Busy = true;
    const int32_t side = random.Random(4) + 5;
    const bool made = generator.MakePuzzle(side);
    if (made) {
        LoadGame(g, side, rows, random);
    }
    g.Busy = false;
    return made;
}
