#include "puzzle/region_count.h"

#include <array>

#include "puzzle/mask_board.h"

namespace {

// At most 32 labels on 64 cells: the cells the scan visits are never
// neighbours, since a visited cell labels its free neighbours after it.
constexpr int32_t MaxLabels = 32;

// A label's set is written when the label is first given, before anything
// reads it, so the sets are not cleared as a whole: that took 10 to 20 ns of
// a count of 60 to 180 ns. Label 0 is never given; its set stays empty and
// is what the first cell's test reads.
struct Labels {
    std::array<uint64_t, MaxLabels + 2> cells;  // by label number j for label -j
    uint64_t inUse = 0;                         // bit j: some cell holds -j

    Labels() { cells[0] = 0; }
};

// Every cell that holds -from holds -to from now on.
void Relabel(Labels& labels, int32_t from, int32_t to)
{
    labels.cells[static_cast<size_t>(to)] |= labels.cells[static_cast<size_t>(from)];
    labels.inUse &= ~(uint64_t{1} << from);
}

}  // namespace

int32_t CountRegions(const MaskBoard& board, uint64_t occupied)
{
    const uint64_t free = board.Interior() & ~occupied;
    Labels labels;
    uint64_t unlabelled = free;
    int32_t count = 0;
    int32_t label = 0;
    while (unlabelled != 0) {
        const auto cell = static_cast<int32_t>(__builtin_ctzll(unlabelled));
        const uint64_t around = board.Neighbours(cell);
        const uint64_t labelledAround = around & free & ~unlabelled;
        if ((labelledAround & ~labels.cells[static_cast<size_t>(label)]) != 0) {
            // Some neighbour holds another label than the one given last:
            // every label in use is looked at, the nearest to zero kept.
            uint64_t met = 0;
            for (uint64_t j = labels.inUse; j != 0; j &= j - 1) {
                const auto l = static_cast<size_t>(__builtin_ctzll(j));
                met |= (labels.cells[l] & labelledAround) != 0 ? uint64_t{1} << l : 0;
            }
            label = __builtin_ctzll(met);
            for (uint64_t other = met & (met - 1); other != 0; other &= other - 1) {
                Relabel(labels, __builtin_ctzll(other), label);
                --count;
            }
        } else {
            // Mostly: no labelled neighbour, and the cell makes a new label,
            // or all of them hold the label given last. Decided without a
            // branch, as the two follow the layout of the board.
            const bool fresh = labelledAround == 0;
            count += fresh ? 1 : 0;
            label = fresh ? count : label;
            // A new label may repeat one still in use; its cells then share it.
            const bool reused = (labels.inUse >> label & 1u) != 0;
            uint64_t& cells = labels.cells[static_cast<size_t>(label)];
            cells = fresh && !reused ? 0 : cells;
        }
        const uint64_t marked = (around & unlabelled) | MaskBoard::Bit(cell);
        labels.cells[static_cast<size_t>(label)] |= marked;
        // The analyzer lets merges take count below 0; each merge drops a label counted when it was given.
        // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
        labels.inUse |= uint64_t{1} << label;
        unlabelled &= ~marked;
    }
    return count;
}
