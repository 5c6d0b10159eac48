#pragma once
// A room: one scene clip of the main timeline and everything that belongs to
// it: its items in declaration order, the lists that depth sorting and
// costume rules walk, its sort rules, the EVENT tasks declared while it was
// built, its walk grid, its perspective settings, its looping ambient sound
// and its active character.
//
// The scene's lists refer to objects owned by the engine's registries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/registry.h"
#include "platform/clip.h"
#include "platform/geometry.h"
#include "scene/walk_grid.h"

class Engine;
class objItem;
class Task;
class Flow;
class DepthSortRule;

using platform::Clip;

class Escena {
public:
    // Called only by the engine's AddScene, which then registers the scene.
    Escena(Engine& engine, std::string name, Clip* clip, std::string ambientSound);
    ~Escena();
    Escena(const Escena&) = delete;
    Escena& operator=(const Escena&) = delete;

    Engine& engine;

    // --- identity and placement ----------------------------------------------------------
    std::string Name;  // the scene id, "CUARTO_INICIO"
    int Index = 0;
    Clip* Movie = nullptr;
    std::string AmbientalSound;  // library sound name; empty: none
    double NormalX = 0, NormalY = 0, NormalXScale = 1, NormalYScale = 1, NormalWidth = 0, NormalHeight = 0;
    double CurrentX = 0, CurrentY = 0, CurrentXScale = 1, CurrentYScale = 1;
    bool InZoom = false;
    bool MaxDepth = false;
    int NewVersionSube = 0;

    // --- items -----------------------------------------------------------------------------
    List1<objItem*> Items;
    List1<objItem*> GraphItems;
    List1<objItem*> DisfrazItems;
    List1<objItem*> SortCharacters;
    List1<objItem*> SortedVisible;
    int nItems() const { return Items.count(); }
    int nGraphItems() const { return GraphItems.count(); }
    int nDisfrazItems() const { return DisfrazItems.count(); }
    int nSortCharacters() const { return SortCharacters.count(); }
    int nSortedVisible() const { return SortedVisible.count(); }
    objItem* MouseItem = nullptr;
    objItem* InventoryItem = nullptr;
    bool HasStartFriend = false;
    Flow* StartFriend = nullptr;
    bool CheckVisibilityAtStart = true;
    List1<Task*> EventTasks;
    int nEventTasks() const { return EventTasks.count(); }

    void AddItem(objItem* item);
    // Whether an item with a clip matches the clip's instance name or the id
    // (a match is logged); items without a clip never match.
    bool IsItemAdded(const Clip* clip, std::string_view id) const;
    void AddGraphItem(objItem* item);
    void BuildGraphItems();
    void BuildSortCharacters();
    // -2 at the first item whose bounds cannot be taken.
    int UpdateRectMovieRefs();
    objItem* FindItem(std::string_view id) const;          // logged when missing
    objItem* FindItemByMovie(std::string_view clipName) const;
    Clip* FindMovie(std::string_view path) const;          // dotted or slashed; logged when missing
    void ProcessVoices();

    // --- pointer input of the scene clip's children ------------------------------------------
    void DisableUnflaggedMouse();
    void EnableFlaggedMouse();

    // --- sort rules and costume rules -----------------------------------------------------------
    List1<DepthSortRule*> SortRules;
    int nSortRules() const { return SortRules.count(); }
    DepthSortRule* MainSortRule = nullptr;
    bool HasFrontCompuestoItems = false;
    bool MultiCharacter = false;
    bool UseMainRuleSort = true;
    DepthSortRule* AddSortRule(std::string name);
    DepthSortRule* FindSortRule(std::string_view name) const;
    // The depth sort of a MultiCharacter scene (src/scene/depth_sort.cpp):
    // its visible characters, front first, slotted between the items of the
    // main rule.
    void SortByMainRule();
    void AddDisfrazItem(objItem* item);
    // With an item: that item's rules, when it has any; without: every listed item's.
    void RefreshAllDisfraces(std::string_view reason, objItem* item = nullptr);

    // --- active character ---------------------------------------------------------------------
    std::string CurCharacter;  // empty: none
    objItem* CurCharacterItem = nullptr;
    Clip* Personaje = nullptr;
    std::string PrevCharacter;
    int nVisibleChars = 0;
    // Makes the item of that id the active character: input, walk cells and
    // the character's own locks follow.
    void ChangeCharacter(std::string_view id, bool skipMove = false, bool releaseBase = true,
                         bool keepMouseState = false);
    // The plain switch, without input or walk-cell handling.
    void ActivateCharacter(std::string_view id);
    // The scene has no active character any more (nothing happens when it has none).
    void DeactivateCharacter();
    // While the engine's MouseStateCharacterMode is set: the active character's locks into the engine.
    void ApplyCharacterMouseState();
    // Shows and poses a character's item in its start scene, hides it elsewhere.
    void PlaceCharacterAtStart(std::string_view id, std::string_view expression, std::string_view direction,
                               Clip* startClip, std::string_view scaleSign);
    // Puts a character (the active one without an item) into a standing pose:
    // direction FRONT, BACK, LEFT, RIGHT, LATERAL (any case), empty, or a label
    // of the clip. A frozen character ignores it unless forced.
    void StandCharacter(std::string_view direction, objItem* item = nullptr, bool force = false,
                        std::string_view prefix = "Stand");

    // --- walk grid and perspective ----------------------------------------------------------------
    platform::Rect BoundsTerreno;  // empty: the scene has no walk area
    bool FineGrid = false;
    int CellWidth = 0, CellHeight = 0;  // set with the scene's batch (7 x 5, 4 x 3 with FineGrid)
    int nRows = 0, nCols = 0;
    WalkGrid TerrainMap;   // where a character may stand now
    WalkGrid TerrainMask;  // the walk area's own shape; item bases never change it
    std::vector<int> TerrainMapRuns, TerrainMaskRuns;
    bool Mapped = false;
    int MapItemIndex = 0;
    bool MapBuilt = false, MapPrepared = false, SkipPrepareMap = false;
    // The stored lists did not fit this scene's grid: the terrain stage scans it instead.
    bool ScanTerrainInstead = false;
    std::vector<int> OpenedRows, OpenedCols;  // newest first
    Clip* mcBlockWalk = nullptr;  // a saved field of the scene itself, never set by this game's rooms
    double ProximityPercent = 15;
    bool HasProximityLines = false;
    Clip* ProximityLineFront = nullptr;
    Clip* ProximityLineBottom = nullptr;
    Clip* WalkMapOverlay = nullptr;  // the debug drawing of the grid, once made

    // The cells over the walk area: its top-left corner and the cell size
    // (7 x 5 until the scene's batch has set it).
    CellGeometry Geometry() const;
    // Sizes both grids from BoundsTerreno, every cell blocked (logged and
    // nothing changes without a walk area).
    void InitMap();
    // Sets the TerrainMask cells that TerrainMaskRuns marks.
    void LoadTerrainMask();
    // Whether the stage point may be walked on: block-walk shapes (when
    // useBlockWalk), blocking bases of other visible items, then the grid.
    // No useBlockWalk is a caller's error: logged, false.
    bool PointIsWalkable(double stageX, double stageY, std::optional<bool> useBlockWalk, bool warn = true);
    // The cell of the scene point is not walkable (cells outside the grid are blocked).
    bool IsCellBlocked(double x, double y) const;
    // When the cell of the scene point is blocked: opens it and the blocked
    // walk-area cells of its whole row and column; true when it did.
    bool OpenCellLines(double x, double y);
    // Blocks again what the last OpenCellLines opened.
    void CloseCellLines();
    // The block-walk shapes: mcBlockWalk, then mcBlockWalk1.. up to the first missing number (at most 50).
    std::vector<Clip*> BlockWalkShapes() const;
    // Makes the block-walk shapes transparent and deaf to the pointer (they
    // still forbid walking); nothing while the debug map shows.
    void HideBlockWalks();
    // A picture of TerrainMap for the log ("X" blocked, "1" walkable, one line
    // per row ended by CR), marking the active character's cell and the point's.
    std::string DumpMap(std::optional<platform::Point> scenePoint = std::nullopt) const;

    // --- groups and hooks ---------------------------------------------------------------------------
    std::string SceneGroupName;
    bool CallClipHook = true;
    bool TunedSorted = false;

    // --- life cycle and ambient sound ------------------------------------------------------------------
    void Start(bool playSound);
    void Resume();
    void Suspend();
    void SetAmbientalSound(std::string sound) { AmbientalSound = std::move(sound); }
    void SetSceneSound(std::string sound) { AmbientalSound = std::move(sound); }
    void ChangeSceneSound(std::string_view sound, bool makeDefault, bool force);
    // Starts the looping ambient sound (the scene's own when sound is empty).
    void PlayAmbientalSound(std::string_view sound = {}, bool makeDefault = false, bool force = false);
    void StopAmbientalSound();

private:
    std::weak_ptr<Clip> clipRef_;  // to clear the clip's back-link when the scene goes first
};
