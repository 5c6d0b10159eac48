// Placeholders for the world's work that loading and play call, until the
// capabilities that own it are built. Each says which one fills it in.
#include "engine/engine.h"

// The stored walk grids and scene tables fill these in.
void Engine::InitTerrainMaps() {}
void Engine::InitItemBaseCaches() {}
void Engine::AddTerrainMap(std::string_view, std::string_view, std::string_view) {}
void Engine::AddItemBaseCache(std::string_view, std::string_view) {}

// The walk grid fills these in: the one-time preparation, laying a stored
// grid, and the grid-less mode.
void Engine::PrepareMap(Escena&) {}
void Engine::LayStoredTerrain(Escena&) {}
void Engine::LayNoTerrain(Escena&) {}

// The development export and debug drawing fills this in.
void Engine::DrawMap(bool) {}

// The inventory fills this in: registering one of the 26 boxes.
void Engine::RegisterBox(Clip*, std::string_view) {}

// Walking fills this in: one step of every walking character.
void Engine::ProcessWalkingCharacters() {}

// The depth sort fills this in.
void Engine::CheckVisibility() {}
