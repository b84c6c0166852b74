/*
 * Tabulates the next position to try for each ordering row, move set and position.
 */
#include "puzzle/open_tries.h"

#include "puzzle/move_tables.h"

OpenTries::OpenTries()
{
    for (size_t row = 0; row < 24; ++row) {
        for (unsigned set = 0; set < 16; ++set) {
            uint8_t next = 4;
            const size_t base = row << 7 | set << 3;
            next_[base + 4] = next;
            // Runs backwards so that next holds the nearest match: row 0 with set 4 gives 26 at
            // positions 0 to 2.
            for (size_t t = 4; t-- > 0;) {
                const int32_t move = Perms[row][t];
                if ((set >> (move - 1) & 1u) != 0) {
                    next = static_cast<uint8_t>(t | static_cast<size_t>(move) << 3);
                }
                next_[base + t] = next;
            }
        }
    }
}
