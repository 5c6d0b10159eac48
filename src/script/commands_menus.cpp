// MENU_SCENE and OPTIONS (also written INVENTORY_OPTIONS): the verb menu and
// the inventory option menu opened at the pointer, each waiting for the
// player's choice.
//
// The task holds its engine slot (MenuSceneTask, MenuInvTask) and the menu
// keeps it as its waiting task. A chosen verb or option launches its task of
// the same flow (or, for an option's GRAB, puts the dragged item back on the
// pointer) and finishes the task; a press outside the menu finishes it
// without a choice. The finish hides the menu and frees the slot.
#include <string>

#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

// The active character looks as it normally does while the player chooses.
void showNormalFace(Task& task)
{
    Engine& e = *task.engine;
    Escena* scene = e.curScene;
    objItem* active = scene ? scene->CurCharacterItem : nullptr;
    Clip* clip = scene ? scene->Personaje : nullptr;
    // A character without a head (or a graph holding one) keeps its face.
    if (!active || !clip || (!clip->child("mcCabeza") && !clip->child("mcGraph"))) return;
    task.ApplyExpresion(active->NormalExpresion, true, active);
}

// The slot takes the new task; an older one still waiting there is ended first.
void takeSlot(Task*& slot, Task& task)
{
    if (slot && slot != &task && slot->IsBusy()) slot->Finish();
    slot = &task;
}

// Prepares the menu of a task and opens it; false when the art has no such
// menu (the task then finishes at once, so its flow does not wait for
// a choice that can never be made).
bool openMenu(Task& task, const char* menuName, Task* EngineState::*slot, Clip* Task::*opened)
{
    Engine& e = *task.engine;
    Clip* menu = e.RootChild(menuName);
    if (!menu) {
        e.writeLog(std::string("La tarea ") + task.ID + " no tiene el menu " + menuName + ": termina sin eleccion");
        task.Finish();
        return false;
    }
    task.*opened = menu;
    e.services.stage.systemPointerHidden = false;  // the pointer shows
    takeSlot(e.*slot, task);
    e.HidePopUp();
    showNormalFace(task);
    return true;
}

void performMenuScene(Task& task)
{
    if (!openMenu(task, "mcMenuScene", &EngineState::MenuSceneTask, &Task::mcMenuScene)) return;
    task.engine->ShowMenuScene(task.OwnerFlow ? task.OwnerFlow->TargetItem : nullptr, task);
}

void performOptions(Task& task)
{
    if (!openMenu(task, "mcMenuInv", &EngineState::MenuInvTask, &Task::mcMenuInv)) return;
    Engine& e = *task.engine;
    if (task.nTaskOptions() == 0) e.writeLog("La tarea " + task.ID + " no tiene opciones para el menu");
    e.ShowMenuInv(task.OwnerFlow, task);
}

// The finish: the menu hides and lets go of the task, the slot is freed.
bool closeMenu(Task& task, const char* menuName, Task* EngineState::*slot)
{
    Engine& e = *task.engine;
    if (Clip* menu = e.RootChild(menuName); menu && menu->links.WaitingTask == &task) {
        menu->visible = false;
        menu->links.WaitingTask = nullptr;
    }
    if (e.*slot == &task) e.*slot = nullptr;
    return false;
}

script::CommandHandler menuHandler(void (*perform)(Task&), const char* menuName, Task* EngineState::*slot)
{
    script::CommandHandler h = script::simpleCommand(perform);
    h.cleanUp = [menuName, slot](Task& task) { return closeMenu(task, menuName, slot); };
    return h;
}

const script::CommandRegistrar registerMenuScene{
    "MENU_SCENE", menuHandler(performMenuScene, "mcMenuScene", &EngineState::MenuSceneTask)};
const script::CommandRegistrar registerOptions{"OPTIONS",
                                               menuHandler(performOptions, "mcMenuInv", &EngineState::MenuInvTask)};

}  // namespace
