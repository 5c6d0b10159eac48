// Placeholder bodies until the scenes and items are built; replaced by the real ones.
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

Escena* Engine::AddScene(const std::string&, Clip*, const std::string&) { return nullptr; }
Escena* Engine::FindScene(std::string_view) const { return nullptr; }
Escena* Engine::FindSceneByMovie(std::string_view) const { return nullptr; }
std::string Engine::SceneMovieName(std::string_view) { return {}; }
std::string Engine::CapitalizeWords(std::string_view) { return {}; }
std::string Engine::Capitalize(std::string_view) { return {}; }
objItem* Engine::AddItem(Clip*, std::string_view, std::string_view, std::string_view, bool) { return nullptr; }
objItem* Engine::AddItem(std::string_view, std::string_view, std::string_view, std::string_view, bool) { return nullptr; }
void Engine::SyncAuxMovies(Clip*) {}
void Engine::SyncFrame(Clip*, Clip*) {}
void Engine::BuildItemIndex() {}
int Engine::FindItemIndex(std::string_view) const { return -1; }
objItem* Engine::FindItem(std::string_view, std::string_view, Task*) { return nullptr; }
void Engine::InitScenesBatch() {}
