#pragma once
// The whole game headless for the engine's start-up, loading and loop tests:
// the art library of assets/library on a fresh stage, storage in memory, a
// room registry of the test's own, and a scene table the test chooses. The
// engine's trace of work is kept per frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/library.h"
#include "platform/memory_storage.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "scene/escena.h"

namespace engine_test {

// One empty scene per id, each on a bare one-frame clip of the root.
inline std::function<void(Engine&)> emptyScenes(std::vector<std::string> ids) {
    return [ids](Engine& engine) {
        platform::Clip* root = engine.services.stage.root();
        for (const std::string& id : ids) {
            platform::Clip* clip =
                root->addChild(platform::Clip::create(Engine::SceneMovieName(id), &engine.services.stage.runtime()));
            engine.AddScene(id, clip, "");
        }
    };
}

class GameTest : public ::testing::Test {
protected:
    // Starts the game; the root then stands on frame 1 with its script run.
    void start(std::function<void(Engine&)> scenes, MainSettings settings = {}) {
        app::GameConfig config;
        config.storage = &storage;
        config.rooms = &rooms;
        config.sceneTable = std::move(scenes);
        config.env = platform::fixedEnvironment({{"LANG", language}});
        config.randomSeed = 1;
        config.adsSetting = adsSetting;
        config.main = std::move(settings);
        config.main.LogEnabled = true;
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        ASSERT_TRUE(made.game) << made.error;
        game = std::move(made.game);
        engine().TraceHook = [this](std::string_view step) { frameTrace.emplace_back(step); };
    }

    Engine& engine() { return game->engine(); }
    Main& main() { return game->main(); }
    platform::Clip* root() { return game->root(); }
    platform::Clip* child(std::string_view path) { return stage.find(path); }

    // One frame; its trace is kept in traces (and replaces frameTrace).
    void frame() {
        frameTrace.clear();
        game->tick(game->frameMs());
        traces.push_back(frameTrace);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the title screen stands (frames 2, 3 and 4 of the root).
    void toTitle() {
        frames(3);
        ASSERT_EQ(root()->currentFrame(), 5);
    }
    // Title, then "new game": the game frame initialises the engine.
    void toGameFrame() {
        toTitle();
        clickNewGame();
        ASSERT_EQ(root()->currentFrame(), 7);
    }
    // Play, then the instructions page's continue.
    void clickNewGame() {
        for (const char* path : {"mcPresentation.btnMainJugar", "mcPresentation.btnMainContinuar"}) {
            platform::Clip* b = child(path);
            ASSERT_NE(b, nullptr) << path;
            platform::PointerEvent e;
            e.type = platform::PointerEventType::Click;
            e.target = b;
            b->dispatch(e);
        }
    }
    // Frames until play begins (at most limit); how many ran.
    int untilPlaying(int limit = 100) {
        int n = 0;
        while (engine().GameState != Engine::StatePlaying && !engine().GameOver && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    bool traced(const std::vector<std::string>& trace, std::string_view step) const {
        for (const auto& s : trace)
            if (s == step) return true;
        return false;
    }
    bool logged(std::string_view fragment) { return stage.log().contains(fragment); }

    std::string language = "es_ES.UTF-8";
    std::string adsSetting = "unsupported";  // the simulated ad network's mode
    platform::Stage stage;
    platform::Library library;
    platform::MemoryStorage storage;
    platform::RoomRegistry rooms;
    std::unique_ptr<app::Game> game;
    std::vector<std::string> frameTrace;
    std::vector<std::vector<std::string>> traces;
};

}  // namespace engine_test
