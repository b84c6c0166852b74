// The games a fixed seed makes, as the browser tests compare the page with
// them: the flow the page's module runs, seeded as the tests' module seeds
// it, printed as JSON. Usage: seed_games SEED [COUNT]; COUNT games in the
// order the page makes them (its first game, then "Neues Spiel" each).
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "game/game_flow.h"
#include "puzzle/clock_random.h"
#include "puzzle/path_generator.h"
#include "puzzle/puzzle_rows.h"

namespace {

// Columns outer, rows inner, as the page's grid names its cells by
// data-x (column) and data-y (row): board[x - 1][y - 1].
void PrintBoard(const char* name, const BoardArray& board, int32_t n)
{
    std::cout << "\"" << name << "\":[";
    for (int32_t x = 1; x <= n; ++x) {
        std::cout << (x > 1 ? "," : "") << "[";
        for (int32_t y = 1; y <= n; ++y) {
            std::cout << (y > 1 ? "," : "") << board[static_cast<size_t>(x)][static_cast<size_t>(y)];
        }
        std::cout << "]";
    }
    std::cout << "]";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: seed_games SEED [COUNT]\n";
        return 2;
    }
    const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const long count = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 1;
    if (count < 1) {
        std::cerr << "COUNT must be at least 1\n";
        return 2;
    }

    GameFlow flow(std::make_unique<ClockRandom>(seed), std::make_unique<RowVector>());
    std::cout << "{\"seed\":" << seed << ",\"games\":[";
    for (long g = 0; g < count; ++g) {
        const uint64_t callsBefore = flow.Generator().Calls();
        const bool loaded = g == 0 ? flow.FirstGame() : flow.NewGame();
        if (!loaded) {
            std::cerr << "game " << g + 1 << " was not made\n";
            return 1;
        }
        const GameBoards& game = flow.Game();
        const int32_t n = game.BoardSize;
        std::cout << (g > 0 ? "," : "") << "{\"side\":" << n << ",\"calls\":" << flow.Generator().Calls() - callsBefore << ",";
        PrintBoard("board", game.Board, n);
        std::cout << ",";
        PrintBoard("givens", game.Givens, n);
        std::cout << ",";
        PrintBoard("solution", game.Solution, n);
        std::cout << "}";
    }
    std::cout << "]}\n";
    return 0;
}
