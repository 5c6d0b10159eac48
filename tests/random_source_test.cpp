// The random source: repeatable from a seed, always inside [0, 1).
#include "platform/random_source.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomSource, TheSameSeedGivesTheSameSequence)
{
    platform::RandomSource a(42);
    platform::RandomSource b(42);
    platform::RandomSource c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        // Once a difference is found the third source is no longer advanced; one differing number
        // is enough.
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
    a.reseed(7);
    b.reseed(7);
    EXPECT_EQ(a.next(), b.next());
}

TEST(RandomSource, StaysInTheHalfOpenUnitIntervalAndSpreadsOverIt)
{
    platform::RandomSource random(1);
    int buckets[10] = {};
    for (int i = 0; i < 100000; ++i) {
        double x = random.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        ++buckets[int(x * 10)];
    }
    // 100000 draws over ten buckets give 10000 each. The standard deviation is about 95, so 600
    // leaves wide room while a lopsided source still fails.
    for (int count : buckets) EXPECT_NEAR(count, 10000, 600);
}

}  // namespace
