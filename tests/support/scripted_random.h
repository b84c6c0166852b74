#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/random_source.h"

// A random source whose every draw is written down by the test. A draw the
// test did not script, or a scripted value outside [0, m), means the code
// drew more or other than it should: it fails the test and throws, so that the
// code under test stops at once instead of looping on made-up values.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int32_t> ints, std::initializer_list<double> reals = {})
        : Ints(ints), Reals(reals)
    {
    }

    int32_t Random(int32_t m) override
    {
        Bounds.push_back(m);
        Journal.push_back("Random(" + std::to_string(m) + ")");
        if (Ints.empty()) {
            Stop("unscripted integer draw in [0, " + std::to_string(m) + ")");
        }
        const int32_t v = Ints.front();
        Ints.pop_front();
        if (v < 0 || v >= m) {
            Stop("scripted " + std::to_string(v) + " for a draw in [0, " + std::to_string(m) + ")");
        }
        return v;
    }
    double RandomReal() override
    {
        Journal.push_back("RandomReal()");
        if (Reals.empty()) {
            Stop("unscripted real draw");
        }
        const double v = Reals.front();
        Reals.pop_front();
        return v;
    }
    void Randomize() override
    {
        Journal.push_back("Randomize()");
        ++Reseeds;
    }

    std::deque<int32_t> Ints;
    std::deque<double> Reals;
    std::vector<int32_t> Bounds;       // the m of every integer draw, in order
    std::vector<std::string> Journal;  // every call, in order
    int Reseeds = 0;

private:
    [[noreturn]] static void Stop(const std::string& what)
    {
        ADD_FAILURE() << what;
        throw std::logic_error(what);
    }
};
