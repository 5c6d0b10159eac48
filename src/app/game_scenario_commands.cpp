/*
 * Gives a scenario runner the words that start and steer a game and the checks that read its
 * state. Each command pairs a validate function, which sees only the words of the line, with a run
 * function that acts through the host; a check made by gameCheck gets the running game handed to
 * its test. The host is copied into these functions and asked for the game when a line runs, so
 * one registration serves game after game.
 */
#include "app/game_scenario_commands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "app/game.h"
#include "platform/link_opener.h"
#include "platform/simulated_ad_network.h"
#include "scenario/scenario_runner.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "scene/scene_table.h"
#include "ui/screen_texts.h"

namespace app {

namespace {

using Args = std::span<const std::string>;

bool isGameScene(std::string_view id) {
    return std::ranges::any_of(SceneTable, [id](const SceneTableEntry& entry) { return entry.id == id; });
}

// The engine's switches that `expect engine NAME BOOL` can read.
const std::map<std::string, bool EngineState::*, std::less<>>& engineSwitches() {
    // Built at the first call and shared after that. The map is sorted by name, so the list of
    // switches in the error text comes out in order. Validation and check of `expect engine` both
    // read this table, so a switch added here is known to both.
    static const std::map<std::string, bool EngineState::*, std::less<>> switches = {
        {"NewGame", &EngineState::NewGame},
        {"ContinueSavedGame", &EngineState::ContinueSavedGame},
        {"Started", &EngineState::Started},
        {"GameOver", &EngineState::GameOver},
        {"LoadingDone", &EngineState::LoadingDone},
        {"MouseBlocked", &EngineState::MouseBlocked},
        {"AudioDetected", &EngineState::AudioDetected},
        {"LocalStorageEnabled", &EngineState::LocalStorageEnabled},
        {"PlayingMenuMusic", &EngineState::PlayingMenuMusic},
        {"TouchMode", &EngineState::TouchMode},
        {"ShowingAd", &EngineState::ShowingAd},
        {"BackKeyRepeating", &EngineState::BackKeyRepeating},
        {"BackPausing", &EngineState::BackPausing},
        {"SaveRequested", &EngineState::SaveRequested},
        {"AutoSavePending", &EngineState::AutoSavePending},
        {"AdTimeoutReached", &EngineState::AdTimeoutReached},
    };
    return switches;
}

// A check that needs a running game.
scenario::Check gameCheck(GameScenarioHost host, std::string usage, int args,
                          std::function<bool(scenario::Context&, Game&)> test) {
    // The argument count is exact here; a check that takes a varying number raises maxArgs on the
    // returned object, as `sound` does.
    scenario::Check c;
    c.usage = std::move(usage);
    c.minArgs = c.maxArgs = args;
    c.test = [host, test = std::move(test)](scenario::Context& ctx) {
        // The game is looked up at each run of the check: at registration there is none yet, and a
        // pointer kept from an earlier line would dangle once `start game` has replaced that game.
        Game* game = host.current ? host.current() : nullptr;
        if (!game) return ctx.fail("no game is running (start game first)");
        return test(ctx, *game);
    };
    return c;
}

// A clip counts as shown only when it and all its parents are visible: a visible button in a
// hidden window is not shown. Null gives false, so an engine field that holds no clip can be
// passed as it is. Alpha plays no part.
bool shown(const platform::Clip* clip) {
    if (!clip) return false;
    for (const platform::Clip* c = clip; c; c = c->parent())
        if (!c->visible) return false;
    return true;
}

// What the sound system plays on the game's clock, by name: heard, or
// running at volume 0 (an effect while effects are off, everything while the
// global volume is 0).
struct SoundsHeard {
    std::vector<std::string> names;
    std::vector<std::string> silent;
    std::string listed() const {
        // For failure messages: with names {door} and silent {steps} the text is "door, steps
        // (silent)".
        if (names.empty() && silent.empty()) return "nothing";
        std::string text;
        for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
        for (const std::string& n : silent) text += (text.empty() ? "" : ", ") + n + " (silent)";
        return text;
    }
};

// Sorts each playing channel into one of the two lists. Both volumes have to be above 0 for a
// sound to be heard, so a channel at 0.8 goes to silent while the master volume is 0.
SoundsHeard soundsHeard(const platform::SoundSystem& sound) {
    SoundsHeard heard;
    for (const platform::ChannelHandle& channel : sound.playingChannels()) {
        const bool audible = channel->volume() > 0 && sound.masterVolume() > 0;
        (audible ? heard.names : heard.silent).push_back(channel->soundName());
    }
    return heard;
}

}  // namespace

// MouseBlocked settles it alone. Otherwise walking, the scene menu and the inventory must all be
// blocked; one of them free is enough for false. With all three on, the loops look for something
// still usable: a shown item of the current scene that is on the enabled list and not on the
// disabled one, or an unused held item on the draggable list. Open windows are not looked at here;
// somethingToClose covers them.
bool inputBlocked(const Engine& e) {
    if (e.MouseBlocked) return true;
    if (!e.WalkBlocked || !e.MenuSceneBlocked || !e.InventoryBlocked) return false;
    for (const objItem* item : e.Items)
        if (item && item->Scene == e.curScene && !item->MouseBlocked && shown(item->mc) &&
            Engine::ListContains(e.EnabledMenuItems, item->ID) && !Engine::ListContains(e.DisabledMenuItems, item->ID))
            return false;
    // The inventory's lock may leave some held items free to take.
    for (const objItem* item : e.Inventory.Items)
        if (item && item->InInventory && !item->Used && Engine::ListContains(e.DraggableItems, item->ID)) return false;
    return true;
}

// The clip pointers may be null, which shown reads as closed. A screen that exists but is hidden,
// itself or through a parent, does not count as open.
bool somethingToClose(const EngineState& e) {
    return shown(e.curMovieScreen) || shown(e.DialogWindow) || e.GameState == EngineState::StatePaused || e.ShowingAd;
}

void addGameScenarioCommands(scenario::Runner& runner, GameScenarioHost host) {
    scenario::Command start;
    start.usage = "start game [in SCENE_ID] [ads MODE]";
    start.minArgs = 1;
    start.maxArgs = 5;
    // Reads the optional parts in their fixed order, `in` before `ads`, with `at` as the index of
    // the next unread word. For `game in X ads late` it goes from 1 to 3, and 3 + 2 equals the
    // five words. For `game ads late in X` it stays at 1, five words are not 1 + 2, and the line
    // is refused.
    start.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "game") return "expected 'start game', got 'start " + args[0] + "'";
        std::size_t at = 1;
        if (args.size() > at && args[at] == "in") {
            if (args.size() == at + 1) return "expected 'start game in SCENE_ID'";
            if (!isGameScene(args[at + 1])) return "no scene '" + args[at + 1] + "' in the game";
            at += 2;
        }
        if (args.size() == at) return std::nullopt;
        // The size is compared first: only when it equals at + 2 do args[at] and args[at + 1] both
        // exist.
        if (args.size() != at + 2 || args[at] != "ads") return "expected 'start game [in SCENE_ID] [ads MODE]'";
        if (!platform::parseAdMode(args[at + 1]))
            return "no ad mode '" + args[at + 1] + "' (unsupported, succeed, fail, timeout, late)";
        return std::nullopt;
    };
    // Walks the words again as validate did, but relies on their order having been accepted. An
    // empty mode or scene leaves that choice to the host.
    start.run = [host](scenario::Context& ctx) {
        std::string error;
        std::size_t at = 1;
        std::string scene;
        if (ctx.argCount() > at && ctx.arg(at) == "in") {
            scene = ctx.arg(at + 1);
            at += 2;
        }
        const std::string mode = ctx.argCount() == at + 2 ? ctx.arg(at + 1) : std::string();
        if (!host.start || !host.start(mode, scene, error)) return ctx.fail("the game does not start: " + error);
        return true;
    };
    runner.addCommand("start", start);

    scenario::Command back;
    back.usage = "back down|up|press";
    back.minArgs = back.maxArgs = 1;
    back.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "down" && args[0] != "up" && args[0] != "press")
            return "expected 'back down', 'back up' or 'back press', got 'back " + args[0] + "'";
        return std::nullopt;
    };
    // `press` passes both tests below, so it sends the key down and then up within one line, with
    // no frame between them. A longer hold needs `back down`, some frames, then `back up`.
    back.run = [host](scenario::Context& ctx) {
        Game* game = host.current ? host.current() : nullptr;
        if (!game) return ctx.fail("no game is running (start game first)");
        if (ctx.arg(0) != "up") game->appEvents().backKeyDown();
        if (ctx.arg(0) != "down") game->appEvents().backKeyUp();
        return true;
    };
    runner.addCommand("back", back);

    scenario::Command ad;
    ad.usage = "ad close";
    ad.minArgs = ad.maxArgs = 1;
    ad.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "close") return "expected 'ad close', got 'ad " + args[0] + "'";
        return std::nullopt;
    };
    ad.run = [host](scenario::Context& ctx) {
        Game* game = host.current ? host.current() : nullptr;
        if (!game) return ctx.fail("no game is running (start game first)");
        // Only the simulated network can be closed this way. Another kind gives null and is
        // reported like a simulated one that shows nothing.
        auto* network = dynamic_cast<platform::SimulatedAdNetwork*>(&game->ads());
        if (!network || !network->isShowing()) return ctx.fail("no ad is showing");
        network->closeByPlayer();
        return true;
    };
    runner.addCommand("ad", ad);

    scenario::Command links;
    links.usage = "links fail [browser]|open";
    links.minArgs = 1;
    links.maxArgs = 2;
    links.validate = [](Args args) -> std::optional<std::string> {
        const bool known = (args[0] == "fail" && (args.size() == 1 || args[1] == "browser")) ||
                           (args[0] == "open" && args.size() == 1);
        if (!known) return "expected 'links fail', 'links fail browser' or 'links open', got 'links " + args[0] + (args.size() > 1 ? " " + args[1] : "") + "'";
        return std::nullopt;
    };
    // The failure stays on the opener of the game now running until another `links` line changes
    // it, and `open` clears it. A game started later has its own opener, so the line has to be
    // given again.
    links.run = [host](scenario::Context& ctx) {
        Game* game = host.current ? host.current() : nullptr;
        if (!game) return ctx.fail("no game is running (start game first)");
        auto* opener = dynamic_cast<platform::RecordingLinkOpener*>(&game->links());
        if (!opener) return ctx.fail("the game's links open in a real browser here");
        // As on a machine without xdg-open (nothing can start), or with a
        // browser that starts and fails.
        if (ctx.arg(0) == "open") opener->setFailure(std::nullopt);
        else if (ctx.argCount() == 2)
            opener->setFailure("xdg-open ended with status 4", platform::LinkFailure::BrowserFailed);
        else opener->setFailure("cannot start xdg-open: No such file or directory");
        return true;
    };
    runner.addCommand("links", links);

    scenario::Command random;
    random.usage = "random seed N";
    random.minArgs = random.maxArgs = 2;
    random.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "seed") return "expected 'random seed N', got 'random " + args[0] + "'";
        // Digits only. Without this test std::stoull would take "-1" and wrap it to the largest
        // value, and would read "12abc" as 12.
        if (args[1].empty() || args[1].find_first_not_of("0123456789") != std::string::npos)
            return "the seed '" + args[1] + "' is not a whole number of 0 or more";
        return std::nullopt;
    };
    random.run = [host](scenario::Context& ctx) {
        if (!host.seedRandom) return ctx.fail("'random seed' is not available here");
        // Digits alone can still be too many: stoull throws for a number above
        // 18446744073709551615, the largest 64-bit value.
        try {
            host.seedRandom(std::stoull(ctx.arg(1)));
        } catch (const std::exception&) {
            return ctx.fail("the seed '" + ctx.arg(1) + "' is too large");
        }
        return true;
    };
    runner.addCommand("random", random);

    // The numeric checks share this shape: a word that does not convert gives an empty optional
    // and fails the check before the game's value is read.
    runner.addCheck("pause-stage", gameCheck(host, "pause-stage N", 1, [](scenario::Context& ctx, Game& game) {
        auto n = ctx.integer(0);
        if (!n) return false;
        if (game.engine().PauseStage == *n) return true;
        return ctx.fail("expected pause stage " + ctx.arg(0) + ", it is " + std::to_string(game.engine().PauseStage));
    }));
    // The global sound volume, and the volume play resumes with while paused.
    runner.addCheck("volume", gameCheck(host, "volume N", 1, [](scenario::Context& ctx, Game& game) {
        auto n = ctx.number(0);
        if (!n) return false;
        const double volume = game.sound().masterVolume();
        // Volumes are doubles, so they are compared within a tolerance: 0.1 + 0.2 differs from 0.3
        // by about 5.6e-17, far under 1e-9, and passes.
        if (std::abs(volume - *n) < 1e-9) return true;
        return ctx.fail("expected the volume " + ctx.arg(0) + ", it is " + std::to_string(volume));
    }));
    runner.addCheck("resume-volume", gameCheck(host, "resume-volume N", 1, [](scenario::Context& ctx, Game& game) {
        auto n = ctx.number(0);
        if (!n) return false;
        const double volume = game.engine().PrevVolume;
        if (std::abs(volume - *n) < 1e-9) return true;
        return ctx.fail("expected the volume after the pause " + ctx.arg(0) + ", it is " + std::to_string(volume));
    }));
    // A sound that runs silently satisfies neither form: `playing` demands that it is heard, and
    // `none` that no channel runs at all. The message for `playing` tells a silent sound apart
    // from one that is not running.
    scenario::Check sound = gameCheck(host, "sound playing NAME | sound none", 1, [](scenario::Context& ctx, Game& game) {
        const SoundsHeard heard = soundsHeard(game.sound());
        if (ctx.arg(0) == "none") {
            if (heard.names.empty() && heard.silent.empty()) return true;
            return ctx.fail("expected no sound playing, playing now: " + heard.listed());
        }
        const std::string& name = ctx.arg(1);
        if (std::find(heard.names.begin(), heard.names.end(), name) != heard.names.end()) return true;
        if (std::find(heard.silent.begin(), heard.silent.end(), name) != heard.silent.end())
            return ctx.fail("expected the sound " + name + " playing, it runs silently (volume 0)");
        return ctx.fail("expected the sound " + name + " playing, it is not; playing now: " + heard.listed());
    });
    // gameCheck set both limits to 1, which fits `sound none`; `sound playing NAME` has two
    // arguments. The count alone would let `none NAME` through, so validate ties each word to its
    // count.
    sound.maxArgs = 2;
    sound.validate = [](Args args) -> std::optional<std::string> {
        if (args.size() == 2 && args[0] == "playing") return std::nullopt;
        if (args.size() == 1 && args[0] == "none") return std::nullopt;
        return "expected 'sound playing NAME' or 'sound none'";
    };
    runner.addCheck("sound", sound);
    runner.addCheck("exit-requested", gameCheck(host, "exit-requested true|false", 1, [](scenario::Context& ctx, Game& game) {
        auto want = ctx.boolean(0);
        if (!want) return false;
        if (game.appEvents().exitRequested() == *want) return true;
        return ctx.fail(std::string("expected the application ") + (*want ? "to be quitting" : "not to be quitting"));
    }));
    runner.addCheck("ad-showing", gameCheck(host, "ad-showing true|false", 1, [](scenario::Context& ctx, Game& game) {
        auto want = ctx.boolean(0);
        if (!want) return false;
        // A network of another kind gives null here and counts as showing no ad, so `ad-showing
        // false` passes with it.
        auto* network = dynamic_cast<platform::SimulatedAdNetwork*>(&game.ads());
        const bool showing = network && network->isShowing();
        if (showing == *want) return true;
        return ctx.fail(std::string("expected an ad ") + (*want ? "to show" : "not to show"));
    }));
    runner.addCheck("root-alpha", gameCheck(host, "root-alpha N", 1, [](scenario::Context& ctx, Game& game) {
        auto n = ctx.number(0);
        if (!n) return false;
        if (std::abs(game.root()->alpha - *n) < 1e-9) return true;
        return ctx.fail("expected the root's alpha " + ctx.arg(0) + ", it is " + std::to_string(game.root()->alpha));
    }));

    scenario::Check input = gameCheck(host, "input free|blocked", 1, [](scenario::Context& ctx, Game& game) {
        // With the mouse blocked while an ad shows, the input still counts as free, because the ad
        // can be closed. It is blocked only when neither way is left.
        const bool free = !inputBlocked(game.engine()) || somethingToClose(game.engine());
        if (free == (ctx.arg(0) == "free")) return true;
        return ctx.fail(free ? "the player can press something" : "the input is blocked with nothing to close");
    });
    // The test compares the word with `free` alone, so a misspelt word would be taken for
    // `blocked`; it is refused here.
    input.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] == "free" || args[0] == "blocked") return std::nullopt;
        return "expected 'input free' or 'input blocked', got 'input " + args[0] + "'";
    };
    runner.addCheck("input", input);
    runner.addCheck("root-label", gameCheck(host, "root-label LABEL", 1, [](scenario::Context& ctx, Game& game) {
        const std::string label = game.root()->currentLabel();
        if (label == ctx.arg(0)) return true;
        return ctx.fail("expected the root on label " + ctx.arg(0) + ", it is on '" + label + "' (frame " +
                        std::to_string(game.root()->currentFrame()) + ")");
    }));
    runner.addCheck("root-frame", gameCheck(host, "root-frame N", 1, [](scenario::Context& ctx, Game& game) {
        auto n = ctx.integer(0);
        if (!n) return false;
        if (game.root()->currentFrame() == *n) return true;
        return ctx.fail("expected the root on frame " + ctx.arg(0) + ", it is on frame " +
                        std::to_string(game.root()->currentFrame()));
    }));
    runner.addCheck("flag", gameCheck(host, "flag NAME true|false", 2, [](scenario::Context& ctx, Game& game) {
        auto want = ctx.boolean(1);
        if (!want) return false;
        // The name is not held against a list of flags, so a misspelt one is simply asked of the
        // engine.
        if (game.engine().HasAction(ctx.arg(0)) == *want) return true;
        return ctx.fail("expected the game flag " + ctx.arg(0) + (*want ? " to be set" : " not to be set"));
    }));
    runner.addCheck("loading-step", gameCheck(host, "loading-step N", 1, [](scenario::Context& ctx, Game& game) {
        auto n = ctx.integer(0);
        if (!n) return false;
        if (game.engine().LoadingStep == *n) return true;
        return ctx.fail("expected loading step " + ctx.arg(0) + ", it is " + std::to_string(game.engine().LoadingStep));
    }));
    runner.addCheck("game-state", gameCheck(host, "game-state N", 1, [](scenario::Context& ctx, Game& game) {
        auto n = ctx.integer(0);
        if (!n) return false;
        if (game.engine().GameState == *n) return true;
        return ctx.fail("expected game state " + ctx.arg(0) + ", it is " + std::to_string(game.engine().GameState));
    }));
    runner.addCheck("current-scene", gameCheck(host, "current-scene ID", 1, [](scenario::Context& ctx, Game& game) {
        Escena* scene = game.engine().curScene;
        // Without a current scene the text "(none)" is compared, so `current-scene (none)` passes
        // then.
        const std::string id = scene ? scene->Name : "(none)";
        if (id == ctx.arg(0)) return true;
        return ctx.fail("expected the current scene " + ctx.arg(0) + ", it is " + id);
    }));
    // The end screen shows the score the finished game earned, in the player's language.
    runner.addCheck("end-score", gameCheck(host, "end-score shown", 1, [](scenario::Context& ctx, Game& game) {
        // The matching text alone is not enough: the score must be above 0, the root must stand on
        // the label Ganaste, and the field and all its parents must be visible. The tests run one
        // after another, and the first that fails gives the message.
        if (ctx.arg(0) != "shown") return ctx.fail("expected 'end-score shown'");
        platform::Clip* field = game.root()->findPath("mcEndScreen.txtPuntaje");
        if (!field || !field->isTextField()) return ctx.fail("the end screen has no score field mcEndScreen.txtPuntaje");
        const int score = game.engine().Puntaje;
        const std::string want = ScoreText(score, DocumentLanguageNumber(game.engine()));
        if (score <= 0) return ctx.fail("no score was earned (" + std::to_string(score) + ")");
        if (game.root()->currentLabel() != "Ganaste") return ctx.fail("the end screen is not shown");
        if (field->text() != want) return ctx.fail("the end screen shows '" + field->text() + "', not '" + want + "'");
        for (const platform::Clip* c = field; c; c = c->parent())
            if (!c->visible) return ctx.fail("the score '" + want + "' is not visible");
        return true;
    }));
    scenario::Check engineSwitch = gameCheck(host, "engine NAME true|false", 2, [](scenario::Context& ctx, Game& game) {
        auto want = ctx.boolean(1);
        if (!want) return false;
        auto it = engineSwitches().find(ctx.arg(0));
        if (it == engineSwitches().end()) return ctx.fail("no engine switch " + ctx.arg(0));
        const bool is = game.engine().*(it->second);
        if (is == *want) return true;
        return ctx.fail("expected the engine's " + ctx.arg(0) + " to be " + ctx.arg(1));
    });
    engineSwitch.validate = [](Args args) -> std::optional<std::string> {
        if (engineSwitches().count(args[0])) return std::nullopt;
        std::string names;
        for (const auto& [name, field] : engineSwitches()) names += (names.empty() ? "" : ", ") + name;
        return "no engine switch '" + args[0] + "' (switches: " + names + ")";
    };
    runner.addCheck("engine", engineSwitch);
}

}  // namespace app
