#include "puzzle/open_tries.h"

#include "puzzle/move_tables.h"

OpenTries::OpenTries()
{
    for (size_t row = 0; row < 24; ++row) {
        for (unsigned set = 0; set < 16; ++set) {
            int8_t next = 4;
            for (size_t t = 4; t-- > 0;) {
                if ((set >> (Perms[row][t] - 1) & 1u) != 0) {
                    next = static_cast<int8_t>(t);
                }
                next_[row][set][t] = next;
            }
            next_[row][set][4] = 4;
        }
    }
}
