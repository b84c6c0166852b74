#pragma once

#include <cstdint>

class GeneratorGrid;

// The border test's region count written plainly on the grid: it clears
// the labels an earlier count left, then scans x in the outer and y in the
// inner loop; a cell still 0 takes the label of a labelled neighbour (the
// one nearest to zero) or a new one, passes it on to its free neighbours and
// merges any other label it meets by relabelling the whole grid. The labels
// (negative, above -100) stay in the grid. The program counts the same way
// on bit masks (puzzle/region_count.h); this form is what it is checked
// against.
int32_t CountRegions(GeneratorGrid& grid, int32_t n);

// Sets every interior cell of side n that holds `from` to `to`.
void Relabel(GeneratorGrid& grid, int32_t n, int32_t from, int32_t to);
