// The walk grid fills this in: blocking or freeing an item's base cells in
// its scene's grid (the active character's switch calls it).
#include "engine/engine.h"

void Engine::SetBaseBlocked(Escena&, objItem&, bool, bool, bool) {}
