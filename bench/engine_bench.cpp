// The engine's start: the whole load of the game headless (start-up frames,
// the title's new game, thirteen loading steps over the 21 scenes, the
// terrain stage, the start of play), and one idle frame of play.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game.h"
#include "platform/library.h"
#include "platform/memory_storage.h"
#include "platform/room_registry.h"
#include "platform/stage.h"

namespace {

struct Headless {
    platform::Stage stage;
    platform::MemoryStorage storage;
    platform::RoomRegistry rooms;  // no room scripts: the scenes load empty
    std::unique_ptr<app::Game> game;

    explicit Headless(platform::Library& library) {
        app::GameConfig config;
        config.storage = &storage;
        config.rooms = &rooms;
        config.env = platform::fixedEnvironment({});
        config.randomSeed = 1;
        game = app::Game::create(stage, library, std::move(config)).game;
    }

    // From the first frame to play; false when play did not begin.
    bool load() {
        if (!game) return false;
        game->runFrames(3);  // frames 2, 3 and 4: the title stands
        // Play, then the instructions page's continue.
        for (const char* path : {"mcPresentation.btnMainJugar", "mcPresentation.btnMainContinuar"}) {
            platform::Clip* button = stage.find(path);
            if (!button) return false;
            platform::PointerEvent click;
            click.type = platform::PointerEventType::Click;
            button->dispatch(click);
        }
        for (int i = 0; i < 200 && game->engine().GameState != Engine::StatePlaying; ++i) game->tick(4);
        return game->engine().GameState == Engine::StatePlaying && !game->engine().GameOver;
    }
};

void WholeLoad(benchmark::State& state) {
    platform::Library library;  // the art is read once; each run makes its own clips
    for (auto _ : state) {
        Headless run(library);
        if (!run.load()) {
            state.SkipWithError("the game did not reach play");
            return;
        }
        benchmark::DoNotOptimize(run.game->engine().NewVersion);
    }
}
BENCHMARK(WholeLoad)->Unit(benchmark::kMillisecond);

void IdlePlayFrame(benchmark::State& state) {
    platform::Library library;
    Headless run(library);
    if (!run.load()) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    for (auto _ : state) run.game->tick(40);
    benchmark::DoNotOptimize(run.game->engine().NewVersion);
}
BENCHMARK(IdlePlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
