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
#include "save/slot_container.h"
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

// The slot's own header names the version it was saved by; the version file
// beside it is a copy. A copy that is missing, stale, of another version or
// damaged neither refuses a good save nor lets one of another version in.
TEST_F(SaveLoadTest, TheSlotsHeaderNotTheVersionFileDecidesWhetherASaveIsThisGames) {
    {
        sandbox_run::ProgramRun first(storage);
        first.fromTitle();
        first.idle();
        first.tapItem("LLAVE");
        first.idle();
        first.pause();
        ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
    }
    const std::string key = MainSettings{}.saveFileKey;
    ASSERT_EQ(save::DecodeStoredText(storage.files().at("Pexo/game_version.txt"), key).text, "5");
    const struct {
        const char* what;
        std::vector<std::uint8_t> versionFile;  // empty: no file
    } cases[] = {
        {"no version file", {}},
        {"an older version", save::EncodeStoredText("4", key)},
        {"another version", save::EncodeStoredText("999", key)},
        {"no number", save::EncodeStoredText("cinco", key)},
        {"a damaged file", {0x78, 0x9c, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storage.removeFile("Pexo/game_version.txt");
        if (!c.versionFile.empty()) storage.writeFile("Pexo/game_version.txt", c.versionFile);
        sandbox_run::ProgramRun run(storage);
        EXPECT_EQ(run.engine().SavedGameVersion, "5");
        EXPECT_FALSE(run.engine().SavedGameDamaged);
        run.fromTitle(Engine::StatePaused);
        EXPECT_TRUE(run.engine().LoadFailure.empty()) << run.engine().LoadFailure;
        EXPECT_TRUE(run.engine().HasAction("GANO_LLAVE"));
    }
    // The other way round: a version file of this game beside a slot whose
    // header names another is no way in.
    std::string text = save::DecodeStoredText(storage.files().at("Pexo/Player1/slot1.txt"), key).text;
    const std::string header = "Save.txt_$|#_" + std::to_string(save::SaveFormatVersion) + "\r\n5\r\n";
    const size_t at = text.find(header);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + header.size() - 3, 1, "4");
    storage.writeFile("Pexo/Player1/slot1.txt", save::EncodeStoredText(text, key));
    storage.writeFile("Pexo/game_version.txt", save::EncodeStoredText("5", key));
    sandbox_run::ProgramRun run(storage);
    EXPECT_EQ(run.engine().SavedGameVersion, "4");
    EXPECT_EQ(run.engine().nSavedGames, 1);
    EXPECT_NE(run.engine().SavedGameVersion, std::to_string(run.engine().main->GameVersion));
    run.fromTitle();
    EXPECT_FALSE(run.engine().HasAction("GANO_LLAVE"));  // refused, never loaded
}

}  // namespace
