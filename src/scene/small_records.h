#pragma once
// Small records the engine keeps in registries of its own: scene groups (a
// character's family of scenes), item families (a set of items to collect),
// minigames (a clip with a per-frame life of its own) and custom data (a
// named piece of state that saves itself).
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/registry.h"
#include "platform/clip.h"

struct EngineState;
class Engine;

class SceneGroup {
public:
    explicit SceneGroup(std::string id) : ID(std::move(id)) {}

    int Index = 0;
    std::string ID;
    std::string CurrentScene;   // the first scene added until changed
    std::string PreviousScene;
    List1<std::string> Scenes;      // scene names of the entries
    List1<std::string> Characters;  // the character clip of each entry
    int nScenes() const { return Scenes.count(); }

    void AddScene(std::string sceneName, std::string clipName);
    bool HasScene(std::string_view sceneName) const;
    // Also records the group as the engine's last one used.
    void SetCurrentScene(std::string sceneName, EngineState& engine);
    const std::string& GetCurrentScene() const { return CurrentScene; }
    // Writes the group's ID into each listed scene's SceneGroupName.
    void TagScenes(Engine& engine) const;
};

class ItemFamily {
public:
    explicit ItemFamily(std::string name) : Name(std::move(name)) {}

    std::string Name;
    int nItems = 0;      // members declared
    int nCollected = 0;  // members obtained
    int Number = 0;      // position in the engine's ItemFamilies
    bool IsComplete() const { return nItems == nCollected; }
};

class Minigame {
public:
    static constexpr int STATE_IDLE = 101;
    static constexpr int STATE_RUNNING = 102;
    static constexpr int STATE_PAUSED = 103;
    static constexpr int STATE_SPARE = 104;

    Minigame(std::string name, platform::Clip* clip) : Name(std::move(name)), Movie(clip) {}

    std::string Name;
    platform::Clip* Movie = nullptr;
    int Index = 0;
    int State = STATE_IDLE;
};

class CustomData {
public:
    explicit CustomData(std::string name) : Name(std::move(name)) {}

    int Index = 0;
    std::string Name;
    // Filled by whoever registers the record.
    std::function<std::string()> Save;
    std::function<void(std::string_view)> Load;
};
