#include "board/is_solved.h"

bool IsSolved(const BoardArray& board, int32_t n)
{
    int32_t cx = 0;
    int32_t cy = 0;
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            if (board[x][y] == 1) {
                cx = x;
                cy = y;
            }
        }
    }
    if (cx == 0) {
        return false;
    }

    const int32_t last = n * n;
    int32_t next = 2;
    // A pass follows up to four steps; the neighbour reads past the edge
    // land on the ring of zeros, which never equals next.
    for (;;) {
        const int32_t before = next;
        if (board[cx + 1][cy] == next) {
            ++cx;
            ++next;
        }
        if (board[cx - 1][cy] == next) {
            --cx;
            ++next;
        }
        if (board[cx][cy + 1] == next) {
            ++cy;
            ++next;
        }
        if (board[cx][cy - 1] == next) {
            --cy;
            ++next;
        }
        if (next > last || next == before) {
            break;
        }
    }
    return next > last;
}
