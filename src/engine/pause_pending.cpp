// Placeholders until the pause, resume, exit and save control and the
// pointer input are built. Each says which capability fills it in.
#include "engine/engine.h"

// The in-play pause machine (pause, save from the pause screen, exit) fills
// this in; until then every frame goes on.
Engine::PauseControl Engine::ControlBackPressedMobile() { return PauseControl::GoOn; }

// The pointer input fills these in: the root's press, release and move listeners.
void Engine::AddMouseListeners() {}
void Engine::RemoveMouseListeners() {}

// The pause control fills this in: leaving the paused state.
void Engine::RestartGame() {}

// The back key and application events fill these in (held key, request on release).
void Engine::onBackKeyDown(platform::AppEvent&) {}
void Engine::onBackKeyUp(platform::AppEvent&) {}
