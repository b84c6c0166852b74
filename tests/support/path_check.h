#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// An independent check that cells[x][y] (1..n) hold 1..n² once each with
// every k next to k + 1. Returns an empty string when they do, otherwise
// what is wrong.
template <typename Cells>
std::string CompletePathError(const Cells& cells, int32_t n)
{
    std::vector<int32_t> xs(static_cast<size_t>(n * n + 1), 0);
    std::vector<int32_t> ys(xs.size(), 0);
    for (int32_t x = 1; x <= n; ++x) {
        for (int32_t y = 1; y <= n; ++y) {
            const int32_t v = cells[x][y];
            if (v < 1 || v > n * n) {
                return "value " + std::to_string(v) + " out of range";
            }
            if (xs[static_cast<size_t>(v)] != 0) {
                return "value " + std::to_string(v) + " twice";
            }
            xs[static_cast<size_t>(v)] = x;
            ys[static_cast<size_t>(v)] = y;
        }
    }
    for (int32_t k = 1; k < n * n; ++k) {
        const size_t a = static_cast<size_t>(k);
        if (std::abs(xs[a] - xs[a + 1]) + std::abs(ys[a] - ys[a + 1]) != 1) {
            return std::to_string(k) + " and " + std::to_string(k + 1) + " are not neighbours";
        }
    }
    return {};
}
