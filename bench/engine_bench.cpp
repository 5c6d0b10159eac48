// The engine's start: the whole load of the game headless (start-up frames,
// the title's new game, thirteen loading steps over the 21 scenes, the
// terrain stage, the start of play), and one idle frame of play.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game.h"
#include "bench_title.h"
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
        return bench::pressPlay(stage, *game, 200, 4);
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
