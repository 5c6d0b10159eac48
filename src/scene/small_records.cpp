/*
 * Fills and searches scene groups and registers item families. A group's entries live in two lists
 * that AddScene extends together, so they must not be changed separately.
 */
#include "scene/small_records.h"

#include "engine/engine.h"
#include "scene/escena.h"

void SceneGroup::AddScene(std::string sceneName, std::string clipName)
{
    // The name is copied here before the next line moves it away.
    if (Scenes.empty()) CurrentScene = sceneName;
    Scenes.add(std::move(sceneName));
    Characters.add(std::move(clipName));
}

bool SceneGroup::HasScene(std::string_view sceneName) const
{
    for (const std::string& scene : Scenes)
        if (scene == sceneName) return true;
    return false;
}

void SceneGroup::SetCurrentScene(std::string sceneName, EngineState& engine)
{
    // The old scene is saved before it is overwritten; setting the same scene twice makes both
    // names equal.
    PreviousScene = CurrentScene;
    CurrentScene = std::move(sceneName);
    engine.LastSceneGroupUsed = ID;
}

void SceneGroup::TagScenes(Engine& engine) const
{
    for (const std::string& name : Scenes)
        if (Escena* scene = engine.FindScene(name)) scene->SceneGroupName = ID;
}

ItemFamily* Engine::AddItemFamily(std::string_view name)
{
    // Names are not checked for duplicates, and FindItemFamily returns the first match.
    auto made = std::make_unique<ItemFamily>(std::string(name));
    ItemFamily* family = made.get();
    family->Number = ItemFamilies.add(std::move(made));
    return family;
}

ItemFamily* Engine::FindItemFamily(std::string_view name) const
{
    for (ItemFamily* family : ItemFamilies)
        if (family->Name == name) return family;
    return nullptr;
}
