// Scene groups: the scenes one character takes part in, each paired with the
// character's clip there, and which of them is the group's current one.
#include "engine/engine.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/small_records.h"

namespace {

// The first group with an entry that pleases the test, in registry and entry order.
template <class Test>
SceneGroup* firstGroupWith(const Registry<SceneGroup>& groups, Test test)
{
    // Scenes and Characters are parallel lists counted from 1, so one index reads both halves of
    // an entry.
    for (SceneGroup* group : groups)
        for (int i = 1; i <= group->nScenes(); ++i)
            if (test(group->Scenes[i], group->Characters[i])) return group;
    return nullptr;
}

}  // namespace

// Creates the group on its first use. The pair is appended without a duplicate test, so repeating
// a call adds a second entry.
SceneGroup* Engine::AddToSceneGroup(std::string_view groupId, std::string_view sceneName, std::string_view clipName)
{
    SceneGroup* group = GetSceneGroup(groupId);
    if (!group) {
        auto made = std::make_unique<SceneGroup>(std::string(groupId));
        group = made.get();
        group->Index = SceneGroups.add(std::move(made));
    }
    group->AddScene(std::string(sceneName), std::string(clipName));
    return group;
}

SceneGroup* Engine::GetSceneGroup(std::string_view groupId) const
{
    for (SceneGroup* group : SceneGroups)
        if (group->ID == groupId) return group;
    return nullptr;
}

// Both names must match within the same entry; a group that has the clip in one scene and the
// named scene with another clip does not count.
SceneGroup* Engine::FindSceneGroup(std::string_view clipName, std::string_view sceneName) const
{
    return firstGroupWith(SceneGroups, [&](const std::string& scene, const std::string& clip) {
        return clip == clipName && scene == sceneName;
    });
}

SceneGroup* Engine::FindSceneGroupByCharacter(std::string_view clipName) const
{
    return firstGroupWith(SceneGroups, [&](const std::string&, const std::string& clip) { return clip == clipName; });
}

SceneGroup* Engine::FindSceneGroupByScene(std::string_view sceneName) const
{
    for (SceneGroup* group : SceneGroups)
        if (group->HasScene(sceneName)) return group;
    return nullptr;
}

SceneGroup* Engine::FindCurrentSceneGroup(std::string_view sceneName) const
{
    const Clip* character = curScene ? curScene->Personaje : nullptr;
    if (!character) {
        // With no character to go by, the group last changed through SetCurrentScene is taken, but
        // only if it lists the scene.
        SceneGroup* last = GetSceneGroup(LastSceneGroupUsed);
        return last && last->HasScene(sceneName) ? last : nullptr;
    }
    return FindSceneGroup(character->name(), sceneName);
}

// An unknown group gives nullopt, which differs from the empty string of a group that has no scene
// yet.
std::optional<std::string> Engine::GetSceneGroupScene(std::string_view groupId)
{
    if (SceneGroup* group = GetSceneGroup(groupId)) return group->CurrentScene;
    scene_hooks::log(*this, "No existe la familia:" + std::string(groupId));
    return std::nullopt;
}

// Run this once the scenes exist, because TagScenes skips names it can't find. A scene listed in
// two groups keeps the ID of the later one.
void Engine::TagAllSceneGroups()
{
    for (SceneGroup* group : SceneGroups) group->TagScenes(*this);
}
