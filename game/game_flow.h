#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/board_picture.h"
#include "board/game_boards.h"
#include "board/player_input.h"
#include "game/board_cursor.h"
#include "game/board_view.h"
#include "game/undo_history.h"

class ClockRandom;
class PuzzleRows;
template <typename Random>
class NewGameSequence;
template <typename Random>
class PathGenerator;

// What follows each thing the player does, for every front end: the game on
// show, the random source, the generator and the new-game sequence, and what
// the last picture worked out. A front end turns its events into these calls
// and, after each, draws Picture() and congratulates when Solved() says so;
// it decides nothing about the game itself.
class GameFlow {
public:
    // The random source serves the generator, the new game and the hints.
    // The rows carry each generated puzzle to the boards; a front end may
    // keep them where it likes (the desktop in its hidden list).
    GameFlow(std::unique_ptr<ClockRandom> random, std::unique_ptr<PuzzleRows> rows);
    ~GameFlow();
    GameFlow(const GameFlow&) = delete;
    GameFlow& operator=(const GameFlow&) = delete;

    // Runs the front end's pending events in the middle of a long search
    // (at the 65536th step of an attempt). Whatever runs there acts on the
    // game still on show; a new game asked for meanwhile is ignored.
    void SetEventPump(std::function<void()> pump);
    // Called between two attempts of a search, for a front end that must
    // never hold its thread for long; the desktop leaves it unset.
    void SetAttemptPause(std::function<void()> pause);

    // The first game, when the front end first shows the board: side 7 until
    // it is loaded, the random source seeded from the clock, then a new game.
    // True when a game was loaded.
    bool FirstGame();
    // "Neues Spiel". False when the request was ignored because a game is
    // being made, or when the search was cancelled; the game on show then
    // stays as it was.
    bool NewGame();
    // A press at (X, Y) in a drawing area of W x H pixels, mapped with the
    // cell size of the last picture, so it always agrees with the board on
    // screen. The cursor moves to the pressed cell. False when the press
    // was off the board.
    bool Press(MouseButton button, int32_t X, int32_t Y, int32_t W, int32_t H);
    // The same press on cell (x, y), 1..n each, from the keys.
    void PressCell(MouseButton button, int32_t x, int32_t y);
    // A number typed into cell (x, y): what the left presses that bring it
    // would do, or nothing.
    EntryResult EnterNumber(int32_t x, int32_t y, int32_t number);
    // "Hilfe geben". True when it filled a cell.
    bool Hint();

    // The code of the puzzle on show (game/puzzle_code.h); empty before the
    // first game.
    std::string PuzzleCode() const;
    // The puzzle a code names as the game on show, as a new game leaves it
    // once its search is done; the undo history starts anew. A code the
    // reader refuses, or any code while a game is being made, leaves the
    // game on show as it was: returns why, in German, or an empty string.
    std::string LoadPuzzle(const std::string& code);
    // The puzzle of a calendar date, the same for everyone: the new-game
    // sequence run by a generator of its own, whose random source is seeded
    // from the date alone, so that nothing done meanwhile (a hint draws from
    // the game's source) changes it. As NewGame otherwise; false also for a
    // day that is not in the calendar.
    bool DailyGame(int32_t year, int32_t month, int32_t day);
    // The first game as FirstGame makes it, but the puzzle of a date.
    bool FirstDailyGame(int32_t year, int32_t month, int32_t day);

    // The keyboard's cell.
    BoardCursor Cursor() const { return cursor_; }
    void MoveCursor(CursorMove move);

    // Every press, typed number and hint that changed the board can be
    // undone back to the game as loaded, and redone until the next change.
    // True when something was undone or redone.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // The game in play as a short text a front end can keep, and the game
    // taken back from one. Restore refuses anything but a whole, sound game
    // (and anything while a game is being made) and then leaves the game on
    // show as it was: it returns why, or an empty string.
    std::string Save() const;
    std::string Restore(const std::string& saved);
    // The check box "korrekte Einträge"; the next picture shows it.
    void ShowCorrect(bool ticked);
    bool ShowsCorrect() const { return ticked_; }

    // The board for a drawing area of W x H pixels. Its cell size is the one
    // the next press maps with.
    BoardPicture Picture(int32_t W, int32_t H);
    // The board holds the complete chain 1..n²: congratulate.
    bool Solved() const;

    // A game is being made.
    bool Busy() const;
    // Makes a search in progress give up (the front end is closing).
    void Cancel();

    // For tests, which set up boards and watch the search.
    GameBoards& Game() { return game_; }
    const GameBoards& Game() const { return game_; }
    const BoardView& View() const { return view_; }
    PathGenerator<ClockRandom>& Generator() { return *generator_; }

private:
    // Runs one action of the player's on the boards and keeps what it changed.
    template <typename Action>
    void Change(Action action);

    GameBoards game_;
    BoardCursor cursor_;
    UndoHistory history_;
    // The random source as a game being made found it: a game saved then
    // goes on with that game.
    std::array<uint64_t, 4> randomAtNewGame_{};
    BoardView view_;
    bool ticked_ = false;
    std::unique_ptr<ClockRandom> random_;
    std::unique_ptr<PuzzleRows> rows_;
    std::unique_ptr<PathGenerator<ClockRandom>> generator_;
    std::unique_ptr<NewGameSequence<ClockRandom>> newGame_;
    // The generator of the date's puzzle while it searches.
    PathGenerator<ClockRandom>* daily_ = nullptr;
};
