#pragma once

#include <cstdint>

class MaskBoard;

// The region count of the border test, on the free interior cells of the
// board given by `occupied`: a one-pass labelling, not an exact count of
// connected areas. It scans x in the outer and y in the inner loop; a cell
// not yet labelled takes the label of a labelled neighbour (the one nearest
// to zero, labels running -1, -2, ...) or the new label -(count + 1), passes
// it on to its unlabelled free neighbours and merges any other label it
// meets, which lowers the count. The count is never below the number of
// separate areas, but it can be above it: two cells that both took their
// label from earlier cells are never compared, and a new label can repeat
// one still in use after a merge. Which paths the generator finds depends
// on exactly these answers, so a flood fill does not replace it.
//
// The labels live in one bit mask per label, so a merge is one OR instead
// of a pass over the grid, and only the cells that take part in the scan
// are visited: the next one is always the lowest free cell without a label.
int32_t CountRegions(const MaskBoard& board, uint64_t occupied);
