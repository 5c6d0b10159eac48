#pragma once
// The whole state of the running game: registries, current objects, game
// state, input and behaviour switches, the frame clock, the player's settings
// and the working values of loading, pausing, the back key, ads and saving.
// Every subsystem reads and writes these fields directly; the names are the
// ones the room data and the save format use.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/registry.h"
#include "platform/clip.h"
#include "platform/geometry.h"
#include "platform/sound.h"
#include "platform/timer.h"

class Escena;
class objItem;
class Flow;
class Task;
class MovieCharacterRecord;
class DepthSortRule;
class BlockAdmin;
class TipAdmin;
class VoiceAnimator;
class VoiceDialog;
class Gesture;
class Minigame;
class CustomData;
class SceneGroup;
class ItemFamily;
class LanguageRecord;
class MessageList;
class Message;
class PoolCounter;

using platform::Clip;

struct CellRecord {
    int Row = 0;
    int Col = 0;
};

struct EngineState {
    // --- game states -------------------------------------------------------------
    static constexpr int StateNotStarted = 100;
    static constexpr int StatePlaying = 101;
    static constexpr int StatePaused = 102;

    // --- registries (1-based, each object keeps its position in Index) ----------
    Registry<Escena> Scenes;
    List1<Escena*> EventScenes;
    Registry<objItem> Items;
    List1<Flow*> Friends;  // flows belong to their items
    List1<Task*> Tasks;    // tasks belong to their flows; entry 1 is DummyTask
    Registry<MovieCharacterRecord> MovieCharacters;
    List1<MovieCharacterRecord*> WalkingMovieCharacters;
    Registry<DepthSortRule> SortRules;
    Registry<VoiceAnimator> Voices;
    Registry<VoiceDialog> Dialogs;
    Registry<Gesture> Gestures;
    Registry<Minigame> Minigames;
    Registry<CustomData> CustomDataList;
    Registry<SceneGroup> SceneGroups;
    Registry<ItemFamily> ItemFamilies;
    List1<objItem*> DisfrazItems;
    List1<MovieCharacterRecord*> DisfrazCharacters;
    Registry<LanguageRecord> Languages;
    std::vector<std::unique_ptr<MessageList>> MessageLists;  // 0-based
    List1<Flow*> FreeFlows;
    std::vector<std::string> Actions;  // the game flags, 0-based
    List1<std::string> DynamicVars;
    List1<std::string> DynamicVarsValue;
    std::string DynamicVarStack;
    // Variables whose values the player typed: never resolved as clip paths.
    std::vector<std::string> LiteralDynamicVars{"CLAVE_INGRESADA"};
    List1<std::string> KeyedValueKeys;
    List1<double> KeyedValues;
    List1<std::string> Replies;
    List1<std::string> AllowedItems;
    List1<Task*> SoundTasks;
    List1<Clip*> PlayingMovies;
    List1<int> PlayingMoviesFrame;
    List1<Clip*> MaskedMovies;
    List1<Clip*> MaskMovies;
    std::string ItemIndex;  // lookup text of every item id with its registry number
    // The same, hashed: what FindItemIndex answers for each id of the text,
    // and the text it was read from (read again when the text changed).
    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    mutable std::unordered_map<std::string, int, IdHash, std::equal_to<>> ItemNumbers;
    mutable std::string ItemNumbersText;

    int nActions() const { return int(Actions.size()); }
    int nFreeFlows() const { return FreeFlows.count(); }
    int nWalkingMovieCharacters() const { return WalkingMovieCharacters.count(); }
    int nScenes() const { return Scenes.count(); }
    int nEventScenes() const { return EventScenes.count(); }
    int nItems() const { return Items.count(); }
    int nFriends() const { return Friends.count(); }
    int nTasks() const { return Tasks.count(); }
    int nMovieCharacters() const { return MovieCharacters.count(); }
    int nSortRules() const { return SortRules.count(); }
    int nVoices() const { return Voices.count(); }
    int nDialogs() const { return Dialogs.count(); }
    int nGestures() const { return Gestures.count(); }
    int nMinigames() const { return Minigames.count(); }
    int nCustomData() const { return CustomDataList.count(); }
    int nSceneGroups() const { return SceneGroups.count(); }
    int nItemFamilies() const { return ItemFamilies.count(); }
    int nDisfrazItems() const { return DisfrazItems.count(); }
    int nDisfrazCharacters() const { return DisfrazCharacters.count(); }
    int nLanguages() const { return Languages.count(); }
    int nKeyedValues() const { return KeyedValueKeys.count(); }
    int nReplies() const { return Replies.count(); }
    int nAllowedItems() const { return AllowedItems.count(); }
    int nSoundTasks() const { return SoundTasks.count(); }
    int nPlayingMovies() const { return PlayingMovies.count(); }
    int nMaskedMovies() const { return MaskedMovies.count(); }

    // --- current objects ----------------------------------------------------------
    Escena* curScene = nullptr;
    Escena* NewScene = nullptr;
    Escena* PrevScene = nullptr;
    Escena* ActivatedScene = nullptr;
    MovieCharacterRecord* LastActiveMovieChar = nullptr;
    Flow* curFlowFriend = nullptr;
    Flow* FriendToLunch = nullptr;
    Flow* NoFriendHandle = nullptr;
    Flow* SkipIntroFlow = nullptr;
    Flow* CanceledDelay = nullptr;
    Task* DialogTask = nullptr;
    Task* ScreenTask = nullptr;
    Task* MenuSceneTask = nullptr;
    Task* MenuInvTask = nullptr;
    Task* SceneChangeTask = nullptr;
    Task* PanelTask = nullptr;
    Task* PanelTaskFreeFlow = nullptr;
    Task* TimerTask = nullptr;
    Task* RequestAdTask = nullptr;
    Task* ShowAdTask = nullptr;
    Task* ShareTask = nullptr;
    Task* RestrictionTask = nullptr;
    Task* SoundTask = nullptr;
    Task* DelayTask = nullptr;
    Task* DummyTask = nullptr;  // owned by the engine, registered as task 1
    Clip* curMovieScreen = nullptr;
    Clip* LastMovieScreen = nullptr;
    Clip* CurWalkingMovie = nullptr;
    objItem* CharacterItemRolled = nullptr;
    BlockAdmin* DialogManager = nullptr;  // owned by the engine
    Clip* DialogWindow = nullptr;
    TipAdmin* TipSystem = nullptr;        // owned by the engine
    PoolCounter* PoolCounterRef = nullptr;  // the failure counter (owned by the engine)
    Message* BlankMessage = nullptr;      // owned by the engine
    platform::ChannelHandle AmbSoundChannel;
    std::string StartSceneName;
    std::string StartCharacterMovieName;
    std::string FinishGameLabel;
    std::string FinishGameScene;

    // --- game state ----------------------------------------------------------------
    int GameState = StateNotStarted;
    bool Started = false;
    bool GameOver = false;
    bool ContinueSavedGame = false;
    bool NewGame = false;
    bool LoadingGame = false;
    bool FatalDataError = false;
    // A gap in the rooms' data stops the game at load (the test build's
    // default, so that no gap goes unseen); off, each gap is logged at load
    // and the task it touches finishes with a log line when it runs.
#ifdef PEXO_STOP_ON_ROOM_DATA_ERRORS
    bool StopOnRoomDataErrors = true;
#else
    bool StopOnRoomDataErrors = false;
#endif
    bool SaveGameEnabled = true;
    bool LocalStorageEnabled = false;

    // --- input switches (id lists joined by ";") --------------------------------------
    bool MouseBlocked = false;
    bool MouseDisabled = false;
    bool WalkBlocked = false;
    bool MenuSceneBlocked = false;
    std::string EnabledMenuItems;
    std::string DisabledMenuItems;
    bool InventoryBlocked = false;
    std::string DraggableItems;
    std::string NotDraggableItems;
    bool SceneDragBlocked = false;
    std::string EnabledSceneDragItems;
    std::string DisabledSceneDragItems;
    bool InventoryDragBlocked = false;
    std::string EnabledInventoryDragItems;
    std::string DisabledInventoryDragItems;
    bool MouseStateCharacterMode = false;
    bool DialogsLocked = false;
    bool TouchMode = false;
    bool swDrag = false;
    bool SobreItem = false;
    double ReleaseXMouse = 0;
    double ReleaseYMouse = 0;

    // --- behaviour switches ----------------------------------------------------------
    bool SceneFadeEnabled = true;
    bool UseStoredTerrains = true;
    bool IgnoreTerrain = false;
    bool AllowDirectWalk = true;
    bool CheckProximity = true;
    bool MultiCharacterMode = false;
    bool CharacterAlwaysForward = false;
    bool CharacterAlwaysBackward = false;
    bool CheckVisibilityEnterFrame = false;
    bool VisibilityDisabled = false;
    bool JustProcessMiniGames = false;
    bool ProcessScoreTimer = true;
    bool TimerRunning = false;
    bool PoolEnabled = false;
    bool PoolCounterEnabled = false;
    bool ShareEnabled = false;
    bool SkipIntroVisible = false;
    bool FastPanel = false;
    bool FastTestingUsed = false;
    bool AbortFlowRequested = false;
    bool LogSortSlots = false;
    bool LogVisibility = false;

    // --- clock and counters (frames) ---------------------------------------------------
    int NewVersion = 0;
    int NewVersionSaved = 0;
    int NewVersion2 = 0;
    int Puntaje = 0;
    int pais = 0;
    double GameFrameRate = 0;  // 0: not taken yet
    static constexpr double MinGameFrameRate = 0.01, MaxGameFrameRate = 1000;  // frames per second
    double SecondsSinceLastSave = 0;
    int SecondsAutoSave = 300;
    int AutoSaveToleranciaSeconds = 60;
    bool AutoSavePending = false;
    int DelayFramesFactor = 15;
    int curFramesDelay = 0;
    int TotalFramesDelay = 0;
    int LastCheckEventDelayFrame = 0;
    int curDelay = 0;
    int curDelayTexto = 0;
    int curDelayFreeFlow = 0;
    int curDelayTextoFreeFlow = 0;
    std::string LastPopUpSource;
    std::string LastPopUpSourceFreeFlow;

    // --- player settings and sound ---------------------------------------------------------
    bool MusicOn = true;
    bool SoundEffectsOn = true;
    int ReadingTime = 1;
    bool AutoSave = true;
    double SettingsVolume = 1;
    double PrevVolume = -1;  // -1: none
    int curLanguageIndex = 0;
    std::string curLanguageLetter;
    bool PlayingMenuMusic = false;
    bool PlayingSceneMusic = false;
    std::string PrevAmbSound;
    bool AudioDetected = false;
    platform::ChannelHandle MenuMusicChannel;
    platform::ChannelHandle AudioDetectChannel;
    static constexpr double SilentTransform = 0;  // the volume of effects while SoundEffectsOn is off
    double RootVolume = 1;  // volume of the sounds the root timeline's clips play themselves

    // --- loading and the terrain stage -----------------------------------------------------
    int LoadingStep = 1;
    int nLoadingSteps = 13;
    int SceneBatchSize = 5;
    int nSceneBatches = 0;
    int curSceneBatch = 0;
    int ItemBatchSize = 80;
    int nItemBatches = 0;
    int curItemBatch = 0;
    int curTerrainScene = 1;
    int nTerrainItemsDone = 0;
    bool LoadingDone = false;
    int BaseScanRows = 5;
    double HiddenSceneY = -3000;
    bool FirstLoopFrame = true;
    bool AnyItemAdded = false;
    Clip* LoaderMovie = nullptr;
    double LoaderBarWidth = 0;
    double LoaderStepWidth = 0;
    Clip* StartButtonMovie = nullptr;
    int TerrainExportStage = 0;
    int ItemBaseExportStage = 0;
    int TerrainExportScene = 1;
    int ItemBaseExportScene = 1;
    bool ItemBaseExportStarted = false;

    // --- frame hooks, pause and back key -------------------------------------------------
    bool CanProcessExitFrame = false;
    bool CanProcessExitFrame3 = false;
    bool ProcessingExitFrame = false;
    bool BackPressed = false;
    int BackFrameCounter = 0;
    bool BackPausing = false;
    bool BackResuming = false;
    int PauseStage = 0;
    bool PauseFreezesScene = false;
    std::vector<int> PausedClipFrames;
    std::vector<int> LaterClipFrames;
    int nSnapshotClips = 0;
    bool PausingFromDebugButton = false;
    bool DeactivatePausePending = false;
    bool PauseOnActivate = false;
    bool AutoSaveAtPause = false;
    bool SaveRequested = false;
    int SaveFrameCounter = 0;
    bool ExitAfterSave = false;
    bool ExitOptionRequested = false;
    int ExitOptionFrameCounter = 0;
    bool AutoSaveSetupPending = false;
    int AutoSaveSetupHandle = 0;  // 0: none
    bool BackKeyRepeating = false;
    double LastBackKeyTime = 0;  // milliseconds of the platform clock
    int LastReleaseFrame = 0;
    bool DebugMapShown = false;
    // The stage frame rate in force when the pre-play menu opened; closing it
    // before the engine has a rate of play restores this one.
    double PrePlayMenuFrameRate = 0;  // 0: the menu is not open
    // Why the engine stopped (the notice on the root and the log say it).
    std::string StopReason;

    // --- advertisements -------------------------------------------------------------
    bool ShowingAd = false;
    int AdTimeoutSeconds = 15;
    std::shared_ptr<platform::OneShotTimer> AdTimeoutTimer;
    bool AdTimeoutReached = false;

    // --- display snapshot kept for saving ------------------------------------------------
    struct BalloonSnapshot {
        bool visible = false;
        double x = 0, y = 0, height = 0, width = 0;
        std::string fondo;
        bool rounded = false;
        std::string texto;
        double font_size = 0;
        bool shadow = false;
        // The tip of the tail drawn towards the speaker (stage coordinates);
        // not saved: a restored balloon is drawn without one.
        std::optional<platform::Point> tail;
    };
    BalloonSnapshot mcPopUp;   // mcPopUp_visible, mcPopUp_x, ...
    BalloonSnapshot mcPopUp2;  // mcPopUp2_visible, ...
    bool mcTimerVisible = false;
    bool mcTimerVisible2 = false;
    std::string mcTimerText;
    std::string mcTimerText2;
    bool btnAlcanzarVisible = false;
    bool btnPausarVisible = false;
    bool btnContinuarVisible = false;
    std::string TextoIngresoCodigo;
    std::string CodigoIngresado;
    double PopUpTextWidth = 0;
    double PopUp2TextWidth = 0;
    Clip* GraphAux = nullptr;
    platform::Point BoundsOrigin;

    // --- files (the save format itself belongs to the save system) ----------------------------
    std::string BaseFolder;    // relative to the storage root ("" = the root)
    std::string GameFolder;
    std::string PlayerFolder;
    std::string PathSeparator = "/";
    std::string SaveSlotName = "Player1";
    std::string SavedGameVersion;
    std::vector<std::string> SavedGames;
    int nSavedGames = 0;
    bool SingleSlotFile = true;
    bool CompressFiles = true;
    bool FirstLogSave = true;
    std::string PermissionFolder;
    std::string SlotText;
    int nSlotFiles = 0;
    std::vector<std::string> SlotFileNames;  // 0-based
    std::vector<std::string> SlotFileTexts;  // 0-based
    std::string SceneMoviesText;
    int MovieDepth = 0;
    int nSceneMovies = 0;
    double StopwatchStart = 0;  // milliseconds of the platform clock

    // --- walking and scratch values ------------------------------------------------------
    int StartRow = 0, StartCol = 0, EndRow = 0, EndCol = 0;
    std::string curWalkMode;
    double DeltaX = 0, DeltaY = 0;
    int i = 0, j = 0;
    CellRecord CellAux;
    platform::Point AuxPoint;
    platform::Point TmpPoint;
    platform::Point FacingPoint;
    bool swWalking = false;
    int curWalking = -1;
    int VWalkCounter = 0;
    int HWalkCounter = 0;
    double MouseX = 0, MouseY = 0;
    Task* WalkTask = nullptr;
    int curSceneIndex = 0;
    std::string LastSceneGroupUsed;
    std::string DebugText;
};
