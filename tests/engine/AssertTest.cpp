/*
 * Checks that FW_ASSERT evaluates its condition once and dies with place and text under
 * FW_ASSERTS, and otherwise leaves the condition unevaluated.
 */
#include <gtest/gtest.h>

#include "platform/engine/Assert.h"

namespace {

TEST(AssertTest, ABrokenConditionStopsWithItsPlaceAndTextInCheckedBuildsAndCostsNothingElsewhere) {
    int evaluated = 0;
    FW_ASSERT(++evaluated == 1);
#ifdef FW_ASSERTS
    EXPECT_EQ(evaluated, 1);
    EXPECT_DEATH(FW_ASSERT(evaluated + 1 == 3), "AssertTest\\.cpp:[0-9]+: assertion failed: evaluated \\+ 1 == 3");
#else
    EXPECT_EQ(evaluated, 0);
#endif
}

}  // namespace
