#pragma once

#include <cstdint>

#include "board/game_boards.h"
#include "board/random_source.h"
#include "puzzle/path_generator.h"

class PuzzleRows;

// The new-game sequence behind "Neues Spiel": draws a side from 5 to 8, has
// the generator find a path and write its rows, loads the boards from the
// rows, applies a random symmetry and takes the snapshot of the givens.
// `random` is the generator's own source: the side is drawn before the
// generator reseeds it, the transforms after its last draw.
template <typename Random>
class NewGameSequence {
public:
    NewGameSequence(PathGenerator<Random>& generator, Random& random, const PuzzleRows& rows);

    // Returns true when a new game was loaded and must be painted; false when
    // the request was ignored or the generation was cancelled. The game on
    // show is untouched until the generator has finished, and loading itself
    // processes no events.
    bool Run(GameBoards& g);

    // Set while a game is being prepared: a request arriving meanwhile through
    // the generator's event pump is ignored and not remembered.
    bool Busy() const { return busy_; }
    void ClearBusy() { busy_ = false; }

private:
    PathGenerator<Random>& generator_;
    Random& random_;
    const PuzzleRows& rows_;
    bool busy_ = false;
};

// The loading half of a new game, for rows of side n: clears the boards and
// flags, reads the givens (flagging their numbers) and the solution, applies
// the three transform draws and takes the Givens snapshot.
void LoadGame(GameBoards& g, int32_t n, const PuzzleRows& rows, RandomSource& random);

template <typename Random>
NewGameSequence<Random>::NewGameSequence(PathGenerator<Random>& generator, Random& random, const PuzzleRows& rows)
    : generator_(generator), random_(random), rows_(rows)
{
}

template <typename Random>
bool NewGameSequence<Random>::Run(GameBoards& g)
{
    if (busy_) {
        return false;
    }
    busy_ = true;
    const int32_t side = random_.Random(4) + 5;
    const bool made = generator_.MakePuzzle(side);
    if (made) {
        LoadGame(g, side, rows_, random_);
    }
    busy_ = false;
    return made;
}
