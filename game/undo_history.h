#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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

// The history keeps the latest changes of at most this many changed cells
// and flags in all: a press changes a cell and at most two flags, so some
// 20 000 presses can be undone. However long the game, its memory and its
// saved text stay bounded; only the oldest changes are dropped, never the
// game on show.
constexpr size_t MaxHistoryEntries = 60000;

// The cells and flags a change changes.
inline size_t Entries(const BoardChange& change)
{
    return change.Cells.size() + change.Flags.size();
}

// The latest changes of the game: the first Done of them are in effect, the
// rest were undone and can be redone until the next change.
class UndoHistory {
public:
    // Tests bound it tighter, to see what is dropped.
    explicit UndoHistory(size_t maxEntries = MaxHistoryEntries) : maxEntries_(maxEntries) {}

    // A change that changed nothing is not kept.
    void Record(const GameBoards& before, const GameBoards& after);
    // A change read back from a saved game, in order: first those in
    // effect, then those undone. The oldest in effect make room for it; an
    // undone one that still finds none is dropped with all after it, so
    // that what is kept always reaches the board on show.
    void Append(BoardChange change, bool inEffect);
    bool Undo(GameBoards& g);
    bool Redo(GameBoards& g);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < changes_.size(); }
    void Clear();

    const std::deque<BoardChange>& Changes() const { return changes_; }
    size_t Done() const { return done_; }
    size_t EntryCount() const { return entries_; }

private:
    void Push(BoardChange change);
    void DropOldest();

    std::deque<BoardChange> changes_;
    size_t done_ = 0;
    size_t entries_ = 0;
    size_t maxEntries_;
    bool redoCut_ = false;
};
