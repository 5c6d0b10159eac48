// The task record and its life cycle: the constructor's per-command copies,
// Perform around the dispatch to the command's handler, and Finish step by
// step (frames at end, the re-scan states, the clean-ups, the hooks).
#include "script/task.h"

#include <charconv>
#include <cmath>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/flow.h"

namespace {

// Reads a whole number or decimal and ignores spaces around it. Empty text gives 0, and text that
// is not entirely a number gives NaN: " 1.5 " is 1.5, while "12x" and "+3" are NaN, since
// from_chars accepts no plus sign. Callers must test for NaN before rounding.
double numberOf(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return 0;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nan("");
    return value;
}

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> set)
{
    for (std::string_view s : set)
        if (value == s) return true;
    return false;
}

}  // namespace

// Spreads the one value string over the fields that the different commands read, and sets the
// launch and re-scan defaults. A task whose flow has no item gets no engine, and Perform and
// Finish then return without doing anything.
Task::Task(std::string id, std::string type, std::string subType, std::string value, Flow* flow, std::string parentId)
    : ID(std::move(id)), TaskType(std::move(type)), SubType(std::move(subType)), val(std::move(value)), OwnerFlow(flow)
{
    engine = flow && flow->Item ? &flow->Item->engine : nullptr;
    Handler = script::CommandRegistry::commands().find(TaskType);

    // Start tasks keep no parent ID because InitTasks performs them directly. An empty parent
    // makes the task MANUAL, which launchPass starts only through a finish parent.
    IsStartTask = parentId == "START" || parentId == "START_INV";
    if (parentId.empty())
        LaunchMode = "MANUAL";
    else if (!IsStartTask)
        ParentIDs.push_back(std::move(parentId));
    if (val == "POSITIVE" || val == "NEGATIVE") Orientation = val;

    if (TaskType == "DELAY") {
        // The value is in delay units. At 15 frames per unit, 2 gives 30 frames and 0.5 gives 7.5,
        // rounded to 8. Text that is no number gives 0, because NaN must not reach lround.
        const double units = numberOf(val);
        const int factor = engine ? engine->DelayFramesFactor : 15;
        DelayFrames = std::isfinite(units) ? int(std::lround(units * factor)) : 0;
    } else if (TaskType == "SAY") {
        SayFrames = SubType;
        SayText = val;
        Messages.add(val);
        UnblockMouseOnStart = true;
        CancelEndsFlow = false;
    } else if (TaskType == "DISABLE_ITEM") {
        ItemName = val;
    } else if (TaskType == "ORIENTATION") {
        Position = val;
    } else if (TaskType == "XFILESTEXT") {
        TextoXFiles = val;
        Messages.add(val);
        TextoXFilesDelay = 40;
        TextoXFilesCurDelay = 0;
        DeltaAlpha = 10;
    } else if (TaskType == "TALK") {
        BlockName = val;
    } else if (TaskType == "EXPRESSION") {
        Expresion = val;
    } else if (TaskType == "MOUSE_STATE") {
        MouseStateValue = val;
    } else if (TaskType == "SORT_RULE") {
        SortRuleValue = val;
    } else if (TaskType == "CHARACTER" && SubType == "ACTIVATE") {
        CharacterMovieName = val;
    } else if (TaskType == "FINISH_GAME") {
        FinishGameLabel = val;
    }
    if (TaskType == "ITEM") {
        if (SubType == "NAME") Messages.add(val);
        ItemSubType = SubType;
        ItemValue = val;
    }
    // These copies are made for every type; which of them counts depends on the command.
    SceneName = val;
    ActionName = val;
    InventoryAction = val;
    MovieVisible = val;
    CaptionFlowName = val;

    // Re-scan defaults: the backing fields, so the state stays "engine default".
    if (TaskType == "ITEM" && isOneOf(SubType, {"RESIZE_DIRECT", "RESIZE", "GOTOANDSTOP", "GOTOANDPLAY",
                                                "GOTOANDPLAYMC", "GOTOANDSTOPMC", "VISIBLE",
                                                "RESTORE_VISUAL_PROPERTIES", "SYNC_POSITION"}))
        pRefreshTerrain = true;
    if (isOneOf(TaskType, {"MOVE", "ORIENTATION", "CHARACTER"})) pRefreshTerrain = true;
    // A walk is re-scanned only after it has finished. Without this flag the scheduler would move
    // the task from Running to ReScan while the character is still on its way.
    if (TaskType == "WALK") {
        pRefreshTerrain = true;
        WaitTerrainUntilFinish = true;
    }
}

Task::~Task()
{
    // A channel may outlive its task: its completion must not reach a task that is gone.
    if (objSound) objSound->onComplete(nullptr);
}

bool Task::IsFreeFlowTask() const { return OwnerFlow && OwnerFlow->FreeFlow; }

// Sets another task of the same flow back to Idle, so launchPass can perform it again if its
// parents are finished. An unknown ID is ignored.
void Task::resetTaskOfFlow(std::string_view id)
{
    if (id.empty() || !OwnerFlow) return;
    if (Task* other = OwnerFlow->FindTask(id)) other->State = Idle;
}

void Task::requestVisibility()
{
    if (CheckVisibility && engine) engine->CheckVisibilityEnterFrame = true;
}

// EVENT tasks are left out, since the scheduler may perform them every frame and they would flood
// the log.
void Task::logFinish()
{
    if (TaskType == "EVENT" || !engine) return;
    engine->writeLog((IsFreeFlowTask() ? "######" : "---") + std::string("Finaliza la Tarea : ") + ID);
}

// Prepares the names and the character item, hands over to the command's handler and settles the
// state afterwards. The handler may finish the task before it returns. tickOnly is passed on
// unchanged.
void Task::Perform(bool tickOnly)
{
    if (!engine || engine->GameOver) return;
    Engine& e = *engine;
    if (WalkKeepX || MoveKeepX) KeepX = true;
    if (WalkKeepY || MoveKeepY) KeepY = true;

    if (TaskType != "EVENT") {
        ResolveStarArgument();
        if (IsFreeFlowTask())
            e.writeLog("######Empieza la tarea:  " + ID + " de Tipo: " + TaskType + " y Subtipo:" + SubType);
        else
            e.writeLog("---Empieza la tarea:  " + ID + " de Tipo: " + TaskType + " y Subtipo:" + SubType +
                       " State=" + std::to_string(State));
        StartFrame = e.NewVersion;
        resetTaskOfFlow(ResetOnStart);
    }
    // The state must be Idle before the dispatch, because Idle afterwards is read as a task that
    // has started and still runs.
    if (State == Finished) State = Idle;
    if (Item && ItemName.empty()) ItemName = Item->ID;
    // Outside WALK, WATCH and EVENT, a task that names an item but no character acts on that item
    // as its character.
    if (TaskType != "WALK" && TaskType != "WATCH" && TaskType != "EVENT" && !ItemName.empty() &&
        CharacterName.empty())
        CharacterName = ItemName;
    if (!CharacterName.empty()) {
        ItemCharacter = e.FindItem(CharacterName, {}, this);
        if (!ItemCharacter) e.writeLog("1..El Item xxxx " + CharacterName + " NO EXISTE!!!");
    } else {
        ItemCharacter = nullptr;
    }

    // The dispatch, with the three commands that have a step of their own.
    if (TaskType == "TALK") {
        // A reference to the slot, so main and free flows each keep their own balloon. An older
        // talk in the same slot is finished before the new one starts.
        Task*& balloon = IsFreeFlowTask() ? e.PanelTaskFreeFlow : e.PanelTask;
        if (balloon && balloon != this) balloon->Finish();
    }
    if (DataProblemSkipsWait && WaitMode == "WAIT") {
        e.writeLog("ERROR: la tarea " + ID + " no espera el fin de su segmento, que no tiene marca de fin");
        WaitMode = "NOWAIT";
    }
    if (!DataProblem.empty()) {
        // Found at load and played on: the task cannot run as written.
        e.writeLog("ERROR: la tarea " + ID + " termina sin ejecutarse: " + DataProblem);
        Finish();
    } else if (TaskType == "SOUND" && !e.AudioDetected) {
        // Without audio the sound's length is waited out as frames at end, so tasks that depend on
        // this one do not start early.
        if (SilentSoundFrames > 0) WaitFramesAtEnd += SilentSoundFrames;
        Finish();
    } else if (Handler && Handler->perform) {
        Handler->perform(*this, tickOnly);
    } else {
        // Loading refuses such a task; one made some other way must not hang its flow.
        e.writeLog("ERROR: la tarea " + ID + " tiene un comando sin manejador: " + TaskType);
        Finish();
    }

    // Only a state the handler left untouched becomes Running; Finished, PerFrame or FramesAtEnd
    // stays as it was set.
    if (State == Idle) State = Running;
    // Lifts in mid-flow the four blocks that InitTasks set for a flow with BlockInput.
    if (OwnerFlow && OwnerFlow->BlockInput && ReleaseInputOnStart) {
        e.MouseDisabled = false;
        e.MenuSceneBlocked = false;
        e.InventoryBlocked = false;
        e.WalkBlocked = false;
    }
    // If the handler already finished the task, its finish hooks may have run before these start
    // hooks.
    if (!SkipStartMouseHooks) {
        if (UnblockMouseOnStart) e.UnblockMouse();
        if (BlockMouseOnStart) e.BlockMouse();
    }
}

// Called by the scheduler on each pass while the state is PerFrame.
void Task::Process()
{
    if (Handler && Handler->process) Handler->process(*this);
}

void Task::RunFinishHooks()
{
    if (SkipFinishMouseHooks || !engine) return;
    if (UnblockMouseOnFinish) engine->UnblockMouse();
    if (BlockMouseOnFinish) engine->BlockMouse();
}

// Ends the task, in two calls when it has frames at end: the first does the clean-up and starts
// the wait, and the second, made by the scheduler after the wait, sets Finished. A NULL_TASK does
// not finish through this call.
void Task::Finish(bool keepFacing)
{
    if (TaskType == "NULL_TASK" || !engine) return;
    Engine& e = *engine;
    const bool savedExitFrame = e.CanProcessExitFrame;
    e.CanProcessExitFrame = false;
    // Puts the flag back on every return path. The saved value is restored rather than true, so a
    // Finish nested in another does not switch exit-frame work on too early.
    struct Restore {
        Engine& e;
        bool value;
        ~Restore() { e.CanProcessExitFrame = value; }
    } restore{e, savedExitFrame};

    if (TaskType == "ACTION" || TaskType == "SCENE") {
        e.RefreshAllDisfraces(TaskType, true);
        requestVisibility();
    }
    // The command's own steps before the state changes (a clip's end call
    // after a task that finished already ends here).
    if (Handler && Handler->beforeFinish && Handler->beforeFinish(*this)) return;

    // Outside the main loop (an end marker or an event) a waited-for play stops its clip.
    if (!e.ProcessingExitFrame && AniMovieTarget && (SubType == "GOTOANDPLAY" || SubType == "GOTOANDPLAYMC")) {
        // A NOWAIT play is stopped only if NewVersion has moved on since the start: with
        // StartFrame 40, finishing at 40 leaves the clip playing and finishing at 41 stops it. Any
        // other wait mode stops it in both cases.
        if (WaitMode != "NOWAIT" || e.NewVersion > StartFrame) {
            AniMovieTarget->stop();
            AniMovieTarget->links.IsAnimating = false;
        }
    }

    // Frames at end and the finished state.
    if (WaitFramesAtEnd > 0 && State != FramesAtEnd) {
        State = FramesAtEnd;
        curWaitFramesAtEnd = 0;
    } else if (WaitFramesAtEnd > 0) {
        // Second call, after the wait. It returns early because the clean-up and the re-scan
        // belong to the first call, and repeating the re-scan would take the task out of Finished
        // again.
        State = Finished;
        if (TaskType == "XFILESTEXT")
            if (Clip* xfiles = e.RootChild("mcXFiles")) xfiles->visible = false;
        logFinish();
        RunFinishHooks();
        resetTaskOfFlow(ResetOnFinish);
        return;
    } else {
        logFinish();
        if (TaskType == "XFILESTEXT")
            if (Clip* xfiles = e.RootChild("mcXFiles")) xfiles->visible = false;
        State = Finished;
        resetTaskOfFlow(ResetOnFinish);
    }

    // A handler whose cleanUp returns true has dealt with the rest itself: standing the character,
    // the re-scan and the finish hooks are skipped.
    if (Handler && Handler->cleanUp && Handler->cleanUp(*this)) return;

    if (!keepFacing) {
        if (!Position.empty() && TaskType != "SCENE" && SubType != "CHANGE" && TaskType != "ORIENTATION" &&
            TaskType != "SAY")
            e.StandTaskCharacter(*this);
        requestVisibility();
    }

    // Re-scan of the item's base; the ITEM subs that update the walk grid themselves are left out.
    const bool itemUpdatesGrid = TaskType == "ITEM" && isOneOf(SubType, {"VISIBLE", "FREE_BASE", "BLOCK_BASE",
                                                                         "ALWAYS_BACKWARD", "ALWAYS_FORWARD",
                                                                         "BRING_FORWARD", "ALPHA"});
    // Replaces the state set above, even Finished, so that the scheduler's rescan step runs before
    // the task counts as done. If there are frames at end, rescan enters FramesAtEnd again
    // afterwards.
    if (!itemUpdatesGrid && RefreshTerrain()) State = WaitTerrainUntilFinish ? ReScanAfterFinish : Running;

    // The active character shows through its costume, never its helper
    // shape: a frame range may have made a fresh, visible mcGraph.
    if (Clip* character = e.curScene ? e.curScene->Personaje : nullptr) {
        Clip* graph = character->child("mcGraph");
        if (!graph) {
            e.FatalError("FATAL ERROR .... El personaje:" + character->name() +
                         " ha perdido el graph. Vuelva a ejecutar el script que nombra los graph de los personajes");
            return;
        }
        graph->visible = false;
    }
    e.DelayTask = nullptr;
    // A task still waiting or being re-scanned is not Finished here; after frames at end, the
    // hooks run in the second call.
    if (State == Finished) RunFinishHooks();
}
