// The clip commands: ITEM acts on a registered item's clip, MOVIE on any clip
// named by a path. They show and hide, play labelled segments (WAIT finishes
// on the clip's end marker, NOWAIT at once and the marker only stops the
// clip later), stop and restart, reorder, fade and resize. Fades and resizes
// run in state 10 and land exactly on their targets.
#include <cmath>
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> set)
{
    for (std::string_view s : set)
        if (value == s) return true;
    return false;
}

bool isAnimationSub(std::string_view sub)
{
    return isOneOf(sub, {"GOTOANDPLAY", "GOTOANDPLAYMC", "GOTOANDSTOP", "GOTOANDSTOPMC"});
}
bool isPlaySub(std::string_view sub) { return sub == "GOTOANDPLAY" || sub == "GOTOANDPLAYMC"; }

// The item's bounds; a prop without a graph has none to measure (the engine would stop on it).
void updateBounds(objItem& item)
{
    if (item.IsCharacter || item.graph()) item.UpdateRectMovieRef();
}

bool truthy(std::string_view value) { return value == "true" || value == "TRUE" || value == "1"; }

double numberOr(std::string_view text, double fallback)
{
    try {
        size_t used = 0;
        const double v = std::stod(std::string(text), &used);
        return std::isfinite(v) ? v : fallback;
    } catch (...) {
        return fallback;
    }
}

// --- resolving the target ------------------------------------------------------------------------

bool resolveItem(Task& task, bool finishOnFail)
{
    Engine& e = *task.engine;
    if (task.WaitMode.empty()) task.WaitMode = "NOWAIT";
    task.Item = task.ItemName == "DRAGGED_ITEM" ? e.LastItemDragged()
                                                : e.FindItem(script::ExpandedArgument(task, task.ItemName), {}, &task);
    if (!task.Item) {
        e.writeLog("No se encontró el Item:" + task.ItemName + "!!!!!!!!!!!!!!");
        if (finishOnFail) task.Finish();
        return false;
    }
    objItem& item = *task.Item;
    if (!item.mc) {
        e.writeLog("El Item:" + task.ItemName + " no tiene un movie asociado!!!!!!!!");
        if (finishOnFail) task.Finish();
        return false;
    }
    task.CurrentMovie = item.mc;
    item.mc->links.OwnerItem = &item;
    Clip* graph = item.mc->child("mcGraph");
    task.mcTarget = graph;
    if (item.IsCharacter || !graph || item.mc->totalFrames() > 2) {
        task.mcTarget = item.mc;
        if (task.SubType == "GOTOANDSTOP") task.SubType = "GOTOANDSTOPMC";
        if (task.SubType == "GOTOANDPLAY") task.SubType = "GOTOANDPLAYMC";
    }
    return true;
}

bool resolveMovie(Task& task, bool finishOnFail)
{
    task.CurrentMovie = task.engine->FindClipByPath(script::ExpandedArgument(task, task.MovieName));
    if (!task.CurrentMovie && finishOnFail) task.Finish();
    return task.CurrentMovie != nullptr;
}

// --- fades and resizes --------------------------------------------------------------------------------

// Whether a value moving by step has reached its end. Summed steps gather
// rounding error, so a value within a millionth of a step of the end counts
// as there: a tween of n frames ends in its n-th frame, never one later.
bool reaches(double value, double step, double end)
{
    const double slack = std::fabs(step) * 1e-6;
    return step > 0 ? value >= end - slack : value <= end + slack;
}

// The per-frame alpha step; a fade the wrong way round is turned.
void computeAlphaStep(Task& task, bool percentStep)
{
    if (task.TweenFrames > 0) {
        task.DeltaAlpha = (task.AlphaTo - task.AlphaFrom) / (100.0 * task.TweenFrames);
    } else if (percentStep && task.DeltaAlpha > 1) {
        task.DeltaAlpha /= 100.0;
    }
    if (task.AlphaFrom > task.AlphaTo && task.DeltaAlpha > 0) task.DeltaAlpha = -task.DeltaAlpha;
}

// A fade with neither a length nor a step would never end: it takes its end value at once.
bool fadeHasNoStep(Task& task, Clip& clip)
{
    if (task.DeltaAlpha != 0 || task.AlphaFrom == task.AlphaTo) return false;
    task.engine->writeLog("AVISO DE DATOS: la tarea: " + task.ID + " es una transicion sin duracion: se aplica al instante");
    clip.alpha = task.AlphaTo / 100.0;
    return true;
}

// Only a segment that plays can end on a marker: WAIT on anything else would hold its flow for ever.
bool waitsForNothing(Task& task, std::initializer_list<std::string_view> playing)
{
    if (task.WaitMode != "WAIT" || isOneOf(task.SubType, playing)) return false;
    task.engine->writeLog("AVISO DE DATOS: la tarea: " + task.ID + " espera (WAIT) un " + task.SubType +
                          " que no reproduce nada: termina al instante");
    return true;
}

void processAlpha(Task& task)
{
    Clip* clip = task.CurrentMovie;
    if (!clip) {
        task.Finish();
        return;
    }
    const double end = task.AlphaTo / 100.0;
    const double next = clip->alpha + task.DeltaAlpha;
    if (reaches(next, task.DeltaAlpha, end)) {
        clip->alpha = end;
        task.Finish();
    } else {
        clip->alpha = next;
    }
}

// One dimension of a tween: steps toward the target and lands exactly on it.
// True when the dimension is done.
bool stepToward(double& current, double delta, double target, const std::function<void(double)>& apply)
{
    current += delta;
    const bool reached = reaches(current, delta, target);
    apply(reached ? target : current);
    return reached;
}

void processResize(Task& task)
{
    Clip* clip = task.MovingClip;
    if (!clip) {
        task.Finish();
        return;
    }
    const bool wDone = stepToward(task.CurrentX, task.DeltaX, task.TargetX, [&](double v) { clip->setWidth(v); });
    const bool hDone = stepToward(task.CurrentY, task.DeltaY, task.TargetY, [&](double v) { clip->setHeight(v); });
    task.engine->CheckVisibilityEnterFrame = true;
    if (wDone && hDone) task.Finish();
}

// The step of one resize dimension; a step too small to move the value takes the target at once.
void resizeStep(double current, double target, int frames, double& delta, Clip* clip, bool width)
{
    delta = std::fabs((target - current) / frames);
    if (current > target) delta = -delta;
    if (current + delta == current) {
        delta = 0;
        if (width)
            clip->setWidth(target);
        else
            clip->setHeight(target);
    }
}

// False when the sub returned early (it fades or resizes in state 10, or finished).
void performResize(Task& task)
{
    Engine& e = *task.engine;
    objItem& item = *task.Item;
    Clip* clip = item.mc;
    task.MovingClip = clip;
    double width = item.InitialWidth * task.ScaleWidth.value_or(1);
    double height = item.InitialHeight * task.ScaleHeight.value_or(1);
    if (task.TargetMovieName == "ORIGINAL") {
        width = item.InitialWidth;
        height = item.InitialHeight;
    } else if (!task.TargetMovieName.empty()) {
        if (Clip* target = e.FindClipByPath(script::ExpandedArgument(task, task.TargetMovieName))) {
            width = target->width();
            height = target->height();
        }
    }
    if (task.SubType == "RESIZE_DIRECT" || script::FastTesting(e) || task.TweenFrames <= 0) {
        // A RESIZE with no length has nothing to tween over: it takes its size at once.
        clip->setWidth(width);
        clip->setHeight(height);
        task.Finish();
        return;
    }
    task.TargetX = width;
    task.TargetY = height;
    task.CurrentX = clip->width();
    task.CurrentY = clip->height();
    resizeStep(task.CurrentX, width, task.TweenFrames, task.DeltaX, clip, true);
    resizeStep(task.CurrentY, height, task.TweenFrames, task.DeltaY, clip, false);
    if (task.DeltaX == 0) task.CurrentX = width;
    if (task.DeltaY == 0) task.CurrentY = height;
    task.State = Task::PerFrame;
}

// --- ITEM ---------------------------------------------------------------------------------------------

void refreshOwnerCostumes(Engine& e, Task& task, std::string_view reason)
{
    objItem* item = task.Item;
    if (!item) return;
    MovieCharacterRecord* record = item->IsCharacter ? e.FindMovieCharacter(item->mc ? item->mc->name() : "") : nullptr;
    if (record)
        e.RefreshAllDisfraces(reason, false, record);
    else
        item->RefreshDisfraces();
}

void expressionRule(Engine& e, Task& task)
{
    if (!task.Expresion.empty())
        task.ApplyExpresion(task.Expresion, false, task.Item);
    else if (e.DialogTask)
        e.writeLog("WARNING!!!!! ESTA HACIENDO UN GOTOANDSTOP A UN CHARACTER QUE ESTA EJECUTANDO UN DIALOGO ... TIENE "
                   "QUE ESPECIFICAR LA EXPRESION DENTRO DEL GOTOANDSTOP");
}

bool gotoLabel(Engine& e, Task& task, Clip& clip, bool play, std::string_view failure)
{
    const std::string label = script::ExpandedArgument(task, task.FrameLabel);
    if (!play) clip.links.WaitingTask = e.DummyTask;
    const bool ok = play ? clip.gotoAndPlay(label) : clip.gotoAndStop(label);
    if (!ok)
        e.writeLog(std::string(failure) + label);
    else
        clip.links.IsAnimating = play;
    return ok;
}

// A segment that could not start sends no end marker: a task that would wait
// for one finishes now, or its flow (and the input a main flow locks) would
// wait for ever.
bool finishUnplayable(Task& task, std::string_view what)
{
    if (task.WaitMode != "WAIT") return false;
    task.engine->writeLog("ERROR: la tarea " + task.ID + " espera el final de " + std::string(what) +
                          " que no se pudo reproducir; termina sin esperar");
    task.Finish();
    return true;
}

// The item's base is freed before a change that moves or reshapes it; the
// scheduler blocks it again at the new shape after the finish.
bool decideRefreshTerrain(Engine& e, Task& task)
{
    if (task.RefreshTerrainState != 1) return task.RefreshTerrain();
    objItem& item = *task.Item;
    const std::string& sub = task.SubType;
    Clip* base = item.mc->child("mcBase");
    bool on = true;
    if (e.curScene && e.curScene->Personaje == item.mc) on = false;
    if (isPlaySub(sub) && task.WaitMode == "NOWAIT") on = false;
    if (isAnimationSub(sub) && !item.IsCharacter && (!base || base->totalFrames() <= 1)) on = false;
    if (isOneOf(sub, {"BRING_FORWARD", "SEND_BACKWARD", "ALWAYS_BACKWARD", "ALWAYS_FORWARD", "ALPHA",
                      "MOUSE_ENABLED", "MOUSE_DISABLED", "NAME", "GRAPH", "CHANGE_OWNER"}))
        on = false;
    if (item.mc->links.IsMoving) on = false;
    task.pRefreshTerrain = on;
    return on;
}

void applyGraph(Engine& e, Task& task)
{
    objItem& item = *task.Item;
    item.curGraphFrame = script::ExpandedArgument(task, task.ItemValue);
    task.CurrentMovie = item.mc;
    Clip* graph = item.mc->child("mcGraph");
    if (!graph) return;
    const std::string& frame = item.curGraphFrame;
    auto go = [&](Clip* clip, bool play) {
        if (!clip) return false;
        const double n = numberOr(frame, -1);
        if (n >= 1 && std::to_string(int(n)) == frame) return play ? clip->gotoAndPlay(int(n)) : clip->gotoAndStop(int(n));
        return play ? clip->gotoAndPlay(frame) : clip->gotoAndStop(frame);
    };
    auto inBoxes = [&](bool play) {
        for (Clip* copy : {e.InventoryDragCopy(item), e.InventoryShowCopy(item)})
            if (copy) go(copy->child("mcGraph"), play);
    };
    auto unplayable = [&] {
        e.writeLog("El item: " + item.ID + " no tiene definido el label: " + frame);
        return finishUnplayable(task, item.ID + " en " + frame);
    };
    if (task.GraphMode == "STOP") {
        // The scene's graph takes the frame even while the item is held, so
        // that it shows the right picture when the item is put back.
        const bool found = go(graph, false);
        if (!found)
            e.writeLog("WARNING!!!!! El item: " + item.ID + " no tiene definido el label: " + frame +
                       " tal vez hay dos graphs distintos para escena y para inventario .. revisar");
        if (item.InInventory) {
            inBoxes(false);
        } else if (!found) {
            if (unplayable()) return;
        } else {
            graph->links.IsAnimating = false;
        }
    } else if (item.InventoryMovie) {
        inBoxes(true);
    } else if (!go(graph, true)) {
        if (unplayable()) return;
    } else {
        graph->links.IsAnimating = true;
    }
    if (task.WaitMode == "WAIT") {
        graph->links.WaitingTask = &task;
        task.AniMovieTarget = graph;
    }
}

void performItem(Task& task, bool)
{
    Engine& e = *task.engine;
    if (!resolveItem(task, true)) return;
    objItem& item = *task.Item;
    Clip& clip = *item.mc;
    const std::string sub = task.SubType;
    bool refresh = decideRefreshTerrain(e, task);
    bool change = true;
    if (sub == "VISIBLE") {
        task.mcTarget = &clip;
        change = clip.visible != truthy(task.val);
    }
    if (refresh && change && item.Scene) {
        if (sub == "BLOCK_BASE" || sub == "FREE_BASE") {
            item.ReScanBase = false;
            e.writeLog("PerformMovieItem");
            e.writeLog("Pasamos Item.ReScanBase a false para : Item.ID" + item.ID);
        } else {
            item.ReScanBase = true;
        }
        e.SetBaseBlocked(*item.Scene, item, false, true);
        e.RedrawWalkMap();
    }

    Clip* target = task.mcTarget;
    if (sub == "VISIBLE") {
        const bool show = truthy(task.val);
        if (change) {
            // An item used up in the inventory and shown again leaves the list (and the saved record).
            if (show) e.Inventory.PurgeUsedItem(item);
            MovieCharacterRecord* record = e.FindMovieCharacter(clip.name());
            if (show && record && task.BringCharacterToScene && item.Scene) {
                e.ChangeCharacterScene(clip.name(), item.Scene->Name, true, true);
            } else {
                clip.visible = show;
                if (clip.child("mcBase") && refresh && item.Scene) {
                    if (show && item.SortRule) item.ProcessSortRule();
                    e.SetBaseBlocked(*item.Scene, item, show, false);
                }
            }
        }
        item.RefreshDisfraces();
    } else if (sub == "GOTOANDSTOP") {
        gotoLabel(e, task, *target, false, "El movie: " + target->name() + " no tiene definido el label:");
    } else if (sub == "GOTOANDSTOPMC") {
        gotoLabel(e, task, *target, false, "WARNING!!!!! EL CARACTER NO TIENE EL LABEL:");
        expressionRule(e, task);
    } else if (sub == "GOTOANDPLAY" || sub == "GOTOANDPLAYMC") {
        if (!gotoLabel(e, task, *target, true, "El movie: " + target->name() + " no tiene definido el label:") &&
            finishUnplayable(task, target->name() + " en " + task.FrameLabel))
            return;
        if (sub == "GOTOANDPLAYMC") expressionRule(e, task);
    } else if (sub == "STOP") {
        target->stop();
        target->links.IsAnimating = false;
    } else if (sub == "PLAY") {
        target->play();
        target->links.IsAnimating = true;
    } else if (sub == "NAME") {
        item.Messages = task.Messages;
    } else if (sub == "GRAPH") {
        // Moved to the head of the held items first; the boxes then show the new order.
        if (task.MoveToFront == true) e.Inventory.MoveToFront(item);
        applyGraph(e, task);
        if (task.MoveToFront == true) e.Inventory.RefreshBoxes(0, 0);
        if (task.WaitMode != "WAIT") task.Finish();
        return;
    } else if (sub == "BRING_FORWARD") {
        if (Clip* parent = clip.parent()) parent->bringToFront(&clip);
    } else if (sub == "SEND_BACKWARD") {
        if (Clip* parent = clip.parent()) parent->sendToBack(&clip);
    } else if (sub == "ALWAYS_FORWARD") {
        item.AlwaysForward = truthy(task.val);
    } else if (sub == "ALWAYS_BACKWARD") {
        item.AlwaysBackward = truthy(task.val);
    } else if (sub == "ALWAYS_WALKABLE") {
        item.AlwaysWalkable = truthy(task.val);
    } else if (sub == "BLOCK_BASE" || sub == "FREE_BASE") {
        const bool block = sub == "BLOCK_BASE";
        item.BaseBlocked = !block;
        if (!e.IgnoreTerrain && item.Scene) e.SetBaseBlocked(*item.Scene, item, block, false);
    } else if (sub == "RESTORE_VISUAL_PROPERTIES") {
        item.RestoreVisualProperties();
    } else if (sub == "SYNC_POSITION") {
        Clip* sync = clip.child("mcSincro");
        if (!sync || !clip.parent()) {
            task.Finish();
            return;
        }
        const platform::Point p = clip.parent()->globalToLocal(sync->localToGlobal({0, 0}));
        clip.x = p.x;
        clip.y = p.y;
    } else if (sub == "FLIP") {
        const double size = std::fabs(clip.scaleX);
        clip.scaleX = task.Orientation == "NEGATIVE" ? -size : size;
    } else if (sub == "FORCE_OWNER") {
        item.ForceOwner = truthy(task.val);
    } else if (sub == "ALPHA") {
        computeAlphaStep(task, false);
        if (task.AlphaMode.empty() || task.AlphaMode == "DIRECT") {
            clip.alpha = numberOr(task.val, 100) / 100.0;
        } else if (!fadeHasNoStep(task, clip)) {
            clip.alpha = task.AlphaFrom / 100.0;
            task.CurrentMovie = &clip;
            task.State = Task::PerFrame;
            return;
        }
    } else if (sub == "MOUSE_ENABLED" || sub == "MOUSE_DISABLED") {
        item.MouseBlocked = sub == "MOUSE_DISABLED";
    } else if (sub == "RESIZE" || sub == "RESIZE_DIRECT") {
        performResize(task);
        return;
    } else if (sub == "CHANGE_OWNER") {
        item.Owner = task.val;
        if (task.RefreshInventory) e.Inventory.RefreshBoxes(0, 0);  // the bar may show only the owner's items
    }

    if (sub == "GOTOANDPLAY" || sub == "GOTOANDSTOP") {
        Clip* itemShadow = clip.child("mcSombra");
        Clip* graph = clip.child("mcGraph");
        if (itemShadow) itemShadow->visible = !(graph && graph->child("mcSombra"));
    }
    if (isAnimationSub(sub)) refreshOwnerCostumes(e, task, sub);

    if (waitsForNothing(task, {"GOTOANDPLAY", "GOTOANDPLAYMC", "PLAY"})) task.WaitMode = "NOWAIT";
    if (task.WaitMode == "WAIT") {
        if (target) {
            target->links.WaitingTask = &task;
            task.AniMovieTarget = target;
        }
        if (isPlaySub(sub)) task.WaitTerrainUntilFinish = true;
        return;
    }
    if (isAnimationSub(sub) && target) {
        target->links.WaitingTask = &task;
        task.AniMovieTarget = target;
        if (!isPlaySub(sub)) target->links.WaitingTask = e.DummyTask;
    }
    task.Finish();
}

// The running ITEM GOTOANDPLAY: the shadow follows the graph and the costume rules follow the frames.
void tickItem(Task& task)
{
    if (task.SubType != "GOTOANDPLAY" || !task.Item || !task.Item->mc) return;
    Engine& e = *task.engine;
    Clip& clip = *task.Item->mc;
    if (task.SyncShadow) Engine::SyncFrame(clip.child("mcSombra"), clip.child("mcGraph"));
    e.CheckVisibilityEnterFrame = true;
    updateBounds(*task.Item);
    refreshOwnerCostumes(e, task, "GOTOANDPLAY");
}

void processItem(Task& task)
{
    if (task.SubType == "ALPHA") processAlpha(task);
    if (task.SubType == "RESIZE") processResize(task);
}

// The end marker of a segment that a NOWAIT task started: only the clip stops.
bool beforeFinishItem(Task& task)
{
    Engine& e = *task.engine;
    if (task.Item && task.Item->IsCharacter && e.curScene && e.curScene->Personaje &&
        e.curScene->Personaje != task.Item->mc)
        task.ApplyExpresion(std::nullopt, false, task.Item);
    if (isPlaySub(task.SubType)) {
        if (task.Item) {
            refreshOwnerCostumes(e, task, "GOTOANDPLAY");
            updateBounds(*task.Item);
        }
        const bool flowIdle = task.OwnerFlow && task.OwnerFlow->State != 1;
        if (task.WaitMode == "NOWAIT" && (task.State == Task::Finished || flowIdle)) {
            // The item is looked up again: the clip that ends may belong to an item gone since.
            if (resolveItem(task, false) && task.mcTarget) {
                task.mcTarget->stop();
                task.mcTarget->links.IsAnimating = false;
            }
            return true;
        }
    }
    if (task.Item && isOneOf(task.SubType, {"GOTOANDSTOP", "GOTOANDSTOPMC", "STOP", "RESTORE_VISUAL_PROPERTIES",
                                            "SYNC_POSITION", "FLIP", "RESIZE", "RESIZE_DIRECT", "PLAY", "GRAPH"})) {
        updateBounds(*task.Item);
        refreshOwnerCostumes(e, task, task.SubType);
    }
    return false;
}

bool cleanUpItem(Task& task)
{
    Engine& e = *task.engine;
    if (!task.Item) {
        e.writeLog("La tarea no se ejecutará porque el item no existe ... ");
        // Finished for good, so that frames at end do not finish it a second time.
        task.State = Task::Finished;
        return true;
    }
    objItem& item = *task.Item;
    const std::string& sub = task.SubType;
    if (isOneOf(sub, {"RESTORE_VISUAL_PROPERTIES", "SYNC_POSITION", "FLIP", "RESIZE", "RESIZE_DIRECT", "SCALE"}))
        item.ComputeFrontLine();
    if (item.mc && (isAnimationSub(sub) || sub == "GRAPH")) {
        e.SyncAuxMovies(item.mc);
        if (Clip* front = item.mc->child("mcFront"); front && front->totalFrames() > 1) item.ComputeFrontLine();
    }
    if (item.mc && (sub == "GOTOANDPLAY" || sub == "GOTOANDSTOP")) {
        Clip* graph = item.mc->child("mcGraph");
        if (Clip* shadow = item.mc->child("mcSombra"); shadow && !(graph && graph->child("mcSombra")))
            shadow->visible = true;
    }
    task.requestVisibility();
    item.HideAuxMovies();
    // The stance of Position and the base re-scan are the common finish steps that follow.
    return false;
}

// --- MOVIE ---------------------------------------------------------------------------------------------

void performMovie(Task& task, bool)
{
    Engine& e = *task.engine;
    if (task.WaitMode.empty()) task.WaitMode = "NOWAIT";
    if (!resolveMovie(task, true)) return;
    Clip& clip = *task.CurrentMovie;
    const std::string& sub = task.SubType;
    if (sub == "FLIP") {
        const double size = std::fabs(clip.scaleX);
        clip.scaleX = task.Orientation == "NEGATIVE" ? -size : size;
    }
    if (sub == "VISIBLE") clip.visible = truthy(task.val);
    // An unset mode is DIRECT; ALPHA_TWEEN always fades.
    if (sub == "ALPHA_TWEEN") task.AlphaMode = "TWEEN";
    if (task.AlphaMode.empty()) task.AlphaMode = "DIRECT";
    if (sub == "BRING_FORWARD")
        if (Clip* parent = clip.parent()) parent->bringToFront(&clip);
    if (isOneOf(sub, {"ALPHA", "ALPHA_TWEEN", "ALPHA_DIRECT"})) {
        computeAlphaStep(task, true);
        if (task.TweenFrames > 0) e.writeLog("DeltaAlpha=" + std::to_string(task.DeltaAlpha));
        if (task.AlphaMode != "DIRECT" && sub != "ALPHA_DIRECT" && !script::FastTesting(e)) {
            if (!fadeHasNoStep(task, clip)) {
                clip.alpha = task.AlphaFrom / 100.0;
                task.State = Task::PerFrame;
                return;
            }
        } else {
            clip.alpha = numberOr(task.val, 100) / 100.0;
        }
    }
    if (sub == "HIDE_HELPERS")
        for (const char* name : {"mcFront", "mcBase", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcRoll"})
            if (Clip* helper = clip.child(name)) helper->visible = false;

    if (waitsForNothing(task, {"GOTOANDPLAY", "PLAY"})) task.WaitMode = "NOWAIT";
    clip.links.WaitingTask = &task;
    if (task.WaitMode == "WAIT") task.AniMovieTarget = &clip;
    if (sub == "GOTOANDSTOP") {
        const std::string label = script::ExpandedArgument(task, task.FrameLabel);
        if (!clip.gotoAndStop(label))
            e.writeLog("MOVIE GOTOANDSTOP El movie:" + clip.name() + " no tiene definido el label: " + label);
        clip.links.IsAnimating = false;
    } else if (sub == "STOP") {
        clip.stop();
        clip.links.IsAnimating = false;
    } else if (sub == "PLAY") {
        clip.play();
        clip.links.IsAnimating = true;
    } else if (sub == "GOTOANDPLAY") {
        const std::string label = script::ExpandedArgument(task, task.FrameLabel);
        if (clip.gotoAndPlay(label)) {
            clip.links.IsAnimating = true;
        } else {
            e.writeLog("El movie: " + clip.name() + " no tiene definido el label:" + label);
            if (finishUnplayable(task, clip.name() + " en " + label)) return;
        }
    }
    if (task.WaitMode == "NOWAIT") task.Finish();
}

void processMovie(Task& task)
{
    if (task.SubType == "ALPHA" || task.SubType == "ALPHA_TWEEN") processAlpha(task);
}

bool beforeFinishMovie(Task& task)
{
    if (task.SubType != "GOTOANDPLAY" || task.WaitMode != "NOWAIT") return false;
    const bool flowIdle = task.OwnerFlow && task.OwnerFlow->State != 1;
    if (task.State != Task::Finished && !flowIdle) return false;
    if (Clip* clip = task.engine->FindClipByPath(script::ExpandedArgument(task, task.MovieName))) {
        clip->stop();
        clip->links.IsAnimating = false;
    }
    return true;
}

bool cleanUpMovie(Task& task)
{
    if (task.AniMovieTarget && task.AniMovieTarget->links.WaitingTask == &task)
        task.AniMovieTarget->links.WaitingTask = nullptr;
    task.requestVisibility();
    return false;
}

script::CommandHandler itemHandler()
{
    script::CommandHandler h;
    h.perform = performItem;
    h.process = processItem;
    h.tick = tickItem;
    h.beforeFinish = beforeFinishItem;
    h.cleanUp = cleanUpItem;
    return h;
}

script::CommandHandler movieHandler()
{
    script::CommandHandler h;
    h.perform = performMovie;
    h.process = processMovie;
    h.beforeFinish = beforeFinishMovie;
    h.cleanUp = cleanUpMovie;
    return h;
}

const script::CommandRegistrar registerItem{"ITEM", itemHandler()};
const script::CommandRegistrar registerMovie{"MOVIE", movieHandler()};

}  // namespace
