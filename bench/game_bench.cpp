// The game with its 21 real rooms: the whole load (the loading steps and the
// terrain stage with every room's items and flows built), one frame of play
// in the room with the most items, the save and the load of a late game, and
// a played scenario measured as game time over wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "bench_title.h"
#include "app/program.h"
#include "engine/engine.h"
#include "platform/library.h"
#include "platform/memory_storage.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

namespace {

struct RealGame {
    platform::Stage stage;
    platform::MemoryStorage storage;
    std::unique_ptr<app::Game> game;

    // A new game over the rooms the room files registered; startScene: a
    // development start there (its start preset runs), else the bedroom.
    RealGame(platform::Library& library, const std::string& startScene = {}) {
        app::GameConfig config;
        config.storage = &storage;
        config.env = platform::fixedEnvironment({});
        config.randomSeed = 1;
        if (!startScene.empty()) {
            config.main.StartSceneName = startScene;
            config.main.StartCharacterScene = startScene;
        }
        game = app::Game::create(stage, library, std::move(config)).game;
    }

    Engine& engine() { return game->engine(); }

    // From the first frame to play; false when play did not begin.
    bool load() {
        if (!game) return false;
        return bench::pressPlay(stage, *game, 400, 40);
    }
    // Frames until no main flow runs (the start preset or intro has ended).
    void settle() {
        for (int i = 0; i < 600 && engine().curFlowFriend; ++i) game->tick(40);
    }
};

void RealRoomsLoad(benchmark::State& state) {
    platform::Library library;  // the art is read once; each run makes its own clips and rooms
    int scenes = 0, items = 0;
    for (auto _ : state) {
        RealGame run(library);
        if (!run.load()) {
            state.SkipWithError("the game did not reach play");
            return;
        }
        scenes = run.engine().nScenes();
        items = run.engine().Items.count();
        benchmark::DoNotOptimize(run.engine().NewVersion);
    }
    state.counters["scenes"] = scenes;
    state.counters["items"] = items;
}
BENCHMARK(RealRoomsLoad)->Unit(benchmark::kMillisecond);

// The scene with the most items, found in a loaded game.
std::string busiestScene(platform::Library& library, int& itemCount) {
    RealGame probe(library);
    if (!probe.load()) return {};
    std::string name;
    itemCount = 0;
    for (Escena* scene : probe.engine().Scenes)
        if (scene->nItems() > itemCount) {
            itemCount = scene->nItems();
            name = scene->Name;
        }
    return name;
}

void BusiestRoomPlayFrame(benchmark::State& state) {
    platform::Library library;
    int itemCount = 0;
    const std::string scene = busiestScene(library, itemCount);
    RealGame run(library, scene);
    if (scene.empty() || !run.load()) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    run.settle();
    for (auto _ : state) run.game->tick(40);
    state.SetLabel(scene);
    state.counters["items"] = itemCount;
    benchmark::DoNotOptimize(run.engine().NewVersion);
}
BENCHMARK(BusiestRoomPlayFrame)->Unit(benchmark::kMicrosecond);

// A game near its end: begun in the finale room, with what the rooms before
// it leave behind, every room's outcome flag raised and the carried items of
// the last wing.
struct LateGame : RealGame {
    explicit LateGame(platform::Library& library) : RealGame(library, "CUARTO_JEFF") {
        if (!load()) return;
        settle();
        for (const char* flag :
             {"PIDIO_LORO",      "PIDIO_PELUCHE",  "DERROTO_GALLINA", "LANZO_TELARANA", "GANO_FANTASMA2",
              "GANO_FANTASMA3",  "GANO_FANTASMA4", "DERROTO_PUPPET",  "MATO_CONEJO",    "DERROTO_PAYASO",
              "DERROTO_VENOM",   "MATO_ROBOT",     "DERROTO_ROBOT",   "MATO_ARANA",     "PUSO_TIJERAS",
              "PUSO_HUECO",      "CLAVO_ESTACA",   "COLOCO_IMAN",     "PUSO_CAJA",      "TIENE_MARTILLO_ESTACA",
              "DERROTO_MORADO",  "ENTREGO_TELEFONO", "ENTREGO_TERMITA", "MANO_AGARRO_LLAVE"})
            engine().AddAction(flag);
        for (const char* id : {"MAPA", "FANTASMAS", "ROBOT", "CONTROL_MANO", "FRASCO", "GUANTE_ARANA", "GORRA",
                               "LLAVE", "TELEFONO2", "FOSFORO", "MARTILLO", "CABLE", "DISFRAZ"})
            if (objItem* item = engine().FindItem(id)) engine().Inventory.AddItem(*item);
        for (int i = 0; i < 10; ++i) game->tick(40);
        ready = engine().GameState == Engine::StatePlaying;
    }
    bool ready = false;
};

void LateGameSave(benchmark::State& state) {
    platform::Library library;
    LateGame run(library);
    if (!run.ready) {
        state.SkipWithError("the late game did not reach play");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(run.engine().SaveGame(run.engine().SaveSlotName));
    state.counters["slot_bytes"] = double(run.storage.files().at("Pexo/Player1/slot1.txt").size());
    state.counters["held"] = run.engine().Inventory.nItems;
}
BENCHMARK(LateGameSave)->Unit(benchmark::kMillisecond);

void LateGameLoad(benchmark::State& state) {
    platform::Library library;
    LateGame run(library);
    if (!run.ready) {
        state.SkipWithError("the late game did not reach play");
        return;
    }
    run.engine().SaveGame(run.engine().SaveSlotName);
    for (auto _ : state) {
        const int result = run.engine().LoadGame(run.engine().SaveSlotName);
        if (result != 0) {
            state.SkipWithError(run.engine().LoadFailure.c_str());
            return;
        }
    }
}
BENCHMARK(LateGameLoad)->Unit(benchmark::kMillisecond);

// The scenario files to play, in order: $PEXO_BENCH_SCENARIO (a file, or a
// folder of files played one after the other over the same data folder),
// else the whole-game run when the tree has one, else the longest scenario.
std::vector<std::filesystem::path> scenarioFiles() {
    namespace fs = std::filesystem;
    const fs::path scenarios = fs::path(PEXO_ASSETS_DIR).parent_path() / "tests" / "scenarios";
    auto folder = [](const fs::path& dir) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".scenario") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    };
    std::error_code ec;
    if (const char* chosen = std::getenv("PEXO_BENCH_SCENARIO"); chosen && *chosen) {
        if (fs::is_directory(chosen, ec)) return folder(chosen);
        return {fs::path(chosen)};
    }
    if (fs::is_directory(scenarios / "whole_game", ec)) {
        std::vector<fs::path> files = folder(scenarios / "whole_game");
        if (!files.empty()) return files;
    }
    fs::path longest;
    std::uintmax_t longestLines = 0;
    for (const fs::path& file : folder(scenarios)) {
        std::ifstream in(file);
        std::uintmax_t lines = std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
        if (lines > longestLines) {
            longestLines = lines;
            longest = file;
        }
    }
    if (longest.empty()) return {};
    return {longest};
}

// Played as `pexo --headless --scenario FILE` plays it; the counter
// game_over_wall is the game time played per second of real time.
void ScenarioGameOverWall(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = scenarioFiles();
    if (files.empty()) {
        state.SkipWithError("no scenario to play");
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pexo-bench-scenario";
    double gameSeconds = 0, wallSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        app::RunReport report;
        app::ProgramOptions options;
        options.headless = true;
        options.dataDir = data;
        options.report = &report;
        std::ostringstream out, err;
        const auto start = std::chrono::steady_clock::now();
        for (const auto& file : files) {
            options.scenario = file;
            if (app::runProgram(options, out, err) != 0) {
                state.SkipWithError(("the scenario " + file.filename().string() + " failed: " + err.str()).c_str());
                return;
            }
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += report.gameMs / 1000;
        frames += report.frames;
    }
    std::filesystem::remove_all(data);
    state.SetLabel(files.size() == 1 ? files.front().filename().string()
                                     : files.front().parent_path().filename().string() + "/ (" +
                                           std::to_string(files.size()) + " files)");
    state.counters["game_over_wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(ScenarioGameOverWall)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
