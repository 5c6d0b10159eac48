// The game's own art under the test build's save check: each room, started
// from its start preset, is paused and saved, and the save succeeds. The
// clips a pause freezes depend on the moment, so every clip of every scene,
// as its frames stand at that save, is put to the check as if the pause had
// frozen it: none may share its name with a sibling on its way up to its
// scene. The desktop the test build writes to is a temporary folder of the
// test.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "support/room_sandbox_run.h"
#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/memory_storage.h"
#include "save/clip_snapshots.h"
#include "scene/escena.h"

namespace {

namespace fs = std::filesystem;
using platform::Clip;

// Every clip of the tree below `container` whose way up meets a shared name.
void collectClashes(const Clip& container, std::string& clashes) {
    for (int i = 0; i < container.numChildren(); ++i) {
        const Clip* c = container.childAt(i);
        if (!c) continue;
        if (const std::string shared = save::SharedNameOnPlayingPath(*c); !shared.empty()) clashes += shared + "\n";
        collectClashes(*c, clashes);
    }
}

class TestBuildRoomSaves : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::random_device device;
        desktop = fs::path(testing::TempDir()) / ("test-build-desktop-" + std::to_string(device()));
        fs::create_directories(desktop);
    }
    void TearDown() override { fs::remove_all(desktop); }

    fs::path desktop;
    platform::MemoryStorage unused;  // the test build keeps its files on the desktop
};

TEST_P(TestBuildRoomSaves, SavesAndNoClipOfTheScenesSharesANameOnItsWayUp) {
    const std::string room = GetParam();
    // The game's own rooms, started in this one, as a test build.
    sandbox_run::ProgramRun run(unused, {}, [&](app::GameConfig& config) {
        config.rooms = nullptr;
        config.sceneTable = nullptr;
        config.main.StartSceneName = room;
        config.main.StartCharacterScene = room;
        config.main.TestVersion = true;
        config.env = platform::fixedEnvironment({{"XDG_DESKTOP_DIR", desktop.string()}});
    });
    ASSERT_TRUE(run.game) << (run.errors.empty() ? "" : run.errors.front());
    Engine& e = run.engine();
    ASSERT_TRUE(e.main && e.main->TestVersion);
    run.fromTitle();
    ASSERT_EQ(e.GameState, Engine::StatePlaying) << e.StopReason;
    ASSERT_EQ(e.curScene, e.FindScene(room));
    run.frames(30);
    run.pause();
    ASSERT_EQ(e.PauseStage, 3);
    EXPECT_EQ(e.SaveGame(e.SaveSlotName), 0);
    EXPECT_FALSE(e.GameOver) << e.StopReason;
    EXPECT_TRUE(fs::exists(desktop / "Veltogames" / "Pexo" / "Player1" / "slot1.txt"));
    std::string clashes;
    for (const Escena* scene : e.Scenes)
        if (scene && scene->Movie) collectClashes(*scene->Movie, clashes);
    EXPECT_EQ(clashes, "");
}

INSTANTIATE_TEST_SUITE_P(Rooms, TestBuildRoomSaves,
                         ::testing::Values("CUARTO_DORMITORIO", "CUARTO_INICIO", "CUARTO_PREVIO_GALLINA",
                                           "CUARTO_GALLINA", "CUARTO_ARANA", "CUARTO_BRANNIK", "CUARTO_CALZON",
                                           "CUARTO_CONEJO", "CUARTO_DUMMY1", "CUARTO_DUMMY2", "CUARTO_DUMMY4",
                                           "CUARTO_GANADOR", "CUARTO_HOMBRE_MORADO", "CUARTO_JEFF", "CUARTO_PAYASO",
                                           "CUARTO_PUPPET", "CUARTO_VENOM", "CUARTO_WISPEL"));

}  // namespace
