#pragma once

#include <cstdint>

class GeneratorGrid;

// The region count of the border test: a one-pass labelling of the free
// interior cells of side n, not an exact count of connected areas. It first
// clears the labels an earlier count left, then scans x in the outer and y
// in the inner loop; a cell still 0 takes the label of a labelled neighbour
// (the one nearest to zero) or a new one, passes it on to its free
// neighbours and merges any other label it meets. The count it returns is
// never below the number of separate areas, but it can be above it: two
// cells that both took their label from earlier cells are never compared,
// and a new label can repeat one still in use after a merge. Which paths the
// generator finds depends on exactly these answers, so a flood fill does not
// replace it. The labels (negative, above -100) stay in the grid; every
// reader treats a cell of 0 or less as free.
int32_t CountRegions(GeneratorGrid& grid, int32_t n);

// Sets every interior cell of side n that holds `from` to `to`.
void Relabel(GeneratorGrid& grid, int32_t n, int32_t from, int32_t to);
