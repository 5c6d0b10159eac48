// Closing the window (or the system asking the program to end): during play
// the game is saved first, as the pause menu's save and quit does, and then
// ends; a save that fails asks whether to quit anyway and the game stays
// until the player answers; with no game in play the program ends at once.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/memory_storage.h"
#include "support/room_sandbox_run.h"

namespace {

constexpr const char* kSlot = "Pexo/Player1/slot1.txt";

class CloseSavingTest : public ::testing::Test {
protected:
    platform::MemoryStorage storage;

    static bool ended(sandbox_run::ProgramRun& run) { return run.game->appEvents().exitRequested(); }
    // Frames until the game asks to end, at most `frames`.
    static void untilEnded(sandbox_run::ProgramRun& run, int frames = 200) {
        for (int k = 0; k < frames && !ended(run); ++k) run.frames(1);
    }
    static bool shows(sandbox_run::ProgramRun& run, const char* path) {
        const platform::Clip* clip = run.stage.find(path);
        return clip && clip->visible;
    }
    // A new game with the key picked up.
    static void playWithKey(sandbox_run::ProgramRun& run) {
        ASSERT_TRUE(run.errors.empty()) << run.errors.front();
        run.fromTitle();
        ASSERT_EQ(run.engine().GameState, Engine::StatePlaying) << run.engine().StopReason;
        run.idle();
        run.tapItem("LLAVE");
        run.idle();
        ASSERT_TRUE(run.engine().HasAction("GANO_LLAVE"));
    }
    // The next run continues what the slot holds.
    bool continuesWithKey() {
        sandbox_run::ProgramRun next(storage);
        next.fromTitle();
        return next.engine().GameState == Engine::StatePlaying && next.engine().LoadFailure.empty() &&
               next.engine().HasAction("GANO_LLAVE");
    }
};

// In play, and in the pause menu: the close saves, then the game ends.
TEST_F(CloseSavingTest, AClosingInPlaySavesAndThenEnds) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "in the pause menu" : "in play");
        storage = platform::MemoryStorage();
        {
            sandbox_run::ProgramRun run(storage);
            playWithKey(run);
            if (paused) run.pause();
            ASSERT_FALSE(storage.exists(kSlot));
            EXPECT_FALSE(run.engine().RequestCloseSaving());  // not at once: the save comes first
            EXPECT_FALSE(ended(run));
            untilEnded(run);
            EXPECT_TRUE(ended(run));
            EXPECT_EQ(run.game->appEvents().exitCode(), 0);
            EXPECT_TRUE(storage.exists(kSlot));
        }
        EXPECT_TRUE(continuesWithKey());
    }
}

// A save that fails (storage held in memory only) asks "quit anyway?": the
// game stays until the player answers. Going on plays on; a close while the
// question is up, or its yes, ends.
TEST_F(CloseSavingTest, AClosingWhoseSaveFailsAsksAndStaysUntilAnswered) {
    sandbox_run::ProgramRun run(storage);
    playWithKey(run);
    run.engine().StorageKept = false;  // as when the data folder cannot be used
    EXPECT_FALSE(run.engine().RequestCloseSaving());
    untilEnded(run, 100);
    EXPECT_FALSE(ended(run));
    EXPECT_TRUE(shows(run, "mcExit.mcYes"));
    EXPECT_TRUE(shows(run, "mcExit.mcNo"));
    EXPECT_FALSE(storage.exists(kSlot));

    // No: play goes on, and the next close asks again.
    run.click("mcExit.mcNo");
    for (int k = 0; k < 50 && run.engine().GameState != Engine::StatePlaying; ++k) run.frames(1);
    EXPECT_EQ(run.engine().GameState, Engine::StatePlaying);
    EXPECT_FALSE(ended(run));
    EXPECT_FALSE(run.engine().RequestCloseSaving());
    untilEnded(run, 100);
    EXPECT_FALSE(ended(run));
    ASSERT_TRUE(shows(run, "mcExit.mcYes"));
    // A close while the question is up is its answer.
    EXPECT_TRUE(run.engine().RequestCloseSaving());

    run.click("mcExit.mcYes");
    EXPECT_TRUE(ended(run));
}

// On the title screen nothing is in play: the program ends at once, and
// nothing is written over the saved game.
TEST_F(CloseSavingTest, AClosingOnTheTitleEndsAtOnce) {
    {
        sandbox_run::ProgramRun run(storage);
        playWithKey(run);
        run.pause();
        ASSERT_EQ(run.engine().SaveGame(run.engine().SaveSlotName), 0);
    }
    const std::vector<std::uint8_t> saved = storage.files().at(kSlot);
    sandbox_run::ProgramRun title(storage);
    EXPECT_TRUE(title.engine().RequestCloseSaving());
    title.frames(20);
    EXPECT_EQ(storage.files().at(kSlot), saved);
}

}  // namespace
