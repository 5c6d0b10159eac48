// The game flags: the story's progress as a list of names. Adding a name that
// an event task waits for switches that task instead of storing the name;
// every change re-applies the current scene's costume sub-clips.
#include <algorithm>

#include "engine/engine.h"
#include "engine/utilities.h"
#include "scene/escena.h"

void Engine::AddAction(std::string_view name) {
    if (std::find(Actions.begin(), Actions.end(), name) == Actions.end() && !MatchEventTaskAction(name))
        Actions.emplace_back(name);
    if (curScene) {
        curScene->RefreshAllDisfraces("SCENE");
        RefreshDisfrazCharacters();
    }
}

void Engine::RemoveAction(std::string_view name) {
    if (auto it = std::find(Actions.begin(), Actions.end(), name); it != Actions.end()) Actions.erase(it);
    if (curScene) {
        curScene->RefreshAllDisfraces("SCENE");
        RefreshDisfrazCharacters();
    }
}

bool Engine::HasAction(std::string_view name) const {
    return !name.empty() && std::find(Actions.begin(), Actions.end(), name) != Actions.end();
}

namespace {
template <class F> void forEachEntry(std::string_view list, F&& f) {
    if (list.empty()) return;
    size_t from = 0;
    while (true) {
        size_t at = list.find(';', from);
        f(list.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return;
        from = at + 1;
    }
}
}  // namespace

void Engine::AddActions(std::string_view list) {
    forEachEntry(list, [this](std::string_view n) { AddAction(n); });
}

void Engine::RemoveActions(std::string_view list) {
    forEachEntry(list, [this](std::string_view n) { RemoveAction(n); });
}
