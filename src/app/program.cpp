/*
 * Turns the command line into options and carries out one run of the program. The words go through
 * parseOptions to runProgram, which prints a text, exports the walk data, or hands over to a
 * Session. The Session owns the stage, the art library, the storage and at most one game at a
 * time, and its frames, whether from the headless loop, a scenario or the window, pass through
 * frameTick. Logging, the text measurer and the storage are set up before a game starts, because
 * the game is built on them.
 */
#include "app/program.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/app_info.h"
#include "app/game.h"
#include "app/game_scenario_commands.h"
#include "app/room_sandbox.h"
#include "app/room_scenario_commands.h"
#include "app/sandbox.h"
#include "app/stop_requests.h"
#include "app/terrain_export.h"
#include "backends/file_storage.h"
#include "backends/headless.h"
#include "backends/sdl_sound.h"
#include "backends/sdl_window.h"
#include "backends/snapshot.h"
#include "backends/stop_signals.h"
#include "backends/ttf_text_measurer.h"
#include "platform/app_events.h"
#include "platform/assets_location.h"
#include "platform/library.h"
#include "platform/library_snapshot.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "platform/storage.h"
#include "scenario/arguments.h"
#include "scenario/scenario_runner.h"

namespace app {

namespace {

// The last line of usageText spells these numbers out, so the two have to change together.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The options that take a value.
enum class Valued { Frames, Snapshot, DataDir, AssetsDir, Scenario, ExportTerrain };

// An entry sets either valued or flag. parseOptions writes through flag whenever valued is empty,
// so an entry with neither would use a null member pointer.
struct OptionName {
    std::string_view name;
    std::optional<Valued> valued;
    bool ProgramOptions::*flag = nullptr;
};

const OptionName kOptions[] = {
    {"--headless", {}, &ProgramOptions::headless},   {"--log", {}, &ProgramOptions::log},
    {"--fullscreen", {}, &ProgramOptions::fullscreen}, {"--help", {}, &ProgramOptions::help},
    {"--sandbox", {}, &ProgramOptions::sandbox},     {"--room-sandbox", {}, &ProgramOptions::roomSandbox},
    {"-h", {}, &ProgramOptions::help},               {"--version", {}, &ProgramOptions::version},
    {"--frames", Valued::Frames},                    {"--snapshot", Valued::Snapshot},
    {"--data-dir", Valued::DataDir},                 {"--scenario", Valued::Scenario},
    {"--assets-dir", Valued::AssetsDir},             {"--export-terrain", Valued::ExportTerrain},
};

// Makes "Shot.PNG" give ".png". The cast to unsigned char matters because std::tolower is
// undefined for negative values, which bytes outside ASCII can be where char is signed.
std::string lowerExtension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Returns the problem as text, or nothing once the value is stored. An empty value, as from
// `--frames=`, is refused for every option. A repeated option overwrites the earlier value.
std::optional<std::string> setValue(ProgramOptions& o, Valued which, std::string_view name, const std::string& value) {
    if (value.empty()) return std::string(name) + " needs a value";
    switch (which) {
    case Valued::Frames: {
        auto n = scenario::parseInteger(value);
        if (!n || *n < 0) return std::string(name) + " needs a whole number of frames (0 or more), got '" + value + "'";
        o.frames = *n;
        break;
    }
    case Valued::Snapshot:
        if (lowerExtension(value) != ".png") return std::string(name) + " needs a .png file, got '" + value + "'";
        o.snapshot = value;
        break;
    case Valued::DataDir: o.dataDir = value; break;
    case Valued::AssetsDir: {
        std::error_code ec;
        // With the error code the call does not throw; a path that cannot be examined reads as no
        // folder and is refused.
        if (!std::filesystem::is_directory(value, ec))
            return std::string(name) + " needs the folder of the game's data, '" + value + "' is none";
        o.assetsDir = value;
        break;
    }
    case Valued::Scenario: {
        // A folder would read as an empty scenario and pass without playing anything.
        std::error_code ec;
        // Only a folder is refused here. A path that does not exist is no folder either and passes
        // this test.
        if (std::filesystem::is_directory(value, ec))
            return std::string(name) + " needs a scenario file, '" + value + "' is a folder";
        o.scenario = value;
        break;
    }
    case Valued::ExportTerrain: o.exportTerrain = value; break;
    }
    return std::nullopt;
}

// One run: the stage, the art, the storage, and the loop that drives them.
class Session {
public:
    // options.assetsDir is the folder that `assets` found.
    Session(const ProgramOptions& options, platform::AssetsDirResult assets, std::ostream& out, std::ostream& err,
            const platform::EnvLookup& env)
        : options_(options), assets_(std::move(assets)), out_(out), err_(err), env_(env), sandbox_(stage_) {
        addRoomSandboxBuilders(roomSandboxRooms_);
    }

    int run() {
        // Comes first because warn reads echo to decide whether a message also has to go to
        // standard error.
        stage_.log().echo = options_.log;
        measurer_ = std::make_unique<backends::TtfTextMeasurer>();
        if (measurer_->ok()) stage_.runtime().measurer = measurer_.get();
        else warn("text is measured roughly: " + measurer_->error());
        library_.attach(stage_.runtime());
        for (const std::string& w : assets_.warnings) warn(w);
        stage_.log().write("Game data in " + assets_.dir.string() + " (" + assets_.source + ")");
        prepareStorage();

        int code = kExitOk;
        if (options_.scenario) {
            code = playScenario();
            // The extra frames run after a failed scenario too, and the exit code stays the
            // scenario's.
            if (options_.frames) loop_.runFrames(*options_.frames);
        } else {
            // Before the sound and the window start SDL, which would otherwise take these signals itself.
            if (!options_.headless) stopSignals_ = std::make_unique<backends::StopSignals>();
            // Leaves before the snapshot and the exiting event: after a failed start there is no
            // game to tell.
            if (!showStartRoot()) return kExitFailed;
            if (options_.headless) loop_.runFrames(options_.frames.value_or(0));
            else code = runWindow();
        }
        if (options_.snapshot && !snapshot(*options_.snapshot)) code = kExitFailed;
        // The event has to go out while the game still exists, since its log is written in answer
        // to it. A close through the window has sent it already, which the flag records. The stop
        // reason is only printed; it does not change the exit code.
        if (game_) {
            // The application ends: the game writes its log.
            if (!exitingDispatched_) dispatchExiting();
            if (game_->stopped() && !game_->engine().StopReason.empty())
                err_ << "pexo: the engine stopped: " << game_->engine().StopReason << '\n';
        }
        return code;
    }

private:
    // A problem worth telling: into the log and onto standard error once.
    void warn(const std::string& message) {
        // With echo on, the log line itself reaches standard error, so a second print would show
        // the message twice.
        stage_.log().write(message);
        if (!stage_.log().echo) err_ << "pexo: " << message << '\n';
    }

    // No failure here ends the run. storage_ is left null instead, and startGame then tells the
    // game that its storage does not reach the disk.
    void prepareStorage() {
        platform::DataRootResult root = platform::resolveDataRoot(options_.dataDir, env_);
        for (const std::string& note : root.notes) stage_.log().write(note);
        if (root.root.empty()) {
            warn("no storage: " + root.error);
            return;
        }
        storage_ = std::make_unique<backends::FileStorage>(root.root);
        if (platform::StorageStatus s = storage_->prepare(); !s) {
            warn("no storage: " + s.error);
            storage_.reset();
            return;
        }
        stage_.log().write("Storage in " + storage_->describeRoot() + " (" + root.source + ")");
    }

    // The art library, through this program's snapshot of it when there is one.
    platform::LoadReport loadArt(const std::filesystem::path& dir) {
        // Only the notes are logged here. The errors go back to the caller, since startGame keeps
        // them for its summary while showSandbox warns of each.
        platform::LoadReport report =
            library_.loadDirectory(dir, platform::library::defaultSnapshotFile(env_), {app::Game::RootSymbol});
        for (const auto& n : report.notes) stage_.log().write(n);
        return report;
    }

    // What a run without a scenario shows: the sandbox when asked for, else the game.
    bool showStartRoot() {
        if (options_.sandbox) return showSandbox();
        std::string error;
        if (startGame(options_.headless, error, {}, options_.roomSandbox)) return true;
        err_ << "pexo: " << error << '\n';
        return false;
    }

    // A new game on the stage (a running one ends first).
    // adsMode: the simulated ad network's mode; empty: the game's setting.
    // roomSandbox: the two scenes of the room sandbox instead of the game's rooms.
    // startScene: a development start in that scene (its start preset runs); empty: the bedroom.
    app::Game* startGame(bool headless, std::string& error, const std::string& adsMode = {}, bool roomSandbox = false,
                         const std::string& startScene = {}) {
        // The old game goes first, as it uses the same stage and application events as the new
        // one. If a later step fails, no game is left running.
        game_.reset();
        const std::filesystem::path dir = options_.assetsDir / "library";
        // The art is loaded for the first game only; later ones find the root symbol in the
        // library. The errors are kept in libraryProblems_ because a game that did not load the
        // art itself cannot report them.
        if (!library_.contains(app::Game::RootSymbol)) {
            platform::LoadReport report = loadArt(dir);  // broken references included
            for (const auto& e : report.errors) stage_.log().write(e);
            libraryProblems_ = std::move(report.errors);
        }
        app::GameConfig config;
        if (roomSandbox) {
            std::vector<std::string> errors = loadRoomSandboxArt(library_, options_.assetsDir);
            for (const auto& e : errors) warn(e);
            if (!errors.empty()) {
                error = "the room sandbox's art does not load (" + errors.front() + ")";
                return nullptr;
            }
            configureRoomSandbox(config, roomSandboxRooms_);
        }
        if (!startScene.empty()) {
            config.main.StartSceneName = startScene;
            config.main.StartCharacterScene = startScene;
        }
        config.assetsDir = options_.assetsDir;
        config.headless = headless;
        config.log = options_.log;
        config.env = env_;
        if (!adsMode.empty()) {
            // The scenario's choice wins over $PEXO_ADS.
            config.adsSetting = adsMode;
            // Hides this one variable and passes the other names on. With PEXO_ADS=fail and `start
            // game ads late` the game finds no variable and uses late. The lookup is copied into
            // the lambda, so it does not depend on this call.
            config.env = [env = env_](const std::string& name) -> std::optional<std::string> {
                if (name == "PEXO_ADS") return std::nullopt;
                return env(name);
            };
        }
        // The game gets a bare pointer and does not own the storage; the Session keeps it alive
        // until after the game has ended.
        config.storage = storage_.get();
        config.storageReachesDisk = storage_ != nullptr;  // else the game's own storage in memory
        config.appEvents = &appEvents_;
        config.randomSeed = scenarioSeed_;
        // Games of a scenario are started headless and do not open a sound device. In a window a
        // missing device only costs the sound.
        if (!headless) {
            backends::SdlSoundOutput::OpenResult audio = backends::SdlSoundOutput::open();
            if (audio.output) config.audio = std::move(audio.output);
            else warn("no sound output: " + audio.error);
        }
        app::Game::Created made = app::Game::create(stage_, library_, std::move(config));
        if (!made.game) {
            error = made.error;
            return nullptr;
        }
        game_ = std::move(made.game);
        reportDataProblems();
        return game_.get();
    }

    // Damaged or missing files of the game's own data are told in the log one
    // by one, and once per run in one line on standard error, so that a normal
    // run shows it too.
    void reportDataProblems() {
        // The flag is set only once there was something to tell, so a first game without problems
        // does not silence a later one that has some.
        if (dataProblemsReported_) return;
        app::OwnDataProblems problems = game_->dataProblems();
        // Fills the gap for a game that found the art already loaded: its own library list is
        // empty, and the errors kept from loading stand in.
        if (problems.library.empty()) problems.library = libraryProblems_;
        if (!problems.any()) return;
        dataProblemsReported_ = true;
        err_ << "pexo: " << problems.summary() << '\n';
    }

    bool showSandbox() {
        const std::filesystem::path dir = options_.assetsDir / "library";
        platform::LoadReport report = loadArt(dir);  // broken references included
        for (const auto& e : report.errors) warn(e);
        return attachRoot(std::string(Sandbox::rootSymbol), dir.string());
    }

    // The symbol is tested first so that a missing one gives a message with the folder and the
    // number of symbols. The root is set before onRootLoaded runs, because that compares the
    // stage's root with the game's.
    bool attachRoot(const std::string& symbol, const std::string& from) {
        if (!library_.contains(symbol)) {
            err_ << "pexo: the art library has no symbol '" << symbol << "' (" << library_.size()
                 << " symbols loaded from " << from << ")\n";
            return false;
        }
        stage_.setRoot(library_.instantiate(symbol, "root", stage_.runtime()));
        if (auto bad = onRootLoaded(symbol)) {
            err_ << "pexo: " << *bad << '\n';
            return false;
        }
        return true;
    }

    // Also called for roots that a scenario loads. A returned text is a problem, nothing means
    // success; symbols other than the sandbox's need no further setup.
    std::optional<std::string> onRootLoaded(const std::string& symbol) {
        // A root loaded by hand replaces the game.
        if (game_ && stage_.root() != game_->root()) game_.reset();
        if (symbol == Sandbox::rootSymbol) return sandbox_.attach();
        return std::nullopt;
    }

    // Lends this Session to the runner through callbacks. They capture this and read game_ when
    // called, so they see the game of that moment, even after a restart. The start callbacks pass
    // headless as true whatever the options say, and the seed callback only stores the number,
    // which startGame reads for the next game.
    int playScenario() {
        scenario::RunnerOptions ro;
        ro.assetsDir = options_.assetsDir;
        ro.pipeWait = options_.scenarioPipeWait;
        if (options_.dataDir) ro.dataDir = *options_.dataDir;
        ro.runFrame = [this] { loop_.runFrame(); };
        ro.onRootLoaded = [this](const std::string& symbol) { return onRootLoaded(symbol); };
        ro.out = &out_;
        ro.err = &err_;
        scenario::Runner runner(stage_, library_, std::move(ro));
        app::GameScenarioHost host;
        host.start = [this](const std::string& adsMode, const std::string& startScene, std::string& error) {
            return startGame(true, error, adsMode, false, startScene);
        };
        host.current = [this] { return game_.get(); };
        host.seedRandom = [this](std::uint64_t seed) { scenarioSeed_ = seed; };
        app::addGameScenarioCommands(runner, std::move(host));
        app::RoomScenarioHost roomHost;
        roomHost.startRoom = [this](const std::string& adsMode, std::string& error) {
            return startGame(true, error, adsMode, true);
        };
        roomHost.current = [this] { return game_.get(); };
        roomHost.quit = [this] { game_.reset(); };
        app::addRoomScenarioCommands(runner, std::move(roomHost));
        return runner.runFile(*options_.scenario).ok() ? kExitOk : kExitFailed;
    }

    int runWindow() {
        backends::WindowOptions wo;
        wo.fullscreen = options_.fullscreen;
        // The window reports to the application's events. A close during play
        // saves first and the game's quit ends the loop; otherwise the loop
        // ends at once, once exiting has been dispatched (on desktop it cannot
        // be refused).
        backends::WindowCallbacks callbacks;
        callbacks.activate = [this] { appEvents_.activate(); };
        callbacks.deactivate = [this] { appEvents_.deactivate(); };
        callbacks.backDown = [this] { appEvents_.backKeyDown(); };
        callbacks.backUp = [this] { appEvents_.backKeyUp(); };
        callbacks.closeRequested = [this] { return closeRequested(); };
        callbacks.walkMapToggle = [this] {
            if (game_) game_->engine().ToggleWalkMap();
        };
        auto opened = backends::SdlWindow::open(stage_, measurer_->ok() ? measurer_.get() : nullptr, wo,
                                                std::move(callbacks));
        if (!opened.window) {
            err_ << "pexo: cannot open the window: " << opened.error << " (--headless --frames N runs without one)\n";
            return kExitFailed;
        }
        int frames = 0;
        // Called once per frame; false ends the loop. The limit is tested before the frame, so
        // `--frames 3` ticks for counts 0, 1 and 2 and stops at 3, and `--frames 0` ticks none.
        // The state of a running save is passed on before the signals are read, as their meaning
        // depends on it. The frame length follows the stage's rate of the moment: 25 a second
        // gives 40 ms.
        opened.window->run([&] {
            if (options_.frames && frames >= *options_.frames) return false;
            trackCloseSave();
            if (stopSignalEnds()) return false;
            frameTick(1000.0 / stage_.frameRate());
            ++frames;
            return !appEvents_.exitRequested();
        });
        // A save that was cut short fails the run, whatever exit code the application asked for.
        if (closeSaveCutShort_) return kExitFailed;
        return appEvents_.exitRequested() ? appEvents_.exitCode() : kExitOk;
    }

    // Tells stopRequests_ whether a save before closing is running and what time it is, so that it
    // can judge how long the save has taken.
    void trackCloseSave() {
        stopRequests_.track(game_ && game_->engine().CloseSaveUnderWay(), app::StopRequests::Clock::now());
    }

    // The window's close, or a stop signal taken as one: true when the
    // program ends now, false while the game saves first.
    bool closeRequested() {
        // A false answer from the engine means that it saves first, so the loop has to go on
        // ticking or the save would not finish. It is tracked at once, not at the next frame, so
        // that a signal arriving in between is taken as part of the same close.
        if (game_ && !game_->engine().RequestCloseSaving()) {
            trackCloseSave();
            return false;
        }
        dispatchExiting();
        return true;
    }

    // A stop signal is taken as a close of the window. Those that arrive
    // while the save of that close runs (any number, at once or apart) are
    // the same request; only a save that has run past the patience is cut
    // short by one, and the program ends unsaved with a failure status.
    bool stopSignalEnds() {
        // Signals that came since the last frame are handled as one, whatever their number. Close
        // and Wait return from the switch; CutShort leaves it for the lines below, which end the
        // program.
        const int arrived = stopSignals_ ? stopSignals_->take() : 0;
        if (arrived == 0) return false;
        switch (stopRequests_.onSignal(app::StopRequests::Clock::now())) {
        case app::StopRequests::Action::Close:
            stage_.log().write("Stop signal received");
            return closeRequested();
        case app::StopRequests::Action::Wait:
            stage_.log().write("Stop signal received while the game saves before closing: the save finishes first");
            return false;
        case app::StopRequests::Action::CutShort: break;
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(stopRequests_.patience()).count();
        stage_.log().write("Stop signal received: the save before closing has not finished after " +
                           std::to_string(seconds) + " s, the program ends without it");
        err_ << "pexo: the game was not saved: its save before closing did not finish in " << seconds
             << " s and a further stop signal ended the program\n";
        closeSaveCutShort_ = true;
        dispatchExiting();
        return true;
    }

    // The flag is set here and read at the end of run(), which then does not send the event a
    // second time.
    void dispatchExiting() {
        exitingDispatched_ = true;
        stage_.log().write("Application exiting");
        appEvents_.exiting();
    }

    bool snapshot(const std::filesystem::path& file) {
        std::string error;
        if (backends::saveStagePng(stage_, file, {}, error)) return true;
        err_ << "pexo: cannot write the snapshot " << file.string() << ": " << error << '\n';
        return false;
    }

    // One frame of the game, or of the stage alone when no game runs.
    void frameTick(double frameMs) {
        // The report is optional. It counts game time, not real time: three frames of 40 ms add
        // 120, however fast they ran.
        if (options_.report) {
            ++options_.report->frames;
            options_.report->gameMs += frameMs;
        }
        if (game_) game_->tick(frameMs);
        else stage_.runFrame();
    }

    // A reference, like env_, so the caller's options have to outlive the Session; runProgram
    // keeps its copy in a local made before it.
    const ProgramOptions& options_;
    const platform::AssetsDirResult assets_;
    std::ostream& out_;
    std::ostream& err_;
    const platform::EnvLookup& env_;
    // The measurer and the library outlive the clips of the stage that use them.
    std::unique_ptr<backends::TtfTextMeasurer> measurer_;
    platform::Library library_;
    // Declared before sandbox_ and loop_, which take it in their initialisers, and after library_.
    // Members are destroyed in reverse order, so moving one of these lines can leave a dangling
    // reference.
    platform::Stage stage_;
    Sandbox sandbox_;
    platform::AppEvents appEvents_;  // desktop: exiting cannot be cancelled
    // Headless frames come through this callback, so they tick the game and count in the report as
    // those of the window do.
    backends::HeadlessLoop loop_{stage_, [this](double ms) { frameTick(ms); }};
    std::unique_ptr<backends::FileStorage> storage_;
    platform::RoomRegistry roomSandboxRooms_;  // the room sandbox's builders, for its games
    bool exitingDispatched_ = false;
    std::unique_ptr<backends::StopSignals> stopSignals_;  // a run in a window only
    app::StopRequests stopRequests_;
    bool closeSaveCutShort_ = false;  // a stop signal ended a save that took too long
    std::vector<std::string> libraryProblems_;  // the load errors of the game's art library
    bool dataProblemsReported_ = false;
    // The seed a scenario's `random seed N` gave its later games; none: unpredictable.
    std::optional<std::uint64_t> scenarioSeed_;
    // Made last, ended first: it uses every service above.
    std::unique_ptr<app::Game> game_;
};

}  // namespace

// Stops at the first problem and returns with error set; options then holds only what was read up
// to there, so ok() has to be asked before it is used.
OptionsResult parseOptions(std::span<const std::string> args) {
    OptionsResult r;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string word = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only: `--data-dir=a=b` gives the name --data-dir and the value
        // "a=b". Words without the two dashes are left whole, so `-h=1` is reported as unknown.
        if (size_t eq = word.find('='); word.starts_with("--") && eq != std::string::npos) {
            inlineValue = word.substr(eq + 1);
            word.resize(eq);
        }
        const OptionName* option = nullptr;
        for (const auto& o : kOptions)
            if (o.name == word) option = &o;
        if (!option) {
            r.error = word.starts_with("-") ? "unknown option '" + args[i] + "'" : "unexpected argument '" + args[i] + "'";
            return r;
        }
        if (!option->valued) {
            // Tests that a value was given, not that it has text, so `--log=` is refused as well.
            if (inlineValue) {
                r.error = word + " takes no value";
                return r;
            }
            r.options.*(option->flag) = true;
            continue;
        }
        // Without '=' the next word is the value, even if it starts with dashes, and ++i keeps it
        // from being read as an option. `--frames --log` therefore fails in setValue, since
        // "--log" is no number.
        std::string value;
        if (inlineValue) value = *inlineValue;
        else if (i + 1 < args.size()) value = args[++i];
        else {
            r.error = word + " needs a value";
            return r;
        }
        if (auto bad = setValue(r.options, *option->valued, word, value)) {
            r.error = *bad;
            return r;
        }
    }
    // Help and version need no valid combination, so `--headless --help` still prints the text. An
    // unknown word has already been refused above.
    if (r.options.help || r.options.version) return r;
    if (r.options.sandbox && r.options.scenario)
        r.error = "--sandbox and --scenario do not go together (a scenario loads its own root)";
    else if (r.options.roomSandbox && r.options.scenario)
        r.error = "--room-sandbox and --scenario do not go together (a scenario starts its own game: start room)";
    else if (r.options.roomSandbox && r.options.sandbox)
        r.error = "--room-sandbox and --sandbox do not go together (choose one sandbox)";
    else if (r.options.headless && !r.options.frames && !r.options.scenario)
        r.error = "--headless needs --frames N or --scenario FILE (a headless run has no other end)";
    return r;
}

// Written by hand, not made from kOptions: a new option has to be added in both places.
std::string usageText() {
    return "usage: pexo [options]\n"
           "\n"
           "Runs the game in a window, or headless for tests and scripted looks.\n"
           "\n"
           "  --headless          no window: frames run at once on a virtual clock\n"
           "  --frames N          run N frames, then exit (after the scenario, if any)\n"
           "  --snapshot FILE.png draw the last frame into a PNG\n"
           "  --scenario FILE     play a scenario headless (tests/scenarios/README.md);\n"
           "                      exit code 1 when a line of it fails; a pipe that\n"
           "                      nothing writes to fails after 10 s\n"
           "  --data-dir DIR      the storage root (default: $PEXO_DATA_DIR, then the\n"
           "                      XDG data folder); scenario snapshots go there too\n"
           "  --assets-dir DIR    the game's data: art library, sounds, walk data\n"
           "                      (default: $PEXO_ASSETS_DIR, then ../share/pexo beside\n"
           "                      the program, then the source tree it was built from)\n"
           "  --log               switch the log on (echoed to standard error)\n"
           "  --fullscreen        start in fullscreen\n"
           "  --sandbox           show the sandbox room instead of the game\n"
           "  --room-sandbox      play the room sandbox (two scenes built like the game's\n"
           "                      rooms) instead of the game\n"
           "  --export-terrain DIR  compute every walk grid by scanning the item bases and\n"
           "                      write the stored walk data (<SCENE_ID>_terrain.txt and\n"
           "                      <SCENE_ID>_item_base.txt) and data_fingerprint.txt into\n"
           "                      DIR (assets/terrain)\n"
           "  --version           print the version\n"
           "  --help              print this text\n"
           "\n"
           "Exit codes: 0 ok, 1 the run failed, 2 a bad command line.\n";
}

int runProgram(const ProgramOptions& options, std::ostream& out, std::ostream& err, const platform::EnvLookup& env) {
    if (options.help) {
        out << usageText();
        return kExitOk;
    }
    if (options.version) {
        out << "pexo " << versionText() << '\n';
        return kExitOk;
    }
    platform::AssetsDirResult assets = platform::resolveAssetsDir(
        options.assetsDir.empty() ? std::nullopt : std::optional(options.assetsDir), env, platform::runningProgramFile());
    // The options are const, so the folder that was found goes into a copy. It is made before the
    // Session, which refers to it, and before assets is moved away.
    ProgramOptions found = options;
    found.assetsDir = assets.dir;
    // The export needs no stage or game and ends here. It prints the warnings itself, which
    // otherwise Session::run would do.
    if (options.exportTerrain) {
        for (const std::string& w : assets.warnings) err << "pexo: " << w << '\n';
        return ExportTerrain(found.assetsDir, *options.exportTerrain, out, err);
    }
    Session session(found, std::move(assets), out, err, env);
    return session.run();
}

int runProgram(std::span<const std::string> args, std::ostream& out, std::ostream& err, const platform::EnvLookup& env) {
    OptionsResult parsed = parseOptions(args);
    if (!parsed.ok()) {
        err << "pexo: " << parsed.error << " (see pexo --help)\n";
        return kExitUsage;
    }
    return runProgram(parsed.options, out, err, env);
}

}  // namespace app
