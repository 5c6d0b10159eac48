// The date text of log lines and the manual clock of tests.
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

// Checks the UTC date text against known epoch values, then how the manual and system clocks
// advance.
TEST(Clock, FormatsDatesInUtc)
{
    EXPECT_EQ(platform::formatDateTime(0, false), "1970-01-01 00:00:00");
    EXPECT_EQ(platform::formatDateTime(999, false), "1970-01-01 00:00:00");
    // Rounds down, not towards zero: -1 ms belongs to the second before the epoch.
    EXPECT_EQ(platform::formatDateTime(-1, false), "1969-12-31 23:59:59");
    EXPECT_EQ(platform::formatDateTime(1714571107000, false), "2024-05-01 13:45:07");
}

TEST(Clock, ManualClockMovesOnlyForward)
{
    platform::ManualClock clock(1714571107000);
    clock.advance(1500);
    // A negative step is ignored, so the total stays 1500 and does not drop to 1400.
    clock.advance(-100);
    EXPECT_DOUBLE_EQ(clock.monotonicMs(), 1500);
    EXPECT_EQ(clock.epochMs(), 1714571108500);
    EXPECT_EQ(clock.dateTimeText(), "2024-05-01 13:45:08");
}

TEST(Clock, SystemClockIsMonotonicAndAfter2020)
{
    platform::SystemClock clock;
    double first = clock.monotonicMs();
    EXPECT_GE(clock.monotonicMs(), first);
    EXPECT_GT(clock.epochMs(), 1577836800000);
    EXPECT_EQ(clock.dateTimeText().size(), 19u);
}

}  // namespace
