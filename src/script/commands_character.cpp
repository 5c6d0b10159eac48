// Who the player is and what the player may do: CHARACTER (activate a
// character, send one to another scene, pin characters in front or behind,
// the walk animation variant), ORIENTATION (a stance), MOUSE_STATE (the
// input locks, for everybody or for one character) and FINISH_GAME. Each
// acts and finishes in the frame it starts. FLOW CAPTION renames a flow's
// hover caption.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

// --- CHARACTER -------------------------------------------------------------------------------------

void performCharacter(Task& task, bool)
{
    // The target is settled first: the named clip, else the task's item, else, for the two ALWAYS_
    // subs only, the current scene's character. The sub then works on what that left in name and
    // items.
    Engine& e = *task.engine;
    const std::string& sub = task.SubType;
    std::vector<objItem*> items;
    std::string name;
    if (!task.CharacterMovieName.empty()) {
        name = script::ExpandedArgument(task, task.CharacterMovieName);
        e.ActivatedScene = e.GetCharacterScene(name);
        if (task.AllCharacterItems) {
            // Gathers the matching items whatever scene they belong to. No match leaves the list
            // empty, and the loops below then do nothing.
            for (objItem* item : e.Items)
                if (item && item->mc && item->mc->name() == name) items.push_back(item);
        } else {
            Escena* scene = e.ActivatedScene;
            Clip* clip = scene && scene->Movie ? scene->Movie->child(name) : nullptr;
            if (!scene || !clip) {
                e.FatalError(!scene ? "FATAL ERROR!!!!....No se encontró el caracter: " + name +
                                          " en las escenas del juego"
                                    : "FATAL ERROR!!!!....La escena activada: " + scene->Name +
                                          " no tiene el movie: " + name);
                return;
            }
            // A clip without an owner item adds nothing to items and leaves ItemCharacter null.
            if (clip->links.OwnerItem) items.push_back(clip->links.OwnerItem);
            task.ItemCharacter = clip->links.OwnerItem;
        }
    } else if (task.ItemCharacter && task.ItemCharacter->mc) {
        items.push_back(task.ItemCharacter);
        name = task.ItemCharacter->mc->name();
    } else if (sub == "ALWAYS_FORWARD" || sub == "ALWAYS_BACKWARD") {
        // The name stays empty here, so ActivatedScene keeps its earlier value.
        if (e.curScene && e.curScene->CurCharacterItem) items.push_back(e.curScene->CurCharacterItem);
    } else {
        // Neither a clip nor an item: nothing to act on; the flow goes on.
        e.writeLog("CHARACTER " + sub + " sin caracter en la tarea: " + task.ID);
        task.Finish();
        return;
    }
    if (!name.empty()) e.ActivatedScene = e.GetCharacterScene(name);

    // Both lateral detections run again once the new alias is stored, and only if the record has a
    // current clip. This sub returns before the shared ending, so it does not request the
    // visibility check.
    if (sub == "WALK_ALIAS") {
        MovieCharacterRecord* record = e.FindMovieCharacter(name);
        if (record) {
            record->WalkAlias = task.val;
            if (Clip* clip = record->CurMovie) {
                e.DetectSameLateralFront(*record, *clip);
                e.DetectMirrorLateral(*record, *clip);
            }
        }
        task.Finish();
        return;
    }
    if (sub == "ALWAYS_FORWARD" || sub == "ALWAYS_BACKWARD") {
        // Any val other than START switches the pin off.
        const bool start = task.val == "START";
        const bool forward = sub == "ALWAYS_FORWARD";
        (forward ? e.CharacterAlwaysForward : e.CharacterAlwaysBackward) = start;
        // Both flags are written on the item, so pinning it one way releases the other.
        // ALWAYS_FORWARD with START gives forward true and backward false; with another val both
        // become false.
        for (objItem* item : items) {
            item->AlwaysForward = start && forward;
            item->AlwaysBackward = start && !forward;
        }
    } else if (sub == "ACTIVATE") {
        // Only a character whose clip is a direct child of the current scene's movie can be
        // activated.
        Clip* sceneClip = e.curScene ? e.curScene->Movie : nullptr;
        if (!sceneClip || !sceneClip->child(name)) {
            task.Finish();
            e.FatalError("FATAL ERROR!!!!!!! ...... No se puede activar al caracter :" + name +
                         " porque no está en la escena, el juego se detendrá");
            return;
        }
        if (!e.ActivatedScene) {
            e.writeLog("Se quiere activar un character que no existe: " + name);
            task.Finish();
            return;
        }
        // The outgoing name is copied before the switch, so the comparisons below do not depend on
        // what Personaje points to afterwards.
        const std::string previous = e.ActivatedScene->Personaje ? e.ActivatedScene->Personaje->name() : "";
        for (objItem* item : items)
            if (item->Scene) item->Scene->ChangeCharacter(item->ID, true, true, false);
        // Retires the outgoing character in each scene that still has it as Personaje. A scene
        // whose current item was just activated is spared, and activating the same name again
        // skips the whole pass.
        if (!previous.empty() && previous != name)
            for (Escena* scene : e.Scenes)
                if (scene && scene->Personaje && scene->Personaje->name() == previous &&
                    std::find(items.begin(), items.end(), scene->CurCharacterItem) == items.end())
                    scene->DeactivateCharacter();
        e.Inventory.RefreshBoxes(0, 0);  // the boxes show the new character's items
    } else if (sub == "GOTO") {
        e.ChangeCharacterScene(name, script::ExpandedArgument(task, task.SceneName), task.RefreshTerrain(), task.HideInOldScene);
        // If the game is over once the move returns, no expression is applied and the task is not
        // finished here.
        if (e.GameOver) return;
        // Looked up after the move so that CurItem is read from the record as the move left it. A
        // record without a current scene yields no item.
        MovieCharacterRecord* record = e.FindMovieCharacter(name);
        objItem* item = record && record->CurrentScene ? record->CurItem : nullptr;
        if (item && item->mc) {
            // The normal expression only fills a gap. The task's own expression is applied second,
            // so it prevails when both are present.
            if (item->mc->links.Expresion.empty()) task.ApplyExpresion(item->NormalExpresion, true, item);
            if (!task.Expresion.empty()) task.ApplyExpresion(task.Expresion, true, item);
        }
    }
    // A sub that matches no branch also arrives here, so it finishes without acting instead of
    // holding its flow.
    task.Finish();
    e.CheckVisibilityEnterFrame = true;
}

// --- ORIENTATION -----------------------------------------------------------------------------------

void performOrientation(Task& task, bool)
{
    Engine& e = *task.engine;
    // Without a CharacterName the order goes to the current scene's active character.
    objItem* character = !task.CharacterName.empty() ? e.FindItem(task.CharacterName, {}, &task)
                                                     : (e.curScene ? e.curScene->CurCharacterItem : nullptr);
    if (!character || !character->mc) {
        e.writeLog(task.CharacterName.empty()
                       ? "FATAL ERROR: Engine.curScene.CurCharacterItem es undefined!!!!!"
                       : "FATAL ERROR: No se encontró al caracter: " + task.CharacterName + " al parecer no existe!!!!!");
        // Cleared before Finish because there is no character whose base could be scanned again.
        task.pRefreshTerrain = false;
        task.Finish();
        return;
    }
    // Position takes precedence over val.
    std::string stance = task.Position.empty() ? task.val : task.Position;
    if (task.SubType == "DYNAMIC" && task.PositionType == "LATERAL_OPPOSITE") {
        if (objItem* reference = e.FindItem(task.ItemName, {}, &task); reference && reference->mc) {
            // The result comes from the reference item's last stance: RIGHT gives LEFT and LEFT
            // gives RIGHT. Any other last stance, or a reference that is not found, keeps the
            // stance chosen above. Both tests read last, not stance, so the second cannot undo the
            // first.
            const std::string& last = reference->mc->links.LastPosition;
            if (last == "RIGHT") stance = "LEFT";
            if (last == "LEFT") stance = "RIGHT";
        }
    }
    // The base must be freed before StandCharacter, while the character still has its old shape;
    // afterwards the cells to free could differ. ReScanBase marks it to be scanned again.
    if (task.RefreshTerrain() && character->Scene) {
        e.SetBaseBlocked(*character->Scene, *character, false, true);
        character->ReScanBase = true;
    }
    // A character without a scene of its own is posed through the current one. With neither, no
    // stance is set but the task still finishes.
    Escena* scene = character->Scene ? character->Scene : e.curScene;
    if (scene) scene->StandCharacter(stance, character, true);
    e.CheckVisibilityEnterFrame = true;
    task.ApplyExpresion();
    task.Finish();
}

// --- MOUSE_STATE -----------------------------------------------------------------------------------

void copyLocks(const Task& task, Engine& e)
{
    // Each lock and list is overwritten, so an empty list in the task erases an earlier one.
    // MouseDisabled is not among them and keeps its state.
    e.WalkBlocked = task.WalkBlocked;
    e.MenuSceneBlocked = task.MenuSceneBlocked;
    e.InventoryBlocked = task.InventoryBlocked;
    e.SceneDragBlocked = task.SceneDragBlocked;
    e.InventoryDragBlocked = task.InventoryDragBlocked;
    e.EnabledMenuItems = task.EnabledMenuItems;
    e.DisabledMenuItems = task.DisabledMenuItems;
    // The engine keeps the two inventory lists under other names than the task and the character
    // record do.
    e.DraggableItems = task.EnabledInventoryItems;
    e.NotDraggableItems = task.DisabledInventoryItems;
    e.EnabledSceneDragItems = task.EnabledSceneDragItems;
    e.DisabledSceneDragItems = task.DisabledSceneDragItems;
    e.EnabledInventoryDragItems = task.EnabledInventoryDragItems;
    e.DisabledInventoryDragItems = task.DisabledInventoryDragItems;
}

void copyLocks(const Task& task, MovieCharacterRecord& r)
{
    // Stores the locks on the record alone. The engine's live locks change only if the caller also
    // copies them there.
    r.WalkBlocked = task.WalkBlocked;
    r.MenuSceneBlocked = task.MenuSceneBlocked;
    r.InventoryBlocked = task.InventoryBlocked;
    r.SceneDragBlocked = task.SceneDragBlocked;
    r.InventoryDragBlocked = task.InventoryDragBlocked;
    r.EnabledMenuItems = task.EnabledMenuItems;
    r.DisabledMenuItems = task.DisabledMenuItems;
    r.EnabledInventoryItems = task.EnabledInventoryItems;
    r.DisabledInventoryItems = task.DisabledInventoryItems;
    r.EnabledSceneDragItems = task.EnabledSceneDragItems;
    r.DisabledSceneDragItems = task.DisabledSceneDragItems;
    r.EnabledInventoryDragItems = task.EnabledInventoryDragItems;
    r.DisabledInventoryDragItems = task.DisabledInventoryDragItems;
}

void performMouseState(Task& task, bool)
{
    Engine& e = *task.engine;
    const std::string& sub = task.SubType;
    // The value matters only to WALK, MENU_SCENE, INVENTORY and ALL. The remaining subs carry the
    // state in their own name, so DISABLED as a sub and DISABLED as a value are different cases.
    const std::string value = script::ExpandedArgument(task, task.MouseStateValue);
    const bool enable = value == "ENABLED", disable = value == "DISABLED";
    if (enable || disable) {
        if (sub == "WALK") e.WalkBlocked = disable;
        if (sub == "MENU_SCENE") {
            e.MenuSceneBlocked = disable;
            // The list accompanies the lock: DISABLED takes the task's list and ENABLED empties
            // it.
            e.EnabledMenuItems = disable ? task.EnabledMenuItems : "";
        }
        if (sub == "INVENTORY") {
            e.InventoryBlocked = disable;
            e.DraggableItems = disable ? task.DraggableItems : "";
        }
        if (sub == "ALL") {
            // Emptied in both directions, so ALL with DISABLED leaves no draggable exceptions.
            e.DraggableItems.clear();
            e.InventoryBlocked = e.MouseDisabled = e.MenuSceneBlocked = e.WalkBlocked = disable;
        }
    }
    // Reset by each MOUSE_STATE; only a CHARACTER_ sub with a known record sets it again below.
    e.MouseStateCharacterMode = false;
    MovieCharacterRecord* record =
        task.CharacterMovieName.empty() ? nullptr : e.FindMovieCharacter(script::ExpandedArgument(task, task.CharacterMovieName));
    // True when the record belongs to the character now playing in the current scene. Locks for
    // another character go to its record and leave the engine's live locks alone.
    const bool active = record && e.curScene && e.curScene->Personaje &&
                        e.curScene->Personaje->name() == record->MovieName;
    if (sub == "CHARACTER_DISABLED_TOTAL" && record) {
        record->SetAllBlocked(true);
        e.MouseStateCharacterMode = true;
        if (active) e.SetAllMouseBlocked(true);
    }
    if (sub == "DISABLED_TOTAL") e.SetAllMouseBlocked(true);
    if (sub == "DISABLED") copyLocks(task, e);
    if (sub == "CHARACTER_DISABLED" && record) {
        e.MouseStateCharacterMode = true;
        copyLocks(task, *record);
        if (active) copyLocks(task, e);
    }
    if (sub == "ENABLED") e.SetAllMouseBlocked(false);
    if (sub == "CHARACTER_ENABLED" && record) {
        e.MouseStateCharacterMode = true;
        record->SetAllBlocked(false);
        if (active) e.SetAllMouseBlocked(false);
    }
    // Tested last, on the final state, so a drag in progress is also reconsidered when an earlier
    // command set the lock.
    if (e.InventoryBlocked) e.CancelDragUnlessDraggable();
    task.Finish();
}

// --- FINISH_GAME -----------------------------------------------------------------------------------

void performFinishGame(Task& task, bool)
{
    Engine& e = *task.engine;
    // Finished before StopAllTasks, so the sweep meets this task already done. The label and scene
    // are set before FinishGame is called.
    task.Finish();
    e.FinishGameLabel = task.FinishGameLabel.empty() ? "Ganaste" : task.FinishGameLabel;
    e.FinishGameScene = task.FinishGameScene.empty() ? "Scene2" : task.FinishGameScene;
    e.StopAllTasks();
    // An unset StopAllSounds counts as true. The task is still read here, so StopAllTasks must not
    // destroy it.
    e.FinishGame(task.StopAllSounds.value_or(true));
}

// --- FLOW ----------------------------------------------------------------------------------------------

void performFlow(Task& task, bool)
{
    Engine& e = *task.engine;
    objItem* owner = task.OwnerFlow ? task.OwnerFlow->TargetItem : nullptr;
    // The name is looked up among the friends of the item that owns the running flow. A task
    // without an owner flow or target item therefore ends in the log message below.
    Flow* flow = owner ? owner->FindFriend(script::ExpandedArgument(task, task.CaptionFlowName)) : nullptr;
    if (task.SubType == "CAPTION" && flow) {
        List1<std::string> captions;
        // The message list wins; without one, CaptionText becomes the only caption, even when it
        // is empty.
        if (task.nMessages() > 0)
            captions = task.Messages;
        else
            captions.add(task.CaptionText);
        flow->Messages = captions;
        e.CheckItemRolled();
    } else if (!flow) {
        e.writeLog("FLOW " + task.SubType + ": no existe el flujo: " + task.CaptionFlowName);
    }
    task.Finish();
}

// These constants exist for their constructors, which register each handler under its command name
// during static initialisation. The lambdas supply the second argument, which the handlers ignore.
const script::CommandRegistrar registerFlow{"FLOW", script::simpleCommand([](Task& t) { performFlow(t, false); })};
const script::CommandRegistrar registerCharacter{"CHARACTER", script::simpleCommand([](Task& t) { performCharacter(t, false); })};
const script::CommandRegistrar registerOrientation{"ORIENTATION",
                                                   script::simpleCommand([](Task& t) { performOrientation(t, false); })};
const script::CommandRegistrar registerMouseState{"MOUSE_STATE",
                                                  script::simpleCommand([](Task& t) { performMouseState(t, false); })};
const script::CommandRegistrar registerFinishGame{"FINISH_GAME",
                                                  script::simpleCommand([](Task& t) { performFinishGame(t, false); })};

}  // namespace
