#pragma once
// Engine: the game's global state and the operations on it. The original
// design kept this as static state; here it is one object that the
// application creates (and a test can create fresh).
//
// The operations are grouped in sections, each implemented in the folder of
// its subsystem. Keep each declaration in its section.
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine_services.h"
#include "engine/engine_state.h"

class Main;

class Engine : public EngineState {
public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    EngineServices services;
    Main* main = nullptr;  // the document class (the root timeline's owner), set by Main

    // --- start-up, loader, main loop, flags, walking list, registries (src/engine) ---

    // --- scenes, items and the room-building interface (src/scene) ---
    Escena* AddScene(const std::string& id, Clip* clip, const std::string& ambientSound);
    Escena* FindScene(std::string_view id) const;
    Escena* FindSceneByMovie(std::string_view instanceName) const;
    static std::string SceneMovieName(std::string_view id);
    static std::string CapitalizeWords(std::string_view text);
    static std::string Capitalize(std::string_view word);
    // The clip is given, or named by its instance name in the current scene's clip, or none.
    objItem* AddItem(Clip* clip, std::string_view id, std::string_view kind, std::string_view displayName = {},
                     bool hideAll = false);
    objItem* AddItem(std::string_view clipName, std::string_view id, std::string_view kind,
                     std::string_view displayName = {}, bool hideAll = false);
    void SyncAuxMovies(Clip* clip);
    static void SyncFrame(Clip* clip, Clip* reference);
    void BuildItemIndex();
    int FindItemIndex(std::string_view id) const;
    objItem* FindItem(std::string_view reference, std::string_view ignored = {}, Task* task = nullptr);
    void InitScenesBatch();

    // --- flows and tasks (src/script) ---

    // --- text, dialogue, menus and screens (src/ui) ---

    // --- save and restore, sound playback (src/save) ---
};

// What a room builder is handed.
namespace platform {
struct BuildContext {
    ::Engine& engine;
    ::Main& main;
};
}  // namespace platform
