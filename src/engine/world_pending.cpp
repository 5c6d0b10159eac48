// Placeholders for the world's work that loading and play call, until the
// capabilities that own it are built. Each says which one fills it in.
#include "engine/engine.h"

// The depth sort fills this in.
void Engine::CheckVisibility() {}
