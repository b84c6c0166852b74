/*
 * Writes a number grid as text, first with only its outer ring shown, then whole, and parses one
 * such row back into numbers. Both passes append, so rows already held stay in front. The reader
 * eats up its own copy of the text and leaves column[0] alone.
 */
#include "puzzle/puzzle_rows.h"

#include <cstdlib>

#include "puzzle/generator_grid.h"

namespace {

// As printf's "%2d " would write it, without printf, whose float formatting
// would cost the page's module 5 KB.
std::string Field(int32_t value)
{
    std::string text = std::to_string(value);
    if (text.size() < 2) {
        text.insert(0, 2 - text.size(), ' ');
    }
    return text + ' ';
}

// The padding blank of a one-digit first field must go, or ReadPuzzleRow would take it for an
// empty field: " 7 12" would read as 0, 7.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

void WritePuzzleRows(const GeneratorGrid& grid, int32_t n, PuzzleRows& rows)
{
    for (int32_t i = 1; i <= n; ++i) {
        std::string row;
        for (int32_t j = 1; j <= n; ++j) {
            const bool ring = i == 1 || i == n || j == 1 || j == n;
            row += ring ? Field(std::abs(grid[i][j])) : "00 ";
        }
        rows.Add(Trim(row));
    }
    for (int32_t i = 1; i <= n; ++i) {
        std::string row;
        for (int32_t j = 1; j <= n; ++j) {
            row += Field(std::abs(grid[i][j]));
        }
        rows.Add(Trim(row));
    }
}

void ReadPuzzleRow(std::string text, int32_t n, std::array<int32_t, BoardCapacity>& column)
{
    // Each pass drops one blank, so three in a row take two passes.
    for (auto pair = text.find("  "); pair != std::string::npos; pair = text.find("  ")) {
        text.erase(pair, 1);
    }
    for (int32_t q = 1; q <= n; ++q) {
        std::string field;
        const auto blank = text.find(' ');
        if (blank != std::string::npos) {
            field = text.substr(0, blank);
            text.erase(0, blank + 1);
        } else {
            field = text;
        }
        // strtol gives 0 for "00" and for an empty field.
        column[q] = static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 10));
    }
}
