// One-shot timers on the frame clock: they fire once after their delay,
// stop and reset prevent it, and callbacks may change timers freely.
#include "platform/timer.h"

#include <gtest/gtest.h>

namespace {

TEST(Timer, FiresOnceWhenItsDelayHasPassed)
{
    platform::TimerService timers;
    auto timeout = timers.createOneShot(15000);
    int fired = 0;
    timeout->onComplete([&] { ++fired; });
    timers.advance(40);
    EXPECT_FALSE(timeout->running());  // not started yet
    timeout->start();
    // 374 frames of 40 ms make 14 960 ms, one frame short of the delay. The advance before start()
    // has not counted, or nothing would be left to wait for.
    for (int frame = 1; frame < 375; ++frame) timers.advance(40);
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(timeout->remainingMs(), 40);
    timers.advance(40);  // frame 375: 15 000 ms
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timeout->fired());
    EXPECT_FALSE(timeout->running());
    // Another 40 000 ms, more than two further delays, would expose a timer that repeats.
    for (int frame = 0; frame < 1000; ++frame) timers.advance(40);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, FrameTimesThatDoNotAddUpExactlyStillReachTheDelay)
{
    platform::TimerService timers;
    auto timer = timers.createOneShot(1000);
    int fired = 0;
    timer->onComplete([&] { ++fired; });
    timer->start();
    // 1000/30 has no exact binary value, so thirty of them may sum to slightly under 1000. The
    // timer must still fire on the thirtieth frame.
    for (int frame = 0; frame < 30; ++frame) timers.advance(1000.0 / 30);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, StopAndResetPreventFiringAndStartCountsAfresh)
{
    platform::TimerService timers;
    auto timer = timers.createOneShot(100);
    int fired = 0;
    timer->onComplete([&] { ++fired; });
    timer->start();
    timers.advance(80);
    timer->stop();
    timers.advance(500);
    EXPECT_EQ(fired, 0);
    timer->start();  // the full delay again
    // Had the 80 ms from before the stop been kept, this advance would bring 160 ms and fire too
    // early.
    timers.advance(80);
    EXPECT_EQ(fired, 0);
    timers.advance(20);
    EXPECT_EQ(fired, 1);
    timer->reset();
    EXPECT_FALSE(timer->fired());
    timer->start();
    timer->start();  // while running: nothing changes
    timers.advance(100);
    EXPECT_EQ(fired, 2);
}

TEST(Timer, ACallbackMayStopATimerDueInTheSameFrameOrDropItself)
{
    platform::TimerService timers;
    auto first = timers.createOneShot(40);
    auto second = timers.createOneShot(40);
    std::vector<std::string> heard;
    first->onComplete([&] {
        heard.push_back("first");
        second->stop();
        // This resets the handle, not the timer as timer->reset() does. The callback is still
        // running at this point, so it must outlive the handle that was dropped.
        first.reset();  // dropped from inside its own callback
    });
    second->onComplete([&] { heard.push_back("second"); });
    first->start();
    second->start();
    // Both are due in this one advance; the second is stopped after it became due and must still
    // stay silent.
    timers.advance(40);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_FALSE(first);
}

TEST(Timer, ADroppedTimerNeverFires)
{
    platform::TimerService timers;
    int fired = 0;
    {
        auto timer = timers.createOneShot(10);
        timer->onComplete([&] { ++fired; });
        timer->start();
    }
    // The handle ends with the block while its timer is running.
    timers.advance(100);
    EXPECT_EQ(fired, 0);
}

TEST(Timer, ACallbackCanRestartItsOwnTimer)
{
    platform::TimerService timers;
    auto timer = timers.createOneShot(50);
    int fired = 0;
    timer->onComplete([&] {
        if (++fired < 3) timer->start();
    });
    timer->start();
    // 500 ms would hold ten delays of 50 ms. The callback restarts the timer only after the first
    // two firings, so it fires at 50, 100 and 150 ms and then rests.
    for (int i = 0; i < 20; ++i) timers.advance(25);
    EXPECT_EQ(fired, 3);
}

}  // namespace
