// INVENTORY (written INV in the rooms' pick-ups): puts an item into the
// inventory, uses one up, or inserts one at another's place; shows or hides
// the bar, filters it by owner, and selects the last dragged item again.
// The item is named (ITEM), the flow's target (TARGET) or the item the
// pointer carried (POINTER). Every form finishes at once.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

bool truthy(std::string_view value) { return value == "true" || value == "TRUE" || value == "True" || value == "1"; }

// The graph frame an item shows now: its label when a label starts on it, else its number.
std::string currentGraphFrame(const Clip& graph)
{
    const std::string label = graph.currentLabel();
    if (!label.empty() && graph.frameOfLabel(label) == graph.currentFrame()) return label;
    return std::to_string(graph.currentFrame());
}

objItem* pickItem(Task& task)
{
    Engine& e = *task.engine;
    if (task.SubType == "TARGET") return task.OwnerFlow ? task.OwnerFlow->TargetItem : nullptr;
    if (task.SubType == "POINTER") return task.OwnerFlow ? task.OwnerFlow->DragItem : nullptr;
    objItem* item = e.FindItem(task.ItemName, {}, &task);
    if (!item) {
        e.writeLog("ERROR  No se encontró el item: " + task.ItemName + " !!!!!");
        return nullptr;
    }
    if (!item->mc) {
        e.writeLog("FATAL ERROR No se encontró el movie del item : " + task.ItemName + " !!!!!!!!!");
        return nullptr;
    }
    return item;
}

// Runs an operation on the bar with the bar shown, hiding it again when it was hidden.
template <class F> void withBarShown(Inventario& inventory, F&& operation)
{
    const bool hidden = !inventory.Visible;
    if (hidden) inventory.SetVisible(true);
    operation();
    if (hidden) inventory.SetVisible(false);
}

// A family member taken into the inventory counts once as collected.
void countCollected(Engine& e, const objItem& item, bool wasHeld)
{
    if (item.FamilyName.empty() || wasHeld || !item.InInventory || item.Used) return;
    if (ItemFamily* family = e.FindItemFamily(item.FamilyName)) family->nCollected = std::min(family->nCollected + 1, family->nItems);
}

void addOrInsert(Task& task, objItem& item, bool insert)
{
    Engine& e = *task.engine;
    Inventario& inventory = e.Inventory;
    const bool wasHeld = item.InInventory && !item.Used;
    if (!wasHeld) {
        if (Clip* graph = item.mc->child("mcGraph")) item.curGraphFrame = currentGraphFrame(*graph);
    }
    const std::string label = script::ExpandedArgument(task, task.FrameLabel);
    if (!label.empty()) {
        if (Clip* graph = item.mc->child("mcGraph")) {
            GotoFrame(*graph, label, false);
            graph->links.IsAnimating = false;
        }
        item.curGraphFrame = label;
    }
    withBarShown(inventory, [&] {
        if (insert) {
            inventory.InsertItemBefore(item, script::ExpandedArgument(task, task.InsertBeforeItem));
            return;
        }
        // Adding counts one unit itself, so the stack grows by the step's count.
        if (item.InvMultiple && task.InvMultipleCount)
            item.InvMultipleCount = std::max(item.InvMultipleCount + *task.InvMultipleCount - 1, 0);
        inventory.AddItem(item, task.MoveToFront.value_or(true), script::ExpandedArgument(task, task.Owner));
    });
    countCollected(e, item, wasHeld);
}

void drop(Task& task, objItem& item)
{
    Inventario& inventory = task.engine->Inventory;
    withBarShown(inventory, [&] {
        // Dropping takes one unit itself; these leave it the rest to take.
        if (item.InvMultiple) {
            if (task.DropWholeStack)
                item.InvMultipleCount = 0;
            else if (task.InvMultipleCount)
                item.InvMultipleCount = std::max(item.InvMultipleCount - *task.InvMultipleCount + 1, 1);
        }
        inventory.DropItem(item);
    });
}

void performInventory(Task& task)
{
    Engine& e = *task.engine;
    Inventario& inventory = e.Inventory;
    const std::string& sub = task.SubType;
    const std::string argument = script::ExpandedArgument(task, task.val);

    if (sub == "VISIBLE" || sub == "SLOTS_VISIBLE") {
        inventory.SetVisible(truthy(argument));
    } else if (sub == "DISPLAY_OWNER") {
        inventory.DisplayOwner = truthy(argument);
        inventory.RefreshBoxes(0, 0);
    } else if (sub == "SELECT_LAST_DRAGGED") {
        inventory.SelectLastDraggedItem();
    } else if (sub == "RESTORE") {
        // Nothing to do: the bar keeps its state.
    } else if (sub == "ITEM" || sub == "TARGET" || sub == "POINTER") {
        objItem* item = pickItem(task);
        const std::string action = script::ExpandedArgument(task, task.InventoryAction);
        if (!item) {
            if (sub != "ITEM") e.writeLog("ERROR  No se encontró el item: " + sub + " de la tarea " + task.ID + " !!!!!");
        } else if (!item->mc) {
            if (sub != "ITEM") e.writeLog("FATAL ERROR No se encontró el movie del item : " + item->ID + " !!!!!!!!!");
        } else if (action == "ADD") {
            addOrInsert(task, *item, false);
        } else if (action == "INSERT") {
            addOrInsert(task, *item, true);
        } else if (action == "DROP") {
            drop(task, *item);
        } else {
            e.writeLog("ERROR  INVENTORY: accion desconocida " + action + " en la tarea " + task.ID);
        }
    } else {
        e.writeLog("ERROR  INVENTORY: subtipo desconocido " + sub + " en la tarea " + task.ID);
    }
    task.Finish();
}

const script::CommandRegistrar registerInventory{"INVENTORY", script::simpleCommand(performInventory)};
// Tasks are rewritten to INVENTORY when a flow adds them; a task made directly keeps the alias.
const script::CommandRegistrar registerInv{"INV", script::simpleCommand(performInventory)};

}  // namespace
