// libFuzzer's entry for the saved-game reader: whatever the bytes, the
// reader refuses them or takes a game that writes itself back unchanged
// (short of a history it had to shorten), and a flow that takes it back can
// undo, redo, hint and draw it.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/game_flow.h"
#include "game/saved_game.h"
#include "puzzle/clock_random.h"
#include "puzzle/puzzle_rows.h"

namespace {

// Every cell and every flag of a game of side 8: a history shortened as it
// was read lost a change that did not fit, so it holds more than this less
// than its bound.
constexpr size_t LargestChange = 2 * 64 + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameFlow flow(std::make_unique<ClockRandom>(1), std::make_unique<RowVector>());
    const std::string text(reinterpret_cast<const char*>(data), size);
    SavedGame saved;
    UndoHistory history;
    if (!ReadSavedGame(text, saved, history).empty()) {
        return 0;
    }
    const std::string written = WriteSavedGame(saved, history);
    if (written != text && history.EntryCount() + LargestChange <= MaxHistoryEntries) {
        std::abort();
    }
    if (!flow.Restore(text).empty() || flow.Save() != written) {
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
