/*
 * Hands each SceneTable entry to AddScene in order, leaving curScene at the last scene made.
 */
#include "scene/scene_table.h"

#include <string>

#include "engine/engine.h"

void InitScenes(Engine& engine, platform::Clip& root)
{
    for (const SceneTableEntry& entry : SceneTable) {
        const std::string id(entry.id);
        engine.AddScene(id, root.child(Engine::SceneMovieName(id)), std::string(entry.ambientSound));
    }
}
