// Placeholders until the menu set-up of the last loading step is built
// (balloons, dialogue options, the inventory and verb menus).
#include "engine/engine.h"

// The menu set-up fills these in: each prepares its clip for play.
void Engine::SetUpPopUp(Clip*) {}
void Engine::SetUpDialogOptions() {}
void Engine::SetUpMenuInv() {}
void Engine::SetUpMenuScene() {}
