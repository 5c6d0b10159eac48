#pragma once
// A scene item: a prop, hotspot, exit arrow, character or object that can be
// carried (kind "W"), the walk terrain ("T"), or a pseudo-item without a clip
// that only carries flows: the global "ANY" ("A"), the scene's start holder
// ("S"), delayed-flow holder ("D"), inventory ("I") and mouse ("M") items.
//
// Items are made only by the engine's AddItem while a room is built and live
// for the whole run; the engine's item registry owns them. The item finds its
// auxiliary sub-clips by instance name, leaves back-links on its clip and
// stops the clip in a known state (the clip contract).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry.h"
#include "platform/clip.h"
#include "platform/geometry.h"
#include "platform/pointer_event.h"
#include "script/flow.h"

class Engine;
class Escena;
class MovieCharacterRecord;
class DepthSortRule;
class VoiceAnimator;
class Disfraz;

using platform::Clip;

class objItem {
public:
    // Kind letters.
    static constexpr std::string_view KindAny = "A";
    static constexpr std::string_view KindStartup = "S";
    static constexpr std::string_view KindDelay = "D";
    static constexpr std::string_view KindInventory = "I";
    static constexpr std::string_view KindMouse = "M";
    static constexpr std::string_view KindTerrain = "T";
    static constexpr std::string_view KindWorld = "W";

    // Called only by the engine's AddItem, which has upper-cased the id and
    // afterwards sets Scene, Messages[1], Index and the clip's OwnerItem.
    // The clip may be none.
    objItem(Engine& engine, Clip* clip, std::string id, std::string kind);
    ~objItem();
    objItem(const objItem&) = delete;
    objItem& operator=(const objItem&) = delete;

    Engine& engine;

    // --- identity and registration ---------------------------------------------------
    std::string ID;
    int Index = 0;
    std::string Tipo;
    Escena* Scene = nullptr;
    Clip* mc = nullptr;
    std::string ExportMovieName;  // the clip's library symbol; inventory copies are made from it
    bool IsCharacter = false;
    MovieCharacterRecord* MovieCharacter = nullptr;
    bool StartScene = false;
    bool StartCharacter = false;
    bool ActiveCharacter = false;
    std::string FamilyName;

    // --- display name, per language (1 Spanish, 2 English, 3 Portuguese, 4 French,
    //     5 German, 6 Italian, 7 Russian) ----------------------------------------------------
    List1<std::string> Messages;
    int nMessages() const { return Messages.count(); }
    // The text of the current language, or the first language's when fewer were given.
    std::string DisplayName() const;
    // Appends the next language's text.
    void AddMessage(std::string text);

    // --- flows -------------------------------------------------------------------------
    std::vector<std::unique_ptr<Flow>> Friends;  // 0-based, in creation order
    int nFriends() const { return int(Friends.size()); }
    Flow* MouseFriend = nullptr;
    Flow* InventoryFriend = nullptr;
    std::vector<FlowLink> FriendOf;  // 0-based: flows of other items keyed on this one
    int nFriendOf() const { return int(FriendOf.size()); }
    bool HasAnyFriend = false;

    // Makes a flow keyed on a friend: MOUSE and INVENTORY stand for the scene's
    // pseudo-items, "ANY" for any item, other names for an item id or a name
    // steps start the flow by. None when the pseudo-item is not declared yet.
    Flow* AddFriend(std::string_view friendName, std::string_view label = {}, std::string_view invLabel = {});
    // The first of the item's flows whose name equals name exactly.
    Flow* FindFriend(std::string_view name) const;
    void AddFriendOf(objItem* owner, objItem* friendItem, Flow* flow);
    // The three loading passes.
    void PrepareFriends();
    void LinkFriends();
    int LinkFriendTasks();  // -2 when a flow stopped the engine

    // --- pointer ---------------------------------------------------------------------------
    bool HasMouseEvents = false;
    bool MouseEventsActive = false;
    bool MouseEventsRemoved = false;
    bool RefreshPanel = false;
    bool MouseBlocked = false;
    bool BlockedDrag = false;
    // Pointer listeners on the item's clip (src/scene/item_pointer.cpp): over
    // shows the item's label, out hides it, a click hands the item's mouse
    // flow to the inventory's dispatch; the walk area's press walks there.
    // Each handler finds its item from the event's clip.
    void AddMouseEvents(bool force = false);
    void RemoveMouseEvents(bool force = false);
    void onTerrainPress(platform::PointerEvent& event);
    void onRollOver(platform::PointerEvent& event);
    void onRollOut(platform::PointerEvent& event);
    void onRelease(platform::PointerEvent& event);
    void onPress(platform::PointerEvent& event);
    // The clip the four listeners sit on (none without one).
    Clip* PointerTarget() const;

    // --- geometry and looks ----------------------------------------------------------------
    double StartX = 0, StartY = 0, StartWidth = 0, StartHeight = 0;
    double StartXScale = 1, StartYScale = 1, StartAlpha = 1;
    double InitialWidth = 0, InitialHeight = 0;
    int InitialFrame = 0;
    std::string curGraphFrame = "Normal";  // a label, or a frame number as its decimal text
    platform::Rect RectMovieRef;           // empty: none yet

    // The clip's graph: its mcGraph, or, on a clip without one, its mcBlock.
    Clip* graph() const;
    static Clip* GraphOf(Clip* clip);
    // The foot box: the clip's mcBlock, or its graph for an item sorted as a
    // character once the scene's sort list is built.
    Clip* block() const;
    bool graphStandsForBlock = false;  // set by the scene's BuildSortCharacters

    // Refreshes RectMovieRef; -2 (after stopping the engine) when an item that
    // is no character has no graph, 0 otherwise.
    int UpdateRectMovieRef();
    void HideAuxMovies();
    void RestoreVisualProperties();
    // The walk-cycle restart that character clips ask for at the end of each loop.
    void PlayWalkCycle(std::string_view view = {});

    // --- walk base ---------------------------------------------------------------------------
    bool CanBlockBase = true;
    bool AlwaysWalkable = false;
    bool BlockWalkOnBase = true;
    bool BaseBlocked = false;
    bool PerformBaseCache = true;
    bool BaseCached = false;
    std::vector<int> BaseCacheRows;  // 0-based, parallel
    std::vector<int> BaseCacheCols;
    std::string ZipBaseCacheBuffer;
    bool ReScanBase = false;
    Clip* BaseMovie = nullptr;
    int BaseStartCol = 0, BaseEndCol = 0, BaseStartRow = 0, BaseEndRow = 0;
    int curBaseCol = 0, curBaseRow = 0;
    bool BaseScanPending = false;
    std::vector<objItem*> WalkItemBases;  // 0-based
    bool CheckingWalkItemBases = false;

    // --- depth sorting -------------------------------------------------------------------------
    std::string SortType = "NONE";  // FRONT, BACK or NONE
    bool SortValidated = false;
    std::optional<bool> HitGraph;
    bool AlwaysForward = false;
    bool AlwaysBackward = false;
    bool HitFrontVisibility = false;
    bool SortAsCharacter = false;
    bool HaveRule = false;
    std::string RuleName;
    DepthSortRule* SortRule = nullptr;
    std::string ItemTable;
    objItem* ItemTableObject = nullptr;
    bool HitCharacterSortRule = false;
    bool HitCharacterSortRuleDirect = false;
    bool HitCharacterSortRuleIndirect = false;
    List1<Clip*> FrontBlocks;
    int nFrontBlocks() const { return FrontBlocks.count(); }
    bool HasFrontCompuesto = false;
    double Front_xMin = 0, Front_xMax = 0, Front_yMin = 0, Front_yMax = 0;
    double Front_yxMin = 0, Front_yxMax = 0, Front_m = 0, Front_b = 0;
    std::string ComplexFront_Type;
    bool UseComplexFrontLine = true;
    // The front blocks: mcFront itself when it has one child, else each of its
    // child clips in order; then the front line.
    void CollectFrontBlocks();
    // The blocks' extents and, with several blocks, the least-squares line
    // through their bottom-right corners (in the scene clip's coordinates).
    // Blocks with one right edge give a line of no number, which never answers.
    void ComputeFrontLine();
    // Whether a character (its foot box and that box's bounds in the scene
    // clip) stands in front of the item; noLine skips the line test.
    bool IsInFront(Clip* probe, const platform::Rect& probeBounds, bool noLine = false);
    // Some front block's bounding box overlaps the probe's.
    bool HitFrontBlocks(const Clip* probe) const;

    // The base cache as text ("row;firstCol;count|..."); empty unless cached.
    std::string ZipBaseCache() const;
    // Replaces the cache from the text; the empty text (or text that does not
    // read, which is logged) leaves it as it was.
    void UnzipBaseCache(std::string_view text);

    // --- inventory -------------------------------------------------------------------------------
    Clip* InventoryMovie = nullptr;
    bool InInventory = false;
    bool Used = false;
    int BoxIndex = -1;  // 0-based box; -1: none
    std::string Owner;
    bool ForceOwner = false;
    bool InvMultiple = false;
    int InvMultipleCount = 0;
    bool AlwaysFirstInInventory = false;
    bool AlwaysSecondInInventory = false;
    bool AlwaysThirdInInventory = false;

    // --- character presentation ------------------------------------------------------------------
    std::string NormalExpresion = "Normal";
    std::string LockedExpresion;
    bool Frozen = false;
    VoiceAnimator* Voice = nullptr;  // owned by the engine's Voices
    std::string PanelAligment;
    std::optional<bool> AdjustPanelPosition;
    bool AdjustPanelWidth = true;
    bool SincroSize = false;
    std::string SincroSizeFilter;
    std::string FaceToFaceAction;
    VoiceAnimator* CreateVoice();

    // --- proximity scaling ------------------------------------------------------------------------
    bool HasProximity = false;
    std::vector<Clip*> ProximityMovies;  // 0-based
    int nProximityMovies() const { return int(ProximityMovies.size()); }
    // ";"-separated instance names of sibling clips beginning "mcProximity".
    void SetProximityMovies(std::string_view list);

    // --- costumes ------------------------------------------------------------------------------------
    std::vector<std::unique_ptr<Disfraz>> Disfraces;
    int nDisfraces() const { return int(Disfraces.size()); }
    // A costume rule: the sub-clip at path (dots or slashes) shows only while
    // the condition holds. Logged and ignored on an item without a clip.
    void AddDisfraz(std::string_view path, std::string_view condition);
    // Re-applies the item's costume rules: on its clip while shown, on its two
    // inventory copies while hidden and held.
    void RefreshDisfraces(bool force = false);

    // --- families, sort rules --------------------------------------------------------------------------
    // Counts the item in the family of that name, made on first use.
    void AddToFamily(std::string_view name);
    void ProcessSortRule();
    // Stops a clip and everything in it.
    static void stopAll(Clip* container);

private:
    std::weak_ptr<Clip> clipRef_;  // to clear the back-links when the item goes first
};

// Shows a frame given as a label or as a frame number's decimal text; false
// when the clip lacks the label.
bool GotoFrame(Clip& clip, std::string_view frameOrLabel, bool play);
