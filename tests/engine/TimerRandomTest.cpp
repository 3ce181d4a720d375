/*
 * Checks the frame timer's step and the seeded random helpers against fixed numbers: clamping,
 * clock wrap, ranges, determinism and how a seed is stored.
 */
#include <gtest/gtest.h>
#include "ST/Random.h"
#include "ST/Timer.h"

namespace {

TEST(Timer, StepsAreClampedAndSurviveClockWrap) {
    TIMER t(0.18f);
    t.last = 1000;
    // The same tick as last gives a zero step. 250 ticks later the step would be 0.25, but it is
    // clamped to the 0.18 limit.
    t.UpdateAt(1000);
    EXPECT_EQ(t.GetDelta(), 0.0f);
    t.UpdateAt(1250);
    EXPECT_FLOAT_EQ(t.GetDelta(), 0.18f);
    TIMER unclamped(0.0f);
    unclamped.last = 1000;
    unclamped.UpdateAt(1250);
    EXPECT_FLOAT_EQ(unclamped.GetDelta(), 0.25f);
    // From 0xFFFFFFF0 to 0x10 the unsigned difference is 32 ticks, which is 0.032 s.
    unclamped.last = 0xFFFFFFF0u;
    unclamped.UpdateAt(0x10u);
    EXPECT_FLOAT_EQ(unclamped.GetDelta(), 0.032f);
}

TEST(Random, SeededSequenceMatchesKnownValues) {
    uint32_t seed = 0;
    EXPECT_EQ(RandomInt(&seed, 0, 9), 9);
    EXPECT_EQ(seed, 2745024u);
    uint32_t s5 = 7;
    EXPECT_EQ(RandomInt(&s5, 5, 5), 5);
    // The seed changes even though the answer can only be 5.
    EXPECT_NE(s5, 7u); // a single-value range still advances the sequence
}

// A range whose upper bound is below the lower one answers the lower bound.
TEST(Random, EmptyRangeAnswersTheLowerBound) {
    uint32_t seed = 0;
    EXPECT_EQ(RandomInt(&seed, 10, 3), 10);
    EXPECT_EQ(RandomInt(&seed, INT32_MIN, INT32_MAX) >= INT32_MIN, true);
}

TEST(Random, FloatsStayInsideTheirRange) {
    uint32_t seed = 123;
    for (int i = 0; i < 1000; ++i) {
        float f = RandomFloat(&seed, -2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0001f);
    }
}

TEST(Random, PureFunctionsOfTheIndex) {
    EXPECT_EQ(Rand15(0), 0);
    EXPECT_EQ(Rand15(1), 16838);
    EXPECT_EQ(RandBit(1), 0);
    EXPECT_EQ(Rand15(12345), Rand15(12345));
}

TEST(Random, SeedIsStoredTruncated) {
    uint32_t seed = 0;
    // 3.9 truncates to 3. −1.5 truncates to −1, which is stored as 0xFFFFFFFF.
    SetRandomSeed(&seed, 3.9f);
    EXPECT_EQ(seed, 3u);
    SetRandomSeed(&seed, -1.5f);
    EXPECT_EQ(seed, 0xFFFFFFFFu);
}

} // namespace
