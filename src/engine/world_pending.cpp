// Placeholders for the world's work that loading and play call, until the
// capabilities that own it are built. Each says which one fills it in.
#include "engine/engine.h"

// The inventory fills this in: registering one of the 26 boxes.
void Engine::RegisterBox(Clip*, std::string_view) {}

// The depth sort fills this in.
void Engine::CheckVisibility() {}

// The inventory fills these in: its part of a press on the stage, starting a
// drag (from the inventory menu's GRAB option) and showing its bar.
void Engine::OnStagePress() {}
void Engine::StartDrag(Clip*, bool) {}
void Engine::SetInventoryVisible(bool) {}
