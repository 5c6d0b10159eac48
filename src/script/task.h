#pragma once
// One step of a flow: a command (TaskType) with its sub keyword and argument,
// wired to the tasks of the same flow that must finish before it starts.
//
// States: 0 idle, 1 running, 2 walk-grid re-scan due, 3 finished, 4 finished
// and waiting its frames at end, 10 per-frame work, 20 finished with the
// re-scan waiting for the end of the walk or animation. A flow is busy while
// one of its tasks is in state 1, 2, 4 or 10.
//
// Perform starts the task: it prepares the shared fields, hands the task to
// its command's handler (script/command_registry.h) and marks it running.
// Finish ends it; the handler calls it at once or later (an end marker, the
// walker's arrival, the dialogue runner, the scheduler's per-frame work).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry.h"
#include "platform/clip.h"
#include "platform/sound.h"
#include "script/task_records.h"

class Engine;
class Escena;
class Flow;
class objItem;
using platform::Clip;

namespace script {
struct CommandHandler;
}

class Task {
public:
    static constexpr int Idle = 0;
    static constexpr int Running = 1;
    static constexpr int ReScan = 2;
    static constexpr int Finished = 3;
    static constexpr int FramesAtEnd = 4;
    static constexpr int PerFrame = 10;
    static constexpr int ReScanAfterFinish = 20;

    // Called by AddTask of the flow (and once for the engine's DummyTask).
    // A parent of START or START_INV makes a start task; any other non-empty
    // parent is the first entry of ParentIDs; no parent makes the task MANUAL.
    Task(std::string id, std::string type, std::string subType, std::string value, Flow* flow, std::string parentId);
    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // The engine of the owner flow's item (AddTask sets it); none for a task
    // outside any item, which never runs.
    Engine* engine = nullptr;
    // The handler of TaskType, looked up when the task is made; none for a
    // keyword that no handler knows.
    const script::CommandHandler* Handler = nullptr;
    // What the load's room data check found wrong with this task, when the
    // engine plays on with such data: it is told again, once, when the task
    // starts, and the task finishes at once (or, for a segment without its
    // end marker, does not wait for it).
    std::string DataProblem;
    bool DataProblemSkipsWait = false;

    // --- identity and wiring ---------------------------------------------------
    int Index = 0;  // position in the engine's task registry
    std::string ID;
    std::string TaskType;
    std::string SubType;
    std::string val;
    Flow* OwnerFlow = nullptr;
    std::string LaunchMode = "NORMAL";  // NORMAL or MANUAL
    bool IsStartTask = false;
    std::vector<std::string> ParentIDs;        // 0-based
    std::vector<Task*> Parents;                // resolved at loading (an unknown id stays none)
    std::vector<std::string> FinishParentIDs;  // 0-based
    std::vector<Task*> FinishParents;
    List1<std::string> Messages;  // the task's text per language
    int nParents() const { return int(ParentIDs.size()); }
    int nFinishParents() const { return int(FinishParentIDs.size()); }
    int nMessages() const { return Messages.count(); }

    // --- the item and character it acts on -----------------------------------------
    std::string ItemName;
    objItem* Item = nullptr;  // resolved by a handler; kept from one start to the next
    std::string CharacterName;
    objItem* ItemCharacter = nullptr;  // CharacterName resolved at every start
    objItem* AsyncItem = nullptr;      // never set by this game's commands; kept in the saved record
    std::string Position;              // stance given to the character at the finish
    std::string Orientation;           // POSITIVE or NEGATIVE
    std::string SceneName;             // the argument, or the variable's value for "*X"
    bool CheckVisibility = true;

    // --- state and timing ------------------------------------------------------------
    int State = Idle;
    int StartFrame = 0;
    int FinishDelay = 0;      // frames after finishing, as the room data writes it
    int WaitFramesAtEnd = 0;  // frames the scheduler waits in state 4
    int curWaitFramesAtEnd = 0;
    std::string ResetOnStart;
    std::string ResetOnFinish;
    bool pRefreshTerrain = false;
    int RefreshTerrainState = 1;  // 2 once written
    bool WaitTerrainUntilFinish = false;
    bool pCanStop = false;
    int CanStopState = 1;  // 2 once written
    std::optional<bool> pAdjustPanelPosition;

    bool CanStop() const { return pCanStop; }
    void SetCanStop(bool value)
    {
        CanStopState = 2;
        pCanStop = value;
    }
    bool RefreshTerrain() const { return pRefreshTerrain; }
    void SetRefreshTerrain(bool value)
    {
        RefreshTerrainState = 2;
        pRefreshTerrain = value;
    }
    std::optional<bool> AdjustPanelPosition() const { return pAdjustPanelPosition; }
    void SetAdjustPanelPosition(bool value) { pAdjustPanelPosition = value; }

    // --- start and finish hooks ----------------------------------------------------------
    bool UnblockMouseOnStart = false;  // true for SAY
    bool BlockMouseOnStart = false;
    bool SkipStartMouseHooks = false;
    bool ReleaseInputOnStart = false;
    bool UnblockMouseOnFinish = false;
    bool BlockMouseOnFinish = false;
    bool SkipFinishMouseHooks = false;
    bool WalkKeepX = false, MoveKeepX = false, WalkKeepY = false, MoveKeepY = false;
    bool KeepX = false, KeepY = false;

    // --- DECIDE ---------------------------------------------------------------------------
    std::vector<std::unique_ptr<TaskBranch>> Conditions;  // 0-based
    int nConditions() const { return int(Conditions.size()); }

    // --- EVENT and countdowns ----------------------------------------------------------------
    std::string EnableAction, DisableAction, PauseAction;
    bool AutoStart = false;
    bool SceneBound = true;
    Escena* ParentScene = nullptr;
    bool PauseDuringMainFlow = false;
    std::string AllowedFlows, IgnoredFlows, IgnoredFlowItems;
    std::vector<std::string> AllowedFlowList, IgnoredFlowList, IgnoredFlowItemList;  // none while the text is empty
    bool Waiting = false;
    bool HasEnableAction = false;
    bool HasDisableAction = false;
    int CheckCode = 0;  // 5 right after a firing
    std::string RequiredAction, ForbiddenAction;
    std::string FireAction, FireActions;
    bool StartAsFreeFlow = false;  // also DELAY
    bool StopMainFlowOnly = false;
    int TimerSeconds = 0;
    std::string TimerState = "S";  // S stopped, E running, P paused
    int TimerCounter = 0;
    int TimerFrameCounter = 0;
    Clip* mcTimer = nullptr;
    bool BorrowedTimer = false;  // mcTimer is the root's clock, lent for this countdown (test builds)
    std::function<void(Task&)> OnTimerReached;
    std::string ZoneMovieName;
    std::string HitMovieName, HitZoneMovieName;
    bool HitByPoint = false;
    std::string FrameMovieName;
    int FrameFrom = 0, FrameTo = 0;
    std::string FacingMovieName, FacingSign;
    std::string FamilyName;
    std::string XValueMovieName;
    double XValueTarget = 0;

    // --- EXPRESSION and characters ---------------------------------------------------------------
    std::string Expresion;
    std::string CharacterMovieName;

    // --- speech, menus, screens ------------------------------------------------------------------
    std::string SayText;
    std::string SayFrames;
    std::string MessageListName;  // SAY: a message list that gives the text, expression and stance
    std::string PanelType, PanelSide;
    // How a SAY (or TALK) balloon is laid out; unset options fall back to the
    // speaker's, the dialogue's or the balloon's own defaults.
    std::string PanelAligment;  // "BOTTOM;CENTER" and the like
    std::optional<bool> RoundedPanel = true;
    std::optional<bool> OutlineText;
    std::optional<double> FontSize;
    std::optional<double> ExtraTextWidth;
    bool AdjustPanelWidth = true;
    bool UseMcPanel = true;
    bool AnchoredPanel = false;
    std::string FrontBackPanelSide = "none";  // TALK: CHAR_LEFT, CHAR_RIGHT, OTHER_LEFT, OTHER_RIGHT
    // SCREEN: the frames it waits at most (0: no time-out) and a value the screen may read.
    int ScreenTimeout = 0;
    int CurScreenDelay = 0;
    bool ShowFondo = true;
    bool Stoppable = true;
    std::string ScreenParam;
    bool CanSkip = true;
    bool SkipLocked = false;
    bool CancelEndsFlow = false;
    std::string BlockName;
    // TALK: the quit controls locked for the conversation, balloons shown,
    // the player's balloon anchored on this clip path of the scene (empty:
    // the character's own), and the speakers' talking faces used.
    bool LockDialogs = false;
    bool ShowPanels = true;
    std::string PlayerPanelMovie;
    bool UseVoices = true;
    List1<std::unique_ptr<TaskOption>> TaskOptions;
    int nTaskOptions() const { return TaskOptions.count(); }
    // MENU_SCENE: the tasks of the three verbs, and whether the character turns to the target first.
    std::string MouthTaskID, HandTaskID, EyeTaskID;
    // The menu clip the task opened (kept once closed).
    Clip* mcMenuScene = nullptr;
    Clip* mcMenuInv = nullptr;
    bool TurnToTarget = true;
    bool SuspendScene = true;
    bool HideInventory = true;
    bool HideScreenOnFinish = true;
    // XFILESTEXT: the caption, its hold frames once typed, the typing
    // position (-1: before the first character), the frames between two
    // characters (0: one each frame) and the opacity taken off each frame, in hundredths.
    std::string TextoXFiles;
    int TextoXFilesDelay = 0;
    int TextoXFilesCurDelay = 0;
    int curCharXFiles = -1;
    int CharXFileDelay = 0;
    int CharXFileCurDelay = 0;
    double DeltaAlpha = 0;
    // FUNCTION: the clip function CALL runs (a clip path under the root, then
    // the function's name), and the two scene children the depth subs reorder.
    std::string FunctionPath;
    std::string DepthMovieA;
    std::string DepthMovieB;

    // --- flow control, flags and variables ------------------------------------------------------------
    std::string ActionName;
    std::string FriendToLunch;  // the name of the flow to start
    int DelayFrames = 0;
    std::string TargetItemName, TargetFlowName, StartTaskID;
    std::string VariableName, VariableValue;
    int WaitForActionFrames = 0;
    int CurWaitForActionFrames = 0;

    // --- sound, inventory and services -----------------------------------------------------------------
    std::string SoundName;
    int SoundLoops = 1;
    bool PlayingSound = false;
    int SilentSoundFrames = 0;
    platform::ChannelHandle objSound;  // the playing channel
    std::string PlayingSoundID;
    double PlayingSoundPosition = 0;
    int SoundStallFrames = 0;
    double LastSoundPosition = -1;
    std::string InventoryAction;
    std::string Owner;
    std::optional<int> InvMultipleCount;  // INVENTORY: units added or removed; unset: one
    bool DropWholeStack = false;
    std::string InsertBeforeItem;
    std::string SortRuleValue;
    std::string SortRuleName;  // SORT_RULE: the rule of the scene SceneName

    // --- walking --------------------------------------------------------------------------------------
    std::string WalkSpeed = "NORMAL";
    bool StopFlowIfUnreachable = true;
    std::optional<bool> DirectWalk;  // set once the walk is known to be a jump (exit arrows)
    std::string WalkDirection;       // forced walk view: LEFT, RIGHT, FRONT, BACK or empty
    std::optional<bool> ReleaseNearBases;
    std::optional<bool> FreeTargetPointIfBlocked;
    bool FaceToFace = true;
    bool StandOtherCharacter = true;
    // WALK CHARACTER: the clip of the character walked up to (its clip once
    // found) and the stand points tried beside it.
    std::string TargetMovieCharacter;
    Clip* TargetCharMovie = nullptr;
    bool UseLateralStandPoints = true;
    bool UseVerticalStandPoints = false;
    bool CheckFarStandPoint = true;
    // WALK: may veto the destination (a point of the scene clip); false stops the flow.
    std::function<bool(double x, double y)> ValidateFunction;

    // --- clips and movement -------------------------------------------------------------------------------
    std::string MovieName;
    std::string FrameLabel;
    std::string WaitMode;
    Clip* CurrentMovie = nullptr;
    Clip* AniMovieTarget = nullptr;  // the clip a play animates
    Clip* mcTarget = nullptr;
    std::string AlphaMode;
    int TweenFrames = 0;
    std::string ItemSubType, ItemValue, MovieVisible;
    std::string MoveMode, TargetMovieName;
    Clip* MovingClip = nullptr;
    double TargetX = 0, TargetY = 0, DeltaX = 0, DeltaY = 0;
    int ZoomFrames = 0;
    // ZOOM: the scene zoomed, the tween's targets and steps per frame (the
    // width and height steps are worked out but never applied) and its frame count.
    Escena* Scene = nullptr;
    double TargetXScale = 0, TargetYScale = 0, DeltaXScale = 0, DeltaYScale = 0;
    double TargetWidth = 0, TargetHeight = 0, DeltaWidth = 0, DeltaHeight = 0;
    int CurZoomFrame = 0;
    // Fades, resizes and tweens (the clip and movement commands).
    double AlphaFrom = 0, AlphaTo = 100;
    std::optional<double> ScaleWidth, ScaleHeight;
    double CurrentX = 0, CurrentY = 0;
    double DistanceX = 0, DistanceY = 0, OffsetX = 0, OffsetY = 0;
    std::string GraphMode = "STOP";
    std::optional<bool> MoveToFront;  // ITEM GRAPH: only when true; INVENTORY: unset is true
    bool SyncShadow = false;
    bool BringCharacterToScene = true;
    bool RefreshInventory = true;
    bool UseMcTarget = true;
    std::optional<bool> ProcessProximity;
    Clip* TargetMovie = nullptr;
    std::string TargetCharacterMovieName;

    // --- scene change, mouse state, finish of the game ----------------------------------------------------
    std::string SceneNameVar;
    bool CrossFade = false;
    std::string FadeSpeed;
    bool StartNow = true;
    std::string MouseStateValue;
    std::string PositionType;
    std::string FinishGameLabel;
    std::string CaptionFlowName;
    std::string CaptionText;  // FLOW CAPTION: the new caption (translations in Messages)
    std::string SceneGroupName;
    bool PlayAmbientOnEnter = true;
    bool CarryCharacter = true;
    bool CarryAlpha = true;
    bool ShowCarriedCharacter = true;
    bool StoreAmbientalSound = true;
    bool KeepOtherSounds = false;
    // CHARACTER, FINISH_GAME and the input locks that MOUSE_STATE copies.
    bool AllCharacterItems = true;
    bool HideInOldScene = true;
    std::string FinishGameScene = "Scene 2";
    std::optional<bool> StopAllSounds;
    bool WalkBlocked = false, MenuSceneBlocked = false, InventoryBlocked = false;
    bool SceneDragBlocked = false, InventoryDragBlocked = false;
    std::string EnabledMenuItems, DisabledMenuItems, EnabledInventoryItems, DisabledInventoryItems;
    std::string EnabledSceneDragItems, DisabledSceneDragItems, EnabledInventoryDragItems, DisabledInventoryDragItems;
    std::string DraggableItems;

    // --- life cycle --------------------------------------------------------------------------------------
    // Starts the task; tickOnly reaches the EVENT handler only.
    void Perform(bool tickOnly = false);
    // Ends the task; keepFacing skips the final stance of the character.
    void Finish(bool keepFacing = false);
    // The per-frame work of state 10 (and of the per-pass ticks a command asks for).
    void Process();
    void RunFinishHooks();
    bool IsFreeFlowTask() const;  // the owner flow runs as a free flow
    bool IsBusy() const { return State == Running || State == ReScan || State == FramesAtEnd || State == PerFrame; }

    // --- wiring (the room scripts call these) -----------------------------------------------------------------
    void AddMessage(std::string text);
    TaskOption* AddTaskOption(std::string text, std::string taskId);
    TaskBranch* AddCondition(std::string condition, std::string taskId);
    void AddParent(std::string taskId);
    void AddFinishParent(std::string taskId);
    void SetIgnoredFlows(std::string list);
    void SetIgnoredFlowItems(std::string list);
    void SetAllowedFlows(std::string list);
    bool IsIgnoredFlowRunning() const;
    bool IsIgnoredFlowItemRunning() const;
    bool IsAllowedFlowRunning() const;
    // -2 after a parent that may not be one (the engine is stopped); 0 otherwise.
    int ResolveParents();
    void ResolveFinishParents();
    void ResolveStarArgument();
    // Starts the task of the same flow with that id; an unknown id does nothing.
    void LaunchTask(std::string_view taskId);
    // Shows an expression on a character's head clip.
    void ApplyExpresion(std::optional<std::string> expresion = std::nullopt, bool store = false,
                        objItem* item = nullptr);

    // --- the event watchers and their countdowns ---------------------------------------------------------------
    void EnableEventTask();
    void DisableEventTask();
    void ResetCountdown();
    void StartCountdown();
    void ResumeCountdown();
    void PauseCountdown();
    void StopCountdown();
    void TickCountdown();
    std::string GetCountdownText() const;
    bool EventActionsHold() const;
    bool EventFacingHolds() const;
    Clip* FindClipByPath(std::string_view path) const;
    // The frame's depth refresh, when the task asks for it (CheckVisibility).
    void requestVisibility();

private:
    void resetTaskOfFlow(std::string_view id);
    void logFinish();
};

// The text of a countdown of that many seconds: "mm:ss" (75 gives "01:15").
std::string CountdownText(int seconds);
