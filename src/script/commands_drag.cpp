// DRAG: a flow picks an inventory item up for the player, as if its box had
// been pressed. Empty sub or TARGET: the drag clip whose press started the
// flow (the flow's DragMovie) is picked up again; ITEM: the drag box of the
// box that shows the named item. The task finishes first and the pointer is
// freed, so the drag runs under the player's hand.
#include <string>

#include "engine/engine.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

// The drag box of the box showing the item, or none (logged).
Clip* dragBoxOfItem(Engine& e, Task& task)
{
    const std::string name = script::ExpandedArgument(task, task.ItemName);
    objItem* item = e.FindItem(name, {}, &task);
    if (!item) {
        e.writeLog("DRAG: No se encontró el item: " + name);
        return nullptr;
    }
    Clip* dragBox = item->InInventory ? e.Inventory.DragBoxAt(item->BoxIndex) : nullptr;
    if (!dragBox) e.writeLog("DRAG: El item: " + item->ID + " no se muestra en el inventario");
    return dragBox;
}

void performDrag(Task& task)
{
    Engine& e = *task.engine;
    task.Finish();
    e.UnblockMouse();
    Clip* dragClip = nullptr;
    if (task.SubType.empty() || task.SubType == "TARGET")
        dragClip = task.OwnerFlow ? task.OwnerFlow->DragMovie : nullptr;
    else if (task.SubType == "ITEM")
        dragClip = dragBoxOfItem(e, task);
    if (dragClip) e.Inventory.StartDrag(dragClip, true);
}

const script::CommandRegistrar registerDrag{"DRAG", script::simpleCommand(performDrag)};

}  // namespace
