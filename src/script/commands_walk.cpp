// WALK: a character walks across the current scene's walk grid to the last
// click (MOUSE), to the flow's target item (TARGET), to a named item (ITEM)
// or clip (MOVIE), or up to another character (CHARACTER), and the task
// finishes when it gets there. The handler only chooses the walker and the
// destination and prepares the grid around both; ProcessTerrainClick builds
// the path and the per-frame walking finishes the task on arrival.
//
// Two cases that would leave a flow waiting forever end instead: a walker
// whose start cell stays blocked is treated as an unreachable destination,
// and a CHARACTER walk with no character to walk to finishes at once. A new
// walk for a character that still walks for another task ends that walk
// first, so the earlier task finishes (keeping its facing) instead of hanging.
#include <cmath>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

using platform::Point;

constexpr const char* kFlagRight = "WALK_CHARACTER_RIGHT";
constexpr const char* kFlagLeft = "WALK_CHARACTER_LEFT";
constexpr const char* kFlagUp = "WALK_CHARACTER_UP";
constexpr const char* kFlagDown = "WALK_CHARACTER_DOWN";

// A destination clip that cannot be found is sent here: outside every walk
// area, so the walk ends as unreachable.
constexpr Point kNowhere{100000, 100000};

struct Walker {
    MovieCharacterRecord* record = nullptr;
    Clip* clip = nullptr;
    objItem* item = nullptr;
};

objItem* itemOfClip(const Escena& scene, Clip* clip)
{
    if (!clip) return nullptr;
    if (clip->links.OwnerItem) return clip->links.OwnerItem;
    return scene.FindItemByMovie(clip->name());
}

// The stage point of a clip's origin.
Point stageOrigin(const Clip& clip) { return clip.localToGlobal({0, 0}); }

Point toScene(const Escena& scene, Point stage) { return scene.Movie ? scene.Movie->globalToLocal(stage) : stage; }

double squaredDistance(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

bool releasesNearBases(const Task& task) { return task.ReleaseNearBases.value_or(false); }

// The walk-grid cell under the walker's feet is blocked.
bool IsStartCellBlocked(Engine& e, const objItem& item)
{
    return e.curScene && item.mc && e.curScene->IsCellBlocked(item.mc->x, item.mc->y);
}

// A walker standing on its own (or another) blocked base frees it, so that
// the path search can leave the start cell.
void FreeBlockedStart(Engine& e, Task& task, objItem& item)
{
    if (!IsStartCellBlocked(e, item)) return;
    Escena* scene = item.Scene ? item.Scene : e.curScene;
    if (!scene) return;
    item.BaseBlocked = true;
    e.SetBaseBlocked(*scene, item, false, !releasesNearBases(task));
    item.ReScanBase = true;
}

// Stops the task's own flow (never every flow: a task outside a flow just ends).
void stopOwnFlow(Engine& e, Task& task)
{
    if (task.OwnerFlow)
        e.StopAllTasks(task.OwnerFlow);
    else
        task.Finish();
}

// The walker takes the task as its walk task; a walk still in progress for
// another task is ended first, which finishes that task.
void claimWalker(Engine& e, MovieCharacterRecord& record, Task& task)
{
    if (record.swWalking) {
        Task* running = record.ActiveWalkTask ? record.ActiveWalkTask : record.WalkTask;
        if (running && running != &task) {
            e.writeLog("WALK: " + record.MovieName + " ya caminaba para la tarea " + running->ID +
                       ", esa caminata termina para empezar la de " + task.ID);
            record.WalkTask = running;
            record.StopWalking(e);
            record.ActiveWalkTask = nullptr;
        }
    }
    record.WalkTask = &task;
}

// The walker no longer waits on the task (it ended without walking).
void releaseWalker(MovieCharacterRecord& record, const Task& task)
{
    if (record.WalkTask == &task) record.WalkTask = nullptr;
}

// A walk that cannot start (its start cell stays blocked) ends the way an
// unreachable destination does, so its flow does not wait forever.
void endAsUnreachable(Engine& e, Task& task, MovieCharacterRecord& record)
{
    releaseWalker(record, task);
    if (task.StopFlowIfUnreachable) {
        stopOwnFlow(e, task);
    } else {
        e.AddAction("NOT_WALKABLE");
        task.Finish();
    }
}

// The grid's picture at the walker's feet into the log, then the log to its file.
void dumpAndSave(Engine& e, const Walker& walker)
{
    if (e.curScene && walker.clip) e.writeLog(e.curScene->DumpMap(Point{walker.clip->x, walker.clip->y}));
    e.SaveLog();
}

std::optional<Walker> chooseWalker(Engine& e, Task& task)
{
    Escena* scene = e.curScene;
    Walker w;
    const std::string name = script::ExpandedArgument(task, task.CharacterMovieName);
    if (!name.empty()) {
        w.clip = scene->FindMovie(name);
        if (!w.clip) {
            e.FatalError("No se encontró el movie:" + name + " se cancela el juego");
            return std::nullopt;
        }
        w.item = itemOfClip(*scene, w.clip);
        if (!w.item) {
            e.FatalError("FATAL ERROR ... El item: " + name + " NO EXISTE!!!!!!!!");
            return std::nullopt;
        }
        w.record = e.FindMovieCharacter(name);
    } else {
        w.clip = scene->Personaje;
        if (!w.clip) {
            e.writeLog("FATAL ERROR .....No hay caracter activo para efectuar la caminata!!!!!!!!");
            stopOwnFlow(e, task);
            return std::nullopt;
        }
        w.item = scene->CurCharacterItem ? scene->CurCharacterItem : itemOfClip(*scene, w.clip);
        w.record = e.FindMovieCharacter(w.clip->name());
    }
    if (!w.record && w.item) w.record = w.item->MovieCharacter;
    if (!w.item || !w.record) {
        e.FatalError("FATAL ERROR ... El item: " + w.clip->name() + " no es un personaje que pueda caminar!!!!!!!!");
        return std::nullopt;
    }
    return w;
}

// --- MOUSE -------------------------------------------------------------------------------------------

// Each sub's steps; false when the walk was given up before the end (the
// walker's head and costumes are then left as they are).
bool walkToClick(Engine& e, Task& task, const Walker& w)
{
    Escena& scene = *e.curScene;
    claimWalker(e, *w.record, task);
    const Point point = toScene(scene, {e.ReleaseXMouse, e.ReleaseYMouse});
    if (task.ValidateFunction && !task.ValidateFunction(point.x, point.y)) {
        e.writeLog("StopAllTasks desde PerformWalk ValidateFunction MOUSE");
        releaseWalker(*w.record, task);
        stopOwnFlow(e, task);
        return false;
    }
    task.TargetX = point.x;
    task.TargetY = point.y;
    FreeBlockedStart(e, task, *w.item);
    if (IsStartCellBlocked(e, *w.item)) {
        e.writeLog("El origen está bloqueado");
        endAsUnreachable(e, task, *w.record);
    } else {
        e.ProcessTerrainClick(point, w.record);
    }
    if (releasesNearBases(task)) e.BlockNearBases(&scene);
    return true;
}

// --- TARGET, ITEM, MOVIE -----------------------------------------------------------------------------

Clip* destinationClip(Engine& e, Task& task)
{
    Escena& scene = *e.curScene;
    if (task.SubType == "TARGET") {
        objItem* target = task.OwnerFlow ? task.OwnerFlow->TargetItem : nullptr;
        Clip* clip = target && target->mc ? target->mc->child("mcTarget") : nullptr;
        const std::string id = target ? target->ID : std::string();
        if (!clip) e.writeLog("FATAL ERROR!!!!! No se pudo encontrar el Target del item: " + id + " !!!!!");
        return clip;
    }
    if (task.SubType == "ITEM") {
        const std::string id = script::ExpandedArgument(task, task.ItemName);
        objItem* item = e.FindItem(id, {}, &task);
        Clip* clip = item ? item->mc : nullptr;
        if (clip && task.UseMcTarget) clip = clip->child("mcTarget");
        if (!clip) e.writeLog("FATAL ERROR!!!!! No se pudo encontrar el Target del item: " + id + " !!!!!");
        return clip;
    }
    const std::string path = script::ExpandedArgument(task, task.MovieName);
    Clip* clip = scene.FindMovie(path);
    if (!clip) e.writeLog("FATAL ERROR!!!!! No se pudo encontrar el Movie: " + path + " !!!!!");
    return clip;
}

bool walkToClip(Engine& e, Task& task, const Walker& w)
{
    Escena& scene = *e.curScene;
    claimWalker(e, *w.record, task);
    Clip* target = destinationClip(e, task);
    Point point = kNowhere;
    if (!target)
        e.writeLog("FATAL ERROR!!!!! No se pudo encontrar el punto destino para caminar!!!!!");
    else
        point = toScene(scene, stageOrigin(*target));
    if (task.KeepX) point.x = w.clip->x;
    if (task.KeepY) point.y = w.clip->y;

    const bool openLines = !e.IgnoreTerrain && (task.FreeTargetPointIfBlocked.value_or(false) || e.FastTestingUsed);
    if (openLines) scene.OpenCellLines(point.x, point.y);
    if (task.ValidateFunction && !task.ValidateFunction(point.x, point.y)) {
        if (openLines) scene.CloseCellLines();
        releaseWalker(*w.record, task);
        stopOwnFlow(e, task);
        return false;
    }

    FreeBlockedStart(e, task, *w.item);
    if (IsStartCellBlocked(e, *w.item)) {
        e.writeLog("Item.ID=" + w.item->ID);
        e.writeLog(std::string("ReleaseNearBases=") + (releasesNearBases(task) ? "true" : "false"));
        e.writeLog("2.El origen está bloqueado, no puede empezar a caminar!!!!");
        dumpAndSave(e, w);
        endAsUnreachable(e, task, *w.record);
    } else if (!e.ProcessTerrainClick(point, w.record)) {
        e.writeLog("Task.PerformWalk ...No se pudo alcanzar el movie:" + (target ? target->name() : std::string()));
        dumpAndSave(e, w);
    }
    if (releasesNearBases(task)) e.BlockNearBases(&scene);
    if (openLines) scene.CloseCellLines();
    return true;
}

// --- CHARACTER ---------------------------------------------------------------------------------------

struct StandSide {
    Point point;
    bool nearGood = false;
    bool good = false;
};

// The better of two stand points: only good ones count (near-good ones when
// neither is good); of two the nearer to the walker, a tie going to the
// second. None: no side can be stood on.
const StandSide* chooseSide(StandSide& first, StandSide& second, Point walker)
{
    if (!first.good && !second.good) {
        first.good = first.nearGood;
        second.good = second.nearGood;
    }
    if (first.good && second.good)
        return squaredDistance(first.point, walker) < squaredDistance(second.point, walker) ? &first : &second;
    if (first.good) return &first;
    if (second.good) return &second;
    return nullptr;
}

bool walkToCharacter(Engine& e, Task& task, const Walker& w, bool fromTerrain)
{
    Escena& scene = *e.curScene;
    e.RedrawWalkMap();
    claimWalker(e, *w.record, task);
    if (task.TargetMovieCharacter.empty()) {
        e.writeLog("WALK CHARACTER sin TargetMovieCharacter: la tarea " + task.ID + " termina sin caminar");
        releaseWalker(*w.record, task);
        task.Finish();
        return false;
    }
    for (const char* flag : {kFlagRight, kFlagLeft, kFlagUp, kFlagDown}) e.RemoveAction(flag);
    w.item->FaceToFaceAction.clear();
    if (task.MovieName.empty()) task.MovieName = "mcTarget";

    const std::string otherName = script::ExpandedArgument(task, task.TargetMovieCharacter);
    task.TargetCharMovie = scene.Movie ? scene.Movie->child(otherName) : nullptr;
    if (!task.TargetCharMovie) {
        e.FatalError("No se encontró el character: " + otherName + " en la escena actual ... se cancela el juego");
        return false;
    }
    const std::string guideName = script::ExpandedArgument(task, task.MovieName);
    Clip* guide = task.TargetCharMovie->child(guideName);
    if (!guide) guide = task.TargetCharMovie->findPath(guideName);
    if (!guide) {
        e.writeLog("No se encontró la guia: " + guideName + " en el character: " + task.TargetCharMovie->name());
        releaseWalker(*w.record, task);
        task.Finish();
        return false;
    }

    FreeBlockedStart(e, task, *w.item);
    const Point W = stageOrigin(*w.clip), T = stageOrigin(*task.TargetCharMovie), G = stageOrigin(*guide);
    const double dx = std::fabs(G.x - T.x), dy = dx / 4;
    auto walkable = [&](Point p) { return scene.PointIsWalkable(p.x, p.y, fromTerrain, false); };
    auto side = [&](double sx, double sy) {
        StandSide s;
        s.point = {T.x + sx, T.y + sy};
        s.nearGood = walkable(s.point);
        s.good = s.nearGood && (!task.CheckFarStandPoint || walkable({T.x + 1.2 * sx, T.y + 1.2 * sy}));
        return s;
    };

    std::optional<Point> stand;
    auto take = [&](const StandSide& s, const char* flag) {
        stand = s.point;
        e.AddAction(flag);
        w.item->FaceToFaceAction = flag;
    };
    if (task.UseLateralStandPoints) {
        StandSide left = side(-dx, 0), right = side(dx, 0);
        const StandSide* chosen = chooseSide(left, right, W);
        if (chosen == &right)
            take(right, kFlagRight);
        else if (chosen == &left)
            take(left, kFlagLeft);
        else
            e.RedrawWalkMap();
    }
    if (task.UseVerticalStandPoints && !stand) {
        StandSide up = side(0, -dy), down = side(0, dy);
        const StandSide* chosen = chooseSide(up, down, W);
        if (chosen == &down)
            take(down, kFlagDown);
        else if (chosen == &up)
            take(up, kFlagUp);
    }

    Point point = toScene(scene, stand.value_or(G));
    if (task.KeepX) point.x = w.clip->x;
    if (task.KeepY) point.y = w.clip->y;
    if (task.ValidateFunction && !task.ValidateFunction(point.x, point.y)) {
        e.writeLog("StopAllTasks desde PerformWalk ValidateFunction CHARACTER");
        releaseWalker(*w.record, task);
        stopOwnFlow(e, task);
        return false;
    }

    if (!IsStartCellBlocked(e, *w.item)) {
        if (!e.ProcessTerrainClick(point, w.record)) {
            e.writeLog("No se pudo alcanzar el caracter:" + task.TargetCharMovie->name());
            dumpAndSave(e, w);
        }
    } else {
        e.writeLog("1.El origen está bloqueado, no es posible caminar");
        dumpAndSave(e, w);
        endAsUnreachable(e, task, *w.record);
    }
    if (releasesNearBases(task)) e.BlockNearBases(&scene);
    return true;
}

// --- the handler -------------------------------------------------------------------------------------

void PerformWalk(Task& task, bool)
{
    Engine& e = *task.engine;
    Escena* scene = e.curScene;
    const objItem* owner = task.OwnerFlow ? task.OwnerFlow->Item : nullptr;
    const Escena* ownerScene = owner && owner->Scene ? owner->Scene : scene;
    if (!scene || !ownerScene || !ownerScene->Movie || !ownerScene->Movie->child("mcWalkRange")) {
        e.FatalError("FATAL ERROR: Está intentando caminar sin haber definido un WalkRange!!!!!");
        return;
    }
    const bool fromTerrain = owner && owner->Tipo == objItem::KindTerrain;

    if (task.SubType == "MOUSE" && !scene->PointIsWalkable(e.ReleaseXMouse, e.ReleaseYMouse, fromTerrain, true)) {
        stopOwnFlow(e, task);
        return;
    }

    const std::optional<Walker> found = chooseWalker(e, task);
    if (!found) return;
    const Walker& w = *found;
    task.Item = w.item;
    task.ItemCharacter = w.item;
    if (task.SubType != "ITEM" && !task.ItemName.empty()) task.ItemName = w.item->ID;

    if (task.BringCharacterToScene && w.record->CurrentScene != scene)
        e.ChangeCharacterScene(w.record->MovieName, scene->Name, true, true);

    bool reachedEnd = false;
    if (task.SubType == "MOUSE") {
        reachedEnd = walkToClick(e, task, w);
    } else if (task.SubType == "TARGET" || task.SubType == "ITEM" || task.SubType == "MOVIE") {
        reachedEnd = walkToClip(e, task, w);
    } else if (task.SubType == "CHARACTER") {
        reachedEnd = walkToCharacter(e, task, w, fromTerrain);
    } else {
        e.writeLog("WALK: subtipo desconocido " + task.SubType + " en la tarea " + task.ID + ": termina sin caminar");
        task.Finish();
    }
    if (!reachedEnd || e.GameOver) return;

    task.ApplyExpresion(w.item->NormalExpresion, true, w.item);
    e.RefreshAllDisfraces("INIT_WALK", false, w.record);
}

// The walk's own steps of Finish, before the stance of Position.
bool FinishWalk(Task& task)
{
    Engine& e = *task.engine;
    if (task.CanStop() && task.OwnerFlow) task.OwnerFlow->LastWalkTask = true;
    e.CheckItemRolled();

    objItem* walker = task.Item;
    Escena* scene = e.curScene;
    if (task.SubType == "CHARACTER" && task.FaceToFace && walker && scene && task.TargetCharMovie) {
        const std::string& action = walker->FaceToFaceAction;
        const bool right = action == kFlagRight, left = action == kFlagLeft;
        if (right || left) {
            Clip* other = task.TargetCharMovie;
            scene->StandCharacter(right ? "LEFT" : "RIGHT", walker);
            objItem* otherItem = itemOfClip(*scene, other);
            if (task.StandOtherCharacter && otherItem) {
                scene->StandCharacter(right ? "RIGHT" : "LEFT", otherItem, true);
            } else {
                const MovieCharacterRecord* record = e.FindMovieCharacter(other->name());
                const std::string facing = record ? record->LateralFacing : std::string("LEFT");
                const bool positive = facing == (right ? "RIGHT" : "LEFT");
                other->scaleX = positive ? std::fabs(other->scaleX) : -std::fabs(other->scaleX);
            }
        }
    }

    if (walker && scene && scene->CurCharacterItem && walker != scene->CurCharacterItem && walker->Scene)
        e.SetBaseBlocked(*walker->Scene, *walker, true, true);
    return false;
}

const script::CommandRegistrar registerWalk{"WALK", [] {
                                                script::CommandHandler handler;
                                                handler.perform = PerformWalk;
                                                handler.cleanUp = FinishWalk;
                                                return handler;
                                            }()};

}  // namespace
