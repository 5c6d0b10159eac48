/*
 * Drives the headless loop over a stage and checks its virtual time, which moves by 1000 / rate
 * per frame rather than by the real clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "backends/headless.h"

using namespace platform;

namespace {

TEST(HeadlessLoop, EachFrameMovesTheVirtualClockByOneFrameAtTheCurrentRate) {
    Stage stage;
    std::vector<double> frameMs, clockAtTick;
    // The tick reads the loop it belongs to, so the pointer is filled in after construction and
    // must be set before the first frame runs.
    backends::HeadlessLoop* loopPtr = nullptr;
    backends::HeadlessLoop loop(stage, [&](double ms) {
        frameMs.push_back(ms);
        clockAtTick.push_back(loopPtr->elapsedMs());
        // The game changes the rate from inside a frame (loading, pause).
        if (frameMs.size() == 2) stage.setFrameRate(250);
        if (frameMs.size() == 3) stage.setFrameRate(1);
    });
    loopPtr = &loop;
    EXPECT_EQ(loop.runFrames(4), 4);
    // A rate set inside a frame counts from the next one: 250 set in the second frame makes the
    // third last 4 ms.
    EXPECT_EQ(frameMs, (std::vector<double>{40, 40, 4, 1000}));
    EXPECT_EQ(clockAtTick, (std::vector<double>{40, 80, 84, 1084}));
    EXPECT_EQ(loop.framesRun(), 4u);
    EXPECT_EQ(loop.clock().epochMs(), 1084);
    EXPECT_EQ(stage.framesRun(), 0u) << "the tick, not the loop, runs the stage";
}

TEST(HeadlessLoop, WithoutATickItRunsTheStage) {
    Stage stage;
    backends::HeadlessLoop loop(stage);
    loop.runFrames(3);
    EXPECT_EQ(stage.framesRun(), 3u);
    EXPECT_DOUBLE_EQ(loop.elapsedMs(), 120);
}

TEST(HeadlessLoop, StopsEarlyWhenAsked) {
    Stage stage;
    backends::HeadlessLoop loop(stage);
    EXPECT_EQ(loop.runFrames(10, [&] { return stage.framesRun() == 6; }), 6);
    // Zero and negative counts run nothing.
    EXPECT_EQ(loop.runFrames(0), 0);
    EXPECT_EQ(loop.runFrames(-3), 0);
    EXPECT_EQ(loop.framesRun(), 6u);
}

}  // namespace
