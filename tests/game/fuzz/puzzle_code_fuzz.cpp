// libFuzzer's entry for the puzzle code's reader: whatever the bytes, the
// reader refuses them and leaves the boards as they were, or takes a puzzle
// whose code is those bytes again, and a flow that loads it can hint and
// draw it.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/game_flow.h"
#include "game/puzzle_code.h"
#include "puzzle/clock_random.h"
#include "puzzle/puzzle_rows.h"

namespace {

bool SameBoards(const GameBoards& a, const GameBoards& b)
{
    return a.BoardSize == b.BoardSize && a.Solution == b.Solution && a.Board == b.Board && a.Givens == b.Givens &&
           a.Used == b.Used;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameFlow flow(std::make_unique<ClockRandom>(1), std::make_unique<RowVector>());
    const std::string code(reinterpret_cast<const char*>(data), size);
    GameBoards read;
    read.BoardSize = 3;
    read.Board[2][2] = 7;
    const GameBoards before = read;
    if (!ReadPuzzleCode(code, read).empty()) {
        const std::string onShow = flow.PuzzleCode();
        if (!SameBoards(read, before) || flow.LoadPuzzle(code).empty() || flow.PuzzleCode() != onShow) {
            std::abort();
        }
        return 0;
    }
    if (WritePuzzleCode(read) != code || !flow.LoadPuzzle(code).empty() || flow.PuzzleCode() != code) {
        std::abort();
    }
    flow.Hint();
    flow.Picture(500, 400);
    flow.Solved();
    return 0;
}
