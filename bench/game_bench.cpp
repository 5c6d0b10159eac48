// The game with its 21 real rooms: the whole load (the loading steps and the
// terrain stage with every room's items and flows built), one frame of play
// in the room with the most items and its drawing, the save and the load of a
// late game (the save beside zlib alone on the same bytes), a played scenario
// measured as game time over wall time, in one process and as the separate
// programs the tests run, and one start of the program.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <zlib.h>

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
#include "app/program.h"
#include "backends/ttf_text_measurer.h"
#include "bench_draw.h"
#include "bench_title.h"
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

// One picture of that room, drawn by the software renderer as the window
// does without a graphics card (text with the real font).
void BusiestRoomDraw(benchmark::State& state) {
    platform::Library library;
    int itemCount = 0;
    const std::string scene = busiestScene(library, itemCount);
    backends::TtfTextMeasurer text;
    RealGame run(library, scene);
    run.stage.runtime().measurer = &text;
    if (scene.empty() || !run.load()) {
        state.SkipWithError("the game did not reach play");
        return;
    }
    run.settle();
    state.SetLabel(scene);
    bench::drawEachIteration(state, run.stage, text);
}
BENCHMARK(BusiestRoomDraw)->Unit(benchmark::kMillisecond);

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

// Each save is paired with zlib alone compressing the slot's inflated bytes
// at the save's level (9): the counter save_over_zlib is the ratio of the two
// times, taken in the same run so the machine's load weighs on both alike.
void LateGameSave(benchmark::State& state) {
    platform::Library library;
    LateGame run(library);
    if (!run.ready) {
        state.SkipWithError("the late game did not reach play");
        return;
    }
    run.engine().SaveGame(run.engine().SaveSlotName);
    const std::vector<std::uint8_t> stored = run.storage.files().at("Pexo/Player1/slot1.txt");
    std::vector<std::uint8_t> raw(32u << 20);
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, stored.data(), uLong(stored.size())) != Z_OK) {
        state.SkipWithError("the slot does not inflate");
        return;
    }
    raw.resize(rawSize);
    std::vector<std::uint8_t> out(compressBound(uLong(raw.size())));
    using Clock = std::chrono::steady_clock;
    double saveSeconds = 0, zlibSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(run.engine().SaveGame(run.engine().SaveSlotName));
        const auto saved = Clock::now();
        state.PauseTiming();
        const auto zlibStart = Clock::now();
        uLongf n = uLongf(out.size());
        benchmark::DoNotOptimize(compress2(out.data(), &n, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION));
        zlibSeconds += std::chrono::duration<double>(Clock::now() - zlibStart).count();
        saveSeconds += std::chrono::duration<double>(saved - start).count();
        state.ResumeTiming();
    }
    state.counters["slot_bytes"] = double(run.storage.files().at("Pexo/Player1/slot1.txt").size());
    state.counters["text_bytes"] = double(raw.size());
    state.counters["held"] = run.engine().Inventory.nItems;
    state.counters["zlib_ms"] = zlibSeconds * 1000 / double(state.iterations());
    state.counters["save_over_zlib"] = zlibSeconds > 0 ? saveSeconds / zlibSeconds : 0;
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

// Plays the scenario files one after the other in this process, as `pexo
// --headless --scenario FILE` plays each, over one data folder; what failed, or "".
std::string playInProcess(const std::vector<std::filesystem::path>& files, const std::filesystem::path& data,
                          app::RunReport& report) {
    app::ProgramOptions options;
    options.headless = true;
    options.dataDir = data;
    options.report = &report;
    std::ostringstream out, err;
    for (const auto& file : files) {
        options.scenario = file;
        if (app::runProgram(options, out, err) != 0) return "the scenario " + file.filename().string() + " failed: " + err.str();
    }
    return {};
}

// Processor seconds this process has used, and its finished children.
double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
double childrenProcessorSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    auto seconds = [](const timeval& v) { return double(v.tv_sec) + double(v.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Played as `pexo --headless --scenario FILE` plays it; the counter
// game_over_wall is the game time played per second of real time, and
// game_over_cpu per second of processor time (which a loaded machine
// disturbs less).
void ScenarioGameOverWall(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = scenarioFiles();
    if (files.empty()) {
        state.SkipWithError("no scenario to play");
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pexo-bench-scenario";
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const double cpuStart = processorSeconds();
        app::RunReport report;
        const auto start = std::chrono::steady_clock::now();
        if (std::string failure = playInProcess(files, data, report); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += processorSeconds() - cpuStart;
        gameSeconds += report.gameMs / 1000;
        frames += report.frames;
    }
    std::filesystem::remove_all(data);
    state.SetLabel(files.size() == 1 ? files.front().filename().string()
                                     : files.front().parent_path().filename().string() + "/ (" +
                                           std::to_string(files.size()) + " files)");
    state.counters["game_over_wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_over_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(ScenarioGameOverWall)->Unit(benchmark::kMillisecond)->Iterations(3);

// Runs the program with these arguments as a test would (no sound, no
// window), its output thrown away; its exit code, or -1 when it did not run.
int runPexo(const std::vector<std::string>& args) {
    std::vector<std::string> words{PEXO_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy", "LC_ALL=C.UTF-8"};
    if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The same scenarios as the separate programs CTest runs, one after the other
// over one data folder. The game time comes from one untimed play in this
// process (a scenario plays the same frames wherever it runs).
void ScenarioProgramsGameOverWall(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = scenarioFiles();
    if (files.empty()) {
        state.SkipWithError("no scenario to play");
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pexo-bench-programs";
    std::filesystem::remove_all(data);
    app::RunReport report;
    if (std::string failure = playInProcess(files, data, report); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    double wallSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const double cpuStart = childrenProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& file : files)
            if (runPexo({"--headless", "--data-dir", data.string(), "--scenario", file.string()}) != 0) {
                state.SkipWithError(("the program failed on " + file.filename().string()).c_str());
                return;
            }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += childrenProcessorSeconds() - cpuStart;
    }
    std::filesystem::remove_all(data);
    state.SetLabel(std::to_string(files.size()) + " programs");
    const double gameSeconds = report.gameMs / 1000 * double(state.iterations());
    state.counters["game_over_wall"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_over_cpu"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
}
BENCHMARK(ScenarioProgramsGameOverWall)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One start of the program to its first frame and out: `pexo --headless
// --frames 1` over a data folder an earlier start made; the counter cpu_ms is
// the program's processor time.
void ProgramStart(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pexo-bench-start";
    const std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir", data.string()};
    if (runPexo(args) != 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    const double cpuStart = childrenProcessorSeconds();
    for (auto _ : state)
        if (runPexo(args) != 0) {
            state.SkipWithError("the program did not start");
            return;
        }
    state.counters["cpu_ms"] = (childrenProcessorSeconds() - cpuStart) * 1000 / double(state.iterations());
}
BENCHMARK(ProgramStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
