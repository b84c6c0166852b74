#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "board/board_picture.h"
#include "board/game_boards.h"
#include "board/player_input.h"
#include "game/board_view.h"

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
    // screen.
    void Press(MouseButton button, int32_t X, int32_t Y, int32_t W, int32_t H);
    // "Hilfe geben".
    void Hint();
    // The check box "korrekte Einträge"; the next picture shows it.
    void ShowCorrect(bool ticked);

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
    const BoardView& View() const { return view_; }
    PathGenerator<ClockRandom>& Generator() { return *generator_; }

private:
    GameBoards game_;
    BoardView view_;
    bool ticked_ = false;
    std::unique_ptr<ClockRandom> random_;
    std::unique_ptr<PuzzleRows> rows_;
    std::unique_ptr<PathGenerator<ClockRandom>> generator_;
    std::unique_ptr<NewGameSequence<ClockRandom>> newGame_;
};
