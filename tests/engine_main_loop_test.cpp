// The main loop in play: one frame's order of work, the frame counters, the
// auto-save test, and the frames in which the loop does nothing.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/stage.h"
#include "script/flow.h"

namespace {

using engine_test::emptyScenes;

// Brings the game into play before each test, so that the next frame() is an ordinary frame of the
// loop. The steps a frame reports through TraceHook are gathered in frameTrace, and traces.back()
// is the list of the latest frame, which the tests compare with kPlayFrame or a variation of it.
class PlayFrame : public engine_test::GameTest {
protected:
    void SetUp() override {
        start(emptyScenes({"CUARTO_DORMITORIO", "CUARTO_INICIO"}));
        toGameFrame();
        ASSERT_GT(untilPlaying(), 0);
        ASSERT_EQ(engine().GameState, Engine::StatePlaying);
    }
};

// The baseline of an undisturbed frame. Tests insert and cut by index (2 for the dialogue steps, 6
// for the end of the flows, 11 for the depth sort), so a step added or moved here shifts those
// positions too.
const std::vector<std::string> kPlayFrame = {
    "CheckDeactivatePause", "ControlBackPressedMobile", "ProcessWalkingCharacters", "OnWalkingStep",
    "ProcessDragAndHover",  "ProcessFlows",             "ProcessDialog",            "ProcessPanelDelays",
    "ProcessTips",          "RefreshHeadExpressions",   "RefreshAllDisfraces",      "ProcessMinigames",
    "OnFrameEnd",           "RefreshSetupButton",
};

TEST_F(PlayFrame, RunsItsWorkInTheFixedOrder) {
    frame();
    EXPECT_EQ(traces.back(), kPlayFrame);
    EXPECT_FALSE(engine().ProcessingExitFrame);
    EXPECT_FALSE(engine().CanProcessExitFrame);
}

TEST_F(PlayFrame, ADepthSortRequestRunsOnceAfterTheCostumes) {
    engine().CheckVisibilityEnterFrame = true;
    frame();
    std::vector<std::string> expected = kPlayFrame;
    // Index 11 lies between RefreshAllDisfraces and ProcessMinigames.
    expected.insert(expected.begin() + 11, "CheckVisibility");
    EXPECT_EQ(traces.back(), expected);
    EXPECT_FALSE(engine().CheckVisibilityEnterFrame);
    frame();
    EXPECT_EQ(traces.back(), kPlayFrame);
}

TEST_F(PlayFrame, ARunningDialogueTicksItsTimerAndEscapeCancelsIt) {
    engine().DialogTask = engine().DummyTask;
    frame();
    std::vector<std::string> expected = kPlayFrame;
    // The timer ticks right after the pause control, before the characters walk. Escape then puts
    // CancelDialog at the same index and pushes the tick to 3.
    expected.insert(expected.begin() + 2, "TickDialogTimer");
    EXPECT_EQ(traces.back(), expected);

    stage.keyDown(27);
    frame();
    expected.insert(expected.begin() + 2, "CancelDialog");
    EXPECT_EQ(traces.back(), expected);

    engine().DialogsLocked = true;  // a locked dialogue ignores Escape
    frame();
    // Removes CancelDialog but leaves TickDialogTimer: a locked dialogue still counts its time. No
    // key release is sent between these frames, so the lock alone makes the difference.
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(traces.back(), expected);
}

TEST_F(PlayFrame, NothingRunsAfterTheSchedulerOnceTheGameIsOver) {
    // Replaces the fixture's hook, so it has to record the steps itself. StopEngine reports its
    // own step through this same hook, which is why it follows ProcessFlows in the expected list.
    engine().TraceHook = [this](std::string_view step) {
        frameTrace.emplace_back(step);
        if (step == "ProcessFlows") engine().StopEngine();
    };
    frame();
    const std::vector<std::string> upToFlows(kPlayFrame.begin(), kPlayFrame.begin() + 6);
    std::vector<std::string> expected = upToFlows;
    expected.push_back("StopEngine");
    EXPECT_EQ(traces.back(), expected);
    // The early way out must lower the running mark as well, just as a complete frame does.
    EXPECT_FALSE(engine().ProcessingExitFrame);
    frame();
    EXPECT_TRUE(traces.back().empty());  // the loop's hooks are gone
}

TEST_F(PlayFrame, OnlyTheMinigamesRunWhileTheyAloneAreProcessed) {
    engine().JustProcessMiniGames = true;
    const int before = engine().NewVersion;
    frame();
    EXPECT_EQ(traces.back(), (std::vector<std::string>{"CheckDeactivatePause", "ControlBackPressedMobile",
                                                       "ProcessMinigames"}));
    // The play counter advances even though most of the frame's work is left out.
    EXPECT_EQ(engine().NewVersion, before + 1);
}

TEST_F(PlayFrame, CountsFramesOfPlayAndOfTheScore) {
    const int v = engine().NewVersion, v2 = engine().NewVersion2;
    frames(3);
    EXPECT_EQ(engine().NewVersion, v + 3);
    EXPECT_EQ(engine().NewVersion2, v2 + 3);
    // Stops the score's counter alone: after 3 + 2 frames NewVersion has gained 5 and NewVersion2
    // still 3.
    engine().ProcessScoreTimer = false;  // the skip-intro button shows
    frames(2);
    EXPECT_EQ(engine().NewVersion, v + 5);
    EXPECT_EQ(engine().NewVersion2, v2 + 3);
}

TEST_F(PlayFrame, AFrameWithoutItsEnterEventOrWithTheLoopHaltedRunsNothing) {
    // Drops the steps left from set-up, so anything found after the direct call would come from
    // that call.
    frameTrace.clear();
    engine().OnMainExitFrame();  // no enter-frame event came first
    EXPECT_TRUE(frameTrace.empty());
    main().HaltMainLoop = 1;
    const int v = engine().NewVersion;
    frame();
    EXPECT_TRUE(traces.back().empty());
    EXPECT_EQ(engine().NewVersion, v);
    main().HaltMainLoop = 0;
    frame();
    EXPECT_EQ(traces.back(), kPlayFrame);
}

TEST_F(PlayFrame, TheAutoSaveWaitsForItsIntervalAndForARunningFlowsTolerance) {
    ASSERT_TRUE(engine().LocalStorageEnabled);
    // The installed application counts 20 frames a second.
    engine().NewVersionSaved = 0;
    // 5998 frames, just short of the 6000 that make 300 seconds counted from NewVersionSaved = 0.
    engine().NewVersion = 300 * 20 - 2;
    frame();
    EXPECT_FALSE(engine().AutoSavePending);
    Flow flow("A_FLOW");
    engine().curFlowFriend = &flow;
    engine().NewVersion = 300 * 20;
    frame();  // the interval has passed, but a main flow runs
    EXPECT_FALSE(engine().AutoSavePending);
    EXPECT_TRUE(traced(traces.back(), "ProcessFlows"));
    // 7200 frames are 360 seconds: the 60 seconds of tolerance must be exceeded, not just reached.
    // At 361 seconds, 7220 frames, the save is requested although the flow still runs.
    engine().NewVersion = (300 + 60) * 20;  // exactly the tolerance: still waits
    frame();
    EXPECT_FALSE(engine().AutoSavePending);
    engine().NewVersion = (300 + 61) * 20;
    const int v = engine().NewVersion;
    frame();
    EXPECT_TRUE(engine().AutoSavePending);
    EXPECT_TRUE(engine().BackPressed);  // the pause control takes the request
    EXPECT_TRUE(traced(traces.back(), "AutoSave"));
    EXPECT_FALSE(traced(traces.back(), "ProcessFlows"));
    EXPECT_EQ(engine().NewVersion, v);  // the counters do not advance in that frame
    // The flow is a local of this test, so the engine must let go of it before it is destroyed.
    engine().curFlowFriend = nullptr;
}

TEST_F(PlayFrame, TheAutoSaveNeverInterruptsACountdown) {
    // 8000 frames, 400 seconds of play, are beyond the interval and the flow's tolerance together,
    // yet the countdown still holds the save back.
    engine().NewVersion = 400 * 20;
    engine().TimerRunning = true;
    frame();
    EXPECT_FALSE(engine().AutoSavePending);
    engine().TimerRunning = false;
    // Set together with the end of the countdown, so that this switch is now the one thing holding
    // the save.
    engine().AutoSave = false;  // the player switched it off
    frame();
    EXPECT_FALSE(engine().AutoSavePending);
}

TEST_F(PlayFrame, ThePendingFlowsDelayCountsOneFrameBeforeTheScheduler) {
    Flow pending("DELAY_X");
    engine().FriendToLunch = &pending;
    // Long enough that the delay cannot run out during the three frames measured.
    engine().TotalFramesDelay = 1000;
    std::vector<int> counted;
    int atStart = 0;
    engine().TraceHook = [&](std::string_view step) {
        // Samples the counter at the frame's first step and again at the walking step, which comes
        // before ProcessFlows. A difference of 1 shows that the delay advances once between them,
        // ahead of the scheduler.
        if (step == "CheckDeactivatePause") atStart = engine().curFramesDelay;
        if (step == "ProcessWalkingCharacters") counted.push_back(engine().curFramesDelay - atStart);
    };
    frames(3);
    EXPECT_EQ(counted, (std::vector<int>{1, 1, 1}));
    engine().FriendToLunch = nullptr;
    frames(1);
    // With no flow pending the counter stands still.
    EXPECT_EQ(counted.back(), 0);
}

}  // namespace
