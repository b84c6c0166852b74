// Writes saved games of seeded play into a folder: the fuzzer's first
// inputs, each a sound game with an undo history. Prints the length of the
// longest text the reader takes, which the fuzzer's inputs must reach past.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "game/game_flow.h"
#include "game/saved_game.h"
#include "puzzle/clock_random.h"
#include "puzzle/puzzle_rows.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: saved_game_examples FOLDER\n";
        return 2;
    }
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        GameFlow flow(std::make_unique<ClockRandom>(seed), std::make_unique<RowVector>());
        if (!flow.FirstGame()) {
            return 1;
        }
        for (int32_t i = 0; i < static_cast<int32_t>(seed) * 3; ++i) {
            flow.PressCell(i % 3 == 2 ? MouseButton::Right : MouseButton::Left, 2 + i % 3, 2 + i / 3 % 3);
            if (i % 4 == 0) {
                flow.Hint();
            }
        }
        flow.Undo();
        flow.ShowCorrect(seed % 2 == 0);
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(seed), std::ios::binary) << flow.Save();
    }
    std::cout << MaxSavedText << "\n";
    return 0;
}
