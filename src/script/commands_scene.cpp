// SCENE: the change of room and the rooms' ambient sound. A change makes
// another scene current in the frame the task starts, carries the player's
// character over to that scene's clip of it, puts it on the entry point with
// a stance, frame, facing and expression, suspends and hides the scene left
// and starts the new one. The task finishes on the scheduler's next pass
// (or when a cross-fade is over).
#include <cmath>
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

// Compares whole entries of a semicolon-separated list. "a;bc" contains "bc" but not "b", and
// spaces are not trimmed.
bool listHas(std::string_view list, std::string_view id)
{
    size_t from = 0;
    // The test is <= because a trailing semicolon leaves from equal to the size. "a;" gives "a"
    // and then one last empty entry, where substr is still valid.
    while (from <= list.size()) {
        const size_t to = list.find(';', from);
        if (list.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from) == id) return true;
        if (to == std::string_view::npos) break;
        from = to + 1;
    }
    return false;
}

// Puts both scenes in their final state: the one left suspended and transparent, the new one
// opaque. A plain cut gets here from changeScene in the same frame, a cross-fade only from
// tickScene once the fade is over, so the scene left is not suspended while it fades.
void finishCut(Engine& e)
{
    // PrevScene can be the current scene itself, and without this test the room on screen would be
    // suspended.
    if (e.PrevScene && e.PrevScene != e.curScene && e.PrevScene->Movie) {
        e.PrevScene->Suspend();
        e.PrevScene->Movie->visible = false;
        e.PrevScene->Movie->alpha = 0;
    }
    if (e.curScene && e.curScene->Movie) {
        e.curScene->Movie->visible = true;
        e.curScene->Movie->alpha = 1;
    }
}

// The target scene of a change; none after the failure was handled.
Escena* targetScene(Engine& e, Task& task)
{
    // SceneNameVar wins over SceneName when both are set.
    std::string id = script::ExpandedArgument(task, task.SceneNameVar.empty() ? task.SceneName : task.SceneNameVar);
    const std::string group = script::ExpandedArgument(task, task.SceneGroupName);
    if (task.SubType == "CHANGE_ACTIVATED") {
        if (!e.ActivatedScene) {
            e.writeLog("SE QUISO CAMBIAR A LA ESCENA ACTIVADA.. Y ESTA NO EXISTE!!!!!!!!!!!!!!!!!!");
            e.StopAllTasks();
            return nullptr;
        }
        return e.ActivatedScene;
    }
    if (task.SubType == "CHANGE_PREVIOUS") {
        // With no previous scene the current one is returned, so the change turns into a
        // same-scene one: the character is still placed and posed, but nothing is suspended or
        // started.
        if (!e.PrevScene || e.PrevScene->Name.empty()) {
            e.writeLog("SE QUISO CAMBIAR A LA ESCENA PREVIA.. Y ESTA NO EXISTE");
            return e.curScene;
        }
        return e.PrevScene;
    }
    // The group's current scene overrides the id; if the group has none, the id given by the task
    // stands.
    if (!group.empty())
        if (std::optional<std::string> current = e.GetSceneGroupScene(group)) id = *current;
    Escena* scene = e.FindScene(id);
    if (!scene) {
        e.writeLog("FATAL ERROR: La escena: " + id + " no está registrada");
        e.StopAllTasks();
        return nullptr;
    }
    if (!scene->Movie) {
        e.writeLog("SCENE CHANGE FATAL ERROR: No existe el movie para la escena: " + id);
        e.StopEngine();
        return nullptr;
    }
    return scene;
}

// Step 5 of a change: the character of the scene left becomes the new scene's active one.
// False when the engine was stopped.
bool carryCharacter(Engine& e, Task& task, Escena& next)
{
    // changeScene has already set PrevScene to the scene being left, while curScene still points
    // to it too.
    Escena* prev = e.PrevScene;
    Clip* oldClip = prev ? prev->Personaje : nullptr;
    std::string name;
    // When the scene left has no character, the last one remembered is used, so a character can
    // pass through a room without one and reappear in the next.
    if (oldClip) {
        e.LastActiveMovieChar = e.FindMovieCharacter(oldClip->name());
        name = oldClip->name();
    } else if (e.LastActiveMovieChar) {
        name = e.LastActiveMovieChar->MovieName;
    }
    // The same character is matched across scenes by clip name: the new scene must hold a child
    // with the name of the old clip.
    Clip* carried = name.empty() ? nullptr : next.Movie->child(name);
    if (carried && task.CarryCharacter) {
        objItem* item = carried->links.OwnerItem;
        if (!item) {
            e.writeLog("FATAL ERROR: al parecer no se ha registrado al character: " + carried->name() +
                       " en la escena: " + next.Movie->name());
            task.Finish();
            e.StopEngine();
            return false;
        }
        if (MovieCharacterRecord* record = e.FindMovieCharacter(carried->name())) e.LastActiveMovieChar = record;
        next.ChangeCharacter(item->ID, false, true, true);
        e.MoveCharacterToScene(carried->name(), next);
        // SincroSizeFilter lists the scenes whose size is not to be copied. With "hall;attic",
        // coming from "attic" keeps the size the clip has in the new scene, and coming from any
        // scene outside the list copies the old width and height.
        if (oldClip && item->SincroSize && !(prev && listHas(item->SincroSizeFilter, prev->Name))) {
            carried->setWidth(oldClip->width());
            carried->setHeight(oldClip->height());
        }
        if (oldClip && task.CarryAlpha) carried->alpha = oldClip->alpha;
    } else if (task.CarryCharacter) {
        // Only a warning: the change goes on with whatever character the new scene already has.
        if (oldClip)
            e.writeLog("WARNING ... No existe el character actual de la escena anterior (" + oldClip->name() +
                       ") en la nueva escena!!!");
    } else if (next.Personaje) {
        // Nothing is carried here, so the new scene's own character is hidden if its record places
        // it in another scene. Otherwise it would show up in two places.
        MovieCharacterRecord* record = e.FindMovieCharacter(next.Personaje->name());
        if (record && record->CurrentScene != &next) next.Personaje->visible = false;
    }
    return true;
}

// Centres the character on the entry clip. ItemName has priority, and an item without an mcTarget
// child does not fall back to MovieName. Without an entry or a character nothing moves.
void placeAtEntry(Engine& e, Task& task, Escena& scene)
{
    Clip* entry = nullptr;
    if (!task.ItemName.empty()) {
        objItem* item = e.FindItem(script::ExpandedArgument(task, task.ItemName), {}, &task);
        entry = item && item->mc ? item->mc->child("mcTarget") : nullptr;
    } else if (!task.MovieName.empty()) {
        const std::string path = script::ExpandedArgument(task, task.MovieName);
        // The path is tried across the engine first and then relative to the scene's movie.
        entry = e.FindClipByPath(path);
        if (!entry) entry = scene.Movie->findPath(path);
        if (!entry)
            e.writeLog("WARNING: la escena " + scene.Name + " no tiene el punto de entrada " + path +
                       "; el personaje se queda donde estaba");
    }
    Clip* character = scene.Personaje;
    if (!entry || !character) return;
    const platform::Rect box = entry->getBounds(scene.Movie);
    // The centre is in the scene movie's coordinates, with the half size rounded. A box at x 100
    // and 41 wide gives 100 + round(20.5) = 121.
    const double x = box.x + std::round(box.width / 2), y = box.y + std::round(box.height / 2);
    // x and y are relative to the clip's parent, so a character nested deeper needs the point
    // taken through stage coordinates into its parent's space.
    if (Clip* parent = character->parent(); parent && parent != scene.Movie) {
        const platform::Point p = parent->globalToLocal(scene.Movie->localToGlobal({x, y}));
        character->x = p.x;
        character->y = p.y;
    } else {
        character->x = x;
        character->y = y;
    }
    if (objItem* item = character->links.OwnerItem) item->ReScanBase = true;
    if (Clip* range = scene.Movie->child("mcWalkRange")) {
        // The hit test is given stage coordinates, so the point is converted first. A miss is only
        // logged and the character stays where it was put.
        const platform::Point stage = scene.Movie->localToGlobal({x, y});
        if (!range->hitTestPoint(stage.x, stage.y, true))
            e.writeLog("WARNING: El target destino (" + std::to_string(int(x)) + "," + std::to_string(int(y)) +
                       ") ..." + (entry->parent() ? entry->parent()->name() : std::string()) +
                       " cae fuera del Terreno caminable: (WalkRange), Revisar");
    }
}

// Applies stance, frame, facing and expression, each only if there is a value for it. The frame
// label comes after the stance, so it has the last word on the frame shown.
void poseCharacter(Engine& e, Task& task, Escena& scene)
{
    Clip* character = scene.Personaje;
    if (!character) return;
    objItem* item = character->links.OwnerItem;
    e.ProcessProximity(character, true);
    if (!task.Position.empty()) {
        scene.StandCharacter(task.Position, item, true);
        if (item) item->ReScanBase = true;
    }
    if (!task.FrameLabel.empty()) {
        character->gotoAndStop(script::ExpandedArgument(task, task.FrameLabel));
        character->links.IsAnimating = false;
        if (item) item->ReScanBase = true;
    }
    if (!task.Orientation.empty()) {
        // Facing is the sign of scaleX. The magnitude is kept, so -0.8 becomes 0.8 for any value
        // other than "NEGATIVE", and repeated changes never flip it by accident.
        const double size = std::fabs(character->scaleX);
        character->scaleX = task.Orientation == "NEGATIVE" ? -size : size;
        if (item) item->ReScanBase = true;
    }
    // The expression comes from the task, then from the one the clip already had, then from the
    // item's normal one. A missing head frame is logged only when the task asked for the
    // expression itself.
    std::string expression = task.Expresion;
    if (expression.empty()) expression = character->links.Expresion;
    if (expression.empty() && scene.CurCharacterItem) expression = scene.CurCharacterItem->NormalExpresion;
    if (expression.empty()) return;
    character->links.Expresion = expression;
    if (Clip* head = character->child("mcCabeza"); head && !head->gotoAndStop(expression) && !task.Expresion.empty())
        e.writeLog("El movie: " + character->name() + " no tiene defindia la expresion: " + expression);
}

// A change that names no family: the group holding the new scene for the
// current character remembers it as its current scene.
void recordInSceneGroup(Engine& e, const Task& task, const Escena& next)
{
    if (!task.SceneGroupName.empty()) return;
    if (SceneGroup* group = e.FindCurrentSceneGroup(next.Name)) group->SetCurrentScene(next.Name, e);
}

// The order matters: the character is carried while the old scene is still current, then the new
// scene becomes current, the character is placed and posed, and only then does the scene start.
void changeScene(Engine& e, Task& task)
{
    Escena* next = targetScene(e, task);
    if (!next) {
        // Stopping all tasks in targetScene may already have finished this one, so the state is
        // checked to avoid finishing it twice.
        if (task.State != Task::Finished) task.Finish();
        return;
    }
    e.SceneChangeTask = &task;
    const bool sameScene = next == e.curScene;
    e.HidePopUp("ROLLOUT");  // a hover label goes; a SAY text stays
    e.NewScene = next;
    // Changing to the scene already current keeps the real previous scene, so a later
    // CHANGE_PREVIOUS still goes back to it. Only when there is none does PrevScene take the
    // current scene.
    if (!sameScene || !e.PrevScene) e.PrevScene = e.curScene;

    if (!sameScene) {
        // Sets the starting point of a fade, old scene opaque and new one transparent. A cut
        // overwrites both values further down, in finishCut.
        if (e.PrevScene && e.PrevScene->Movie) e.PrevScene->Movie->alpha = 1;
        next->Movie->alpha = 0;
        if (!carryCharacter(e, task, *next)) return;
        next->Movie->visible = true;
        e.curScene = next;
        if (task.ShowCarriedCharacter && next->Personaje)
            if (MovieCharacterRecord* record = e.FindMovieCharacter(next->Personaje->name());
                record && record->CurrentScene == next)
                next->Personaje->visible = true;
        if (!e.ScreenTask) next->Resume();
    }
    placeAtEntry(e, task, *e.curScene);
    poseCharacter(e, task, *e.curScene);
    if (!sameScene && task.StartNow) next->Start(task.PlayAmbientOnEnter);
    e.CheckVisibilityEnterFrame = true;
    // A same-scene change has no transition to wait for, so it finishes here and not on the next
    // pass.
    if (sameScene) {
        e.RefreshAllDisfraces("SCENE", true);
        recordInSceneGroup(e, task, *next);
        task.Finish();
        return;
    }
    // With a cross-fade the change stays open and tickScene does the rest; fast testing always
    // cuts.
    if (!(task.CrossFade && e.SceneFadeEnabled && !script::FastTesting(e))) finishCut(e);
    e.RefreshAllDisfraces("SCENE", true);
    recordInSceneGroup(e, task, *next);
}

// The sound subtypes finish at once. Any other subtype is treated as a change of scene.
void performScene(Task& task, bool)
{
    Engine& e = *task.engine;
    const std::string& sub = task.SubType;
    if (sub == "RESUME_SOUND") {
        if (e.curScene) e.curScene->ChangeSceneSound({}, false, true);
        task.Finish();
        return;
    }
    if (sub == "CHANGE_SOUND") {
        const std::string sound = script::ExpandedArgument(task, task.SoundName);
        if (task.KeepOtherSounds) e.PrevAmbSound = sound;
        const std::string id = script::ExpandedArgument(task, task.SceneName);
        // Naming a scene that is not the current one turns StartNow off, so the sound is only
        // stored in that scene and what is heard now does not change.
        if (!id.empty() && (!e.curScene || e.curScene->Name != id)) task.StartNow = false;
        if (!task.StartNow) {
            if (Escena* scene = e.FindScene(id))
                scene->SetSceneSound(sound);
            else
                e.writeLog("No se encontro la escena: " + id);
        } else if (e.curScene) {
            e.curScene->ChangeSceneSound(sound, task.StoreAmbientalSound, true);
        }
        task.Finish();
        return;
    }
    changeScene(e, task);
}

// Alpha change per pass, in hundredths. An empty or unknown speed gives 10.
double fadeStep(std::string_view speed)
{
    if (speed == "SLOW") return 5;
    if (speed == "SUPER_SLOW") return 2;
    if (speed == "FAST") return 15;
    if (speed == "SUPER_FAST") return 25;
    if (speed == "ULTRA_SLOW") return 1;
    return 10;
}

// The pass after the change: a cut finishes; a cross-fade steps until the new scene is opaque.
void tickScene(Task& task)
{
    Engine& e = *task.engine;
    const bool fading = task.CrossFade && e.SceneFadeEnabled && !script::FastTesting(e);
    Clip* prev = e.PrevScene && e.PrevScene != e.curScene ? e.PrevScene->Movie : nullptr;
    Clip* current = e.curScene ? e.curScene->Movie : nullptr;
    // With SUPER_FAST the step is 0.25: the old scene goes 0.75, 0.5, 0.25, 0 while the new one
    // rises to 1. The fifth pass finds the old alpha at 0 and finishes. With no previous scene to
    // fade from, the first pass finishes.
    if (fading && prev && current && prev->alpha > 0) {
        const double step = fadeStep(task.FadeSpeed) / 100;
        prev->alpha = std::max(0.0, prev->alpha - step);
        current->alpha += step;
        // Both ends are fixed together, so rounding in the sums cannot leave a trace of the old
        // scene or keep the fade going.
        if (current->alpha >= 1) {
            current->alpha = 1;
            current->visible = true;
            prev->alpha = 0;
        }
        return;
    }
    if (fading) finishCut(e);
    task.Finish();
}

// Releases the engine's pointer to this task, which changeScene set.
bool cleanUpScene(Task& task)
{
    Engine& e = *task.engine;
    e.RefreshAllDisfraces("SCENE", true);
    e.CheckVisibilityEnterFrame = true;
    // CHANGE_SOUND shares the prefix but never sets the pointer. The last test keeps a newer
    // change's pointer from being cleared by an older task.
    if (task.SubType.rfind("CHANGE", 0) == 0 && task.SubType != "CHANGE_SOUND" && e.SceneChangeTask == &task)
        e.SceneChangeTask = nullptr;
    return false;
}

script::CommandHandler sceneHandler()
{
    script::CommandHandler h;
    h.perform = performScene;
    h.tick = tickScene;
    h.cleanUp = cleanUpScene;
    return h;
}

// Registration happens in this object's constructor, during static initialisation, so no other
// code has to call it.
const script::CommandRegistrar registerScene{"SCENE", sceneHandler()};

}  // namespace
