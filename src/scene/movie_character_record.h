#pragma once
// Everything that belongs to a character rather than to one of its scene
// copies: where it is now, its walking state, its own input locks, how its
// art is organised (mirrored or two-sided laterals), its start placement and
// its costume rules. One record per clip instance name; the engine's
// MovieCharacters registry owns them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/registry.h"
#include "platform/clip.h"

class Engine;
class Escena;
class objItem;
class Task;
class Disfraz;

using platform::Clip;

class MovieCharacterRecord {
public:
    MovieCharacterRecord();  // a record without a name (tests)
    // The scene is the one being built when the first clip of that name is
    // met: it counts one more visible character, but does not become the
    // record's CurrentScene.
    MovieCharacterRecord(std::string clipName, Escena* scene);
    ~MovieCharacterRecord();
    MovieCharacterRecord(const MovieCharacterRecord&) = delete;
    MovieCharacterRecord& operator=(const MovieCharacterRecord&) = delete;

    // --- identity and start settings (rebuilt by loading, never saved) -------------------
    int Index = 0;
    std::string MovieName;
    std::string StartScene;
    bool StartCharacter = false;
    std::string Expresion = "Normal";
    std::string Position = "Front";
    std::string LateralFacing = "LEFT";  // the side the lateral art faces at positive scale
    std::string StartMovieName;
    Clip* StartMovie = nullptr;
    std::string StartScaleSign;  // "POSITIVE", other text negative, empty keep
    bool SameLateralFront = false;
    bool MirrorLateral = true;
    std::string WalkAlias;

    // --- costume rules ---------------------------------------------------------------------
    std::vector<std::unique_ptr<Disfraz>> Disfraces;
    int nDisfraces() const { return int(Disfraces.size()); }

    // --- where it is and how it walks ------------------------------------------------------
    Escena* CurrentScene = nullptr;
    objItem* CurItem = nullptr;
    Clip* CurMovie = nullptr;
    bool swWalking = false;
    Task* WalkTask = nullptr;
    // The task of the walk in progress: a new WALK replaces WalkTask before
    // the walk starts, and the old task must still be finished.
    Task* ActiveWalkTask = nullptr;
    int curWalking = -1;
    std::string LastWalkMode;
    std::string curWalkMode;
    int VWalkCounter = 0;
    int HWalkCounter = 0;
    double MouseX = -1, MouseY = -1;
    std::vector<std::pair<double, double>> fPath;
    std::vector<double> fPath1, fPath2;
    std::string WalkDirection;
    std::string PanelAligment;
    bool ProcessProximity = true;
    // Walk labels this character's art lacks that were logged already (each once).
    std::vector<std::string> LoggedMissingWalkLabels;

    // --- the character's own input locks ------------------------------------------------------
    bool WalkBlocked = false;
    bool MenuSceneBlocked = false;
    bool InventoryBlocked = false;
    bool SceneDragBlocked = false;
    bool InventoryDragBlocked = false;
    std::string EnabledMenuItems, DisabledMenuItems;
    std::string EnabledInventoryItems, DisabledInventoryItems;
    std::string EnabledSceneDragItems, DisabledSceneDragItems;
    std::string EnabledInventoryDragItems, DisabledInventoryDragItems;

    // The five lock flags take flag; the eight exception lists are emptied.
    void SetAllBlocked(bool flag);
    // fPath into the two number lists that a save keeps, and back.
    void FlattenPath();
    void RebuildPath();

    // A costume rule on the character (dots in the path separate sub-clips).
    void AddDisfraz(Engine& engine, std::string_view path, std::string_view condition);
    // Shows or hides the rules' sub-clips of the present copy (and of the copy
    // in the scene being left).
    void RefreshDisfraces(Engine& engine);
    // Ends the present walk and stands the character in its last walk mode.
    void StopWalking(Engine& engine);
};
