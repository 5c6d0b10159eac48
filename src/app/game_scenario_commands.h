#pragma once
// The scenario words of the game: `start game` starts the real game on the
// runner's stage (its first frame has run when the line ends), and checks
// look at the engine:
//   expect root-label LABEL        the root timeline's current label
//   expect root-frame N            the root timeline's current frame
//   expect flag NAME true|false    a game flag is set (or not)
//   expect loading-step N          the loader's next step (14 once loading is done)
//   expect game-state N            100 not started, 101 playing, 102 paused
//   expect current-scene ID        the engine's current scene
//   expect engine NAME true|false  one of the engine's switches (NewGame, Started,
//                                  GameOver, LoadingDone, MouseBlocked, ...)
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
