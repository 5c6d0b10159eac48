#pragma once
// Engine: the game's global state and the operations on it. The original
// design kept this as static state; here it is one object that the
// application creates (and a test can create fresh).
//
// The operations are grouped in sections, each implemented in the folder of
// its subsystem. Keep each declaration in its section. Operations marked
// "pending" have a placeholder body (in a file named *_pending.cpp of their
// folder) until the capability that owns them is built.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_services.h"
#include "engine/engine_state.h"
#include "engine/key_table.h"
#include "platform/app_events.h"
#include "scene/dynamic_value.h"
#include "scene/inventario.h"
#include "platform/clip_runtime.h"
#include "platform/text_loader.h"
#include "scene/path_finding.h"
#include "scene/stored_terrain.h"

class Main;
enum class NoticeScreen;

class Engine : public EngineState, public platform::ScriptHost {
public:
    explicit Engine(EngineServices services);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    EngineServices services;
    Main* main = nullptr;  // the document class (the root timeline's owner), set by Main
    Inventario Inventory{*this};  // the held items and the bar of boxes

    // --- start-up, loader, main loop, flags, walking list, registries (src/engine) ---

    // The scene table that loading step 1 runs (the game's 21 scenes); a test
    // may hand in its own. Empty: no scenes.
    std::function<void(Engine&)> SceneTable;
    // Called with the name of each piece of work the main loop and the loader
    // do, in order (tests read the frame's order of work from it).
    std::function<void(std::string_view)> TraceHook;

    // Engine initialisation (the game frame calls it once).
    void InitEngine();
    void SetDialogWindow(Clip* window);
    void CancelDialog();  // the dialogue window's quit buttons

    // Start button and loading bar handed over by the game frame.
    Clip* StartButton() const { return StartButtonMovie; }
    void SetStartButton(Clip* clip);
    void onStartButtonClick();
    Clip* StageLoader() const { return LoaderMovie; }
    void SetStageLoader(Clip* clip);

    void InitNativeApp();  // keep awake, back key, activate, deactivate, exiting
    void SetGameFrameRate(double rate);
    void ReadAppVersion();  // the document's GameVersion from the application's version number

    // Audio detection and the title music.
    void DetectAudio();
    void onDetectAudioComplete();
    void StartMenuMusic();
    void StopMenuMusic();

    // Minigames and custom save data.
    Minigame* AddMinigame(std::string_view name, Clip* clip);
    Minigame* FindMinigame(std::string_view name) const;
    void PauseMinigames();
    void ProcessMinigames();
    void RestartMinigames();
    void ResetMinigames();
    CustomData* AddCustomData(std::string_view name);
    std::optional<int> FindCustomData(std::string_view name);
    // A minigame clip's functions (Pause, Process, Restart, Reset) are steps
    // registered in code under the clip's symbol name and the function's
    // ("mcPuzzle.Process"); true when the clip has the function.
    bool CallClipFunction(Clip* clip, std::string_view function);
    // The clip's "Save" (its state as a text; none when it has no Save) and
    // "Load" (false when it has none).
    std::optional<std::string> CallClipSave(Clip* clip);
    bool ClipHasSave(const Clip* clip) const;
    bool CallClipLoad(Clip* clip, std::string_view text);

    // The staged loader.
    int ProcessLoadingStep();  // -2: a fatal error was met (the engine is stopped)
    void RunRoomScripts();
    void ListEventScenes();
    void RegisterInventoryBoxes();
    void SetRootVolume(double volume);
    int BeginPlay();  // -2: the engine was stopped
    // One frame of the terrain stage; true when the frame ends there.
    bool ProcessTerrainStage();
    bool TerrainStageHasWork() const;
    void ContinueSavedGameFrame();
    void ParkHiddenScenes();
    double LoaderUnits() const;  // the loading bar's width in units of progress

    // The main loop.
    void OnMainEnterFrame();
    void OnMainExitFrame();

    // Start and end of play.
    int StartGame();  // -2: no start scene (the engine is stopped)
    // The end of the story: the save emptied, the score, the engine stopped
    // and the root sent to the end screen.
    void FinishGame(bool stopSounds = true);
    // The score of a game finished after that many counted frames.
    static int ScoreForFrames(int scoreFrames);
    static int DigitSum(int value);
    void StopEngine();
    // A fatal data error: logs the message, stops the engine and shows that
    // it stopped (the notice names the reason).
    void FatalError(std::string_view message);
    void SetAllMouseBlocked(bool flag);
    void BlockMouse() { MouseBlocked = true; }
    void UnblockMouse() { MouseBlocked = false; }

    // Pause control before play and the requests of the pause screen.
    void HandleBackPressed();
    void CheckDeactivatePause();
    bool ControlBackPressedPreGame();
    void OnPreGameEnterFrame();
    void OnPreGameExitFrame();
    void ShowExitMenu();
    void StopMusic();
    void ResumeMusic();
    void OnSetupGameMouseDown(platform::PointerEvent& event);
    void OnKeyDown(int keyCode);

    // Game flags.
    void AddAction(std::string_view name);
    void RemoveAction(std::string_view name);
    bool HasAction(std::string_view name) const;
    void AddActions(std::string_view list);
    void RemoveActions(std::string_view list);

    // Walking list.
    void AddWalkingMovieCharacter(MovieCharacterRecord* record);
    void RemoveWalkingMovieCharacter(MovieCharacterRecord* record, std::string_view callerTag = {});
    MovieCharacterRecord* FindMouseWalkingCharacter() const;
    void RebuildWalkingPaths();
    static bool ListContains(std::string_view list, std::string_view id);

    // Utilities.
    KeyTable Key;
    struct DebugMapSwitches {
        bool ShowMap = false;
        bool ShowMapAtFlowEnd = false;
    } DebugMap;
    void SetShowMap(bool show);  // also hides or shows the root's curtains
    static std::optional<bool> CompareValues(std::string_view left, std::string_view op, std::string_view right);
    static std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);
    void SetKeyedValue(std::string_view a, std::string_view b, std::string_view c, double value);
    double GetKeyedValue(std::string_view a, std::string_view b, std::string_view c) const;
    static bool HasFrameLabel(const Clip* clip, std::string_view label);
    void getURL(std::string_view address, std::string_view window = {});
    Clip* eval(Clip* context, std::string_view path);

    // The log.
    void writeLog(std::string_view text, bool addDate = false, bool skipRepeat = false);
    void SaveLog();

    // Clips of the root by instance name (none when the root lacks it).
    Clip* RootChild(std::string_view name) const;
    bool RootChildShows(std::string_view name) const;

    // Frame steps of the clips (the clip runtime asks the engine).
    void finishWaitingTask(Clip& clip) override;
    void playClipSound(Clip& clip, std::string_view sound) override;
    void restartWalk(Clip& clip, std::string_view view) override;
    bool restoring() const override { return LoadingGame; }

    // The in-play pause machine (pause_control.cpp). Every way into the pause
    // screen is one request, HandleBackPressed; this runs it frame by frame.
    enum class PauseControl { GoOn, FrameTaken, Quitting, SaveFailed };  // false, true, 1, 2
    PauseControl ControlBackPressedMobile();
    // The window is to close, or the system asks the program to end. In play
    // the game is saved first, as the pause menu's save and quit does, and the
    // quit follows the save; a save that fails asks whether to quit anyway.
    // True when the program may end at once: no game is in play (the title,
    // the loading, the end screen), the game cannot save at all, or the
    // player is being asked already.
    bool RequestCloseSaving();
    // A save that a quit follows is on its way: the close's, or the pause
    // menu's save and quit (until it ends, or fails and asks).
    bool CloseSaveUnderWay() const;
    // A close that waits for the pause to let its save begin (tried every frame).
    bool CloseSavePending = false;
    int CloseSaveWaitFrames = 0;
    void BeginCloseSave();
    void PauseGame();
    void RestartGame();
    void SnapshotSceneClips(int mode);  // 1 records every clip's frame, 2 compares and freezes
    void ResumePlayingMovies();
    void StoreTimerDisplay();
    void CloseOpenMenus();
    void SetMasterVolume(double volume);
    void OnPauseGameClick();  // the test build's pause and continue buttons
    // The test build's buttons btnScan and btnRead: a save or a load of the slot.
    void OnSaveButtonClick();
    void OnLoadButtonClick();
    void AutoSaveSetupCallBack(int code);
    void SetAutoSaveSetupHandle(int handle) { AutoSaveSetupHandle = handle; }
    // A save that could not be written is tried once: the player is told with
    // this text (on the saving notice's caption and in the log), the previous
    // save stays as it was and play resumes. Empty: the last save went well.
    std::string SaveFailedNotice;
    static constexpr const char* SaveFailedText = "No se pudo guardar la partida";
    static constexpr const char* LoadFailedText =
        "No se pudo cargar la partida guardada: se aparto y empieza un juego nuevo";
    static constexpr const char* LoadIncompatibleText =
        "La partida guardada es de otra version del juego: se aparto y empieza un juego nuevo";
    std::string LoadFailure;  // why the last LoadGame failed
    bool LoadIncompatible = false;  // it failed because the slot belongs to another build
    int NoticeFrames = 0;  // frames of play the notice still shows (only play counts them down)
    // False when the storage is held in memory only (the data folder could
    // not be used): nothing written reaches the disk, so every save fails and
    // the title screen tells the player that progress will not be kept.
    bool StorageKept = true;
    // Whether the platform reports access to the storage's files as granted
    // (the program clears it when a test build finds no desktop folder).
    bool FileAccessGranted = true;
    // What the start found in the slot: a slot that exists but cannot be read,
    // and the save format its header names (0: none read).
    bool SavedGameDamaged = false;
    int SavedGameFormat = 0;
    // The slot is damaged and the save before it, kept beside it, reads and
    // fits this build: Continue plays on from that copy (the version and the
    // format above are then the copy's).
    bool SavedGameCopyReadable = false;
    // The last load found the slot unreadable and continued its copy (the
    // player is told by the notice over the game).
    bool ContinuedFromCopy = false;
    // The slot as it stands was written or read whole by this run; one that
    // was not is read before it may replace the copy beside it.
    bool SlotKnownWhole = false;
    // The fingerprint of the rooms' data of this build as stored beside the
    // walk data ("": unknown, as for rooms of a test or the room sandbox), and
    // whether the slot's header names another.
    std::string StoredDataFingerprint;
    bool SavedGameOfOtherData = false;
    // The fingerprint's hash of the rooms' ids, made once: ids are never
    // renamed, and the registries it covers only grow (a new size makes it anew).
    struct DataFingerprintMemo {
        int scenes = -1, items = -1, friends = -1, tasks = -1;
        std::string hashed;
    };
    mutable DataFingerprintMemo FingerprintMemo;
    // The notice over the screen shown (mcSaveFailed, ui/notice.cpp) with a
    // text of the seven languages, where that screen has no button: for a
    // few seconds of play, or until the title or end screen goes; hidden
    // when the pause opens. The language it shows in follows ApplyLanguage.
    void ShowNotice(const std::array<std::string_view, 7>& texts);
    void HideNotice();
    void PutNoticeOnLanguage();
    void CountDownNotice();  // one frame of play
    NoticeScreen NoticeScreenShown() const;
    const std::array<std::string_view, 7>* NoticeTexts = nullptr;  // the notice's text while it shows
    // Opens a web address in the system's browser. When nothing could open
    // it the log says why and the notice tells the player, and the game
    // stays where it is. after (when given) then learns whether it opened.
    void OpenLink(std::string_view address, std::function<void(bool opened)> after = {});

    // Pointer input on the root (pointer_input.cpp).
    void AddMouseListeners();
    void RemoveMouseListeners();
    // event is none when the inventory passes a press on during a main flow.
    void OnMouseDown(const platform::PointerEvent* event);
    void OnMouseUp(const platform::PointerEvent& event);
    void OnMouseMove(const platform::PointerEvent& event);
    void ClosePanel(bool endFlow);
    void ClosePanelFreeFlow(bool endFlow);
    void onShowMapClick();
    void onShowActionsClick() {}
    void onShowVisClick();

    // The back key (back_key.cpp): a held key dims the game and asks once more on release.
    static constexpr double BackKeyRepeatMs = 100;
    void onBackKeyDown(platform::AppEvent& event);
    void onBackKeyUp(platform::AppEvent& event);

    // The menus and balloons set up at the last loading step, and the verb
    // choice (menu_setup.cpp).
    void SetUpPopUp(Clip* balloon);
    void SetUpDialogOptions();
    void SetUpMenuInv();
    void SetUpMenuScene();
    void AddMenuInvOption(Clip* clip, int number);
    void AddMenuSceneVerb(Clip* clip);
    void onMenuInvOptionClick(Clip& option, int optionNumber);
    void onMenuSceneVerbClick(Clip& verb);
    // "FRONT", "BACK", "LEFT" or "RIGHT": how a character at the stage point
    // faces a target whose box (in stage coordinates) is given.
    static std::string GetFacingDirection(platform::Point character, const platform::Rect& box);
    std::string GetFacingDirection(const Clip& character, const objItem* target) const;

    // The ad network's hooks in play (ad_hooks.cpp); the wrapper is Main's AdsManager.
    void RequestMidRollAd();
    bool ShowAd();  // false when the ad could not be shown (play has resumed)
    void ResumeAfterAd();
    void StartAdTimeout();
    void StopAdTimeout();
    void TimerAdcompleteHandler();
    // The REQUEST_AD and SHOW_AD steps: each waits for the ad (RequestAdTask,
    // ShowAdTask) or finishes at once.
    void PerformRequestAd(Task& task);
    void PerformShowAd(Task& task);

    // Ends the dialogue line being spoken at the runner's next tick when its
    // block is a spoken line that may be skipped (the balloon check is done).
    void SkipDialogLine(bool fast);
    // The inventory's part of a press, its drag start and its bar (src/scene/inventory_engine.cpp).
    void OnStagePress();
    void StartDrag(Clip* clip, bool fromMenu);
    void SetInventoryVisible(bool visible);
    // The save slot emptied at the end of the game (src/save/save_game.cpp).
    void GlobalSaveFinishGame();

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

    // Dynamic variables and references in step arguments.
    void SetDynamicVar(std::string_view name, std::string_view value);
    void SetDynamicVar(std::string_view name, double value);
    // For values the player typed: they stay literal text, never a clip path.
    void SetPlayerDynamicVar(std::string_view name, std::string_view value);
    bool IsLiteralDynamicVar(std::string_view name) const;
    std::optional<std::string> GetDynamicVar(std::string_view name, Task* task = nullptr, bool warn = true);
    int FindDynamicVar(std::string_view name) const;  // 1-based; 0: none
    int nDynamicVars() const { return DynamicVars.count(); }
    DynValue ResolveDynamicVars(std::string_view value, Task* task = nullptr);
    DynValue ResolveDynamicVars(const DynValue& value, Task* task = nullptr);
    static std::string DotsToSlashes(std::string_view path);

    // Game-flag conditions ("HAVE@X;DONTHAVE@Y") and random digit codes.
    bool CheckConditions(std::string_view text) const;
    std::string RandomDigitCode(int length, bool distinctDigits, bool allowZero);

    // Scene groups.
    SceneGroup* AddToSceneGroup(std::string_view groupId, std::string_view sceneName, std::string_view clipName);
    SceneGroup* GetSceneGroup(std::string_view groupId) const;
    SceneGroup* FindSceneGroup(std::string_view clipName, std::string_view sceneName) const;
    SceneGroup* FindSceneGroupByCharacter(std::string_view clipName) const;
    SceneGroup* FindSceneGroupByScene(std::string_view sceneName) const;
    SceneGroup* FindCurrentSceneGroup(std::string_view sceneName) const;
    std::optional<std::string> GetSceneGroupScene(std::string_view groupId);
    void TagAllSceneGroups();

    // Item families.
    ItemFamily* AddItemFamily(std::string_view name);
    ItemFamily* FindItemFamily(std::string_view name) const;

    // Character records, stances, start placement and perspective (src/scene/character_*.cpp,
    // movie_character_record.cpp, perspective.cpp).
    // The record of the item's clip instance name, made and registered the first time.
    MovieCharacterRecord* LinkMovieCharacter(objItem& item);
    void MoveCharacterToScene(std::string_view clipName, Escena& scene);
    // The probes of a character's art: MirrorLateral (no "Walk_Lateral_D") and
    // SameLateralFront ("Walk_Lateral" and "Walk_Front" on one frame).
    void DetectMirrorLateral(MovieCharacterRecord& record, Clip& clip);
    void DetectSameLateralFront(MovieCharacterRecord& record, Clip& clip);
    // Plays the walk loop "Walk_" + view ("Front", "Lateral", "Back"), with the
    // walk alias when asked. Art without the back loop walks with the front one;
    // a missing loop is logged once per character. False when nothing could play.
    bool PlayWalkLoop(Clip& clip, MovieCharacterRecord* record, std::string_view view, bool useAlias);
    // Scales a character clip (the current scene's active one when none) by its depth in its scene.
    void ProcessProximity(Clip* clip = nullptr, bool force = false);
    // Costume rules (src/scene/costume.cpp): the owners with rules, each once.
    void AddDisfrazItem(objItem* item);
    void AddDisfrazCharacter(MovieCharacterRecord* record);
    // The inventory as the rest of the engine sees it (src/scene/inventory_engine.cpp).
    objItem* LastItemDragged() const;
    Clip* InventoryShowCopy(const objItem& item) const;  // the copy shown in the item's box; none when not shown
    Clip* InventoryDragCopy(const objItem& item) const;  // the copy that follows the pointer
    void CancelDragUnlessDraggable();
    // The world work that loading and play call (character records, costumes, inventory boxes).
    void SetInitialFrames();
    void InitCharacters();
    void PlaceStartCharacters();
    void LinkCharactersToItems();
    void RefreshStartSceneDisfraces();
    void RegisterBox(Clip* box, std::string_view position);
    int UpdateRectMovieRefs();  // every scene's in registry order; -2 at the first that fails
    void RefreshAllDisfraces(std::string_view reason, bool force = false, MovieCharacterRecord* record = nullptr,
                             objItem* item = nullptr);
    void RefreshDisfrazCharacters();
    void RefreshRecordDisfraces(MovieCharacterRecord& record);
    void RebuildPath(MovieCharacterRecord& record);
    MovieCharacterRecord* FindMovieCharacter(std::string_view clipName) const;
    void PlayWalkCycle(Clip& clip, std::string_view view);
    // Depth sorting (src/scene/depth_sort.cpp, sort_rules.cpp): the drawing
    // order of the current scene's clips against its characters. Only clips
    // on the wrong side of a character move.
    void CheckVisibility();
    // The item's SortType against a character's foot box (block, with its
    // bounds in the scene clip); force decides a rule member that is not overlapped.
    void GetSortType(objItem& item, Clip* block, const platform::Rect& blockRect, bool force);
    void SortAgainstCharacter();  // the single-character sort of CurWalkingMovie
    void SortBySlots(Escena& scene);  // the slot sort of a MultiCharacter scene without UseMainRuleSort
    void LogDepthState(std::string_view title);  // only while LogVisibility
    void ListBySortType(std::string_view sortType);

    // Walk grids, stored grids, walking and the debug map (src/scene/scene_walk_cells.cpp,
    // base_blocking.cpp, stored_terrain_loading.cpp, walking.cpp, walk_map_drawing.cpp).
    // The cell of a point of the current scene's clip ({-1, -1} without a scene).
    GridCell PointToCell(double x, double y) const;
    // Inside the grid and walkable; every cell is while IgnoreTerrain or fast testing is on.
    bool CellIsWalkable(const WalkGrid& grid, int row, int col) const;
    // Blocks or frees an item's base cells (from its cache when it has one);
    // freeing frees overlapping bases too, blocked again at once with
    // blockNearBases, else by the next BlockNearBases.
    void SetBaseBlocked(Escena& scene, objItem& item, bool block, bool blockNearBases, bool skipNearBases = false);
    // The scan box of the item's base; 0 ready, 1 no clip, 2 no mcBase (and not the terrain item).
    int PrepareBaseScan(Escena& scene, objItem& item);
    // The next BaseScanRows + 1 rows of the box; 0 while rows remain, 2 when done.
    int ScanBase(Escena& scene, objItem& item, bool block);
    // The scene point (walk area's left + dx, top + dy) lies in the clip's drawn shape.
    bool HitTestTerrainPoint(const Escena& scene, double dx, double dy, const Clip& clip) const;
    void ReleaseOverlappingBases(objItem& item);
    void ReblockWalkItemBases(objItem& item);
    // Blocks again the bases that freeing released (the current scene's when none is given).
    void BlockNearBases(Escena* scene = nullptr);
    // The item's base is laid into the grid when the grids are built at load time.
    bool BlocksBaseAtLoad(const Escena& scene, const objItem& item) const;
    // One frame of building a scene's grid by scanning; true when the scene is done.
    bool ScanTerrainStep(Escena& scene);
    // The stored tables (read from assets/terrain by the game) and loading steps 5 and 6.
    StoredTerrainTables StoredTerrains;
    void InitTerrainMaps();
    void InitItemBaseCaches();
    void AddTerrainMap(std::string_view sceneId, std::string_view mapRuns, std::string_view maskRuns);
    void AddItemBaseCache(std::string_view itemId, std::string_view cells);
    void PrepareMap(Escena& scene);
    // Lays the scene's stored lists; false (logged, the scene then scanned) when they do not fit its grid.
    bool LayStoredTerrain(Escena& scene);
    void LayNoTerrain(Escena& scene);
    // The export of computed grids: the files it writes, and the writing into
    // TerrainExportDir (nothing, with a log, while that is empty).
    std::filesystem::path TerrainExportDir;
    int TerrainFilesWritten = 0;
    std::vector<TerrainExportFile> TerrainExportFiles() const;
    void ExportTerrainData();
    // Walking: a walk of the character (the active one when none) to the
    // scene point (the pointer when none); true when it started or the walker
    // was placed at once. A character already walking stops first (its old
    // task finishes).
    bool ProcessTerrainClick(std::optional<platform::Point> target = std::nullopt,
                             MovieCharacterRecord* character = nullptr);
    void ProcessWalkingCharacters();
    void CheckWalking(MovieCharacterRecord& walker);
    void WalkStep(MovieCharacterRecord& walker);
    void SnapToWalkTarget(MovieCharacterRecord& walker);
    // The path from (StartRow, StartCol) to (EndRow, EndCol) into the walker's fPath; false when none.
    bool BuildWalkPath(MovieCharacterRecord& walker);
    // Ends a walk where the walker stands (standing it, unless standOnlyWithMode and no walk mode is known).
    void StopWalker(MovieCharacterRecord& walker, bool standOnlyWithMode = false);
    // Finishes the walker's WALK task, if any, and clears it.
    void FinishWalkTask(MovieCharacterRecord& walker);
    PathFinder WalkPathFinder;
    // The debug map: the grid over the current scene, its removal (with every
    // scene's path cells), the cells of a path, wiping the current scene's path
    // cells when a flow starts, redrawing after a base change, the window's key.
    void DrawMap(bool force);
    void ClearWalkMapOverlay();
    void DrawPathCells(const std::vector<CellPosition>& cells);
    void ClearPathCells();
    void RedrawWalkMap();
    void ToggleWalkMap();

    // --- flows and tasks (src/script) ---
    // The scheduler: once per frame from the main loop.
    void ProcessFlows();
    // Starts a flow as the main flow (refused while one runs) or as a free
    // flow, at its start task or at the given task of it; target is only named
    // in the log (callers set the flow's TargetItem).
    void InitTasks(Flow* flow, Task* startTask = nullptr, objItem* target = nullptr, bool freeFlow = false);
    // Ends a flow (none: the main flow); with stopTasks its waiting tasks are
    // stopped first. Nothing for a flow that is not running.
    void FinishFlow(Flow* flow = nullptr, bool stopTasks = false);
    // Development runs: every clip still playing outside the current scene is logged.
    void WarnAnimatingMovies();
    // Finishes the tasks that wait on the engine's slots for that flow (none:
    // every flow), stops walking characters (unless recurringWalk), then ends
    // that flow (or all flows).
    void StopAllTasks(Flow* flow = nullptr, bool recurringWalk = false);
    void FinishAllFlows();
    void LaunchPendingFlow();
    void AddFreeFlow(Flow* flow);
    bool IsFreeFlowRunning(const Flow* flow) const;  // by Name
    void RemoveFreeFlow(const Flow* flow);
    // A flag offered to the event tasks before it is stored; true when one took it.
    bool MatchEventTaskAction(std::string_view name);
    // The end call of a clip's waiting task.
    void FinishTask(Task& task);
    // Item restriction: upper-cased ids, an entry "PREFIX%" allows every id beginning so.
    void AddAllowedItem(std::string_view id);
    void RemoveAllowedItem(std::string_view id);
    bool HasAllowedItem(std::string_view id) const;
    bool IsItemAllowed(std::string_view id) const;
    bool IsAnyCharacterWalking(bool clickWalksOnly = false) const;  // with the flag: walks to a click only
    void StopAllCharacters();
    void StopWalking(bool finishFlows = true);
    void HideMenuInv();
    void HideMenuScene();
    void HideScreen();
    void HideDialogOptions();
    // The clip of a path from the root ("Main.Root." may lead it), else inside the current scene's clip.
    Clip* FindClipByPath(std::string_view path) const;
    Clip* FindClipFromRoot(std::string_view path) const;  // the root only, no scene fallback
    // Hides a flow's balloon whatever it shows (src/ui/balloons.cpp).
    void HideTaskBalloon(int balloon);          // 1: the main flow's, 2: the free flows'
    // What the flows ask of the characters, the walk grid and the inventory.
    void StandTaskCharacter(Task& task);        // the task's character takes its Position
    void ReblockItemBase(objItem& item);        // the item's base blocks the walk grid again
    void StopCharacterWalking(MovieCharacterRecord& record);
    void CancelInventoryDrag();
    void ClearInventoryItemRolled();
    void ShowInventoryBoxLabels();
    void HideInventoryLabelsOnRelease();
    std::string LastPositionOf(const Clip& characterClip) const;  // the stance shown last
    bool PointIsWalkableInScene(double stageX, double stageY);     // without the block areas
    Escena* GetCharacterScene(std::string_view clipName) const;
    // Sends a character's clip into another scene (empty name: the current
    // one), keeping both scenes' walk grids right: its base is freed in the
    // scene left and blocked in the new one unless it is the active character
    // (src/script/character_scene_change.cpp).
    void ChangeCharacterScene(std::string_view clipName, std::string_view sceneName, bool updateBases,
                              bool hideInOldScene);
    // The pause of the game: every SOUND task's playing channel stops with its
    // position kept; the resume plays it again (from that position when it
    // plays once, from the start when it loops) (src/script/commands_sound.cpp).
    void PauseSoundTasks();
    void ResumeSoundTasks();
    // The share panel of FACEBOOK_SHARE (src/script/commands_share.cpp): the
    // base of the share address, which the game's secure page address follows
    // (only an https address is opened). Empty: the panel shows no share
    // button. This game fetches none, as it never sets ShareEnabled.
    std::string ShareBaseUrl;
    // The panel's loader of that base: its three handlers, made when the
    // panel's first frame is shown (nothing until then). A loaded text becomes
    // ShareBaseUrl, shows the share button and sets ShareEnabled; a failed
    // load leaves everything as it was. Nothing in this game starts it: a
    // build that fetches the base calls StartShareLoader with its loader,
    // which reads the settings' shareBaseAddress; false when nothing started.
    std::optional<platform::TextLoadHandlers> ShareLoader;
    bool StartShareLoader(platform::TextLoader& loader);
    void RegisterSharePanelSteps();

    // --- text, dialogue, menus and screens (src/ui) ---
    void InitLanguages();
    LanguageRecord* FindLanguage(std::string_view name) const;
    void ApplyLanguage();
    MessageList* GetMessageList(std::string_view name);
    MessageList* FindMessageList(std::string_view name) const;
    // A SAY task naming a message list takes, when it starts, that list's
    // next message as its text, expression and stance; false (task untouched)
    // when the list does not exist (src/ui/messages.cpp).
    bool TakeListMessage(Task& task, std::string_view listName);
    // The hint system, made by the first hint added (src/ui/hints.cpp).
    void AddTip(std::string id, std::string spanishText, std::string englishText, std::string flag,
                std::string secondFlag = {});
    // The dialogue window's option buttons (src/ui/option_buttons.cpp): the
    // option clip keeps its over and out frames and the option number it
    // shows; touch mode listens on its hit area mcButton, the mouse on the clip.
    void AddOptionListeners(Clip* option, int overFrame, int outFrame, std::optional<int> optionNumber = std::nullopt);
    void RemoveOptionListeners(Clip* option, Clip* hitArea);
    void onOptionOver(platform::PointerEvent& event);
    void onOptionOut(platform::PointerEvent& event);
    void onOptionClick(platform::PointerEvent& event);
    // A locked dialogue ignores Escape and its quit buttons, which are hidden.
    void SetDialogsLocked(bool locked);
    // The runner's option frames: 3 under the pointer, 4 without it.
    void SetOptionFrames();
    // Per frame: the hint system's progress bar and button (src/ui/hints.cpp),
    // and every character's head on its expression (src/ui/head_frames.cpp).
    void ProcessTips();
    void RefreshHeadExpressions();
    // Acts on the option the player chose in the current block (src/ui/dialog_choice.cpp).
    void ChooseDialogOption(int number);
    // The dialogue runner (src/ui/dialog_runner.cpp): made on the first frame
    // of the main loop, its timer ticked early in each frame while a TALK
    // task runs, its step run after the flows; the cancel of the running
    // conversation (Escape, the quit buttons, the stops of flows).
    std::unique_ptr<BlockAdmin> NewBlockAdmin(Clip* window);
    void SetAdjustPanelPosition(bool adjust);
    void TickDialogTimer();
    void CancelRunningDialog();
    void ProcessDialog();
    void ProcessDragAndHover();
    void CheckItemRolled(bool skip = false, bool force = false);
    // Where the pointer hovers, for the captions: nowhere once it left the
    // window, or while it rests where it pressed the button that began or
    // resumed play (it has not moved since RestPointer).
    std::optional<platform::Point> HoverPointer() const;
    void RestPointer();
    uint64_t PointerEventsAtRest = 0;
    // Speech balloons (src/ui/balloons.cpp): balloon 1 (mcPopUp, the main
    // flow's, dialogue lines and hover labels) and balloon 2 (mcPopUp2, the
    // free flows' SAY texts). Kinds: SAY, TALK, POINTER, INV, MOUSE; colour
    // kind "A" is the player character's balloon.
    // No rounded argument lets the task and the anchor decide the shape.
    void ShowPopUp(std::string_view text, Clip* anchor, std::string_view kind, std::string_view colourKind = {},
                   Task* task = nullptr, std::optional<bool> rounded = std::nullopt, bool second = false,
                   std::string_view alignment = {});
    // Per frame: ends the SAY texts whose time is up, and hides the settings
    // button while a balloon covers it.
    void ProcessPanelDelays();
    void RefreshSetupButton();
    // Hides a balloon unless it shows a SAY text and the source is not SAY; 0 when refused.
    int HidePopUp(std::string_view source = {}, bool freeFlow = false);
    void HidePopUpNow(bool freeFlow = false);
    // A SAY task's text in its flow's balloon for its display time, next to its speaker.
    void ShowPanel(Task* task, std::string_view text = {}, std::optional<bool> rounded = std::nullopt);
    // Who says a SAY task's text, the clip its balloon is placed by (none
    // when no speaker is found) and the balloon's colour kind.
    struct SaySpeaker {
        objItem* speaker = nullptr;
        Clip* anchor = nullptr;
        std::string colour;
    };
    SaySpeaker SayAnchor(Task& task);
    // After a load: a restored SAY balloon points its tail at its speaker again.
    void RestoreBalloonTail(bool second);
    // Frames a text stays on screen at the player's reading speed.
    int GetTextDelay(std::string_view text);
    // A clip's box on the stage (none when it cannot be measured).
    std::optional<platform::Rect> GetVisibleBounds(Clip* clip, bool dispose = true);
    // Keeps a clip 10 px inside the stage.
    static void ClampToStage(Clip& clip);
    // The context menus at the pointer (src/ui/context_menus.cpp): the
    // inventory option menu mcMenuInv of an OPTIONS task (at most four
    // options, as wide as the widest) and the verb menu mcMenuScene of a
    // MENU_SCENE task. Each is placed with its marker mcTarget under the
    // pointer, kept 5 px inside the stage, and waits on its task.
    void ShowMenuInv(Flow* flow, Task& task);
    void ShowMenuScene(objItem* target, Task& task);
    static void ClampMenuToStage(Clip& menu);
    // Screens, the verb menus' pointer tests and the skip-intro button (src/ui/screens.cpp).
    void ShowScreen(Task& task);
    // What a screen's Init step ("<symbol>.Init", see CallClipFunction) is
    // asked to show, and where it reports a failure (empty: none).
    std::string ScreenInitLabel;
    std::string ScreenInitError;
    bool IsMouseOverMenuScene() const;
    bool IsMouseOverMenuInv() const;
    bool IsMouseOverSceneItem() const;
    void OnSkipIntroClick(platform::PointerEvent& event);
    void ShowSkipIntro();
    void HideSkipIntro();
    // A continued game shows the caption again when it was saved showing, and
    // keeps the version text aside for it, as the prologue's SHOWSKIP did.
    void RestoreSkipIntro();
    // The pause, exit and settings menu mcExit (src/ui/pause_menu.cpp). The
    // pause machine opens and closes it; these prepare it and wire its controls.
    void InitExitMenu(Clip& exitMenu);          // its first frame: panels hidden, boxes from the settings
    void ShowExitMenuScreen(Clip& exitMenu);    // the title form: settings, exit and continue
    void ShowPauseControls(Clip& exitMenu, bool show);  // hidden controls make the saving form
    void ShowSettings(Clip& exitMenu, bool show);
    void AddMenuListeners(Clip& exitMenu);
    void RemoveMenuListeners(Clip& exitMenu);   // the settings keep their handlers
    // Puts every caption of mcExit on Main's Language (the title screen's language choice calls it).
    void ChangeExitMenuLanguage();
    void RegisterPauseMenuSteps();  // "PauseMenu.ChangeLanguage", for CallClipFunction
    void EnableAmbientMusic();  // the music question's yes
    void ToggleAudio();         // the audio toggle movBotonAudio: full volume or none
    // Its second frame: quit without the save that could not be written, or go on playing.
    void ShowExitConfirmation(Clip& exitMenu);
    // The controls' handlers.
    void wireExitMenuSettings(Clip& exitMenu);
    void onExitMenuSaveClick(bool thenQuit);
    void onExitMenuExitClick();
    void putCaptionsOnLanguage(Clip& exitMenu);
    // The frame scripts and Init steps of the map screen (src/ui/map_screen.cpp)
    // and of the small screens and their close button (src/ui/small_screens.cpp),
    // registered on the stage's runtime when the engine is made. They reach the
    // engine through the runtime's host at the time they run.
    void RegisterMapScreenSteps();
    void RegisterSmallScreenSteps();
    // The first frames of the link and store buttons, the touch areas and the
    // clips that pick their frame by language (src/ui/small_clips.cpp).
    void RegisterSmallClipSteps();
    // The map's close button: back to the room the map was opened from
    // (Main's CloseMapFlow), unless a main flow runs.
    void onMapCloseClick();
    // The talking faces over the pause (src/ui/voice.cpp): Pause / Restart of
    // every face in Voices whose line's sound is playing.
    void PauseVoices();
    void RestartVoices();

    // --- save and restore, sound playback (src/save) ---
    platform::ChannelHandle PlaySound(std::string_view name, int loops = 1, bool forced = false, double startMs = 0,
                                      bool effect = false);
    void StopAllSounds();
    void ResetExitScreenButtons();
    // The text with every ":" written "%3A" and every "/" written "%2F" (src/save/url_text.cpp).
    static std::string EscapeUrlText(std::string_view text);
    // The storage start: folders, the saved game, the version and settings
    // files (src/save/storage_setup.cpp). A test build first asks for the
    // desktop's storage (RequestStoragePermission: false when it cannot).
    void InitStorage();
    bool RequestStoragePermission();
    void InitFolders();
    // Saving and restoring (src/save/save_game.cpp): 2 when the save or the
    // load failed (LoadFailure says why); a failed load changed nothing.
    int SaveGame(std::string_view slotName);
    int LoadGame(std::string_view slotName);
    // One file of the slot's folder read, checked whole and applied (the slot or its copy).
    int LoadSlotFile(std::string_view slotName, std::string_view fileName);
    void AbortLoadAndExit();
    void RestorePopups();
    void RestoreTimers();
    void SaveSettings();
    void onApplicationActivate(platform::AppEvent& event);
    void onApplicationDeactivate(platform::AppEvent& event);
    void onApplicationExiting(platform::AppEvent& event);

private:
    void trace(std::string_view step) const {
        if (TraceHook) TraceHook(step);
    }
    void advanceLoading(bool growBar = true);
    void setBarUnits(double units);
    void growBar();
    void hideLoader();
    void becomeNewGame();
    void endTerrainStage();
    void showStoppedNotice();
    void attachDevelopmentControls();
    void removeLoopHooks();

    std::unique_ptr<Task> ownedDummyTask_;
    std::unique_ptr<BlockAdmin> ownedDialogManager_;
    std::unique_ptr<TipAdmin> ownedTipSystem_;
    std::unique_ptr<PoolCounter> ownedPoolCounter_;
    std::unique_ptr<Message> ownedBlankMessage_;
    std::vector<platform::ListenerId> appListeners_;
};

// What a room builder is handed.
namespace platform {
struct BuildContext {
    ::Engine& engine;
    ::Main& main;
};
}  // namespace platform
