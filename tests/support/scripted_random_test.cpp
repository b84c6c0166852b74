#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/scripted_random.h"

namespace {

// Code that keeps drawing past its script (a hint that never finds its
// cell, say) must end the test at once, not loop on made-up values.
TEST(ScriptedRandom, DrawBeyondTheScriptFailsAndStops)
{
    ScriptedRandom random({3}, {0.25});
    EXPECT_EQ(random.Random(5), 3);
    EXPECT_EQ(random.RandomReal(), 0.25);
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(random.Random(5), std::logic_error), "unscripted integer draw in [0, 5)");
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(random.RandomReal(), std::logic_error), "unscripted real draw");
}

TEST(ScriptedRandom, ValueOutsideTheDrawsRangeFailsAndStops)
{
    ScriptedRandom random({24});
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(random.Random(24), std::logic_error), "scripted 24 for a draw in [0, 24)");
}

}  // namespace
