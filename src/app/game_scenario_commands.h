#pragma once
// The scenario words of the game: `start game` starts the real game on the
// runner's stage, and checks look at the engine (the root's label, game
// flags, the loading step, the game state, the engine's switches).
#include <functional>
#include <string>

namespace scenario {
class Runner;
}

namespace app {

class Game;

struct GameScenarioHost {
    // Starts a new game (replacing a running one); none, with the reason in
    // error, when it cannot start.
    std::function<Game*(std::string& error)> start;
    // The game now running, or none.
    std::function<Game*()> current;
};

void addGameScenarioCommands(scenario::Runner& runner, GameScenarioHost host);

}  // namespace app
