/*
 * Carries out the player's actions on one GameBoards and keeps the undo history, cursor and last
 * view in step with it. Presses, typed numbers and hints go through Change, which records them;
 * loading a game clears or replaces the history and puts the cursor back on the board. A search
 * can run the front end's callbacks before it returns, so calls may arrive in the middle of one,
 * and Busy and daily_ decide which are refused. Press needs an earlier Picture, which supplies its
 * cell size.
 */
#include "game/game_flow.h"

#include "board/is_solved.h"
#include "game/daily_puzzle.h"
#include "game/puzzle_code.h"
#include "game/saved_game.h"
#include "puzzle/clock_random.h"
#include "puzzle/new_game.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"

GameFlow::GameFlow(std::unique_ptr<ClockRandom> random, std::unique_ptr<PuzzleRows> rows)
    : random_(std::move(random)), rows_(std::move(rows))
{
    // Both objects are built on *random_ and *rows_. They are declared after those members and so
    // are destroyed before them.
    generator_ = std::make_unique<PathGenerator<ClockRandom>>(*random_, *rows_);
    newGame_ = std::make_unique<NewGameSequence<ClockRandom>>(*generator_, *random_, *rows_);
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
GameFlow::~GameFlow() = default;

void GameFlow::SetEventPump(std::function<void()> pump)
{
    generator_->ProcessMessages = std::move(pump);
}

void GameFlow::SetAttemptPause(std::function<void()> pause)
{
    generator_->BetweenAttempts = std::move(pause);
}

bool GameFlow::FirstGame()
{
    game_.BoardSize = 7;
    random_->Randomize();
    newGame_->ClearBusy();
    return NewGame();
}

bool GameFlow::FirstDailyGame(int32_t year, int32_t month, int32_t day)
{
    game_.BoardSize = 7;
    // The date's puzzle does not draw from this source, but hints and later new games do.
    random_->Randomize();
    newGame_->ClearBusy();
    return DailyGame(year, month, day);
}

bool GameFlow::NewGame()
{
    if (daily_ != nullptr) {
        return false;
    }
    // A call from the event pump during a search must not overwrite the state stored when that
    // search began, since Save writes it while the sequence is busy.
    if (!Busy()) {
        randomAtNewGame_ = random_->Current();
    }
    if (!newGame_->Run(game_)) {
        return false;
    }
    history_.Clear();
    cursor_ = CursorOnBoard(cursor_, game_.BoardSize);
    return true;
}

template <typename Action>
void GameFlow::Change(Action action)
{
    // A full copy, taken before the action because the action edits game_ in place.
    const GameBoards before = game_;
    action();
    history_.Record(before, game_);
}

bool GameFlow::Press(MouseButton button, int32_t X, int32_t Y, int32_t W, int32_t H)
{
    int32_t x = 0;
    int32_t y = 0;
    // The cursor follows any press on the board, even one on a given that changes nothing. Off the
    // board, CellAt may still write x and y, so they are used only when it returns true.
    if (CellAt(X, Y, W, H, game_.BoardSize, view_.CellSize, x, y)) {
        cursor_ = {x, y};
    }
    bool onBoard = false;
    Change([&] { onBoard = PressBoard(game_, button, X, Y, W, H, view_.CellSize); });
    return onBoard;
}

void GameFlow::PressCell(MouseButton button, int32_t x, int32_t y)
{
    const int32_t n = game_.BoardSize;
    // ClearCell and StepCell index the arrays without checking, so the range is tested here,
    // before the cursor moves.
    if (x < 1 || x > n || y < 1 || y > n) {
        return;
    }
    cursor_ = {x, y};
    Change([&] {
        if (button == MouseButton::Right) {
            ClearCell(game_, x, y);
        } else {
            StepCell(game_, x, y);
        }
    });
}

EntryResult GameFlow::EnterNumber(int32_t x, int32_t y, int32_t number)
{
    const int32_t n = game_.BoardSize;
    if (x < 1 || x > n || y < 1 || y > n) {
        return EntryResult::OutOfRange;
    }
    cursor_ = {x, y};
    EntryResult result = EntryResult::Unchanged;
    // The leading :: selects the free function; the plain name would find this member.
    Change([&] { result = ::EnterNumber(game_, x, y, number); });
    return result;
}

bool GameFlow::Hint()
{
    bool filled = false;
    // Hints share the generator's source, so each one shifts the draws of the next new game.
    Change([&] { filled = GiveHint(game_, *random_); });
    return filled;
}

std::string GameFlow::PuzzleCode() const
{
    return WritePuzzleCode(game_);
}

std::string GameFlow::LoadPuzzle(const std::string& code)
{
    if (Busy()) {
        return "ein Spiel wird gerade gemacht";
    }
    std::string refused = ReadPuzzleCode(code, game_);
    if (!refused.empty()) {
        return refused;
    }
    history_.Clear();
    cursor_ = CursorOnBoard(cursor_, game_.BoardSize);
    return "";
}

bool GameFlow::DailyGame(int32_t year, int32_t month, int32_t day)
{
    if (Busy() || !IsCalendarDate(year, month, day)) {
        return false;
    }
    ClockRandom random(DailySeed(year, month, day));
    RowVector rows;
    auto generator = std::make_unique<PathGenerator<ClockRandom>>(random, rows);
    // The callbacks are copied so that this search also pumps events and pauses as the front end
    // asked.
    generator->ProcessMessages = generator_->ProcessMessages;
    generator->BetweenAttempts = generator_->BetweenAttempts;
    NewGameSequence<ClockRandom> sequence(*generator, random, rows);
    // The search fills a separate board, so presses made meanwhile act on game_, which is replaced
    // only after success.
    GameBoards made;
    // Set only while Run is working: it makes Busy true and lets Cancel reach this local
    // generator, and it is reset before the generator is destroyed.
    daily_ = generator.get();
    const bool loaded = sequence.Run(made);
    daily_ = nullptr;
    if (!loaded) {
        return false;
    }
    game_ = made;
    history_.Clear();
    cursor_ = CursorOnBoard(cursor_, game_.BoardSize);
    return true;
}

void GameFlow::MoveCursor(CursorMove move)
{
    cursor_ = MovedCursor(cursor_, move, game_.BoardSize);
}

bool GameFlow::Undo()
{
    return history_.Undo(game_);
}

bool GameFlow::Redo()
{
    return history_.Redo(game_);
}

std::string GameFlow::Save() const
{
    SavedGame saved;
    saved.Game = game_;
    saved.ShowCorrect = ticked_;
    // The date's puzzle draws from a source of its own.
    saved.Random = newGame_->Busy() ? randomAtNewGame_ : random_->Current();
    return WriteSavedGame(saved, history_);
}

std::string GameFlow::Restore(const std::string& text)
{
    if (Busy()) {
        return "a game is being made";
    }
    // The text is read into locals first, so a refusal leaves the game, history, tick and random
    // source untouched.
    SavedGame saved;
    UndoHistory history;
    std::string refused = ReadSavedGame(text, saved, history);
    if (!refused.empty()) {
        return refused;
    }
    game_ = saved.Game;
    ticked_ = saved.ShowCorrect;
    random_->Restore(saved.Random);
    history_ = std::move(history);
    cursor_ = CursorOnBoard(cursor_, game_.BoardSize);
    return "";
}

void GameFlow::ShowCorrect(bool ticked)
{
    ticked_ = ticked;
}

BoardPicture GameFlow::Picture(int32_t W, int32_t H)
{
    view_.ShowCorrect = ticked_;
    BoardPicture picture = DescribeBoard(game_, view_.ShowCorrect, W, H);
    // Kept for Press, which must divide by the size last drawn even if the drawing area has
    // changed since.
    view_.CellSize = picture.Geometry.CellSize;
    view_.FontSize = picture.Geometry.FontSize;
    return picture;
}

bool GameFlow::Solved() const
{
    return IsSolved(game_.Board, game_.BoardSize);
}

bool GameFlow::Busy() const
{
    return newGame_->Busy() || daily_ != nullptr;
}

void GameFlow::Cancel()
{
    // NewGame refuses while daily_ is set and DailyGame refuses while Busy, so normally just one
    // of the two searches is there to stop.
    if (newGame_->Busy()) {
        generator_->Cancel();
    }
    if (daily_ != nullptr) {
        daily_->Cancel();
    }
}
