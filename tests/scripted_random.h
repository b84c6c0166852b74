#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "board/random_source.h"

// A random source whose every draw is written down by the test. A draw the
// test did not script is a failure: it means the code drew more than the
// rules allow.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int32_t> ints, std::initializer_list<double> reals = {})
        : Ints(ints), Reals(reals)
    {
    }

    int32_t Random(int32_t m) override
    {
        Bounds.push_back(m);
        if (Ints.empty()) {
            ADD_FAILURE() << "unscripted integer draw in [0, " << m << ")";
            return 0;
        }
        const int32_t v = Ints.front();
        Ints.pop_front();
        EXPECT_GE(v, 0);
        EXPECT_LT(v, m);
        return v;
    }
    double RandomReal() override
    {
        if (Reals.empty()) {
            ADD_FAILURE() << "unscripted real draw";
            return 0.0;
        }
        const double v = Reals.front();
        Reals.pop_front();
        return v;
    }
    void Randomize() override { ++Reseeds; }

    std::deque<int32_t> Ints;
    std::deque<double> Reals;
    std::vector<int32_t> Bounds;  // the m of every integer draw, in order
    int Reseeds = 0;
};
