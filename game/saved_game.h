#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "board/game_boards.h"
#include "game/undo_history.h"
#include "puzzle/clock_random.h"

// The game in play as a front end may keep it, besides its undo history:
// the boards and flags exactly as they stand, the check box and the random
// source.
struct SavedGame {
    GameBoards Game;
    bool ShowCorrect = false;
    ClockRandom::State Random{};
};

// The longest text WriteSavedGame can write, the history as full as it can
// be; the reader refuses anything longer before it looks at it.
extern const size_t MaxSavedText;

// A short versioned text of one record per line, "key value".
std::string WriteSavedGame(const SavedGame& saved, const UndoHistory& history);

// Reads what WriteSavedGame wrote, strictly: anything else, a known version
// that was tampered with included, is refused as a whole. Returns the
// reason, or an empty string when `saved` and `history` now hold the game;
// on refusal both are left as they were. A history longer than the history
// keeps loses its oldest changes, as it would have in play.
std::string ReadSavedGame(std::string_view text, SavedGame& saved, UndoHistory& history);
