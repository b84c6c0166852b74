#pragma once

#include <cstdint>

#include "puzzle/mask_board.h"
#include "puzzle/region_cache.h"
#include "puzzle/side_shape.h"

// The two tests that veto a step of the path search, made for all four
// moves of a level at once on the mask board. The trap test refuses a step
// that would leave a free neighbour of the target with the target as its
// last way out. The border test refuses a step from the second line onto
// the border line when CountRegions, run with the target marked, counts
// more than one area of free cells. Neither runs for the last two steps of
// a path. Region counts are remembered per occupancy pattern.
class MovePruning {
public:
    // Prepares for a new game of side n. Counts remembered for another side
    // are dropped, since a mask names other cells there.
    void Reset(int32_t n) { cache_.Reset(n); }

    // The moves the search may take from `cell`, which holds k, with the
    // cells of `mask` occupied (the board's own mirror may lag behind the
    // search's): bit m for
    // move m when the target is free and no test refuses the step. The
    // occupied and trap tests run for all four moves without branches, the
    // border tests of the open moves follow; that spares the search branches
    // that would follow the random order of its tries, which the processor
    // cannot guess. Inline, so that the compiler can fold it into the search
    // of side N.
    template <int32_t N>
    unsigned OpenMoves(const MaskBoard& board, uint64_t mask, int32_t cell, int32_t k)
    {
        using Shape = SideShape<N>;
        const uint64_t free = Shape::Interior & ~mask;
        const bool tested = k < Shape::CellCount - 2;
        // A step onto a neighbour of a free cell with a single free
        // neighbour would trap that cell. Each move is tested on its own
        // target, which keeps the chain of operations the next step waits
        // for short.
        const uint64_t lonely = tested ? Shape::Lonely(free) & free : 0;
        const auto& targets = Shape::Targets[static_cast<size_t>(cell)];
        unsigned open = 0;
        for (size_t m = 1; m <= 4; ++m) {
            const unsigned ok = static_cast<unsigned>((targets[m].bit & free) != 0) &
                                static_cast<unsigned>((targets[m].around & lonely) == 0);
            open |= ok << m;
        }
        const unsigned border = Shape::BorderMoves[static_cast<size_t>(cell)];
        for (unsigned check = tested ? open & border : 0; check != 0; check &= check - 1) {
            const auto m = static_cast<size_t>(__builtin_ctz(check));
            if (RegionsAfterStep(board, mask | MaskBoard::Bit(cell + Shape::MoveOffset[m])) > 1) {
                open &= ~(1u << m);
            }
        }
        return open;
    }

    // What CountRegions answers for the board with the cells of `occupied`
    // taken, the step's target among them; from the cache when the pattern
    // was counted before.
    int32_t RegionsAfterStep(const MaskBoard& board, uint64_t occupied)
    {
        int32_t count = 0;
        if (cache_.Find(occupied, count)) {
            ++cacheHits_;
            return count;
        }
        return CountAndRemember(board, occupied);
    }

    // How often CountRegions ran, and how many counts the cache answered.
    uint64_t RegionCounts() const { return regionCounts_; }
    uint64_t CacheHits() const { return cacheHits_; }

private:
    // The rare miss of the cache stays out of line, so that the search keeps
    // its registers across a hit.
    int32_t CountAndRemember(const MaskBoard& board, uint64_t occupied);

    RegionCache cache_;
    uint64_t regionCounts_ = 0;
    uint64_t cacheHits_ = 0;
};
