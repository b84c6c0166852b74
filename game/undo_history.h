#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/game_boards.h"

// One cell or flag as a change found and left it.
struct CellChange {
    int32_t X = 0, Y = 0;
    int32_t Before = 0, After = 0;
    bool operator==(const CellChange& o) const
    {
        return X == o.X && Y == o.Y && Before == o.Before && After == o.After;
    }
};
struct FlagChange {
    int32_t Number = 0;
    uint8_t Before = 0, After = 0;
    bool operator==(const FlagChange& o) const { return Number == o.Number && Before == o.Before && After == o.After; }
};

// What one press, typed number or hint did to the board and the flags. The
// flags are kept as they stood, even where they disagree with the board, so
// an undone game goes on exactly as it would have.
struct BoardChange {
    std::vector<CellChange> Cells;
    std::vector<FlagChange> Flags;
    bool operator==(const BoardChange& o) const { return Cells == o.Cells && Flags == o.Flags; }
};

// The differences between two states of a game of side n; empty when the
// action changed nothing.
BoardChange ChangeBetween(const GameBoards& before, const GameBoards& after);
// Puts the change's Before (undo) or After (redo) values in place.
void ApplyChange(GameBoards& g, const BoardChange& change, bool undo);

// The changes since the game was loaded: the first Done of them are in
// effect, the rest were undone and can be redone until the next change.
class UndoHistory {
public:
    UndoHistory() = default;
    UndoHistory(std::vector<BoardChange> changes, size_t done);

    // A change that changed nothing is not kept.
    void Record(const GameBoards& before, const GameBoards& after);
    bool Undo(GameBoards& g);
    bool Redo(GameBoards& g);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < changes_.size(); }
    void Clear();

    const std::vector<BoardChange>& Changes() const { return changes_; }
    size_t Done() const { return done_; }

private:
    std::vector<BoardChange> changes_;
    size_t done_ = 0;
};
