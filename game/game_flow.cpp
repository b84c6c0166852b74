#include "game/game_flow.h"

#include "board/is_solved.h"
#include "puzzle/clock_random.h"
#include "puzzle/new_game.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"

GameFlow::GameFlow(std::unique_ptr<ClockRandom> random, std::unique_ptr<PuzzleRows> rows)
    : random_(std::move(random)), rows_(std::move(rows))
{
    generator_ = std::make_unique<PathGenerator<ClockRandom>>(*random_, *rows_);
    newGame_ = std::make_unique<NewGameSequence<ClockRandom>>(*generator_, *random_, *rows_);
}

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

bool GameFlow::NewGame()
{
    return newGame_->Run(game_);
}

void GameFlow::Press(MouseButton button, int32_t X, int32_t Y, int32_t W, int32_t H)
{
    PressBoard(game_, button, X, Y, W, H, view_.CellSize);
}

void GameFlow::Hint()
{
    GiveHint(game_, *random_);
}

void GameFlow::ShowCorrect(bool ticked)
{
    ticked_ = ticked;
}

BoardPicture GameFlow::Picture(int32_t W, int32_t H)
{
    view_.ShowCorrect = ticked_;
    BoardPicture picture = DescribeBoard(game_, view_.ShowCorrect, W, H);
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
    return newGame_->Busy();
}

void GameFlow::Cancel()
{
    if (Busy()) {
        generator_->Cancel();
    }
}
