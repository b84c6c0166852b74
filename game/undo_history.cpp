/*
 * Keeps the changes between board states in one list, oldest first, to step back and forth through
 * them. The first done_ changes are in effect and the rest are undone, so Undo and Redo move that
 * border by one and write the stored values. The list's total size is carried in entries_, and the
 * oldest changes go when it passes maxEntries_.
 */
#include "game/undo_history.h"

BoardChange ChangeBetween(const GameBoards& before, const GameBoards& after)
{
    BoardChange change;
    const int32_t n = after.BoardSize;
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            if (before.Board[x][y] != after.Board[x][y]) {
                change.Cells.push_back({x, y, before.Board[x][y], after.Board[x][y]});
            }
        }
    }
    for (int32_t v = 0; v <= n * n; ++v) {
        if (before.Used[v] != after.Used[v]) {
            change.Flags.push_back({v, before.Used[v], after.Used[v]});
        }
    }
    return change;
}

void ApplyChange(GameBoards& g, const BoardChange& change, bool undo)
{
    for (const CellChange& c : change.Cells) {
        g.Board[c.X][c.Y] = undo ? c.Before : c.After;
    }
    for (const FlagChange& f : change.Flags) {
        g.Used[f.Number] = undo ? f.Before : f.After;
    }
}

void UndoHistory::Record(const GameBoards& before, const GameBoards& after)
{
    BoardChange change = ChangeBetween(before, after);
    if (change.Cells.empty() && change.Flags.empty()) {
        return;
    }
    // Undone changes no longer follow from the board once a new one is made.
    while (changes_.size() > done_) {
        entries_ -= Entries(changes_.back());
        changes_.pop_back();
    }
    redoCut_ = false;
    Push(std::move(change));
    done_ = changes_.size();
    while (entries_ > maxEntries_ && !changes_.empty()) {
        DropOldest();
    }
}

// Expects changes oldest first, those in effect before the undone ones, because done_ counts from
// the front.
void UndoHistory::Append(BoardChange change, bool inEffect)
{
    if (inEffect) {
        Push(std::move(change));
        ++done_;
        while (entries_ > maxEntries_ && !changes_.empty()) {
            DropOldest();
        }
        return;
    }
    while (!redoCut_ && entries_ + Entries(change) > maxEntries_ && done_ > 0) {
        DropOldest();
    }
    // After one undone change is left out, later ones are too, since they build on it.
    redoCut_ = redoCut_ || entries_ + Entries(change) > maxEntries_;
    if (!redoCut_) {
        Push(std::move(change));
    }
}

void UndoHistory::Push(BoardChange change)
{
    // Counted first, as the move may empty the change.
    entries_ += Entries(change);
    changes_.push_back(std::move(change));
}

void UndoHistory::DropOldest()
{
    entries_ -= Entries(changes_.front());
    changes_.pop_front();
    done_ -= done_ > 0 ? 1 : 0;
}

bool UndoHistory::Undo(GameBoards& g)
{
    if (!CanUndo()) {
        return false;
    }
    // The last change in effect sits at done_ - 1, the next undone one at done_.
    --done_;
    ApplyChange(g, changes_[done_], true);
    return true;
}

bool UndoHistory::Redo(GameBoards& g)
{
    if (!CanRedo()) {
        return false;
    }
    ApplyChange(g, changes_[done_], false);
    ++done_;
    return true;
}

void UndoHistory::Clear()
{
    changes_.clear();
    done_ = 0;
    entries_ = 0;
    redoCut_ = false;
}
