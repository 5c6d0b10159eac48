#pragma once
// The scenario words for playing a room the way a player does, in touch
// mode: start the room sandbox, tap an item, use an inventory item on
// another, choose a dialogue option, and look at the flags, the scene, the
// player's character, the inventory, the main flow, the balloon, the
// dialogue window and the open screen.
//
//   start room [ads MODE]             the room sandbox as a new game (title screen first);
//                                     `start game ...` still starts the game
//   tap item ID                       press and release where the item of the current scene takes
//                                     the pointer (mcGraphTouch, mcGraph or a character's clip), at
//                                     an uncovered spot; fails naming what the press would reach
//   tap box N                         press and release on inventory box N (1..26), checked so too
//   use inventory item X on Y         tap the box that shows X, run one frame, press Y's drop area;
//                                     fails when the drop does not go to Y
//   walk to MARK                      a tap on free walkable floor inside the scene's mark
//   expect item ID label LABEL        the item's picture: its box's for a held item
//   expect item ID tappable|untappable  a tap on the item would / would not reach it
//   expect flag NAME [absent]         the game flag is set (absent: is not); true|false still read
//   expect scene ID                   the current scene is ID and its clip is shown (visible,
//                                     not transparent, not parked off the stage)
//   expect character ID               the current scene's player character is the item ID
//   expect inventory contains ID [N]  ID is held (not used up); N: its stack count
//   expect inventory lacks ID         ID is not held
//   expect inventory size N           N items are held
//   expect main-flow NAME|none        the main flow running now (its friend name)
//   choose option N                   press the N-th shown option of the dialogue window
//   expect balloon TEXT|none          balloon 1's text (none: not shown)
//   expect dialog-window shown|hidden the dialogue window is shown / hidden
//   expect screen NAME [LABEL]|none   the open SCREEN clip (and its frame label)
// Once the game has ended the words refuse, but for the checks of its state
// (flag, inventory, screen), which still answer.
//   save now                          the back key, the pause menu's save button, play resumes;
//                                     fails when the save fails
//   quit                              ends the run; a later `start room` is a new run over the
//                                     same data folder (its title screen offers to continue)
#include <functional>
#include <string>

namespace scenario {
class Runner;
}

namespace app {

class Game;

struct RoomScenarioHost {
    // Starts the room sandbox as a new game (replacing a running one); none,
    // with the reason in error, when it cannot start. adsMode: empty for the
    // game's own setting.
    std::function<Game*(const std::string& adsMode, std::string& error)> startRoom;
    // The game now running, or none.
    std::function<Game*()> current;
    // Ends the run as the program's end would (the storage stays); the next
    // `start room` is a new run over the same data folder.
    std::function<void()> quit;
};

// Register after addGameScenarioCommands: `start` and `flag` extend the game's words.
void addRoomScenarioCommands(scenario::Runner& runner, RoomScenarioHost host);

}  // namespace app
