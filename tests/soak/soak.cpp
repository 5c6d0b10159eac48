#include "soak/soak.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

#include "app/game.h"
#include "app/game_scenario_commands.h"
#include "app/room_sandbox.h"
#include "app/room_scenario_commands.h"
#include "backends/headless.h"
#include "backends/ttf_text_measurer.h"
#include "engine/engine.h"
#include "platform/library.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "scenario/scenario_runner.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"

namespace soak {

namespace {

// Room faults found by the soak and left to the rooms' owners; a run that
// meets one of them reports it as known and does not fail. Keep this short:
// an entry goes once its room is mended.
constexpr KnownFault kKnownFaults[] = {
    {"", Fault::None, ""},  // no entry yet (an empty scene never matches a run)
};

// The lines that bring a new game begun in a scene to play
// (as a played scenario of a room begins), the game's random source seeded so
// a replay takes the same turns.
std::vector<std::string> startLines(const std::string& scene, bool sandbox, std::uint64_t seed)
{
    const std::string start = sandbox ? "start room" : scene.empty() ? "start game" : "start game in " + scene;
    return {"random seed " + std::to_string(seed), start, "wait 3", "click mcPresentation.btnMainJugar",
            "click mcPresentation.btnMainContinuar", "until game-state 101 within 400"};
}

bool shown(const platform::Clip* clip)
{
    if (!clip) return false;
    for (const platform::Clip* c = clip; c; c = c->parent())
        if (!c->visible) return false;
    return true;
}

bool held(const objItem& item) { return item.InInventory && !item.Used; }

// The scene name mixed into the seed, so each scene plays its own sequence.
std::uint64_t mix(std::uint64_t seed, std::string_view scene)
{
    std::uint64_t h = 1469598103934665603ull ^ seed;
    for (char c : scene) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

FrameView viewOf(app::Game& game)
{
    Engine& e = game.engine();
    FrameView v;
    // A stopped engine's clips are gone with the game's frame: only its switches are read.
    if (e.GameOver) {
        v.stopped = !e.StopReason.empty();
        v.stopReason = e.StopReason;
        v.finished = e.StopReason.empty();
        return v;
    }
    v.mainFlow = e.curFlowFriend;
    if (e.curFlowFriend) v.mainFlowName = e.curFlowFriend->Name;
    // The same reading as the scenario check `input free|blocked`.
    v.inputBlocked = app::inputBlocked(e);
    v.playerCanAct = app::somethingToClose(e);
    return v;
}

// The shown buttons (`btn...`) under a clip, as paths from the root.
void shownButtons(const platform::Clip& clip, const std::string& path, std::vector<std::string>& out)
{
    for (int i = 0; i < clip.numChildren(); ++i) {
        const platform::Clip* child = clip.childAt(i);
        if (!child || !child->visible || child->name().empty()) continue;
        const std::string at = path + "." + child->name();
        if (child->name().starts_with("btn")) out.push_back(at);
        shownButtons(*child, at, out);
    }
}

// Picks the next line of random play from what the game shows now.
class Player {
public:
    explicit Player(std::uint64_t seed) : rng_(seed) {}

    std::string next(app::Game& game)
    {
        Engine& e = game.engine();
        if (shown(e.DialogWindow) && chance(80)) return "choose option " + std::to_string(between(1, 3));
        if (e.GameState == EngineState::StatePaused) return pauseAction();
        if (shown(e.curMovieScreen) && chance(30)) {
            // A screen (a game over, a message) is closed through its buttons.
            std::vector<std::string> buttons;
            shownButtons(*e.curMovieScreen, e.curMovieScreen->name(), buttons);
            if (!buttons.empty()) return "click " + pick(buttons);
        }
        std::vector<std::string> items, exits, heldIds;
        for (objItem* item : e.Items) {
            if (!item || !item->mc || item->Scene != e.curScene || !shown(item->mc)) continue;
            (item->ID.starts_with("FLECHA_") ? exits : items).push_back(item->ID);
        }
        for (const objItem* item : e.Inventory.Items)
            if (item && held(*item)) heldIds.push_back(item->ID);

        const int roll = between(1, 100);
        if (roll <= 30 && !items.empty()) return "tap item " + pick(items);
        if (roll <= 34 && !exits.empty()) return "tap item " + pick(exits);
        if (roll <= 42) return "tap box " + std::to_string(between(1, std::min(26, int(heldIds.size()) + 2)));
        if (roll <= 56) return "click " + std::to_string(between(0, 799)) + "," + std::to_string(between(0, 479));
        if (roll <= 66 && !heldIds.empty() && !items.empty())
            return "use inventory item " + pick(heldIds) + " on " + pick(items);
        if (roll <= 70 && heldIds.size() > 1)
            return "use inventory item " + pick(heldIds) + " on inventory item " + pick(heldIds);
        if (roll <= 72) return "choose menu option " + std::to_string(between(1, 4));
        if (roll <= 74 && !heldIds.empty()) return "press mcBox" + std::to_string(between(1, int(heldIds.size())));
        if (roll <= 75) return "tap skip-intro";
        if (roll <= 78) return "back press";
        if (roll <= 79) return "language " + std::to_string(between(1, 7));
        return "wait " + std::to_string(between(1, 40));
    }

    // The frames to let run after an action.
    int pause() { return between(1, 25); }

    // The rest of a drag begun with a press: moves with frames between, then the release.
    std::vector<std::string> drag()
    {
        std::vector<std::string> steps;
        const std::string to = std::to_string(between(0, 799)) + "," + std::to_string(between(0, 479));
        for (int i = between(1, 3); i > 0; --i) {
            steps.push_back("move " + std::to_string(between(0, 799)) + "," + std::to_string(between(0, 479)));
            steps.push_back("wait " + std::to_string(between(1, 5)));
        }
        steps.push_back("move " + to);
        steps.push_back("release " + to);
        return steps;
    }

private:
    std::string pauseAction()
    {
        // Mostly back to play; never the quitting buttons, which end the run.
        const int roll = between(1, 100);
        if (roll <= 50) return "click mcExit.mcContinue";
        if (roll <= 60) return "click mcExit.mcSave";
        if (roll <= 75) return "back press";
        if (roll <= 90) return "click " + std::to_string(between(0, 799)) + "," + std::to_string(between(0, 479));
        return "wait " + std::to_string(between(1, 20));
    }

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    const std::string& pick(const std::vector<std::string>& from)
    {
        return from[std::size_t(between(0, int(from.size()) - 1))];
    }

    std::mt19937_64 rng_;
};

// The words of a line.
std::vector<std::string> wordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string pointText(const platform::Rect& r)
{
    std::ostringstream out;
    out << r.x + r.width / 2 << ',' << r.y + r.height / 2;
    return out.str();
}

// The second half of a held item used on a target, as one line of its own:
// a tap on the scene item, or a click on the drop area where the drop search
// looks (of an item in a box, or of an item that takes no pointer). None when
// the target is not there to drop on.
std::optional<std::string> dropLine(app::Game& game, const std::string& id, bool inInventory)
{
    Engine& e = game.engine();
    objItem* item = e.FindItem(id);
    if (!item) return std::nullopt;
    const platform::Clip* holder = nullptr;
    if (inInventory) {
        if (!held(*item)) return std::nullopt;
        holder = e.Inventory.ShowCopyOf(*item);
    } else {
        if (item->HasMouseEvents) return "tap item " + id;
        if (item->Scene != e.curScene || !shown(item->mc)) return std::nullopt;
        holder = item->mc;
    }
    const platform::Clip* drag = holder ? holder->child("mcDrag") : nullptr;
    if (!drag) return std::nullopt;
    return "click " + pointText(drag->getBounds());
}

// The last line of a replay: it fails while the fault is still there.
std::string replayCheck(Fault fault, int limitFrames)
{
    switch (fault) {
    case Fault::MainFlowHang: return "until main-flow none within " + std::to_string(limitFrames);
    case Fault::InputBlocked: return "until input free within " + std::to_string(limitFrames);
    case Fault::EngineStopped: return "expect engine GameOver false";
    default: return {};
    }
}

}  // namespace

std::string_view faultName(Fault fault)
{
    switch (fault) {
    case Fault::None: return "none";
    case Fault::StartFailed: return "start failed";
    case Fault::EngineStopped: return "engine stopped";
    case Fault::MainFlowHang: return "main flow never ends";
    case Fault::InputBlocked: return "input blocked";
    }
    return "?";
}

const KnownFault* knownFault(std::string_view scene, Fault fault)
{
    for (const KnownFault& k : kKnownFaults)
        if (!k.scene.empty() && k.scene == scene && k.fault == fault) return &k;
    return nullptr;
}

void Watch::raise(Fault fault, std::string message)
{
    if (fault_ != Fault::None) return;
    fault_ = fault;
    message_ = std::move(message);
}

void Watch::observe(const FrameView& view)
{
    if (view.stopped) raise(Fault::EngineStopped, "the engine stopped: " + view.stopReason);
    // Time with something to press is the player's, not the game's.
    const bool waiting = !view.playerCanAct;
    if (view.mainFlow && view.mainFlow == flow_ && waiting) ++flowFrames_;
    else flowFrames_ = view.mainFlow && waiting ? 1 : 0;
    flow_ = view.mainFlow;
    blockedFrames_ = view.inputBlocked && waiting ? blockedFrames_ + 1 : 0;
    longestMainFlow_ = std::max(longestMainFlow_, flowFrames_);
    longestBlocked_ = std::max(longestBlocked_, blockedFrames_);
    if (flowFrames_ > limit_)
        raise(Fault::MainFlowHang, "the main flow " + view.mainFlowName + " has run " + std::to_string(flowFrames_) +
                                       " frames with nothing for the player to press");
    if (blockedFrames_ > limit_)
        raise(Fault::InputBlocked, "the input has been blocked " + std::to_string(blockedFrames_) +
                                       " frames with nothing for the player to press");
}

struct Harness::State {
    explicit State(HarnessOptions o) : options(std::move(o))
    {
        measurer = std::make_unique<backends::TtfTextMeasurer>();
        if (measurer->ok()) stage.runtime().measurer = measurer.get();
        library.attach(stage.runtime());
        scenario::RunnerOptions ro;
        ro.runFrame = [this] { frame(); };
        ro.out = &sink;
        ro.err = &errors;
        runner = std::make_unique<scenario::Runner>(stage, library, std::move(ro));
        app::GameScenarioHost host;
        host.start = [this](const std::string&, const std::string& scene, std::string& error) {
            return startGame(scene, error);
        };
        host.current = [this] { return game.get(); };
        host.seedRandom = [this](std::uint64_t value) { seed = value; };
        app::addGameScenarioCommands(*runner, std::move(host));
        app::RoomScenarioHost roomHost;
        roomHost.startRoom = [this](const std::string&, std::string& error) { return startGame({}, error); };
        roomHost.current = [this] { return game.get(); };
        app::addRoomScenarioCommands(*runner, std::move(roomHost));
    }

    ~State() { game.reset(); }

    app::Game* startGame(const std::string& scene, std::string& error)
    {
        game.reset();
        const std::filesystem::path assets = PEXO_ASSETS_DIR;
        if (!library.contains(app::Game::RootSymbol)) library.loadDirectory(assets / "library");
        app::GameConfig config;
        if (options.sandboxRooms) {
            if (!sandboxArtLoaded) {
                std::vector<std::string> artErrors = app::loadRoomSandboxArt(library, assets);
                if (!artErrors.empty()) {
                    error = artErrors.front();
                    return nullptr;
                }
                sandboxArtLoaded = true;
            }
            app::configureRoomSandbox(config, *options.sandboxRooms);
        }
        if (!scene.empty()) {
            config.main.StartSceneName = scene;
            config.main.StartCharacterScene = scene;
        }
        config.headless = true;
        config.randomSeed = seed;
        // The player's settings and saves of the run are kept in memory.
        config.env = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        if (!made.game) {
            error = made.error;
            return nullptr;
        }
        game = std::move(made.game);
        return game.get();
    }

    void frame()
    {
        loop.runFrame();
        if (!watching || !game) return;
        ++framesPlayed;
        const FrameView view = viewOf(*game);
        if (view.finished) finished = true;
        watch.observe(view);
    }

    // Plays one line; false when it failed (its reason in lastError).
    bool line(const std::string& text)
    {
        errors.str({});
        sink.str({});
        const bool ok = runner->runText(text, "soak").ok();
        lastError = errors.str();
        if (!lastError.empty() && lastError.back() == '\n') lastError.pop_back();
        return ok;
    }

    void record(Outcome& out, const std::string& text)
    {
        out.lines.push_back(text);
        if (replayFile) replayFile << text << '\n' << std::flush;
    }

    HarnessOptions options;
    std::unique_ptr<backends::TtfTextMeasurer> measurer;
    platform::Library library;
    platform::Stage stage;
    backends::HeadlessLoop loop{stage, [this](double ms) {
                                    if (game) game->tick(ms);
                                    else stage.runFrame();
                                }};
    std::ostringstream sink, errors;
    std::unique_ptr<scenario::Runner> runner;
    bool sandboxArtLoaded = false;
    std::uint64_t seed = 1;
    Watch watch;
    bool watching = false;
    bool finished = false;  // the game reached its end
    int framesPlayed = 0;
    std::string lastError;
    std::ofstream replayFile;
    // Made last, ended first: it uses the stage and the library.
    std::unique_ptr<app::Game> game;
};

Harness::Harness(HarnessOptions options) : state_(std::make_unique<State>(std::move(options))) {}
Harness::~Harness() = default;

std::vector<std::string> Harness::scenes()
{
    State& s = *state_;
    std::vector<std::string> names;
    // The scene table is filled once a new game has been chosen.
    for (const std::string& text : startLines({}, s.options.sandboxRooms != nullptr, s.seed))
        if (!s.line(text)) {
            std::cerr << "pexo_soak: the game does not start: " << s.lastError << '\n';
            return names;
        }
    for (const Escena* scene : s.game->engine().Scenes)
        if (scene) names.push_back(scene->Name);
    return names;
}

bool Harness::playLine(const std::string& line, std::string& error)
{
    const bool ok = state_->line(line);
    error = state_->lastError;
    return ok;
}

Outcome Harness::play(const RunPlan& plan)
{
    State& s = *state_;
    Outcome out;
    s.seed = mix(plan.seed, plan.scene);
    s.watch = Watch(plan.limitFrames);
    s.watching = false;
    s.finished = false;
    s.framesPlayed = 0;
    std::filesystem::path replayPath;
    if (!s.options.replayDir.empty()) {
        std::filesystem::create_directories(s.options.replayDir);
        replayPath = s.options.replayDir / ("soak-" + plan.scene + "-" + std::to_string(plan.seed) + ".scenario");
        s.replayFile = std::ofstream(replayPath);
        s.replayFile << "# Random play in " << plan.scene << ", seed " << plan.seed
                     << " (the run stopped after the last line).\n";
    }

    for (const std::string& text : startLines(plan.scene, s.options.sandboxRooms != nullptr, s.seed)) {
        s.record(out, text);
        if (!s.line(text)) {
            out.fault = Fault::StartFailed;
            out.message = s.lastError;
            break;
        }
    }

    Player player(s.seed);
    s.watching = out.fault == Fault::None;
    int misses = 0;
    while (s.watching && !s.finished && s.framesPlayed < plan.frames && s.watch.fault() == Fault::None) {
        std::string action = player.next(*s.game);
        // A held item used on something is played as a tap on its box and,
        // after a frame, the drop: the one-line word taps the box before it
        // knows whether the target is there, and a line left out of the
        // replay must have pressed nothing.
        std::string use;
        if (action.starts_with("use inventory item ")) {
            use = std::move(action);
            action = "tap inventory item " + wordsOf(use)[3];
        }
        // An action whose target is not there now (covered, hidden, no such
        // option) presses nothing; it is left out of the replay.
        if (!s.line(action)) {
            if (++misses < 8) continue;
            misses = 0;
            const std::string wait = "wait 1";
            s.record(out, wait);
            s.line(wait);
            continue;
        }
        misses = 0;
        s.record(out, action);
        ++out.actions;
        if (!use.empty()) {
            // The drop of the item now held, after a frame, as its own line.
            s.record(out, "wait 1");
            s.line("wait 1");
            const std::vector<std::string> w = wordsOf(use);
            const bool intoBox = w.size() == 8;
            if (std::optional<std::string> drop = dropLine(*s.game, w.back(), intoBox); drop && s.line(*drop)) {
                s.record(out, *drop);
                ++out.actions;
            }
        }
        if (action.starts_with("press ")) {
            // A drag from the box: across the stage in a few steps, let go there.
            for (const std::string& step : player.drag()) {
                s.record(out, step);
                s.line(step);
            }
        }
        if (action.starts_with("wait ") || s.watch.fault() != Fault::None) continue;
        const std::string wait = "wait " + std::to_string(player.pause());
        s.record(out, wait);
        s.line(wait);
    }
    s.watching = false;
    s.replayFile.close();

    if (out.fault == Fault::None) {
        out.fault = s.watch.fault();
        out.message = s.watch.message();
    }
    out.framesPlayed = s.framesPlayed;
    out.longestMainFlow = s.watch.longestMainFlow();
    out.longestBlocked = s.watch.longestBlocked();
    out.finished = s.finished;
    out.known = knownFault(plan.scene, out.fault) != nullptr;

    if (out.fault != Fault::None) {
        std::ostringstream text;
        text << "# Random play in " << plan.scene << ", seed " << plan.seed << ": " << faultName(out.fault) << "\n# "
             << out.message << "\n\n";
        for (const std::string& l : out.lines) text << l << '\n';
        if (std::string check = replayCheck(out.fault, plan.limitFrames); !check.empty()) text << check << '\n';
        out.replay = text.str();
    }
    if (!replayPath.empty()) {
        if (out.fault == Fault::None) std::filesystem::remove(replayPath);
        else std::ofstream(replayPath) << out.replay;
    }
    return out;
}

}  // namespace soak
