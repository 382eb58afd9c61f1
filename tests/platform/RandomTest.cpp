/*
 * Checks the bounds of both Range overloads and that a seed fixes the sequence.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace qf {

TEST(Random, IntegerRangeExcludesMaxAndGivesMinWhenEmpty) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = random.Range(2, 6);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 6);
        seen.insert(value);
    }
    // The values 2, 3, 4 and 5 must all turn up.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(random.Range(5, 5), 5);
    // With the bounds reversed, the first argument is returned.
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random random(3);
    for (int i = 0; i < 2000; ++i) {
        float value = random.Range(-1.0f, 1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool anyDifferent = false;
    for (int i = 0; i < 100; ++i) {
        int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        // The |= draws from c on every pass, keeping the generators in step; single equal draws
        // are allowed.
        anyDifferent |= va != c.Range(0, 1000);
    }
    EXPECT_TRUE(anyDifferent);
}

} // namespace qf
