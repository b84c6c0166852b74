#pragma once

#include "board/game_boards.h"

class PathGenerator;
class PuzzleRows;
class RandomSource;

// The new-game sequence behind "Neues Spiel": draws a side from 5 to 8, has
// the generator find a path and write its rows, loads the boards from the
// rows, applies a random symmetry and takes the snapshot of the givens.
class NewGameSequence {
public:
    NewGameSequence(PathGenerator& generator, RandomSource& random, PuzzleRows& rows);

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
    PathGenerator& generator_;
    RandomSource& random_;
    PuzzleRows& rows_;
    bool busy_ = false;
};

// The loading half of a new game, for rows of side n: clears the boards and
// flags, reads the givens (flagging their numbers) and the solution, applies
// the three transform draws and takes the Givens snapshot.
void LoadGame(GameBoards& g, int32_t n, const PuzzleRows& rows, RandomSource& random);
