// One dispatch for clicks on items, presses on the walk area and drops.
//
// Every player action on a scene item ends here with its source (the
// scene's Mouse pseudo-item for clicks and walks, the dragged item for a
// drop), its target and the flow to run. While a main flow runs, a new
// action first closes an open verb menu or is refused, unless the running
// flow is a walk to a clicked point that may still be cut short.
#include <string>

#include "engine/engine.h"
#include "platform/stage.h"
#include "engine/utilities.h"
#include "scene/escena.h"
#include "scene/inventario.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

bool isWalkArea(const objItem* item) { return item && item->mc && item->mc->name() == "mcWalkRange"; }

bool active(const Task& task) { return task.State != Task::Idle && task.State != Task::Finished; }

// Closes an open verb menu by finishing the task that waits on it.
void closeMenu(Engine& engine, Clip* menu)
{
    if (Task* task = menu ? menu->links.WaitingTask : nullptr) engine.FinishTask(*task);
}

}  // namespace

void Inventario::ProcessRelease(objItem* source, objItem* target, Flow* flow, bool fromClick)
{
    if (fromClick && engine.swDrag) {
        engine.swDrag = false;
        engine.writeLog("Sale porque el release viene de un drag");
        return;
    }
    engine.swDrag = false;
    if (!target) {
        engine.services.stage.systemPointerHidden = false;
        return;
    }
    if (isWalkArea(target) && engine.WalkBlocked) return;

    if (engine.curFlowFriend) {
        Clip* menuScene = engine.RootChild("mcMenuScene");
        Clip* menuInv = engine.RootChild("mcMenuInv");
        const bool sceneMenuOpen = menuScene && menuScene->visible;
        if (sceneMenuOpen && !engine.IsMouseOverMenuScene()) {
            closeMenu(engine, menuScene);
            return;
        }
        if (menuInv && menuInv->visible && !engine.IsMouseOverMenuInv()) {
            closeMenu(engine, menuInv);
            return;
        }
        if (sceneMenuOpen) return;
        const bool walkPress = target->Tipo == objItem::KindTerrain && source && source->Tipo == objItem::KindMouse;
        if (CancelCurrentMouseWalkIfPossible(walkPress) == 0) return;
    }

    if (!fromClick && !CanDropOn(*target)) return;
    // An item that keeps no flow for this source starts nothing.
    if (!flow) return;

    LastItemDragged = source;
    LastItemTargeted = target;
    if (source) flow->DragItem = source;
    flow->TargetItem = target;
    engine.InitTasks(flow, nullptr, target);
}

bool Inventario::CanDropOn(const objItem& target) const
{
    const bool held = target.InInventory;
    const bool blocked = held ? engine.InventoryDragBlocked : engine.SceneDragBlocked;
    if (blocked)
        return Engine::ListContains(held ? engine.EnabledInventoryDragItems : engine.EnabledSceneDragItems, target.ID);
    if (target.MouseBlocked) {
        engine.writeLog("El item :" + target.ID + " tiene el mouse bloqueado... no hacemos caso al drop en " +
                        (held ? "inventario" : "escena"));
        return false;
    }
    return !Engine::ListContains(held ? engine.DisabledInventoryDragItems : engine.DisabledSceneDragItems, target.ID);
}

int Inventario::CancelCurrentMouseWalkIfPossible(bool checkPoint)
{
    Flow* running = engine.curFlowFriend;
    Escena* scene = engine.curScene;
    const objItem* mouse = scene ? scene->MouseItem : nullptr;
    const bool walkToClick = running && mouse && running->Name == mouse->ID && isWalkArea(running->TargetItem);

    bool mayCut = false;
    if (walkToClick) {
        if (checkPoint && !engine.PointIsWalkableInScene(engine.ReleaseXMouse, engine.ReleaseYMouse)) {
            engine.writeLog("El punto no es caminable.... la caminata actual se mantendrá");
            return 0;
        }
        bool walking = false, mayStop = false, mayNotStop = false, busy = false, done = false;
        for (const auto& owned : running->Tasks) {
            const Task& task = *owned;
            if (task.TaskType == "EVENT") continue;
            const bool decideOrDummy = task.TaskType == "DECIDE" || task.TaskType == "DUMMY";
            if (task.TaskType == "WALK" && active(task)) {
                walking = true;
                if (task.CanStopState == 2) (task.CanStop() ? mayStop : mayNotStop) = true;
            }
            if (decideOrDummy && active(task)) busy = true;
            if (!decideOrDummy && task.State == Task::Finished) done = true;
        }
        mayCut = walking && (mayStop || !(busy || done || mayNotStop));
    }

    MovieCharacterRecord* walker = engine.FindMouseWalkingCharacter();
    if (mayCut) {
        if (walker) {
            walker->swWalking = false;
            engine.RemoveWalkingMovieCharacter(walker, "inventario.processrelease");
            engine.FinishWalkTask(*walker);
        }
        engine.StopAllTasks(running);
        if (walker) {
            walker->WalkTask = nullptr;
            walker->ActiveWalkTask = nullptr;
            walker->curWalking = -1;
            walker->LastWalkMode = engine_text::upperCase(walker->curWalkMode);
            // The walker stands facing the way it last walked.
            if (engine.curScene) engine.curScene->StandCharacter(walker->curWalkMode, walker->CurItem);
            engine.RefreshAllDisfraces("WALK_CANCELED", false, walker);
        }
    }
    return engine.curFlowFriend ? 0 : 1;
}
