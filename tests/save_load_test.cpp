// Continuing a saved game at the edges of what it holds: the flow and the
// task registered last under way, the pointer of the scene the load starts
// from, and the slot's header, not the version file beside it, deciding
// whether a save belongs to this game.
#include <gtest/gtest.h>

#include "support/room_sandbox_run.h"
#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/memory_storage.h"
#include "save/save_files.h"
#include "scene/escena.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

class SaveLoadTest : public ::testing::Test {
protected:
    platform::MemoryStorage storage;
};

// The yard's exit is the flow the rooms register last, and its last task
// the last task of all: a save taken on the way there continues to the
// workshop, as the flow would have gone on.
TEST_F(SaveLoadTest, ASaveWhileTheLastRegisteredFlowAndTaskRunContinues) {
    {
        sandbox_run::ProgramRun first(storage);
        ASSERT_TRUE(first.game);
        first.fromTitle();
        first.idle();
        ASSERT_TRUE(first.tapItem("FLECHA_DERECHA_CUARTO_TALLER"));
        for (int k = 0; k < 400 && first.engine().curScene->Name != "CUARTO_PATIO"; ++k) first.frames(1);
        first.idle();
        Engine& e = first.engine();
        ASSERT_EQ(e.curScene->Name, "CUARTO_PATIO");
        Flow* last = e.Friends[e.nFriends()];
        ASSERT_EQ(last->Tasks.back().get(), e.Tasks[e.nTasks()]);  // the yard's exit holds the last task
        ASSERT_TRUE(first.tapItem("FLECHA_IZQUIERDA_CUARTO_PATIO"));
        first.frames(3);
        ASSERT_EQ(e.curFlowFriend, last);
        first.pause();
        ASSERT_EQ(e.SaveGame(e.SaveSlotName), 0);
    }
    sandbox_run::ProgramRun second(storage);
    second.fromTitle();
    Engine& e = second.engine();
    ASSERT_TRUE(e.LoadFailure.empty()) << e.LoadFailure;
    EXPECT_EQ(e.curFlowFriend, e.Friends[e.nFriends()]);
    for (int k = 0; k < 600 && !e.HasAction("VIENE_DE_PATIO"); ++k) second.frames(1);
    EXPECT_TRUE(e.HasAction("VIENE_DE_PATIO"));
    EXPECT_EQ(e.curScene->Name, "CUARTO_TALLER");
}

// Before the slot is read, the scene the world stands in takes the pointer
// again; the restored scene is kept off until play resumes.
TEST_F(SaveLoadTest, ALoadGivesThePointerBackToTheSceneItStartsFrom) {
    sandbox_run::ProgramRun run(storage);
    run.fromTitle();
    run.idle();
    Engine& e = run.engine();
    run.pause();
    ASSERT_EQ(e.SaveGame(e.SaveSlotName), 0);  // saved in the workshop
    Escena* yard = e.FindScene("CUARTO_PATIO");
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(yard->Movie, nullptr);
    e.curScene = yard;
    yard->Movie->mouseEnabled = yard->Movie->mouseChildren = false;
    ASSERT_EQ(e.LoadGame(e.SaveSlotName), 0) << e.LoadFailure;
    EXPECT_TRUE(yard->Movie->mouseEnabled);
    EXPECT_TRUE(yard->Movie->mouseChildren);
    ASSERT_EQ(e.curScene->Name, "CUARTO_TALLER");
    EXPECT_FALSE(e.curScene->Movie->mouseEnabled);
}

}  // namespace
