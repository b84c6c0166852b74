// libFuzzer's entry for the saved-game reader: whatever the bytes, the
// reader refuses them or takes a game that writes itself back unchanged,
// and a flow that takes it back can undo, redo, hint and draw it.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/game_flow.h"
#include "game/saved_game.h"
#include "puzzle/clock_random.h"
#include "puzzle/puzzle_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameFlow flow(std::make_unique<ClockRandom>(1), std::make_unique<RowVector>());
    const std::string text(reinterpret_cast<const char*>(data), size);
    SavedGame saved;
    if (!ReadSavedGame(text, saved).empty()) {
        return 0;
    }
    if (WriteSavedGame(saved) != text) {
        std::abort();
    }
    if (!flow.Restore(text).empty()) {
        std::abort();
    }
    while (flow.Undo()) {
    }
    while (flow.Redo()) {
    }
    flow.Hint();
    flow.Picture(500, 400);
    flow.Solved();
    return 0;
}
