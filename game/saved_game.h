#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/game_boards.h"
#include "game/undo_history.h"
#include "puzzle/clock_random.h"

// The game in play as a front end may keep it: the boards and flags exactly
// as they stand, the check box, the random source and the undo history.
struct SavedGame {
    GameBoards Game;
    bool ShowCorrect = false;
    ClockRandom::State Random{};
    std::vector<BoardChange> Changes;
    size_t Done = 0;
};

// A short versioned text of one record per line, "key value".
std::string WriteSavedGame(const SavedGame& saved);

// Reads what WriteSavedGame wrote, strictly: anything else, a known version
// that was tampered with included, is refused as a whole. Returns the
// reason, or an empty string when `saved` now holds the game; on refusal
// `saved` is left as it was.
std::string ReadSavedGame(const std::string& text, SavedGame& saved);
