#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/game_boards.h"

class GeneratorGrid;

// The ordered text rows that carry a generated puzzle to the boards: n givens
// rows, then n solution rows. Row i lists the cells [i][1..n], which is
// screen column i from top to bottom. The window keeps them in its hidden
// list; tests and benchmarks use RowVector.
class PuzzleRows {
public:
    virtual ~PuzzleRows() = default;
    virtual void Clear() = 0;
    virtual void Add(const std::string& row) = 0;
    virtual std::string Item(int32_t index) const = 0;  // counted from 0
    virtual int32_t Count() const = 0;
};

class RowVector : public PuzzleRows {
public:
    void Clear() override { rows_.clear(); }
    void Add(const std::string& row) override { rows_.push_back(row); }
    std::string Item(int32_t index) const override { return rows_.at(static_cast<size_t>(index)); }
    int32_t Count() const override { return static_cast<int32_t>(rows_.size()); }

private:
    std::vector<std::string> rows_;
};

// Appends the 2n rows of a complete path in the grid. Every field is "%2d " and
// an interior cell of a givens row is "00 "; each row is then trimmed.
void WritePuzzleRows(const GeneratorGrid& grid, int32_t n, PuzzleRows& rows);

// Reads one row into column[1..n]. Runs of blanks shrink to one, fields are
// split at single blanks and the last field is taken whole; "00" is empty.
void ReadPuzzleRow(std::string text, int32_t n, std::array<int32_t, BoardCapacity>& column);
