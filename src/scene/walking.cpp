// Terrain clicks and the walking step: a WALK task hands a walker and a
// target to ProcessTerrainClick, which places the walker at once (exit
// arrows, fast testing), or finds a path and lists the walker, or reports
// the target as unreachable. Each frame every walker moves one path point;
// on the frame after the last step it stands and its WALK task finishes.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "scene/engine_hooks.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

std::string upper(std::string text)
{
    // The lambda takes unsigned char because toupper is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

Clip* walkerClip(const MovieCharacterRecord& record)
{
    // CurMovie wins over the item's clip. The result may be null, so callers test it.
    if (record.CurMovie) return record.CurMovie;
    return record.CurItem ? record.CurItem->mc : nullptr;
}

Escena* walkerScene(const Engine& engine, const MovieCharacterRecord& record)
{
    return engine.curScene ? engine.curScene : record.CurrentScene;
}

}  // namespace

void Engine::FinishWalkTask(MovieCharacterRecord& record)
{
    // Cleared before finishing: the finish may start the next WALK of the
    // same character, which sets a new task.
    Task* task = record.WalkTask;
    record.WalkTask = nullptr;
    // An ActiveWalkTask that differs from the finished task belongs to another walk and stays.
    if (record.ActiveWalkTask == task) record.ActiveWalkTask = nullptr;
    if (task) task->Finish();
}

// Ends the walk but leaves WalkTask alone: the caller still has to finish it or stop its flow.
// With standOnlyWithMode, a walker that has neither a current nor a last mode keeps its present
// pose.
void Engine::StopWalker(MovieCharacterRecord& record, bool standOnlyWithMode)
{
    record.swWalking = false;
    RemoveWalkingMovieCharacter(&record, "STOPWALKER");
    record.curWalking = -1;
    record.ActiveWalkTask = nullptr;
    if (record.curWalkMode.empty()) record.curWalkMode = record.LastWalkMode;
    if (standOnlyWithMode && record.curWalkMode.empty()) return;
    if (Escena* scene = walkerScene(*this, record)) scene->StandCharacter(record.curWalkMode, record.CurItem);
}

// Without a target the click point is the pointer. Returns true when the walker was placed at once
// or a path was listed, false otherwise. The checks run in order: end a running walk, direct
// placement, item under the pointer, blocked cell, terrain bounds, then the path search.
bool Engine::ProcessTerrainClick(std::optional<platform::Point> target, MovieCharacterRecord* character)
{
    Escena* scene = curScene;
    if (!character && scene && scene->Personaje) character = FindMovieCharacter(scene->Personaje->name());
    if (!character || !scene) {
        writeLog("ProcessTerrainClick: no hay personaje que camine");
        return false;
    }
    MovieCharacterRecord& walker = *character;
    Clip* clip = walkerClip(walker);
    if (!clip) {
        writeLog("ProcessTerrainClick: el personaje " + walker.MovieName + " no tiene clip");
        // Finished even though nothing can walk, so the task is not left waiting.
        FinishWalkTask(walker);
        return false;
    }

    if (walker.swWalking) {
        writeLog("Esta Caminando ya no puede seguir caminando...otra vez!!!!!!");
        writeLog("Esto deberia ser algo IMPOSIBLE!!!!!");
        // The running walk ends first, finishing its own task, so that no
        // task is left waiting; then the new walk goes on.
        Task* fresh = walker.WalkTask;
        Task* old = walker.ActiveWalkTask;
        // StopWalking finds the old task in WalkTask, or null when both walks share one task, so
        // that the new walk's task is not finished early. The fresh task goes back into the slot
        // afterwards.
        walker.WalkTask = old != fresh ? old : nullptr;
        walker.StopWalking(*this);
        walker.WalkTask = fresh;
        walker.ActiveWalkTask = nullptr;
    }

    Task* task = walker.WalkTask;
    const bool fastTesting = main && main->FastTesting;
    bool direct = false;
    // DirectWalk is decided here unless it is already true: the flow's target item must have an ID
    // starting with FLECHA, the flow's name must not start with DELAY, and the flow must hold no
    // INVENTORY task. The answer is stored on the task.
    if (AllowDirectWalk && task) {
        if (!task->DirectWalk.value_or(false)) {
            const Flow* flow = task->OwnerFlow;
            if (flow && flow->TargetItem && flow->TargetItem->ID.starts_with("FLECHA") &&
                !flow->Name.starts_with("DELAY")) {
                if (flow->HasTaskType("INVENTORY"))
                    writeLog("El flujo " + flow->Name +
                             " tiene tareas de inventario .... por eso no se camina en forma directa ....");
                else
                    task->DirectWalk = true;
            }
        }
        direct = task->DirectWalk.value_or(false);
    }

    // The stage pointer is converted to the scene clip's own coordinates, the ones the grid
    // geometry and the walker's x and y use.
    const platform::Point pointer =
        scene->Movie ? scene->Movie->globalToLocal(services.stage.pointer()) : services.stage.pointer();
    const platform::Point point = target.value_or(pointer);

    // Placement skips every terrain check below. The pose is set before the task finishes, because
    // finishing may start the next walk.
    if (direct || fastTesting) {
        clip->x = point.x;
        clip->y = point.y;
        if (task && !task->Position.empty()) scene->StandCharacter(task->Position, walker.CurItem);
        FinishWalkTask(walker);
        CheckVisibility();
        ProcessProximity(clip, true);
        return true;
    }

    // Applies to pointer clicks only; a target given by the caller is walked to even while
    // SobreItem is set.
    if (!target && SobreItem) {
        StopWalker(walker);
        writeLog("ProcessTerrainClick 2.Antes de WalkTask.Finish");
        FinishWalkTask(walker);
        return false;
    }

    // The exact point is kept because the last step puts the walker there through
    // SnapToWalkTarget.
    walker.MouseX = point.x;
    walker.MouseY = point.y;
    const GridCell end = scene->Geometry().PointToCell(point);
    // EndRow and EndCol, like StartRow and StartCol below, are engine members through which
    // BuildWalkPath receives its ends. They must be set before it is called.
    EndRow = end.row;
    EndCol = end.col;

    // A pointer click on a blocked cell just stops the walker. A given target on such a cell goes
    // on to the path search, whose failure is reported through unreachable.
    if (!target && !CellIsWalkable(scene->TerrainMap, EndRow, EndCol)) {
        StopWalker(walker);
        writeLog("Se para al personaje en el frame: Stand_" + walker.curWalkMode);
        FinishWalkTask(walker);
        return false;
    }

    // Settles the task of a failed walk in one of two ways: stop the flows concerned, or add the
    // NOT_WALKABLE action and finish the task so its flow goes on. It returns false for the caller
    // to pass on.
    auto unreachable = [&] {
        if (task && task->StopFlowIfUnreachable) {
            walker.WalkTask = nullptr;
            // The main flow stops; a walk of another (free) flow stops that
            // flow too, so it is never left waiting. Never every flow.
            Flow* mainFlow = curFlowFriend;
            Flow* own = task->OwnerFlow;
            if (mainFlow) StopAllTasks(mainFlow, false);
            if (own && own != mainFlow) StopAllTasks(own, false);
            // With no flow to stop, the task is finished directly; WalkTask is already null, so
            // FinishWalkTask could not reach it.
            if (!mainFlow && !own) task->Finish();
        } else {
            AddAction("NOT_WALKABLE");
            FinishWalkTask(walker);
        }
        return false;
    };

    const platform::Rect& area = scene->BoundsTerreno;
    const bool inside = !area.isEmpty && area.left() <= point.x && point.x <= area.right() && area.top() <= point.y &&
                        point.y <= area.bottom();
    if (!inside) {
        writeLog("Punto destino no cae dentro del Terreno!!!!");
        StopWalker(walker, true);
        return unreachable();
    }

    // The old mode is saved in upper case for the standing pose, then cleared. An empty mode
    // differs from every view name, so the first WalkStep starts a walk loop: "Front" becomes
    // LastWalkMode "FRONT" and is played anew.
    walker.LastWalkMode = upper(walker.curWalkMode);
    walker.curWalkMode.clear();
    const GridCell start = scene->Geometry().PointToCell(clip->x, clip->y);
    StartRow = start.row;
    StartCol = start.col;

    // Another character walks around the active one's base even while that
    // base is free, unless the two already overlap.
    objItem* active = scene->CurCharacterItem;
    bool blockedActive = false;
    if (active && active->mc && active != walker.CurItem && active->mc != clip) {
        Clip* range = scene->Movie ? scene->Movie->child("mcWalkRange") : nullptr;
        const platform::Rect activeBounds = active->mc->getBounds();
        // The base is blocked for this search only if the active character is visible, its base is
        // free, the two clips do not overlap, and it touches the walk range. Blocking under an
        // overlapping walker could close off its own start cell.
        if (active->mc->visible && !active->BaseBlocked && !activeBounds.intersects(clip->getBounds()) && range &&
            activeBounds.intersects(range->getBounds())) {
            SetBaseBlocked(*scene, *active, true, true);
            // Read back from the item, so that the base is freed below only if it really became
            // blocked here.
            blockedActive = active->BaseBlocked;
        }
    }
    const bool found = BuildWalkPath(walker);
    // Freed before the result is looked at, so the temporary block is lifted on failure too.
    if (blockedActive) SetBaseBlocked(*scene, *active, false, true);

    if (!found) {
        writeLog(walker.fPath.empty() ? "MovieCharacter.fPath==null" : "MovieCharacter.fPath.length<=0");
        return unreachable();
    }
    // Remembers which task this walk serves, so that a later click during the walk can tell it
    // from a newly assigned one.
    walker.ActiveWalkTask = walker.WalkTask;
    return true;
}

// Searches from StartRow, StartCol to EndRow, EndCol and turns the cells into scene points. On
// success the walker is marked as walking and listed for the frame ticks; on failure fPath is left
// empty and the walker is not listed.
bool Engine::BuildWalkPath(MovieCharacterRecord& walker)
{
    Escena* scene = curScene;
    walker.fPath.clear();
    if (!scene) return false;
    PathResult result = WalkPathFinder.FindPath(scene->TerrainMap, StartRow, StartCol, EndRow, EndCol, IgnoreTerrain);
    if (!result.found()) {
        writeLog("1.  No hay forma de llegar a ese punto ... como si no hubiera hecho nada ... "
                 "MovieCharacter.fPath==null");
        SaveLog();
        return false;
    }
    if (result.cells.empty()) {
        writeLog("2. No hay forma de llegar a ese punto ... como si no hubiera hecho nada  "
                 "MovieCharacter.fPath.length=0");
        return false;
    }
    const bool slow = walker.WalkTask && walker.WalkTask->WalkSpeed == "SLOW";
    walker.VWalkCounter = 0;
    walker.HWalkCounter = 0;
    walker.swWalking = true;
    AddWalkingMovieCharacter(&walker);
    // Every entry a step heads for is painted, the half cells of a slow walk too.
    if (DebugMap.ShowMap) DrawPathCells(WalkCells(result.cells, slow));
    for (const platform::Point& p : WalkPathPoints(result.cells, scene->Geometry(), slow))
        walker.fPath.emplace_back(p.x, p.y);
    // WalkStep lowers the index before reading, so the last entry is not headed for and the path
    // runs down to entry 0. Four points start at 3, steps read entries 2, 1 and 0, and the fourth
    // tick ends the walk. A single point gives 0, and the first tick ends it.
    walker.curWalking = int(walker.fPath.size()) - 1;
    return true;
}

void Engine::ProcessWalkingCharacters()
{
    // Every walker listed when the tick begins gets its tick, also when
    // another arrives (and leaves the list) before it.
    std::vector<MovieCharacterRecord*> walkers;
    for (MovieCharacterRecord* walker : WalkingMovieCharacters) walkers.push_back(walker);
    for (MovieCharacterRecord* walker : walkers) CheckWalking(*walker);
    // Runs over the live list after all steps, so proximity is tested at the new positions, and
    // visibility is flagged only if someone is still listed.
    for (MovieCharacterRecord* walker : WalkingMovieCharacters) {
        if (walker->CurItem && walker->CurItem->mc) ProcessProximity(walker->CurItem->mc);
        CheckVisibilityEnterFrame = true;
    }
}

void Engine::CheckWalking(MovieCharacterRecord& walker)
{
    // A walker from the copied list may have been stopped by an earlier walker's finish in the
    // same tick.
    if (!walker.swWalking) return;
    if (walker.curWalking > 0) {
        WalkStep(walker);
        return;
    }
    walker.swWalking = false;
    RemoveWalkingMovieCharacter(&walker, "CHECKWALKING");
    walker.curWalking = -1;
    // A walk that ends before any step still has the empty mode set at its start.
    if (walker.curWalkMode.empty()) walker.curWalkMode = walker.LastWalkMode;
    if (Escena* scene = walkerScene(*this, walker)) scene->StandCharacter(walker.curWalkMode, walker.CurItem);
    Task* task = walker.WalkTask;
    if (task && !task->Orientation.empty() && walker.CurItem && walker.CurItem->mc) {
        Clip* clip = walker.CurItem->mc;
        // Must come before FinishWalkTask, which clears WalkTask. Any value other than POSITIVE
        // mirrors the clip; the absolute value keeps its size, so -0.8 becomes 0.8 for POSITIVE.
        clip->scaleX = task->Orientation == "POSITIVE" ? std::abs(clip->scaleX) : -std::abs(clip->scaleX);
    }
    FinishWalkTask(walker);
}

void Engine::WalkStep(MovieCharacterRecord& walker)
{
    Clip* clip = walkerClip(walker);
    // An index equal to the size is accepted because it is lowered before the read. A lost clip or
    // a bad index ends the walk and its task instead of leaving the walker listed.
    if (!clip || walker.curWalking <= 0 || walker.curWalking > int(walker.fPath.size())) {
        StopWalker(walker);
        FinishWalkTask(walker);
        return;
    }
    walker.curWalking -= 1;
    const auto [px, py] = walker.fPath[size_t(walker.curWalking)];
    // Rounded to whole pixels, so a sideways drift of 0.4 counts as no horizontal movement when
    // the view is chosen.
    DeltaX = RoundHalfUp(px - clip->x);
    DeltaY = RoundHalfUp(py - clip->y);

    // The view follows the step's direction, with some smoothing. After two vertical steps in a
    // row, one sideways step still shows the vertical view and resets VWalkCounter to 1, so a
    // second sideways step turns lateral. A sideways step also stays vertical when the next point
    // lies straight above or below this one.
    bool vertical = false;
    if (DeltaX == 0) {
        vertical = true;
        walker.HWalkCounter = 0;
        walker.VWalkCounter += 1;
    } else if (walker.VWalkCounter >= 2 ||
               (walker.curWalking > 0 && RoundHalfUp(walker.fPath[size_t(walker.curWalking - 1)].first - px) == 0)) {
        vertical = true;
        walker.HWalkCounter = 1;
        walker.VWalkCounter = 1;
    } else {
        walker.HWalkCounter += 1;
        walker.VWalkCounter = 0;
    }

    // The task's direction wins over the walker's own. Forcing changes only the view and its
    // deltas; the clip still moves to px, py.
    const std::string& forced =
        walker.WalkTask && !walker.WalkTask->WalkDirection.empty() ? walker.WalkTask->WalkDirection : walker.WalkDirection;
    if (forced == "LEFT" || forced == "RIGHT") {
        vertical = false;
        DeltaX = forced == "LEFT" ? -1 : 1;
        DeltaY = 0;
    } else if (forced == "FRONT" || forced == "BACK") {
        vertical = true;
        DeltaX = 0;
        DeltaY = forced == "FRONT" ? 1 : -1;
    }

    auto play = [&](std::string_view view) {
        PlayWalkLoop(*clip, &walker, view, true);
        clip->links.IsAnimating = true;
    };
    if (vertical) {
        if (!walker.SameLateralFront) clip->scaleX = std::abs(clip->scaleX);
        const std::string_view mode = DeltaY > 0 ? "Front" : "Back";
        // The loop is started only on a change of view; replaying it each step would restart the
        // animation.
        if (walker.curWalkMode != mode) {
            play(mode);
            walker.curWalkMode = std::string(mode);
        }
    } else {
        const bool facesLeft = walker.LateralFacing == "LEFT";
        const bool right = DeltaX > 0;
        // The drawing faces LateralFacing at a positive scale: walking the other way mirrors it.
        const bool negative = right == facesLeft;
        // Set on every lateral step, outside the mode test, so a turn from left to right mirrors
        // the clip while the mode stays Lateral.
        clip->scaleX = negative ? -std::abs(clip->scaleX) : std::abs(clip->scaleX);
        if (walker.curWalkMode != "Lateral") {
            // Without MirrorLateral the loop is named by direction: Lateral_D when moving right,
            // Lateral_I when moving left, whichever way the drawing faces.
            if (walker.MirrorLateral)
                play("Lateral");
            else if (negative)
                play(facesLeft ? "Lateral_D" : "Lateral_I");
            else
                play(facesLeft ? "Lateral_I" : "Lateral_D");
            walker.curWalkMode = "Lateral";
        }
    }

    // The last step goes to the exact target instead of the path point. swWalking stays set, and
    // the next tick makes the walker stand.
    if (walker.curWalking == 0) {
        SnapToWalkTarget(walker);
    } else {
        clip->x = px;
        clip->y = py;
    }
}

void Engine::SnapToWalkTarget(MovieCharacterRecord& walker)
{
    if (Clip* clip = walkerClip(walker)) {
        clip->x = walker.MouseX;
        clip->y = walker.MouseY;
    }
}

// --- what the flows ask of the walk grid -------------------------------------------------------------

void Engine::ReblockItemBase(objItem& item)
{
    Escena* scene = item.Scene;
    if (!scene) return;
    // The base may have moved: its old cells are freed from the cache, then
    // it is scanned where it stands now.
    if (item.BaseBlocked) SetBaseBlocked(*scene, item, false, true);
    item.ReScanBase = true;
    // Asked for even if the base was free before; only the freeing above depends on BaseBlocked.
    SetBaseBlocked(*scene, item, true, true);
}

void Engine::StopCharacterWalking(MovieCharacterRecord& record) { record.StopWalking(*this); }

bool Engine::PointIsWalkableInScene(double stageX, double stageY)
{
    return curScene && curScene->PointIsWalkable(stageX, stageY, false, false);
}
