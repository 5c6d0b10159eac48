// The flow scheduler: one main flow at a time (the reaction to a click or a
// drop; input is blocked while it runs), free flows beside it, one pending
// flow that starts as soon as no main flow runs, and the per-frame pass that
// watches the event tasks, ticks the running tasks, launches the tasks whose
// parents have finished and ends a flow on its second idle pass.
#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/main_document.h"
#include "platform/stage.h"
#include "engine/engine.h"
#include "engine/utilities.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/development_checks.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

// Prefixes that set main-flow lines apart from free-flow lines in the log: 26 percent signs or 26
// equals signs.
const std::string kMainMark(26, '%');
const std::string kFreeMark(26, '=');

// The slot's task belongs to the flow (by name); with no flow every slot counts.
bool belongs(const Task* slot, const Flow* flow)
{
    if (!slot) return false;
    if (!flow) return true;
    // Ownership is compared by flow name, not by pointer. A task without an owner matches only the
    // call that passes no flow.
    return slot->OwnerFlow && slot->OwnerFlow->Name == flow->Name;
}

}  // namespace

// --- free flows and the pending flow ---------------------------------------------------------

void Engine::AddFreeFlow(Flow* flow) { FreeFlows.add(flow); }

// Matches by name, so a different Flow object with the same name counts as running too.
bool Engine::IsFreeFlowRunning(const Flow* flow) const
{
    if (!flow) return false;
    for (Flow* f : FreeFlows)
        if (f->Name == flow->Name) return true;
    return false;
}

// Drops the first entry with the flow's name. The list counts from 1, and returning right after
// removeAt keeps the loop from reading on through a list whose entries have shifted.
void Engine::RemoveFreeFlow(const Flow* flow)
{
    if (!flow) return;
    for (int k = 1; k <= FreeFlows.count(); ++k)
        if (FreeFlows[k]->Name == flow->Name) {
            FreeFlows.removeAt(k);
            return;
        }
}

// Starts the pending flow once its delay has run out: with TotalFramesDelay at 30, a call at
// curFramesDelay 29 returns and one at 30 starts it. The counter is only compared and reset here,
// not advanced. The FriendToLunch slot is emptied by InitTasks, once the flow has passed the
// guards there.
void Engine::LaunchPendingFlow()
{
    if (!FriendToLunch || curFramesDelay < TotalFramesDelay) return;
    curFramesDelay = 0;
    InitTasks(FriendToLunch);
}

// --- starting and ending flows ------------------------------------------------------------------

void Engine::InitTasks(Flow* flow, Task* startTask, objItem* target, bool freeFlow)
{
    if (!flow) {
        writeLog("Se intentó invocar a InitTasks con Friend=undefined");
        return;
    }
    // A second main flow is refused before anything is touched. The resets further down would
    // otherwise set the tasks back to Idle even when the refused flow is the one now running. Free
    // flows pass this guard.
    if (!freeFlow && curFlowFriend) {
        writeLog("Hay un main flow en curso, salimos y dejamos que se cumplan las tareas del flow actual: " +
                 curFlowFriend->Name);
        return;
    }
    objItem* owner = flow->Item;
    // While a restriction is set, a flow whose owner is not on the allowed list gives way to the
    // alternative flow held by the restriction item. That item itself is exempt, so its own flow
    // can start. The redirect must differ from the refused flow, or the call would repeat itself
    // without end. The refused flow does not start in either case.
    if (RestrictionTask && owner) {
        objItem* restrictionItem = FindItem(RestrictionTask->ItemName);
        if (!IsItemAllowed(owner->ID) && owner != restrictionItem) {
            writeLog("Se lanza el flujo alternativo de Restricción porque el item: " + owner->ID + " está restringido");
            Flow* redirect = restrictionItem ? restrictionItem->FindFriend(RestrictionTask->FriendToLunch) : nullptr;
            if (redirect && redirect != flow)
                InitTasks(redirect);
            else
                writeLog("No existe el flujo alternativo de Restricción: " + RestrictionTask->FriendToLunch);
            return;
        }
    }
    // A flow started directly while it is also pending leaves the pending slot, or it would run a
    // second time when the main flow ends.
    if (FriendToLunch && FriendToLunch->Name == flow->Name) FriendToLunch = nullptr;

    // The task to start: START unless the flow's target is held (and the
    // owner is no delay holder), then START_INV.
    const bool held = flow->TargetItem && flow->TargetItem->InInventory;
    const bool atStart = !held || (owner && owner->Tipo == objItem::KindDelay);
    // An explicit startTask wins over both START and START_INV.
    Task* first = startTask ? startTask : atStart ? flow->StartTask : flow->StartInvTask;

    const std::string on = target ? " sobre :" + target->ID : std::string();
    writeLog((freeFlow ? kFreeMark + "Se inicia el Flujo Libre: " : kMainMark + "Se inicia el flujo: ") + flow->Name +
             on);
    flow->FreeFlow = freeFlow;
    if (DebugMap.ShowMap) ClearPathCells();
    if (!freeFlow) {
        // Blocking the mouse belongs to main flows; FinishFlow makes the matching UnblockMouse
        // call when the main flow ends.
        BlockMouse();
        if (flow->BlockInput) MouseDisabled = MenuSceneBlocked = InventoryBlocked = WalkBlocked = true;
    }
    // A flow can run many times with the same task objects, so the states of the last run must go.
    // A task left Finished would not be launched again by launchPass, and it would release its
    // children at once.
    flow->FinishedTasks = 0;
    for (const auto& task : flow->Tasks) {
        task->State = Task::Idle;
        task->StartFrame = -1;
    }
    flow->LastWalkTask = false;

    // Makes the flow count as running: FinishFlow ignores a flow that is neither curFlowFriend nor
    // in FreeFlows, and launchPass performs tasks only while State is 1.
    auto enlist = [&] {
        if (freeFlow)
            AddFreeFlow(flow);
        else
            curFlowFriend = flow;
        flow->State = 1;
    };
    if (!startTask) {
        flow->PassedFrames = 0;
        // Enlisted before the first task is performed, because that task may finish or stop the
        // flow inside Perform, and FinishFlow must then find it running.
        enlist();
        if (!first && atStart) {
            // A flow that cannot begin stops the main flow (itself when it was
            // to be the main one), or every flow when none runs.
            writeLog("CRITICAL ERROR!!!!!! NO SE HA DEFINIDO NINGUNA TAREA <START> PARA EL FLUJO: " + flow->Name);
            StopAllTasks(curFlowFriend);
            return;
        }
        // A held target without START_INV starts nothing: the flow ends after two idle passes.
        if (first) first->Perform();
    } else {
        // With an explicit start task the order is reversed: the task is performed first and the
        // flow enlisted afterwards. PassedFrames also keeps its value on this path.
        first->Perform();
        enlist();
        flow->FreeFlow = freeFlow;
    }
    // enlist has set curFlowFriend for a main flow, so a null here means the flow ended while its
    // first task was being performed.
    if (!freeFlow && !curFlowFriend) {
        if (!GameOver) writeLog("El flujo se cancelo ni bien se inicio, pudo ser por un punto no caminable");
        HideInventoryLabelsOnRelease();
    }
    // FinishFlow leaves this idle counter at 2. If a new run began from there, its first idle pass
    // would make it 3, and the test for exactly 2 in ProcessFlows would not be met.
    flow->conFinalizado = 0;
}

// Ends one flow, or the main flow when none is given. It hides the balloon that belongs to the
// flow, lifts the input blocks and takes the flow out of its slot or list. The end of a main flow
// also gives the pending flow its chance to start.
void Engine::FinishFlow(Flow* flow, bool stopTasks)
{
    if (!flow) flow = curFlowFriend;
    if (!flow) return;
    // Only a running flow ends; a second call (stopping ends the flow
    // already) must not touch the flow that may have started meanwhile.
    auto running = [&] { return flow == curFlowFriend || (flow->FreeFlow && IsFreeFlowRunning(flow)); };
    if (!running()) return;
    if (stopTasks) {
        StopAllTasks(flow);
        if (!running()) return;
    }
    // Remembered now, because curFlowFriend is cleared further down.
    const bool isMain = flow == curFlowFriend;
    const std::string on = flow->TargetItem ? " sobre " + flow->TargetItem->ID : std::string();
    writeLog((isMain ? kMainMark + "Termino el flujo: " : kFreeMark + "Termino el Flujo Libre: ") + flow->Name + on);
    if (isMain && main && main->isLocal()) WarnAnimatingMovies();
    if (DebugMap.ShowMap && DebugMap.ShowMapAtFlowEnd) DrawMap(true);

    // Main and free flows have separate balloon slots, 1 and 2. After StopAllTasks the slot has
    // been emptied already, so this serves flows that end by themselves.
    if (isMain && belongs(PanelTask, flow)) {
        writeLog("1.El panel actual pertenece al flujo que se termina");
        HideTaskBalloon(1);
    }
    if (!isMain && belongs(PanelTaskFreeFlow, flow)) {
        writeLog("2.El panel actual pertenece al flujo que se termina");
        HideTaskBalloon(2);
    }
    ClearInventoryItemRolled();
    flow->LastWalkTask = false;
    if (flow->BlockInput) MouseDisabled = MenuSceneBlocked = InventoryBlocked = WalkBlocked = false;
    flow->State = 0;
    // ProcessFlows works on a copied list and may still reach this flow in the same frame. From 2,
    // an idle pass counts to 3, so the flow is not finished twice.
    flow->conFinalizado = 2;
    if (!isMain) {
        RemoveFreeFlow(flow);
    } else {
        // The order matters: InitTasks refuses a main flow while curFlowFriend is set, and the
        // mouse must be released before the pending flow blocks it for itself.
        curFlowFriend = nullptr;
        UnblockMouse();
        LaunchPendingFlow();
    }
    CheckItemRolled();
}

// Both the main flow and the free flows are noted before the first one ends, since FinishFlow
// removes entries from FreeFlows. A pending flow that starts when the main one ends is not among
// those noted and goes on running.
void Engine::FinishAllFlows()
{
    Flow* mainFlow = curFlowFriend;
    std::vector<Flow*> freeFlows(FreeFlows.begin(), FreeFlows.end());
    FinishFlow(mainFlow);
    for (Flow* f : freeFlows) FinishFlow(f);
}

// Finishes the tasks that hold the engine's shared slots (scene change, screen, balloons, dialog,
// menus) if they belong to the flow, then ends the flow itself. With no flow, every occupied slot
// is cleared and all flows end. recurringWalk leaves walking characters on their way.
void Engine::StopAllTasks(Flow* flow, bool recurringWalk)
{
    writeLog(std::string(recurringWalk ? "RecurringWalk=true" : "") +
             (flow ? "....Detenemos el flujo: " + flow->Name + " con (StopAllTasks)!!!"
                   : std::string("....Detenemos todos los flujos con (StopAllTasks)!!!")));
    if (belongs(SceneChangeTask, flow)) {
        Task* change = SceneChangeTask;
        change->Finish();
        // Finish may have emptied or refilled the slot; it is cleared only if it still holds the
        // task just finished.
        if (SceneChangeTask == change) SceneChangeTask = nullptr;
        writeLog("Se agrego este parche para que las escenas no quedaran con alpha menor a 100");
        // A scene change cut short can leave both scenes half faded, so the old one is suspended
        // and hidden and the current one is shown at full alpha.
        if (PrevScene && PrevScene != curScene) {
            PrevScene->Suspend();
            if (PrevScene->Movie) PrevScene->Movie->visible = false;
        }
        if (curScene && curScene->Movie) {
            curScene->Movie->visible = true;
            curScene->Movie->alpha = 1;
        }
    }
    if (belongs(ScreenTask, flow)) ScreenTask->Finish();
    if (belongs(PanelTask, flow)) {
        Task* panel = PanelTask;
        // The slot is emptied before Finish, so code that runs inside Finish no longer sees this
        // task as the open panel.
        PanelTask = nullptr;
        panel->Finish();
        writeLog("HidePopUp desde STOPALLTASKS");
        HideTaskBalloon(1);
    }
    if (belongs(PanelTaskFreeFlow, flow)) {
        Task* panel = PanelTaskFreeFlow;
        PanelTaskFreeFlow = nullptr;
        panel->Finish();
        writeLog("HidePopUp desde STOPALLTASKS");
        HideTaskBalloon(2);
    }
    if (belongs(DialogTask, flow)) CancelRunningDialog();
    // Walks are not matched to a flow: stopping a single flow halts all walking characters, unless
    // recurringWalk is set.
    if (!recurringWalk && IsAnyCharacterWalking()) StopAllCharacters();
    if (belongs(MenuSceneTask, flow)) MenuSceneTask->Finish();
    if (belongs(MenuInvTask, flow)) MenuInvTask->Finish();
    // The inventory drag goes with the main flow, so stopping a free flow leaves it alone.
    if (!flow || (curFlowFriend && curFlowFriend->Name == flow->Name)) CancelInventoryDrag();
    if (flow)
        FinishFlow(flow);
    else
        FinishAllFlows();
}

void StopAllTasksOfAllFlows(Engine& engine) { engine.StopAllTasks(); }

void Engine::FinishTask(Task& task) { task.Finish(); }

// --- the per-frame pass -------------------------------------------------------------------------

namespace {

// The scene's event tasks; true when one fired (the frame's flow work ends there).
bool eventPass(Engine& e)
{
    for (int s = 1; s <= e.EventScenes.count(); ++s) {
        Escena* scene = e.EventScenes[s];
        for (int k = 1; k <= scene->EventTasks.count(); ++k) {
            Task* task = scene->EventTasks[k];
            // A scene-bound task is watched only in its own scene; the others are watched
            // whichever scene is current.
            if (task->SceneBound && (!task->ParentScene || task->ParentScene->Name != e.curScene->Name)) continue;
            // Done before the Waiting test, so a change to Waiting made here counts in this same
            // pass. When both actions are present, enabling wins.
            if (task->HasEnableAction)
                task->EnableEventTask();
            else if (task->HasDisableAction)
                task->DisableEventTask();
            if (!task->Waiting) continue;
            const bool timer = task->SubType == "TIMER";
            // A task that pauses during main flows still runs when there is no main flow or when
            // IsAllowedFlowRunning lets it through.
            if (!task->PauseDuringMainFlow || !e.curFlowFriend || task->IsAllowedFlowRunning()) {
                task->State = Task::Idle;
                if (timer) e.TimerRunning = true;
                task->Perform();
                // Perform reports through CheckCode that the event fired. The code is reset to 0
                // so that the next frame does not read it again, and the remaining event tasks
                // wait for that frame.
                if (task->CheckCode == 5) {
                    task->CheckCode = 0;
                    return true;
                }
            } else if (timer) {
                // A paused timer is still performed, with tickOnly set, which its handler
                // receives.
                task->Perform(true);
            }
            if (e.GameOver) return true;
        }
    }
    return false;
}

// Moves a task through the re-scan states, one step per pass. A task without
// WaitTerrainUntilFinish goes from Running to ReScan in one pass and to Finished in the next. One
// with it stays Running until Task::Finish sets ReScanAfterFinish, then takes the same path.
// Launching tests for Finished, so dependent tasks wait until the item's base is blocked again.
void rescan(Engine& e, Task& task)
{
    if (task.State == Task::ReScan) {
        objItem* item = task.ItemName.empty() ? nullptr : e.FindItem(task.ItemName);
        // The base is blocked again only for a visible item that stands still. The current
        // character, items marked AlwaysWalkable and walking characters are left out.
        if (item && item->mc && item->mc->visible && (!e.curScene || item != e.curScene->CurCharacterItem) &&
            !item->AlwaysWalkable && !(item->MovieCharacter && item->MovieCharacter->swWalking))
            e.ReblockItemBase(*item);
        if (e.DebugMap.ShowMap && !e.DebugMap.ShowMapAtFlowEnd) e.DrawMap(true);
        // Frames at end are counted after the re-scan; tickPass does the counting and then calls
        // Finish again.
        if (task.WaitFramesAtEnd > 0) {
            task.State = Task::FramesAtEnd;
            task.curWaitFramesAtEnd = 0;
        } else {
            task.State = Task::Finished;
        }
    } else if (task.State == Task::Running && !task.WaitTerrainUntilFinish) {
        task.State = Task::ReScan;
    } else if (task.State == Task::ReScanAfterFinish && task.WaitTerrainUntilFinish) {
        task.State = Task::ReScan;
    }
}

// Advances each task of the flow by one frame: tick, per-frame work, the wait at the end, then the
// re-scan. Game over stops the pass at once.
void tickPass(Engine& e, Flow& flow)
{
    for (size_t k = 0; k < flow.Tasks.size(); ++k) {
        Task& task = *flow.Tasks[k];
        const script::CommandHandler* handler = task.Handler;
        // SCENE tasks tick after the frames-at-end step, the others before it. If a SCENE tick
        // starts the wait at the end, counting therefore begins in the next pass.
        const bool sceneChange = task.TaskType == "SCENE";
        if (task.State == Task::Running && handler && handler->tick && !sceneChange) handler->tick(task);
        if (script::DevelopmentCheck(e, flow, task)) return;
        if (task.State == Task::PerFrame) task.Process();
        if (task.State == Task::FramesAtEnd) {
            // With WaitFramesAtEnd at 2, two passes raise the counter to 1 and 2, and the third
            // calls Finish, which finds the state FramesAtEnd and completes the task.
            if (task.curWaitFramesAtEnd >= task.WaitFramesAtEnd) {
                task.curWaitFramesAtEnd = 0;
                task.Finish();
            } else {
                ++task.curWaitFramesAtEnd;
            }
        }
        if (task.State == Task::Running && handler && handler->tick && sceneChange) handler->tick(task);
        if (task.State != Task::Idle && task.RefreshTerrain()) rescan(e, task);
        if (e.GameOver) return;
    }
}

// Performs idle tasks whose conditions are met: one finished entry in FinishParents is enough,
// while Parents must all be finished. With parents A and B, of which only A is done, the task
// waits, but a finished finish parent C launches it anyway. A task that finishes inside Perform
// can release tasks later in the list during this pass; earlier ones wait for the next frame.
void launchPass(Engine& e, Flow& flow)
{
    for (size_t k = 0; k < flow.Tasks.size(); ++k) {
        Task& task = *flow.Tasks[k];
        // Start tasks are left out because InitTasks performs them.
        if (task.State != Task::Idle || task.IsStartTask) continue;
        // A task outside NORMAL mode, such as one created without a parent, is launched here only
        // through a finish parent.
        if (task.LaunchMode != "NORMAL" && task.nFinishParents() == 0) continue;
        bool launch = false;
        for (size_t f = 0; f < task.FinishParentIDs.size(); ++f) {
            Task* parent = f < task.FinishParents.size() ? task.FinishParents[f] : nullptr;
            if (!parent) {
                e.writeLog("La tarea:" + task.ID + " tiene declarado un Finish Parent que no ha sido definido: " +
                               task.FinishParentIDs[f],
                           false, true);
                continue;
            }
            if (parent->State == Task::Finished) launch = true;
        }
        if (!launch && task.nParents() > 0) {
            // A declared parent missing from Parents makes the sizes differ, and a null entry
            // fails the loop below; both hold the task back.
            launch = task.Parents.size() == task.ParentIDs.size();
            for (Task* parent : task.Parents) launch = launch && parent && parent->State == Task::Finished;
        }
        if (!launch) continue;
        // Tested for each task, since one performed earlier in this pass may have ended the flow.
        if (flow.State == 1)
            task.Perform();
        else
            e.writeLog("Se iba a lanzar la Tarea " + task.ID + " pero el flujo:" + flow.Name + " no está activo");
        if (e.GameOver) return;
    }
}

}  // namespace

// One frame of flow work. Event tasks come first, then the pending flow, then each running flow is
// ticked before its next tasks are launched, so a task finished by a tick releases its children in
// the same frame.
void Engine::ProcessFlows()
{
    if (!curScene) {
        FatalError("Al parecer la escena de arranque no tiene definidos characters o ninguno está como character "
                   "inicial, por favor revisar");
        return;
    }
    curScene->ProcessVoices();
    TimerRunning = false;
    // Events are not watched while a flow is pending. When one fires, the frame ends here and the
    // running flows are not ticked.
    if (!FriendToLunch && eventPass(*this)) return;
    if (GameOver) return;
    if (!curFlowFriend) LaunchPendingFlow();

    // A copy with the main flow first, because ticks and launches can add or remove flows. A flow
    // started inside the loop gets its first pass in the next frame.
    std::vector<Flow*> flows;
    flows.reserve(size_t(FreeFlows.count()) + 1);
    if (curFlowFriend) flows.push_back(curFlowFriend);
    flows.insert(flows.end(), FreeFlows.begin(), FreeFlows.end());
    for (Flow* flow : flows) {
        ++flow->PassedFrames;
        tickPass(*this, *flow);
        if (GameOver) return;
        launchPass(*this, *flow);
        if (GameOver) return;
        // One idle pass sets the counter to 1, a second in a row makes 2 and ends the flow, and a
        // busy pass in between returns it to 0.
        if (flow->IsBusy()) {
            flow->conFinalizado = 0;
        } else if (++flow->conFinalizado == 2) {
            FinishFlow(flow);
            ShowInventoryBoxLabels();
        }
    }
}

// --- item restriction, walking, menus ----------------------------------------------------------

void Engine::AddAllowedItem(std::string_view id)
{
    if (!HasAllowedItem(id)) AllowedItems.add(engine_text::upperCase(id));
}

void Engine::RemoveAllowedItem(std::string_view id)
{
    const std::string key = engine_text::upperCase(id);
    // Matching entries are blanked rather than removed, so the positions of the others do not
    // change; IsItemAllowed skips blank entries.
    for (int k = 1; k <= AllowedItems.count(); ++k)
        if (AllowedItems[k] == key) AllowedItems.at(k).clear();
}

// Compares whole entries without regard to the wildcard: DOOR% is found only by asking for DOOR%
// itself, in upper or lower case.
bool Engine::HasAllowedItem(std::string_view id) const
{
    const std::string key = engine_text::upperCase(id);
    for (const std::string& entry : AllowedItems)
        if (entry == key) return true;
    return false;
}

// An entry is either a full ID or a prefix that ends at its first percent sign; text after the
// sign is ignored. DOOR% allows DOOR_2 and DOOR but not DOO, which is shorter than the prefix. An
// empty list allows nothing.
bool Engine::IsItemAllowed(std::string_view id) const
{
    const std::string key = engine_text::upperCase(id);
    for (const std::string& entry : AllowedItems) {
        if (entry.empty()) continue;
        const size_t percent = entry.find('%');
        if (percent == std::string::npos) {
            if (entry == key) return true;
        } else if (key.compare(0, percent, entry, 0, percent) == 0 && key.size() >= percent) {
            return true;
        }
    }
    return false;
}

// With clickWalksOnly, a walk counts only if its task has the subtype MOUSE.
bool Engine::IsAnyCharacterWalking(bool clickWalksOnly) const
{
    for (MovieCharacterRecord* record : MovieCharacters)
        if (record->swWalking && (!clickWalksOnly || (record->WalkTask && record->WalkTask->SubType == "MOUSE")))
            return true;
    return false;
}

void Engine::StopAllCharacters()
{
    for (MovieCharacterRecord* record : MovieCharacters) StopCharacterWalking(*record);
}

void Engine::StopWalking(bool finishFlows)
{
    StopAllCharacters();
    if (finishFlows) {
        writeLog("FinishAllFlows desde StopWalking");
        FinishAllFlows();
    }
}

void Engine::HideMenuInv()
{
    if (Clip* menu = RootChild("mcMenuInv")) menu->visible = false;
}

void Engine::HideMenuScene()
{
    if (Clip* menu = RootChild("mcMenuScene")) menu->visible = false;
}

// The screen is hidden only when the task waiting on it asks for that; with no waiting task it
// stays up.
void Engine::HideScreen()
{
    if (!curMovieScreen) return;
    Task* waiting = curMovieScreen->links.WaitingTask;
    if (!waiting || !waiting->HideScreenOnFinish) return;
    curMovieScreen->visible = false;
    if (Clip* fondo = RootChild("mcFondo")) fondo->visible = false;
}

void Engine::HideDialogOptions()
{
    if (!DialogWindow) return;
    for (const char* name : {"mcArrowUp", "mcArrowDown", "mcOption1", "mcOption2", "mcOption3"})
        if (Clip* c = DialogWindow->child(name)) c->visible = false;
}

namespace {
// Turns Main.Root.mcFondo into mcFondo. Only the full prefix with its final dot is removed.
std::string_view withoutRootPrefix(std::string_view path)
{
    constexpr std::string_view prefix = "Main.Root.";
    if (path.substr(0, prefix.size()) == prefix) path.remove_prefix(prefix.size());
    return path;
}
}  // namespace

Clip* Engine::FindClipFromRoot(std::string_view path) const
{
    // Before the main document has a root, the search starts from the stage root.
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    if (path.empty() || !root) return nullptr;
    return root->findPath(withoutRootPrefix(path));
}

// The root is searched first, so a clip found there wins over one with the same path in the
// current scene.
Clip* Engine::FindClipByPath(std::string_view path) const
{
    if (path.empty()) return nullptr;
    if (Clip* found = FindClipFromRoot(path)) return found;
    if (curScene && curScene->Movie) return curScene->Movie->findPath(withoutRootPrefix(path));
    return nullptr;
}
