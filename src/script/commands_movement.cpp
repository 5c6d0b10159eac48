// The movement commands: MOVE puts an item's clip, any clip or a character
// onto a guide clip or shifts it, at once or as a per-frame tween that lands
// exactly on its target; ALIGN copies a position from one clip to another or
// one character's stance to another; ZOOM frames a part of a scene to fill
// the stage width and back; WATCH turns a character toward something.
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

// Summed steps gather rounding error: within a millionth of a step counts as arrived,
// so a tween of n frames ends in its n-th frame.
bool reaches(double value, double step, double end)
{
    // The sign of the step tells from which side the end is approached. A step of 3.3333 has a
    // slack of about 0.0000033, so a sum of 9.9999999 counts as having reached 10. With a zero
    // step the slack is zero too, and the test is a plain value >= end.
    const double slack = std::fabs(step) * 1e-6;
    return step < 0 ? value <= end + slack : value >= end - slack;
}

// Gives null for a null clip and also for a clip with neither link set, so callers test the result
// before using it.
objItem* itemOfClip(Clip* clip)
{
    if (!clip) return nullptr;
    return clip->links.OwnerItem ? clip->links.OwnerItem : clip->links.Padre;
}

// Scales the moved clip for its depth and refreshes its owner's bounds.
void afterPlacing(Engine& e, Task& task, Clip& clip)
{
    objItem* owner = itemOfClip(&clip);
    // The choice is made once and stored in the task: a value the task already has wins, otherwise
    // character clips get the proximity pass. Later frames of a tween then reuse the same answer.
    if (!task.ProcessProximity) task.ProcessProximity = owner && owner->IsCharacter;
    if (*task.ProcessProximity) e.ProcessProximity(&clip, true);
    if (owner && (owner->IsCharacter || owner->graph())) owner->UpdateRectMovieRef();
}

// The destination clip: a path from the root, then inside the given parent; its mcTarget when asked.
Clip* destination(Engine& e, Task& task, Clip* parent)
{
    const std::string path = script::ExpandedArgument(task, task.TargetMovieName);
    Clip* target = e.FindClipByPath(path);
    if (!target && parent) target = parent->findPath(path);
    if (!target && parent) target = parent->child(path);
    // A target without an mcTarget child is used itself, so asking for one never turns a found
    // target into a missing one.
    if (target && task.UseMcTarget)
        if (Clip* inner = target->child("mcTarget")) target = inner;
    return target;
}

// Finds the clip to move, marks it as moving, clears the base it blocks if the terrain is to be
// refreshed, then either places it and finishes or prepares a tween. The tween's first step is
// taken here and processMove takes the others. Any mode other than DIRECT runs through the tween
// code.
void performMove(Task& task, bool)
{
    Engine& e = *task.engine;
    std::string mode = task.MoveMode.empty() ? "DIRECT" : task.MoveMode;
    if (mode == "TWEEN" && script::FastTesting(e)) mode = "DIRECT";
    // A step given without a distance stands for the whole distance. DeltaX 5 alone shifts a
    // DIRECT move by 5; in a tween of 10 frames it becomes a distance of 5 covered in steps of
    // 0.5. This has to come before the tween setup, which overwrites the steps.
    if (task.DistanceX == 0 && task.DeltaX != 0) task.DistanceX = task.DeltaX;
    if (task.DistanceY == 0 && task.DeltaY != 0) task.DistanceY = task.DeltaY;

    Clip* clip = nullptr;
    objItem* item = nullptr;
    auto fail = [&task] {
        task.pRefreshTerrain = false;  // nothing moved: no base to re-scan
        task.Finish();
    };
    if (task.SubType == "ITEM") {
        item = e.FindItem(script::ExpandedArgument(task, task.ItemName), {}, &task);
        if (!item) {
            e.writeLog("FATAL ERROR: NO SE ENCONTRO EL ITEM: " + task.ItemName +
                       " !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
            fail();
            return;
        }
        if (!item->mc) {
            e.writeLog("FATAL ERROR: El item:" + item->ID + " tiene como movie: undefined");
            fail();
            return;
        }
        clip = item->mc;
    } else if (task.SubType == "MOVIE") {
        const std::string path = script::ExpandedArgument(task, task.MovieName);
        clip = e.FindClipByPath(path);
        if (!clip) {
            e.writeLog("EL MOVIE :" + path + " NO EXISTE EN LA ESCENA ACTUAL");
            fail();
            return;
        }
        // On this path item stays null even when the clip belongs to one, so the item steps below
        // are skipped; afterPlacing and cleanUpMove look up the owner for themselves.
        task.pRefreshTerrain = false;
    } else {
        // Every other sub moves a character: the named child of the current scene's clip, or the
        // scene's Personaje when the name expands to nothing.
        Clip* sceneClip = e.curScene ? e.curScene->Movie : nullptr;
        const std::string name = script::ExpandedArgument(task, task.CharacterMovieName);
        clip = name.empty() ? (e.curScene ? e.curScene->Personaje : nullptr) : (sceneClip ? sceneClip->child(name) : nullptr);
        if (!clip) {
            fail();
            return;
        }
        item = itemOfClip(clip);
    }
    // processMove and cleanUpMove get the clip from the task, so it must be stored before the
    // tween is handed over.
    task.MovingClip = clip;

    if (task.SubType != "MOVIE") {
        // From here on, each way out of the move has to set IsMoving back to false, including
        // those that find no target.
        clip->links.IsMoving = true;
        if (task.RefreshTerrainState == 1) {
            // For the scene's active character the task's own refresh is switched off and its item
            // is flagged for a base re-scan instead; other clips keep the task's refresh.
            const bool active = e.curScene && e.curScene->Personaje == clip;
            task.pRefreshTerrain = !active;
            if (active && item) item->ReScanBase = true;
        }
        // Done before any coordinate changes, so the item is still at its old place when the block
        // of its base is cleared and the walk map redrawn.
        if (task.RefreshTerrain() && item && item->Scene) {
            e.SetBaseBlocked(*item->Scene, *item, false, true);
            item->ReScanBase = true;
            e.RedrawWalkMap();
        }
    }
    Clip* parent = clip->parent();

    if (mode == "DIRECT") {
        if (task.TargetItemName == "TARGET" && task.OwnerFlow && task.OwnerFlow->Item && task.OwnerFlow->Item->mc) {
            Clip* owner = task.OwnerFlow->Item->mc;
            // A target named by the task wins; the flow item's own mcTarget only fills an empty
            // name.
            if (owner->child("mcTarget") && task.TargetMovieName.empty())
                task.TargetMovieName = owner->name() + ".mcTarget";
            if (task.Position.empty()) {
                // The tests do not exclude each other and the last match wins: an ID holding both
                // DERECHA and ABAJO gives FRONT. A Position already set is left as it is.
                const std::string& id = task.OwnerFlow->Item->ID;
                if (id.find("DERECHA") != std::string::npos) task.Position = "RIGHT";
                if (id.find("IZQUIERDA") != std::string::npos) task.Position = "LEFT";
                if (id.find("ARRIBA") != std::string::npos) task.Position = "BACK";
                if (id.find("ABAJO") != std::string::npos) task.Position = "FRONT";
            }
        }
        if (!task.TargetMovieName.empty()) {
            Clip* target = destination(e, task, parent);
            if (!target) {
                clip->links.IsMoving = false;
                task.Finish();
                return;
            }
            // Target and clip may have different parents, so the point goes through stage
            // coordinates into the space of the clip's parent. With an unscaled parent at stage x
            // 100, a target at stage x 300 gives 200, and an OffsetX of 10 puts the clip at 210.
            platform::Point p = target->localToGlobal({0, 0});
            if (parent) p = parent->globalToLocal(p);
            // A kept axis ignores its offset as well as the target.
            if (!task.KeepX) clip->x = p.x + task.OffsetX;
            if (!task.KeepY) clip->y = p.y + task.OffsetY;
        } else {
            clip->x += task.DistanceX;
            clip->y += task.DistanceY;
        }
        clip->links.IsMoving = false;
        // Comes after both coordinates are written, because the proximity pass and the bounds
        // refresh work on the clip's new place.
        afterPlacing(e, task, *clip);
        if (item && item->IsCharacter) e.CheckVisibility();
        task.Finish();
        return;
    }

    // TWEEN.
    if (!task.TargetMovieName.empty()) {
        Clip* target = destination(e, task, parent);
        if (!target) {
            clip->links.IsMoving = false;
            e.FatalError("El TargetMovie es undefined");
            task.Finish();
            return;
        }
        platform::Point p = target->localToGlobal({0, 0});
        if (parent) p = parent->globalToLocal(p);
        task.TargetX = p.x + task.OffsetX;
        task.TargetY = p.y + task.OffsetY;
        // The distance is measured from where the clip stands now and replaces any distance the
        // task came with.
        task.DistanceX = task.TargetX - clip->x;
        task.DistanceY = task.TargetY - clip->y;
        // Making the present coordinate the target and the distance zero gives a kept axis a zero
        // step when TweenFrames sets the pace.
        if (task.KeepX) {
            task.TargetX = clip->x;
            task.DistanceX = 0;
        }
        if (task.KeepY) {
            task.TargetY = clip->y;
            task.DistanceY = 0;
        }
    } else {
        task.TargetX = clip->x + task.DistanceX;
        task.TargetY = clip->y + task.DistanceY;
    }
    // A frame count decides the step: 100 over 4 frames gives 25 a frame. Without one, the task's
    // own step is kept and the length follows from it: 100 in steps of 30 passes 30, 60 and 90,
    // then lands on 100 in the fourth frame.
    if (task.TweenFrames > 0) {
        task.DeltaX = task.DistanceX / task.TweenFrames;
        task.DeltaY = task.DistanceY / task.TweenFrames;
    } else if (task.DeltaX == 0 && task.DeltaY == 0) {
        // No length and no steps: nothing to tween over, the clip lands at once.
        task.DeltaX = task.DistanceX;
        task.DeltaY = task.DistanceY;
    }
    // The first step is made in the start frame.
    task.CurrentX = clip->x + task.DeltaX;
    task.CurrentY = clip->y + task.DeltaY;
    // Gives the step the sign that leads from the running value to the target, which reaches
    // relies on to compare in the right direction.
    auto firstStep = [](double current, double& delta, double target, double& coordinate) {
        delta = target > current ? std::fabs(delta) : -std::fabs(delta);
        // A step that is zero, or too small to change the running value, would never arrive, so
        // that axis lands at once. With a step for Y only and an X distance of 50, X jumps the
        // full 50 in the start frame while Y tweens.
        if (reaches(current, delta, target) || current + delta == current) {
            coordinate = target;
            delta = 0;
        } else {
            coordinate = current;
        }
    };
    firstStep(task.CurrentX, task.DeltaX, task.TargetX, clip->x);
    firstStep(task.CurrentY, task.DeltaY, task.TargetY, clip->y);
    // A zero step marks a landed axis; its running value is brought into line with the coordinate.
    if (task.DeltaX == 0) task.CurrentX = task.TargetX;
    if (task.DeltaY == 0) task.CurrentY = task.TargetY;
    afterPlacing(e, task, *clip);
    // Exact comparison works here because landing assigns the target value itself, not a sum that
    // comes close to it.
    if (clip->x == task.TargetX && clip->y == task.TargetY) {
        clip->links.IsMoving = false;
        task.Finish();
        return;
    }
    // processMove takes over from the next step: of a tween over 4 frames, one step is already
    // made and three are left.
    task.State = Task::PerFrame;
}

void processMove(Task& task)
{
    Clip* clip = task.MovingClip;
    if (!clip) {
        task.Finish();
        return;
    }
    // Advances one axis and tells whether it has arrived. The coordinate is rewritten from the
    // task's running value, so a change made to the clip between frames is lost, unless it put
    // that axis exactly on its target, which ends the axis.
    auto step = [](double& current, double delta, double target, double& coordinate) {
        if (delta == 0 || coordinate == target) {
            coordinate = target;
            return true;
        }
        current += delta;
        const bool done = reaches(current, delta, target);
        coordinate = done ? target : current;
        return done;
    };
    // Both axes are stepped before the results are combined. Calling step inside the && below
    // would hold X still until Y had arrived.
    const bool yDone = step(task.CurrentY, task.DeltaY, task.TargetY, clip->y);
    const bool xDone = step(task.CurrentX, task.DeltaX, task.TargetX, clip->x);
    afterPlacing(*task.engine, task, *clip);
    // Asks for one sort at the end of the frame, where a DIRECT move of a character sorts
    // immediately.
    task.engine->CheckVisibilityEnterFrame = true;
    if (xDone && yDone) {
        clip->links.IsMoving = false;
        task.Finish();
    }
}

// Brings the owner's front line up to date with the place where the move ended; the steps of the
// tween refresh only its bounds. A clip without an owner needs neither.
bool cleanUpMove(Task& task)
{
    if (objItem* owner = itemOfClip(task.MovingClip)) {
        owner->ComputeFrontLine();
        if (owner->IsCharacter || owner->graph()) owner->UpdateRectMovieRef();
    }
    return false;
}

// --- ALIGN ----------------------------------------------------------------------------------------------

void performAlign(Task& task, bool)
{
    // The POSITION forms make one character take the stance last recorded for another and leave
    // coordinates alone, while X, Y and XY copy coordinates only. All forms finish in the frame
    // they start.
    Engine& e = *task.engine;
    const std::string& sub = task.SubType;
    Clip* destinationClip = nullptr;
    if (sub == "POSITION_ITEM") {
        objItem* from = e.FindItem(script::ExpandedArgument(task, task.ItemName), {}, &task);
        objItem* to = e.FindItem(script::ExpandedArgument(task, task.TargetItemName), {}, &task);
        // Both items pass the same checks before either is used, so the mc of each can be
        // dereferenced after the loop. The message shows the name as the task has it, before
        // expansion.
        for (auto [item, name] : {std::pair{from, task.ItemName}, std::pair{to, task.TargetItemName}}) {
            if (!item) {
                e.FatalError("FATAL ERROR ... El item : " + name + " no existe ... se detiene el engine!!!!!");
                task.Finish();
                return;
            }
            if (!item->IsCharacter || !item->mc) {
                e.FatalError("FATAL ERROR ... El item : " + name + " no es character... se detiene el engine!!!!!");
                task.Finish();
                return;
            }
        }
        if (e.curScene) e.curScene->StandCharacter(from->mc->links.LastPosition, to, true);
        destinationClip = to->mc;
    } else {
        Clip* source = e.FindClipByPath(script::ExpandedArgument(task, task.MovieName));
        destinationClip = e.FindClipByPath(script::ExpandedArgument(task, task.TargetMovieName));
        if (sub == "POSITION_MOVIE_CHAR") {
            for (Clip* clip : {source, destinationClip}) {
                if (!clip || !e.FindMovieCharacter(clip->name())) {
                    e.FatalError("FATAL ERROR ... El moviechar : " + (clip ? clip->name() : std::string()) +
                                 " no existe ... se detiene el engine!!!!!");
                    task.Finish();
                    return;
                }
            }
            // The loop has returned on a null clip, so source can be dereferenced. An empty last
            // position is only logged, and the task carries on to its normal end.
            const std::string& last = source->links.LastPosition;
            if (last.empty())
                e.writeLog("ERROR!!!! El caracter: " + source->name() +
                           " no tiene una ultima posición registrada (FRONT, LEFT, RIGHT, BACK)");
            else if (e.curScene)
                e.curScene->StandCharacter(last, itemOfClip(destinationClip), true);
        }
        // The X, Y and XY forms arrive here without any check on their clips; when either is
        // missing nothing is copied and no message is written.
        if (source && destinationClip) {
            // The values are copied as they stand, each relative to its clip's own parent, with
            // none of the conversion MOVE does. The clips line up on the stage only if their
            // parents share the same origin and scale.
            if (sub == "X" || sub == "XY") destinationClip->x = source->x;
            if (sub == "Y" || sub == "XY") destinationClip->y = source->y;
        }
    }
    task.Finish();
    e.CheckVisibilityEnterFrame = true;
    if (!destinationClip) return;
    objItem* owner = itemOfClip(destinationClip);
    if (!task.ProcessProximity) task.ProcessProximity = owner && owner->IsCharacter;
    if (*task.ProcessProximity) e.ProcessProximity(destinationClip, true);
}

// --- ZOOM -----------------------------------------------------------------------------------------------

struct ZoomState {
    // The view a zoom heads for. It starts as the scene's normal view, which TWEEN_RESET uses
    // unchanged; the other modes that get this far overwrite every field.
    double x, y, xScale, yScale, width, height;
};

// Records the view on the scene once a zoom has landed; the frames in between are not recorded.
void keepView(Escena& scene, const Clip& clip)
{
    scene.CurrentX = clip.x;
    scene.CurrentY = clip.y;
    scene.CurrentXScale = clip.scaleX;
    scene.CurrentYScale = clip.scaleY;
}

// Works out the view to reach, then sets it at once or leaves per-frame steps in the task for
// processZoom. RESET returns early, since the normal view needs no measuring.
void performZoom(Task& task, bool)
{
    Engine& e = *task.engine;
    std::string mode = task.SubType;
    if (script::FastTesting(e) && mode == "TWEEN") mode = "DIRECT";
    if (script::FastTesting(e) && mode == "TWEEN_RESET") mode = "RESET";
    // A scene name that finds nothing falls back to the current scene.
    Escena* scene = task.SceneName.empty() ? e.curScene : e.FindScene(script::ExpandedArgument(task, task.SceneName));
    if (!scene) scene = e.curScene;
    if (!scene || !scene->Movie) {
        task.Finish();
        return;
    }
    Clip& clip = *scene->Movie;
    task.Scene = scene;
    task.MovingClip = &clip;
    // The normal size and scale are taken only when the scene is not zoomed yet. Taking them again
    // on a second zoom in a row would make the zoomed view the normal one, and a reset would no
    // longer lead back.
    if ((mode == "DIRECT" || mode == "TWEEN") && !scene->InZoom) {
        scene->NormalWidth = clip.width();
        scene->NormalHeight = clip.height();
        scene->NormalXScale = clip.scaleX;
        scene->NormalYScale = clip.scaleY;
        scene->InZoom = true;
    }
    if (mode == "RESET" || mode == "TWEEN_RESET") scene->InZoom = false;
    if (mode == "DIRECT" || mode == "RESET") {
        clip.x = scene->NormalX;
        if (scene == e.curScene) clip.y = scene->NormalY;
        clip.scaleX = scene->NormalXScale;
        clip.scaleY = scene->NormalYScale;
    }
    if (mode == "RESET") {
        scene->CurrentX = scene->NormalX;
        scene->CurrentY = scene->NormalY;
        scene->CurrentXScale = clip.scaleX;
        scene->CurrentYScale = clip.scaleY;
        task.Finish();
        return;
    }
    ZoomState target{scene->NormalX,      scene->NormalY,     scene->NormalXScale,
                     scene->NormalYScale, scene->NormalWidth, scene->NormalHeight};
    if (mode != "TWEEN_RESET") {
        Clip* frameClip = clip.child(script::ExpandedArgument(task, task.MovieName));
        const platform::Rect bounds = frameClip ? frameClip->getBounds(nullptr) : platform::Rect{};
        // The width is a divisor just below, so an empty frame is refused together with a missing
        // one.
        if (!frameClip || bounds.width <= 0) {
            task.Finish();
            e.FatalError("FATAL ERROR: No se encontró el movie zoom: " + task.MovieName);
            return;
        }
        // The scene clip grows by factor for the measure; the frame's origin on the stage
        // then tells how far the clip must shift to bring it to the stage's top left.
        const double factor = 800.0 / bounds.width;
        // The enlarged scale exists only while the frame's origin is read, then the saved one goes
        // back. A frame 400 wide gives factor 2; if it sits at 100 inside a clip at x 0 and scale
        // 1, its origin reads 200 and the target x is -200.
        const double savedX = clip.scaleX, savedY = clip.scaleY;
        const double width = clip.width() * factor, height = clip.height() * factor;
        clip.scaleX *= factor;
        clip.scaleY *= factor;
        const platform::Point p = frameClip->localToGlobal({0, 0});
        clip.scaleX = savedX;
        clip.scaleY = savedY;
        target.x = clip.x - p.x;
        target.y = clip.y - p.y;
        // Normal width over normal scale is the clip's width at scale 1, so the quotient is the
        // absolute scale to set. With a normal width of 800 at scale 1 and a wanted width of 1600
        // it is 2. A normal size of zero keeps the present scale instead of dividing by it.
        target.xScale = scene->NormalWidth > 0 ? width / (scene->NormalWidth / scene->NormalXScale) : clip.scaleX;
        target.yScale = scene->NormalHeight > 0 ? height / (scene->NormalHeight / scene->NormalYScale) : clip.scaleY;
        target.width = width;
        target.height = height;
    }
    // The target is stored in the task because processZoom assigns it in the last frame.
    task.TargetX = target.x;
    task.TargetY = target.y;
    task.TargetXScale = target.xScale;
    task.TargetYScale = target.yScale;
    task.TargetWidth = target.width;
    task.TargetHeight = target.height;
    // A zoom with no length lands at once, like a direct one (a step over
    // zero frames has no meaning).
    if (mode == "DIRECT" || task.ZoomFrames <= 0) {
        clip.x = target.x;
        clip.y = target.y;
        clip.scaleX = target.xScale;
        clip.scaleY = target.yScale;
        keepView(*scene, clip);
        task.Finish();
        return;
    }
    // The clip's own position and scales are the tween's running values, so a
    // saved scene clip carries them.
    task.DeltaX = (clip.x - target.x) / task.ZoomFrames;
    // Steps are start minus target, the reverse of MOVE, so processZoom has to subtract them: from
    // 0 to -200 in 10 frames the step is 20.
    task.DeltaY = (clip.y - target.y) / task.ZoomFrames;
    task.DeltaXScale = (clip.scaleX - target.xScale) / task.ZoomFrames;
    task.DeltaYScale = (clip.scaleY - target.yScale) / task.ZoomFrames;
    task.DeltaWidth = (clip.width() - target.width) / task.ZoomFrames;
    task.DeltaHeight = (clip.height() - target.height) / task.ZoomFrames;
    // Unlike MOVE, no step is made in the start frame, so the counter begins at zero.
    task.CurZoomFrame = 0;
    task.State = Task::PerFrame;
}

void processZoom(Task& task)
{
    Clip* clip = task.MovingClip;
    Escena* scene = task.Scene;
    if (!clip || !scene) {
        task.Finish();
        return;
    }
    // Counting comes first, so a zoom of 10 frames subtracts its step in calls 1 to 9 and lands in
    // call 10.
    if (task.CurZoomFrame < task.ZoomFrames) ++task.CurZoomFrame;
    if (task.CurZoomFrame >= task.ZoomFrames) {
        // The last frame assigns the target instead of stepping to it, which drops the rounding
        // error gathered on the way.
        clip->x = task.TargetX;
        clip->y = task.TargetY;
        clip->scaleX = task.TargetXScale;
        clip->scaleY = task.TargetYScale;
        keepView(*scene, *clip);
        task.Finish();
        return;
    }
    // The steps build on the clip's own values, so anything else that moves or scales the clip
    // during the zoom shifts the frames that follow, until the landing sets the exact view.
    clip->x -= task.DeltaX;
    clip->y -= task.DeltaY;
    clip->scaleX -= task.DeltaXScale;
    clip->scaleY -= task.DeltaYScale;
}

// --- WATCH ----------------------------------------------------------------------------------------------

// The clip a WATCH looks at and measures: an item's base (else its graph,
// else its clip), a clip by name from the root (else in the character's
// scene), or another character's base (else its clip). Any clip will do,
// whether or not it belongs to an item.
Clip* watchedClip(Task& task, Escena& scene)
{
    Engine& e = *task.engine;
    // Null passes straight through, so callers need not test the clip first. A null fallback skips
    // the graph and goes from the base directly to the clip.
    auto baseOf = [](Clip* clip, const char* fallback) {
        if (!clip) return clip;
        if (Clip* base = clip->child("mcBase")) return base;
        if (Clip* graph = fallback ? clip->child(fallback) : nullptr) return graph;
        return clip;
    };
    if (task.SubType == "ITEM") {
        objItem* item = e.FindItem(script::ExpandedArgument(task, task.ItemName), {}, &task);
        return baseOf(item ? item->mc : nullptr, "mcGraph");
    }
    if (task.SubType == "MOVIE") {
        // The name is used as written, without expansion, and a root clip hides a scene child of
        // the same name. The clip found is returned itself, with no search for a base.
        if (Clip* fromRoot = e.RootChild(task.MovieName)) return fromRoot;
        return scene.Movie ? scene.Movie->child(task.MovieName) : nullptr;
    }
    Clip* other = scene.Movie ? scene.Movie->child(script::ExpandedArgument(task, task.TargetCharacterMovieName)) : nullptr;
    return baseOf(other, nullptr);
}

// Settles who turns, then what is looked at, and derives the stance from their places on the
// stage. If either cannot be found, the task finishes without turning anyone.
void performWatch(Task& task, bool)
{
    Engine& e = *task.engine;
    Clip* character = nullptr;
    objItem* characterItem = nullptr;
    Escena* scene = e.curScene;
    // A clip name takes precedence over an item name; the current scene's active character is used
    // only when both are empty.
    if (!task.CharacterMovieName.empty()) {
        character = scene && scene->Movie ? scene->Movie->child(script::ExpandedArgument(task, task.CharacterMovieName)) : nullptr;
        characterItem = itemOfClip(character);
    } else if (!task.CharacterName.empty()) {
        characterItem = e.FindItem(script::ExpandedArgument(task, task.CharacterName), {}, &task);
        if (characterItem) {
            character = characterItem->mc;
            // The search for the watched clip moves to the item's own scene, which may not be the
            // current one.
            scene = characterItem->Scene;
        }
    } else if (scene) {
        character = scene->Personaje;
        characterItem = scene->CurCharacterItem;
    }
    if (!character || !scene) {
        task.Finish();
        return;
    }
    Clip* looked = watchedClip(task, *scene);
    if (!looked) {
        task.Finish();
        return;
    }
    // The character's origin and the watched bounds are both taken in stage coordinates, so they
    // compare correctly even when the clips have different parents.
    const std::string direction =
        Engine::GetFacingDirection(character->localToGlobal({0, 0}), looked->getBounds(nullptr));
    scene->StandCharacter(direction, characterItem, true);
    task.ApplyExpresion(std::nullopt, false, characterItem);
    task.Finish();
    e.CheckVisibilityEnterFrame = true;
}

// MOVE needs a process step for its tween and a clean-up for the owner's front line; ZOOM below
// has no clean-up, as keepView already records its result on landing.
script::CommandHandler moveHandler()
{
    script::CommandHandler h;
    h.perform = performMove;
    h.process = processMove;
    h.cleanUp = cleanUpMove;
    return h;
}

script::CommandHandler zoomHandler()
{
    script::CommandHandler h;
    h.perform = performZoom;
    h.process = processZoom;
    return h;
}

// Constructing these constants at program start does the registering; nothing else here refers to
// them. The strings are the command names that tasks carry.
const script::CommandRegistrar registerMove{"MOVE", moveHandler()};
// Only perform is filled in, since ALIGN, like WATCH, finishes within its start frame and has no
// later frames to process.
const script::CommandRegistrar registerAlign{"ALIGN", script::CommandHandler{performAlign, {}, {}, {}, {}}};
const script::CommandRegistrar registerZoom{"ZOOM", zoomHandler()};
const script::CommandRegistrar registerWatch{"WATCH", script::CommandHandler{performWatch, {}, {}, {}, {}}};

}  // namespace
