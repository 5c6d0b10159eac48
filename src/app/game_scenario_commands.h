#pragma once
// The scenario words of the game: `start game [in SCENE_ID] [ads MODE]` starts the real
// game on the runner's stage (its first frame has run when the line ends),
// with the simulated ad network in that mode (unsupported, succeed, fail,
// timeout, late; default: the game's setting or $PEXO_ADS); with `in SCENE_ID`
// the new game begins in that scene (the protagonist there, its start preset
// run) instead of the bedroom;
// `back down|up|press` is the device's back key; `ad close` closes a shown
// ad as the player would; `links fail|open` makes the game's links fail from
// then on as on a machine without xdg-open (or open again); `random seed N` makes the games started after it
// draw their random numbers from seed N (as a soak run does), so a replay
// takes the same turns. Checks look at the engine:
//   expect root-label LABEL        the root timeline's current label
//   expect root-frame N            the root timeline's current frame
//   expect flag NAME true|false    a game flag is set (or not)
//   expect loading-step N          the loader's next step (14 once loading is done)
//   expect game-state N            100 not started, 101 playing, 102 paused
//   expect current-scene ID        the engine's current scene
//   expect engine NAME true|false  one of the engine's switches (NewGame, Started,
//                                  GameOver, LoadingDone, MouseBlocked, ShowingAd, ...)
//   expect pause-stage N           the progress of entering the pause (0 to 3)
//   expect ad-showing true|false   the simulated network shows an ad
//   expect root-alpha N            the root clip's alpha (0.5 while the back key is held)
//   expect sound playing NAME      a sound of that name plays on the game's clock and
//                                  is heard (its volume and the global volume above 0)
//   expect sound none              no sound runs, heard or silent
//   expect input free|blocked      the player has something to press: the input is
//                                  not blocked, or a screen, the dialogue window,
//                                  the pause menu or an ad is open
#include <cstdint>
#include <functional>
#include <string>

class Engine;
struct EngineState;

namespace scenario {
class Runner;
}

namespace app {

class Game;

struct GameScenarioHost {
    // Starts a new game (replacing a running one); none, with the reason in
    // error, when it cannot start.
    // adsMode: empty for the game's own setting.
    // startScene: the scene a development start begins in; empty: the bedroom.
    std::function<Game*(const std::string& adsMode, const std::string& startScene, std::string& error)> start;
    // The game now running, or none.
    std::function<Game*()> current;
    // The seed of the games started from now on.
    std::function<void(std::uint64_t seed)> seedRandom;
};

// The input is blocked: for a running main flow, or every kind of press
// switched off at once -- walking, the inventory and the scene's items, but
// for an item the lock leaves enabled that the scene shows (a peek hole's
// way back) or a held item it leaves free to take.
bool inputBlocked(const Engine& engine);
// A screen, the dialogue window, the pause menu or an ad is open: the player
// has something to press whatever the input blocks say.
bool somethingToClose(const EngineState& engine);

void addGameScenarioCommands(scenario::Runner& runner, GameScenarioHost host);

}  // namespace app
