// The pause machine of play, frame by frame: the request, the three frames of
// entering the pause, the clips frozen and resumed from the frame at which the
// pause began, the auto-save's saving form with its one attempt, the requests
// dropped meanwhile and the focus loss kept pending; the back key's held mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_fixture.h"
#include "platform/clock.h"
#include "platform/symbol.h"

namespace {

using engine_test::GameTest;

// Two scenes; the first holds a 30-frame clip that plays and one that stands.
std::function<void(Engine&)> animatedScenes() {
    return [](Engine& engine) {
        engine_test::emptyScenes({"CUARTO_DORMITORIO", "CUARTO_INICIO"})(engine);
        platform::Symbol s;
        s.name = "PauseTestLoop";
        s.frameCount = 30;
        s.shapes.push_back(platform::ShapeDef{platform::ShapeKind::Rect, platform::Rect::of(0, 0, 10, 10)});
        engine.services.library.add(s);
        platform::Clip* scene = engine.FindScene("CUARTO_DORMITORIO")->Movie;
        platform::ClipRuntime& rt = engine.services.stage.runtime();
        scene->addChild(engine.services.library.instantiate("PauseTestLoop", "mcLoop", rt))->play();
        scene->addChild(engine.services.library.instantiate("PauseTestLoop", "mcStill", rt))->gotoAndStop(4);
    };
}

class Pause : public GameTest {
protected:
    void SetUp() override {
        start(animatedScenes());
        toGameFrame();
        ASSERT_GT(untilPlaying(), 0);
        ASSERT_EQ(engine().GameState, Engine::StatePlaying);
        frames(2);
    }
    platform::Clip* exitScreen() { return child("mcExit"); }
    platform::Clip* loop() { return engine().FindScene("CUARTO_DORMITORIO")->Movie->child("mcLoop"); }
    bool playFrameRan() { return traced(traces.back(), "ProcessFlows"); }
    int count(std::string_view fragment) {
        const auto& lines = stage.log().lines();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }
};

TEST_F(Pause, ARequestPausesInTheNextFrameAndCompletesThreeFramesLaterAtOneFramePerSecond) {
    engine().HandleBackPressed();
    EXPECT_TRUE(engine().BackPressed);
    const int played = engine().NewVersion;

    frame();  // the request is taken: the pause screen shows, the world stops
    EXPECT_EQ(engine().GameState, Engine::StatePaused);
    EXPECT_EQ(engine().PauseStage, 0);
    EXPECT_TRUE(engine().BackPausing);
    EXPECT_TRUE(exitScreen()->visible);
    EXPECT_FALSE(exitScreen()->mouseEnabled);  // no input until the pause is complete
    EXPECT_FALSE(playFrameRan());
    EXPECT_EQ(game->sound().masterVolume(), 0);

    engine().HandleBackPressed();  // pressing again while it opens is dropped
    EXPECT_TRUE(logged("sale de HandleBackPressed por  1"));
    EXPECT_FALSE(engine().BackPressed);

    const std::vector<int> stages = {1, 2, 3};
    for (int want : stages) {
        EXPECT_DOUBLE_EQ(stage.frameRate(), 25) << "before stage " << want;
        frame();
        EXPECT_EQ(engine().PauseStage, want);
        EXPECT_FALSE(playFrameRan());
    }
    EXPECT_FALSE(engine().BackPausing);
    EXPECT_DOUBLE_EQ(stage.frameRate(), 1);
    EXPECT_TRUE(exitScreen()->mouseEnabled);
    EXPECT_TRUE(logged("-----------JUEGO PAUSADO!!!!!!!!!!!!!!!!!!!!!!!!!!"));

    frames(4);  // a standing pause takes every frame: nothing counts
    EXPECT_EQ(engine().NewVersion, played);
    EXPECT_FALSE(playFrameRan());

    engine().HandleBackPressed();
    EXPECT_DOUBLE_EQ(stage.frameRate(), 25);  // the closing frame already runs at the rate of play
    frame();
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_FALSE(exitScreen()->visible);
    EXPECT_EQ(game->sound().masterVolume(), 1);
    EXPECT_EQ(engine().NewVersionSaved, engine().NewVersion);  // the auto-save counts afresh
    frame();
    EXPECT_TRUE(playFrameRan());
}

TEST_F(Pause, TheLoopStaysMarkedAsRunningThroughThePauseFramesUntilAFrameOfPlayEnds) {
    EXPECT_FALSE(engine().ProcessingExitFrame);
    engine().HandleBackPressed();
    for (int f = 1; f <= 6; ++f) {  // opening, the three stages, then a standing pause
        frame();
        EXPECT_TRUE(engine().ProcessingExitFrame) << "pause frame " << f;
    }
    engine().HandleBackPressed();
    frame();  // the closing frame is the pause control's too
    EXPECT_TRUE(engine().ProcessingExitFrame);
    frame();
    EXPECT_TRUE(playFrameRan());
    EXPECT_FALSE(engine().ProcessingExitFrame);
}

TEST_F(Pause, AClipThatKeptPlayingResumesFromTheFrameAtWhichThePauseBegan) {
    engine().HandleBackPressed();
    frame();
    const int pausedAt = loop()->currentFrame();
    frame();
    EXPECT_EQ(loop()->currentFrame(), (pausedAt % 30) + 1);  // still playing during the lag
    frame();                                                  // stage 2: compared and frozen
    EXPECT_EQ(loop()->currentFrame(), pausedAt);
    EXPECT_FALSE(loop()->isPlaying());
    ASSERT_EQ(engine().nPlayingMovies(), 1);  // the standing clip is not among them
    EXPECT_EQ(engine().PlayingMovies[1], loop());
    EXPECT_EQ(engine().PlayingMoviesFrame[1], pausedAt);
    frames(3);
    EXPECT_EQ(loop()->currentFrame(), pausedAt);

    engine().HandleBackPressed();
    frame();
    EXPECT_EQ(loop()->currentFrame(), pausedAt);
    EXPECT_TRUE(loop()->isPlaying());
    frame();
    EXPECT_EQ(loop()->currentFrame(), (pausedAt % 30) + 1);
}

TEST_F(Pause, TheAutoSaveWritesTheSlotAndPlayResumesWithoutANotice) {
    engine().NewVersionSaved = 0;
    engine().NewVersion = 300 * 20;
    frames(8);  // the request, the pause, the saving form, the save
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_FALSE(engine().AutoSavePending);
    EXPECT_TRUE(engine().SaveFailedNotice.empty());
    EXPECT_EQ(engine().nSavedGames, 1);
    ASSERT_TRUE(storage.exists("Pexo/Player1/slot1.txt"));
    EXPECT_FALSE(storage.files().at("Pexo/Player1/slot1.txt").empty());
}

// Storage held in memory for a data folder that cannot be used: the
// auto-save cannot reach the disk, and says so as any failed save does.
TEST_F(Pause, AnAutoSaveThatCannotReachTheDiskIsToldAsFailed) {
    engine().StorageKept = false;
    engine().NewVersionSaved = 0;
    engine().NewVersion = 300 * 20;
    frames(8);
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_EQ(engine().SaveFailedNotice, Engine::SaveFailedText);
    ASSERT_NE(child("mcSaveFailed"), nullptr);
    EXPECT_TRUE(child("mcSaveFailed")->visible);
    EXPECT_FALSE(storage.exists("Pexo/Player1/slot1.txt"));
}

TEST_F(Pause, TheAutoSaveOpensTheSavingFormTriesOnceAndResumesByItself) {
    storage.failWrites = true;  // a full disk: the save fails
    ASSERT_TRUE(engine().LocalStorageEnabled);
    engine().NewVersionSaved = 0;
    engine().NewVersion = 300 * 20;
    frame();  // the trigger: the request
    ASSERT_TRUE(engine().AutoSavePending);
    frame();  // the pause begins
    EXPECT_TRUE(exitScreen()->visible);
    EXPECT_FALSE(exitScreen()->child("mcSaving")->visible);
    frames(3);  // stage 3 in the saving form: the notice, no 1 fps
    EXPECT_EQ(engine().PauseStage, 3);
    EXPECT_TRUE(engine().SaveRequested);
    EXPECT_TRUE(exitScreen()->child("mcSaving")->visible);
    EXPECT_DOUBLE_EQ(stage.frameRate(), 25);

    engine().HandleBackPressed();  // dropped while saving
    EXPECT_FALSE(engine().BackPressed);
    game->appEvents().deactivate();  // the screen shows: the focus loss asks for nothing
    EXPECT_FALSE(engine().DeactivatePausePending);

    frame();
    EXPECT_EQ(count("SaveGame:"), 0);
    frame();  // two frames after the saving form: the one attempt
    EXPECT_EQ(count("SaveGame:"), 1);
    EXPECT_TRUE(logged("3.b"));
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_FALSE(exitScreen()->visible);
    EXPECT_FALSE(engine().AutoSavePending);
    EXPECT_EQ(engine().SaveFailedNotice, Engine::SaveFailedText);
    ASSERT_NE(child("mcSaveFailed"), nullptr);
    EXPECT_TRUE(child("mcSaveFailed")->visible);  // the player is told

    // The frame after the save: the request is cleared, and a focus loss now
    // (its request dropped) is kept until the control is idle.
    game->appEvents().deactivate();
    EXPECT_TRUE(engine().DeactivatePausePending);
    EXPECT_FALSE(engine().BackPressed);
    frame();
    EXPECT_FALSE(engine().SaveRequested);
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    frame();  // the pending request is taken and the pause begins
    EXPECT_FALSE(engine().DeactivatePausePending);
    EXPECT_EQ(engine().GameState, Engine::StatePaused);
    frames(20);
    EXPECT_EQ(count("SaveGame:"), 1);  // never retried
    engine().HandleBackPressed();
    frames(30);
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_FALSE(engine().AutoSavePending);  // the next auto-save is 300 seconds away
    EXPECT_EQ(count("SaveGame:"), 1);
}

TEST_F(Pause, TheSettingsButtonTakesAPressOnItsShapeOnly) {
    platform::Clip* setup = child("mcSetupGame");
    ASSERT_NE(setup, nullptr);
    const platform::Rect box = setup->getBounds(nullptr);
    platform::PointerEvent e;
    e.type = platform::PointerEventType::Down;
    e.stage = {box.x + box.width / 2, box.y + box.height / 2};
    engine().OnSetupGameMouseDown(e);
    EXPECT_TRUE(engine().BackPressed);
    EXPECT_TRUE(e.propagationStopped);
    engine().BackPressed = false;
    platform::PointerEvent off = e;
    off.propagationStopped = false;
    off.stage = {box.x - 5, box.y - 5};
    engine().OnSetupGameMouseDown(off);
    EXPECT_FALSE(engine().BackPressed);
    engine().ShowingAd = true;  // an ad covers the game: the button is dead
    engine().OnSetupGameMouseDown(e);
    EXPECT_FALSE(engine().BackPressed);
}

// --- the back key ------------------------------------------------------------------

class BackKey : public Pause {
protected:
    platform::ManualClock& clock() { return dynamic_cast<platform::ManualClock&>(engine().services.clock); }
};

TEST_F(BackKey, APressAsksOnceAndStaysInTheGame) {
    platform::AppEvent down = game->appEvents().backKeyDown();
    EXPECT_TRUE(down.defaultPrevented);  // the application is not left
    EXPECT_TRUE(engine().BackPressed);
    EXPECT_TRUE(logged("Presiono tecla BACK!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
    frame();
    EXPECT_EQ(engine().GameState, Engine::StatePaused);
}

TEST_F(BackKey, TwoKeyDownsUnder100MsEnterHeldModeAndTheReleaseAsksAgain) {
    struct Case {
        double gapMs;
        bool held;
    };
    for (Case c : {Case{99, true}, Case{100, false}, Case{0, true}}) {
        SCOPED_TRACE(c.gapMs);
        clock().advance(1000);
        game->appEvents().backKeyDown();
        EXPECT_TRUE(engine().BackPressed);
        engine().BackPressed = false;  // as if the machine had taken it
        clock().advance(c.gapMs);
        game->appEvents().backKeyDown();
        EXPECT_EQ(engine().BackKeyRepeating, c.held);
        EXPECT_EQ(engine().BackPressed, !c.held);  // a held key does not ask on its repeat
        EXPECT_DOUBLE_EQ(root()->alpha, c.held ? 0.5 : 1);
        engine().BackPressed = false;
        if (c.held) {
            clock().advance(30);
            EXPECT_TRUE(game->appEvents().backKeyDown().defaultPrevented);  // further repeats: swallowed
            EXPECT_FALSE(engine().BackPressed);                            // and no request
        }
        platform::AppEvent up = game->appEvents().backKeyUp();
        EXPECT_EQ(engine().BackPressed, c.held);  // the release asks once
        EXPECT_EQ(up.defaultPrevented, c.held);
        EXPECT_FALSE(engine().BackKeyRepeating);
        EXPECT_DOUBLE_EQ(root()->alpha, 1);
        engine().BackPressed = false;
    }
}

TEST_F(BackKey, IsSwallowedUnderAnAdAndLeftToThePlatformOnceTheEngineStopped) {
    engine().ShowingAd = true;
    EXPECT_TRUE(game->appEvents().backKeyDown().defaultPrevented);
    EXPECT_FALSE(engine().BackPressed);
    engine().ShowingAd = false;
    engine().StopEngine();
    clock().advance(500);
    EXPECT_FALSE(game->appEvents().backKeyDown().defaultPrevented);
    EXPECT_FALSE(engine().BackPressed);
}

}  // namespace
