/*
 * Builds a flow's list of tasks, registers each task with the engine, and prepares, finds and
 * pauses them. AddTask first turns the written command into its real keyword, then stores the task
 * and enters it in the engine's lists. PrepareTasks runs afterwards, since parents can be resolved
 * only once the tasks they name exist. The flow reaches the engine through its owner item, so
 * without an owner its tasks are kept but not registered.
 */
#include "script/flow.h"

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"

namespace {

std::string captionOf(const List1<std::string>& messages, int languageIndex)
{
    // Languages count from 1. With two captions and language 3 the first caption is used, which
    // exists because the constructor of Flow adds one to each list.
    return messages.count() >= languageIndex && languageIndex >= 1 ? messages[languageIndex] : messages[1];
}

}  // namespace

// The rules run from top to bottom on the result so far, so their order matters. INV with
// SLOTS_VISIBLE becomes INVENTORY with VISIBLE. CHANGE_SCENE_SOUND gets its sub before the rule
// for an empty SCENE sub, which would otherwise see none and choose CHANGE.
std::pair<std::string, std::string> RewriteTaskAlias(std::string type, std::string sub)
{
    if (type == "INV") {
        type = "INVENTORY";
        if (sub == "SLOTS_VISIBLE") sub = "VISIBLE";
    }
    if (type == "INVENTORY_OPTIONS") type = "OPTIONS";
    if (type == "MOVIE_ITEM") type = "ITEM";
    if (type == "CHANGE_SCENE_SOUND") {
        type = "SCENE";
        sub = "CHANGE_SOUND";
    }
    if (type == "SCENE" && sub.empty()) sub = "CHANGE";
    if (type == "DO" && sub == "TALK") {
        type = "TALK";
        sub.clear();
    }
    if (type == "RESUME_SCENE_SOUND" && sub.empty()) {
        type = "SCENE";
        sub = "RESUME_SOUND";
    }
    if (type == "TURN" && sub.empty()) type = "ORIENTATION";
    if (type == "OBJECT") type = "ITEM";
    if (type == "GOTO") type = "FINISH_GAME";
    return {std::move(type), std::move(sub)};
}

Engine* Flow::engine() const { return Item ? &Item->engine : nullptr; }

std::string Flow::Caption() const
{
    Engine* e = engine();
    return captionOf(Messages, e ? e->curLanguageIndex : 1);
}

std::string Flow::InvCaption() const
{
    Engine* e = engine();
    return captionOf(Messages2, e ? e->curLanguageIndex : 1);
}

void Flow::AddMessage(std::string caption, std::string invCaption)
{
    // Both lists grow together, so one index means the same language in each of them.
    Messages.add(std::move(caption));
    Messages2.add(std::move(invCaption));
}

Task* Flow::AddTask(std::string id, std::string type, std::string subType, std::string val, std::string parentId)
{
    auto [command, sub] = RewriteTaskAlias(std::move(type), std::move(subType));
    // The parent is compared here because parentId is moved into the new task just below.
    const bool start = parentId == "START";
    const bool startInv = parentId == "START_INV";
    auto made = std::make_unique<Task>(std::move(id), std::move(command), std::move(sub), std::move(val), this,
                                       std::move(parentId));
    Task* task = made.get();
    // The flow owns its tasks. Each lies in its own allocation, so the plain pointers held by the
    // engine and by scenes stay valid when this vector grows.
    Tasks.push_back(std::move(made));
    Engine* e = engine();
    task->engine = e;
    if (!e) return task;

    task->Index = e->Tasks.add(task);
    if (task->TaskType == "SOUND") e->SoundTasks.add(task);

    const std::string owner = Item ? Item->ID : std::string();
    const std::string sceneName = Item && Item->Scene ? Item->Scene->Name : std::string();
    auto secondStart = [&](std::string_view which) {
        e->writeLog("FATAL ERROR: EL FLUJO: " + Name + " perteneciente al Item: " + owner + " de la escena: " +
                    sceneName + " tiene mas de una tarea " + std::string(which));
        e->FatalDataError = true;
    };
    if (start) {
        // The first START task keeps its place. A second one is still stored with the flow, but
        // the load is marked as a fatal data error.
        if (!StartTask)
            StartTask = task;
        else
            secondStart("START");
    }
    if (startInv) {
        if (!StartInvTask)
            StartInvTask = task;
        else
            secondStart("START_INV");
    }

    // A command that nothing would ever finish is refused while the rooms
    // load, like the other data errors, instead of hanging its flow in play.
    // Playing on with such data, the load's room data check tells it once
    // and the task finishes when it runs.
    if (!task->Handler && e->StopOnRoomDataErrors) {
        e->writeLog("FATAL ERROR: La tarea: " + task->ID + " del flujo: " + Name + " sobre: " + owner +
                    " de la escena: " + sceneName + " tiene un comando desconocido: " + task->TaskType +
                    (task->SubType.empty() ? std::string() : " (subtipo " + task->SubType + ")"));
        e->FatalDataError = true;
    }

    if (task->TaskType == "EVENT") {
        task->Waiting = false;
        task->TimerState = "S";
        // MatchEventTaskAction searches these scene lists, so an event made while no scene is
        // current is not found by its flags.
        if (Escena* building = e->curScene) {
            building->EventTasks.add(task);
            task->ParentScene = building;
        }
        EventTask = task;
    }
    return task;
}

Task* Flow::FindTask(std::string_view id) const
{
    for (const auto& task : Tasks)
        if (task->ID == id) return task.get();
    return nullptr;
}

void Flow::LaunchTask(std::string_view id)
{
    if (Task* task = FindTask(id)) task->Perform();
}

bool Flow::HasTaskType(std::string_view type, std::string_view subType) const
{
    for (const auto& task : Tasks)
        if (task->TaskType == type && (subType.empty() || task->SubType == subType)) return true;
    return false;
}

bool Flow::IsBusy() const
{
    for (const auto& task : Tasks)
        if (task->IsBusy()) return true;
    return false;
}

int Flow::PrepareTasks()
{
    for (const auto& owned : Tasks) {
        Task& task = *owned;
        // The first bad parent ends the pass, and the tasks after it are left unprepared.
        if (task.ResolveParents() == -2) return -2;
        task.ResolveFinishParents();
        if (task.TaskType == "WALK") {
            // The scenes carry no walk defaults of their own in this engine:
            // an unset switch is off.
            if (!task.ReleaseNearBases) task.ReleaseNearBases = false;
            if (!task.FreeTargetPointIfBlocked) task.FreeTargetPointIfBlocked = false;
        }
        // Tweens with no length would never reach their end: the data is told here.
        const bool tween = (task.TaskType == "MOVE" && task.MoveMode == "TWEEN" && task.TweenFrames <= 0) ||
                           (task.TaskType == "ZOOM" && (task.SubType == "TWEEN" || task.SubType == "TWEEN_RESET") &&
                            task.ZoomFrames <= 0) ||
                           ((task.TaskType == "MOVIE" || task.TaskType == "ITEM") && task.SubType == "ALPHA_TWEEN" &&
                            task.TweenFrames <= 0 && task.DeltaAlpha == 0);
        // This is only a notice in the log: the task is kept and loading goes on.
        if (tween && task.engine)
            task.engine->writeLog("AVISO DE DATOS: la tarea: " + task.ID + " del flujo: " + Name + " sobre: " +
                                  (Item ? Item->ID : std::string()) + " es una transicion sin duracion");
        if (task.TaskType == "EVENT") {
            // An event that names no item launches a flow of the item it belongs to, so
            // PerformDelay later finds a real id here.
            if (task.ItemName.empty() || task.ItemName == "CURRENT_DELAY") task.ItemName = Item ? Item->ID : "";
            // An event that starts by itself is switched on through its own enable flag, the same
            // one that game data can raise during play.
            if (task.AutoStart && task.engine) task.engine->AddAction(task.EnableAction);
            if (task.mcTimer) task.mcTimer->links.PadreTask = &task;
        }
    }
    return 0;
}

void Flow::PauseAnimations(bool pause)
{
    for (const auto& owned : Tasks) {
        const Task& task = *owned;
        if (task.State == Task::Idle || task.State == Task::Finished) continue;
        Clip* clip = task.AniMovieTarget;
        // Clips not marked as animating are passed over, so resuming does not start a clip that
        // was standing still.
        if (!clip || !clip->links.IsAnimating) continue;
        if (task.SubType != "GOTOANDPLAY" && task.SubType != "GOTOANDPLAYMC" && task.SubType != "PLAY") continue;
        if (pause)
            clip->stop();
        else
            clip->play();
    }
}
