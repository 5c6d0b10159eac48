#pragma once
// One run of the program over the room sandbox: its own stage, art and game,
// over storage that outlives it, so a later run continues what it saved.
// Used by the save tests and the save benchmark.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/room_sandbox.h"
#include "engine/engine.h"
#include "platform/library.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "scene/obj_item.h"

namespace sandbox_run {

class ProgramRun {
public:
    // alsoBuild: what a test's fixture declares beside the start scene's room
    // (it runs right after that room's builder, in every run alike).
    // configure: changes to the game's configuration; switches: to the
    // engine's build switches, before the storage starts.
    explicit ProgramRun(platform::Storage& storage, std::function<void(Engine&)> alsoBuild = {},
                        std::function<void(app::GameConfig&)> configure = {},
                        std::function<void(Engine&)> switches = {}) {
        const std::filesystem::path assets = PEXO_ASSETS_DIR;
        library.attach(stage.runtime());
        library.loadDirectory(assets / "library");
        errors = app::loadRoomSandboxArt(library, assets);
        platform::RoomRegistry sandbox;
        app::addRoomSandboxBuilders(sandbox);
        const std::string start = platform::roomBuilderName(app::RoomSandbox::StartScene);
        for (const std::string& name : sandbox.names()) {
            platform::RoomBuilder room = *sandbox.find(name);
            if (alsoBuild && name == start)
                room = [room, alsoBuild](platform::BuildContext& context) {
                    room(context);
                    alsoBuild(context.engine);
                };
            rooms.add(name, std::move(room));
        }
        app::GameConfig config;
        config.env = platform::fixedEnvironment({});
        config.randomSeed = 3;
        config.storage = &storage;
        app::configureRoomSandbox(config, rooms);
        if (configure) configure(config);
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        if (!made.game) {
            errors.push_back(made.error);
            return;
        }
        game = std::move(made.game);
        if (switches) switches(game->engine());
        game->runFrames(3);
    }

    platform::Stage stage;
    platform::Library library;
    platform::RoomRegistry rooms;
    std::unique_ptr<app::Game> game;
    std::vector<std::string> errors;  // the art's or the game's

    Engine& engine() { return game->engine(); }
    void frames(int n) { game->runFrames(n); }
    // A press and release at the middle of the clip; false when there is none.
    bool tap(const platform::Clip* clip) {
        if (!clip) return false;
        const platform::Rect box = clip->visibleBounds();
        const platform::Point centre{box.x + box.width / 2, box.y + box.height / 2};
        stage.pointerDown(centre);
        stage.pointerUp(centre);
        return true;
    }
    bool click(const char* path) { return tap(stage.find(path)); }
    bool tapItem(const char* id) {
        objItem* item = engine().FindItem(id);
        return tap(item ? item->mc : nullptr);
    }
    // Play or continue from the title, then frames until the state (play, or
    // the pause a load leaves) or the engine stops.
    void fromTitle(int wantedState = Engine::StatePlaying) {
        click("mcPresentation.btnMainJugar");
        click("mcPresentation.btnMainContinuar");
        for (int k = 0; k < 600 && engine().GameState != wantedState && !engine().GameOver; ++k) frames(1);
    }
    void idle() {
        for (int k = 0; k < 400 && engine().curFlowFriend; ++k) frames(1);
    }
    void pause() {
        engine().HandleBackPressed();
        // An earlier pause leaves its stage standing until this one begins.
        for (int k = 0; k < 20 && !(engine().GameState == Engine::StatePaused && engine().PauseStage == 3); ++k)
            frames(1);
    }
};

}  // namespace sandbox_run
