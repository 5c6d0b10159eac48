// The game's own art under the test build's save check: each room, started
// from its start preset, is saved through the pause menu as a player saves,
// and the save succeeds. The clips a pause freezes depend on the moment, so
// every clip of every scene, as its frames stand at that save, is put to the
// check as if the pause had frozen it: none may share its name with a sibling
// on its way up to its scene. The desktop the test build writes to is a
// temporary folder of the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/game_scenario_commands.h"
#include "app/room_scenario_commands.h"
#include "backends/headless.h"
#include "engine/engine.h"
#include "platform/library.h"
#include "platform/stage.h"
#include "save/clip_snapshots.h"
#include "scenario/scenario_runner.h"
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
    void TearDown() override {
        game.reset();
        fs::remove_all(desktop);
    }

    app::Game* start(const std::string& startScene, std::string& error) {
        game.reset();
        library.attach(stage.runtime());
        if (!loaded) {
            const platform::LoadReport report =
                library.loadDirectory(fs::path(PEXO_ASSETS_DIR) / "library");
            for (const std::string& e : report.errors) ADD_FAILURE() << e;
            loaded = true;
        }
        app::GameConfig config;
        config.main.TestVersion = true;
        config.env = platform::fixedEnvironment({{"XDG_DESKTOP_DIR", desktop.string()}});
        if (!startScene.empty()) {
            config.main.StartSceneName = startScene;
            config.main.StartCharacterScene = startScene;
        }
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        if (!made.game) {
            error = made.error;
            return nullptr;
        }
        game = std::move(made.game);
        return game.get();
    }

    bool play(const std::string& text) {
        scenario::RunnerOptions options;
        options.runFrame = [this] { loop.runFrame(); };
        options.out = &out;
        options.err = &err;
        scenario::Runner runner(stage, library, std::move(options));
        app::GameScenarioHost host;
        host.start = [this](const std::string&, const std::string& scene, std::string& error) {
            return start(scene, error);
        };
        host.current = [this] { return game.get(); };
        app::addGameScenarioCommands(runner, std::move(host));
        app::RoomScenarioHost roomHost;
        roomHost.startRoom = [](const std::string&, std::string& error) -> app::Game* {
            error = "no room sandbox here";
            return nullptr;
        };
        roomHost.current = [this] { return game.get(); };
        app::addRoomScenarioCommands(runner, std::move(roomHost));
        return runner.runText(text, "test_build_save.scenario").ok();
    }

    fs::path desktop;
    bool loaded = false;
    platform::Library library;
    platform::Stage stage;
    std::unique_ptr<app::Game> game;
    backends::HeadlessLoop loop{stage, [this](double ms) {
                                    if (game) game->tick(ms);
                                    else stage.runFrame();
                                }};
    std::ostringstream out, err;
};

TEST_P(TestBuildRoomSaves, SavesWithEveryFrozenClipFoundByItsName) {
    const std::string room = GetParam();
    const std::string script = std::string("start game") + (room == "CUARTO_DORMITORIO" ? "" : " in " + room) +
                               "\n"
                               "wait 3\n"
                               "click mcPresentation.btnMainJugar\n"
                               "click mcPresentation.btnMainContinuar\n"
                               "until game-state 101 within 400\n"
                               "wait 30\n"
                               "save now\n"
                               "expect nolog \"NO PUEDEN HABER OTRO MOVIE\"\n";
    ASSERT_TRUE(play(script)) << err.str() << out.str();
    Engine& e = game->engine();
    EXPECT_FALSE(e.GameOver) << e.StopReason;
    EXPECT_TRUE(fs::exists(desktop / "Veltogames" / "Pexo" / "Player1" / "slot1.txt"));
    // Beyond the clips that happened to play: no clip of any scene, as its
    // frames stand now, would trip the check were it frozen.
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
