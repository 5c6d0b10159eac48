#include "app/game_scenario_commands.h"

#include <map>
#include <span>

#include "app/game.h"
#include "scenario/scenario_runner.h"
#include "scene/escena.h"

namespace app {

namespace {

using Args = std::span<const std::string>;

// The engine's switches that `expect engine NAME BOOL` can read.
const std::map<std::string, bool EngineState::*, std::less<>>& engineSwitches() {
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
    };
    return switches;
}

// A check that needs a running game.
scenario::Check gameCheck(GameScenarioHost host, std::string usage, int args,
                          std::function<bool(scenario::Context&, Game&)> test) {
    scenario::Check c;
    c.usage = std::move(usage);
    c.minArgs = c.maxArgs = args;
    c.test = [host, test = std::move(test)](scenario::Context& ctx) {
        Game* game = host.current ? host.current() : nullptr;
        if (!game) return ctx.fail("no game is running (start game first)");
        return test(ctx, *game);
    };
    return c;
}

}  // namespace

void addGameScenarioCommands(scenario::Runner& runner, GameScenarioHost host) {
    scenario::Command start;
    start.usage = "start game";
    start.minArgs = start.maxArgs = 1;
    start.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "game") return "expected 'start game', got 'start " + args[0] + "'";
        return std::nullopt;
    };
    start.run = [host](scenario::Context& ctx) {
        std::string error;
        if (!host.start || !host.start(error)) return ctx.fail("the game does not start: " + error);
        return true;
    };
    runner.addCommand("start", start);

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
        const std::string id = scene ? scene->Name : "(none)";
        if (id == ctx.arg(0)) return true;
        return ctx.fail("expected the current scene " + ctx.arg(0) + ", it is " + id);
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
