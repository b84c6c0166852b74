/*
 * Checks the text form of a puzzle in both directions against one worked example of side 5.
 * ExampleGrid holds the path as numbers and ExampleRows the ten strings it must become; the writer
 * is compared with them exactly, and the same strings are then loaded into a game. A change to the
 * format has to be made in the grid, the strings and the reader's cases together.
 */
#include <gtest/gtest.h>

#include "puzzle/generator_grid.h"
#include "puzzle/new_game.h"
#include "puzzle/puzzle_rows.h"
#include "tests/support/scripted_random.h"

namespace {

// Side 5, the path down screen column 1, up column 2, down column 3, ...
GeneratorGrid ExampleGrid()
{
    GeneratorGrid grid;
    grid.Reset(5);
    int32_t k = 1;
    for (int32_t x = 1; x <= 5; ++x) {
        for (int32_t i = 1; i <= 5; ++i) {
            // Even columns run upwards: for x = 2 the numbers 6 to 10 go to y = 5 down to 1, which
            // reads 10 9 8 7 6 from the top.
            grid[x][x % 2 == 1 ? i : 6 - i] = k++;
        }
    }
    return grid;
}

// Five givens rows, then five solution rows. Fields are two characters wide and hidden cells are
// 00; a number below ten is padded with a space, except at the start of a row, where the padding
// is absent.
const std::vector<std::string> ExampleRows = {
    "1  2  3  4  5", "10 00 00 00  6", "11 00 00 00 15", "20 00 00 00 16", "21 22 23 24 25",
    "1  2  3  4  5", "10  9  8  7  6", "11 12 13 14 15", "20 19 18 17 16", "21 22 23 24 25",
};

TEST(PuzzleRows, ExampleIsWrittenByteForByte)
{
    RowVector rows;
    WritePuzzleRows(ExampleGrid(), 5, rows);
    ASSERT_EQ(rows.Count(), 10);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(rows.Item(i), ExampleRows[static_cast<size_t>(i)]) << "item " << i + 1;
    }
}

TEST(PuzzleRows, NegativeLabelsAreWrittenAsTheirAbsoluteValue)
{
    GeneratorGrid grid = ExampleGrid();
    grid[1][1] = -1;
    RowVector rows;
    WritePuzzleRows(grid, 5, rows);
    EXPECT_EQ(rows.Item(0), "1  2  3  4  5");
}

// A row that starts with one digit is a character shorter, so fixed offsets from its start would
// misread it. Cells land at indices 1 to 5, and their neighbours 0 and 6 must stay untouched.
TEST(PuzzleRows, ReaderSplitsFields)
{
    struct Case {
        std::string text;
        std::array<int32_t, 5> cells;
    };
    const Case cases[] = {
        {"1  2  3  4  5", {1, 2, 3, 4, 5}},
        {"11 00 00 00 15", {11, 0, 0, 0, 15}},  // the last field is read whole
        {"10  9  8  7  6", {10, 9, 8, 7, 6}},
        {"64 63  1 00  2", {64, 63, 1, 0, 2}},
    };
    for (const auto& c : cases) {
        std::array<int32_t, BoardCapacity> column{};
        ReadPuzzleRow(c.text, 5, column);
        for (size_t q = 0; q < 5; ++q) {
            EXPECT_EQ(column[q + 1], c.cells[q]) << c.text;
        }
        EXPECT_EQ(column[0], 0);
        EXPECT_EQ(column[6], 0);
    }
}

TEST(PuzzleRows, ExampleLoadsWithItsFlags)
{
    RowVector rows;
    for (const auto& row : ExampleRows) {
        rows.Add(row);
    }
    GameBoards g;
    g.Used.fill(1);  // leftovers of an earlier game
    g.Board[9][9] = 7;
    // All three numbers are drawn even though the board stays as it is, which the empty script at
    // the end confirms.
    ScriptedRandom random{{}, {0.5, 0.75, 0.99}};  // no transform
    LoadGame(g, 5, rows, random);

    EXPECT_EQ(g.BoardSize, 5);
    const std::array<int32_t, 5> board2{10, 0, 0, 0, 6}, solution2{10, 9, 8, 7, 6};
    for (size_t q = 0; q < 5; ++q) {
        EXPECT_EQ(g.Board[2][q + 1], board2[q]);
        EXPECT_EQ(g.Solution[2][q + 1], solution2[q]);
    }
    std::vector<int32_t> flagged;
    for (int32_t v = 0; v < FlagCount; ++v) {
        if (g.Used[static_cast<size_t>(v)] != 0) {
            flagged.push_back(v);
        }
    }
    // The flags mark the 16 givens, 4 * 5 - 4 ring cells. Neither the hidden cells' 0 nor the
    // leftover marks may survive.
    EXPECT_EQ(flagged, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 10, 11, 15, 16, 20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(g.Givens, g.Board);
    EXPECT_EQ(g.Board[9][9], 0);
    EXPECT_TRUE(random.Reals.empty());
}

}  // namespace
