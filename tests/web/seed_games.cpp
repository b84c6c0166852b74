// The games a fixed seed makes, as the browser tests compare the page with
// them: the flow the page's module runs, seeded as the tests' module seeds
// it, printed as JSON. Usage: seed_games SEED [COUNT [STEPS]]; COUNT games
// in the order the page makes them (its first game, then "Neues Spiel"
// each). STEPS, played on the first game before the next is made, is a
// comma-separated list of "h" (a hint), "lX.Y" and "rX.Y" (a left or right
// press on cell (X, Y)), "undo" and "redo"; the first game then also has
// "played", its board after them.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

struct Step {
    enum Kind { Press, Hint, Undo, Redo } What = Press;
    MouseButton Button = MouseButton::Left;
    int32_t X = 0, Y = 0;
};

// False when a step is not one of the above.
bool ReadSteps(const std::string& text, std::vector<Step>& steps)
{
    std::istringstream list(text);
    for (std::string step; std::getline(list, step, ',');) {
        const std::map<std::string, Step::Kind> words{{"h", Step::Hint}, {"undo", Step::Undo}, {"redo", Step::Redo}};
        if (words.count(step) != 0) {
            steps.push_back({words.at(step)});
            continue;
        }
        Step press;
        char dot = 0;
        std::istringstream cell(step.substr(step.empty() ? 0 : 1));
        if ((step[0] != 'l' && step[0] != 'r') || !(cell >> press.X >> dot >> press.Y) || dot != '.' || !cell.eof()) {
            return false;
        }
        press.Button = step[0] == 'l' ? MouseButton::Left : MouseButton::Right;
        steps.push_back(press);
    }
    return true;
}

void Play(GameFlow& flow, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        switch (step.What) {
        case Step::Press: flow.PressCell(step.Button, step.X, step.Y); break;
        case Step::Hint: flow.Hint(); break;
        case Step::Undo: flow.Undo(); break;
        case Step::Redo: flow.Redo(); break;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: seed_games SEED [COUNT [STEPS]]\n";
        return 2;
    }
    const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const long count = argc >= 3 ? std::strtol(argv[2], nullptr, 10) : 1;
    if (count < 1) {
        std::cerr << "COUNT must be at least 1\n";
        return 2;
    }

    std::vector<Step> steps;
    if (argc == 4 && !ReadSteps(argv[3], steps)) {
        std::cerr << "steps not understood: " << argv[3] << "\n";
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
        std::cout << (g > 0 ? "," : "") << "{\"side\":" << n << ",\"calls\":" << flow.Generator().Calls() - callsBefore
                  << ",";
        PrintBoard("board", game.Board, n);
        std::cout << ",";
        PrintBoard("givens", game.Givens, n);
        std::cout << ",";
        PrintBoard("solution", game.Solution, n);
        if (g == 0 && argc == 4) {
            Play(flow, steps);
            std::cout << ",";
            PrintBoard("played", flow.Game().Board, n);
        }
        std::cout << "}";
    }
    std::cout << "]}\n";
    return 0;
}
