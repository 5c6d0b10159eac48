// The pointer on a scene item: four listeners on the item's clip (over, out,
// click, and a press in touch mode), the gates a click passes before the
// inventory's dispatch runs it, and the press on the walk area.
//
// The listeners capture nothing: each finds its item from the clip it sits
// on (the graph's parent names the item), so a listener left on a clip that
// outlives its item finds no item and does nothing.
#include <exception>
#include <string>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/inventario.h"
#include "scene/obj_item.h"
#include "script/flow.h"

namespace {

using platform::PointerEvent;
using platform::PointerEventType;

constexpr const char* kOverKey = "objItem.onRollOver";
constexpr const char* kOutKey = "objItem.onRollOut";
constexpr const char* kClickKey = "objItem.onRelease";
constexpr const char* kPressKey = "objItem.onPress";

// The graph of the clip an event reached: a touch area stands for its
// sibling graph, a character's clip for its own (its mcBlock when it has no
// mcGraph).
Clip* graphOf(Clip* target)
{
    if (!target) return nullptr;
    if (target->name() == "mcGraphTouch") return objItem::GraphOf(target->parent());
    if (target->name() != "mcGraph") return objItem::GraphOf(target);
    return target;
}

// The item of an event's clip: the graph's parent's item; without a graph, none.
objItem* itemOf(Clip* target)
{
    Clip* graph = graphOf(target);
    return graph && graph->parent() ? graph->parent()->links.Padre : nullptr;
}

// The item whose handler a listener calls: the event's item, else the item of
// the clip the listener sits on, so that a clip without a graph still reaches
// the handler that reports it.
objItem* listenerItemOf(Clip* target)
{
    if (objItem* item = itemOf(target)) return item;
    if (!target) return nullptr;
    Clip* owner = target->name() == "mcGraphTouch" ? target->parent() : target;
    return owner ? owner->links.Padre : nullptr;
}

template <void (objItem::*Handler)(PointerEvent&)> platform::PointerHandler listenerFor()
{
    return [](PointerEvent& event) {
        if (objItem* item = listenerItemOf(event.currentTarget)) (item->*Handler)(event);
    };
}

bool inputFullyBlocked(const Engine& e) { return e.MouseDisabled && e.MenuSceneBlocked && e.WalkBlocked; }

// The item is shown and its graph (a character: its clip) covers the point,
// as the hover refresh tests it.
bool liesUnder(const objItem& item, platform::Point p)
{
    if (!item.mc || !item.mc->visible) return false;
    const Clip* probe = item.IsCharacter ? item.mc : item.mc->child("mcGraph");
    return probe && probe->hitTestPoint(p.x, p.y, true);
}

void takesInput(Clip* clip, bool self, bool children)
{
    if (!clip) return;
    clip->mouseEnabled = self;
    clip->mouseChildren = children;
}

// The flow the item keeps for the held item being dragged, when that flow has
// a caption to show.
Flow* captionedDragFlow(const objItem& item, const Inventario& inventory)
{
    if (!inventory.ItemDragged) return nullptr;
    Flow* flow = item.FindFriend(inventory.ItemDragged->ID);
    return flow && !flow->Caption().empty() ? flow : nullptr;
}

}  // namespace

Clip* objItem::PointerTarget() const
{
    if (!mc) return nullptr;
    Clip* touch = engine.TouchMode ? mc->child("mcGraphTouch") : nullptr;
    if (IsCharacter) return touch ? touch : mc;
    Clip* ownGraph = mc->child("mcGraph");
    if (!ownGraph) return nullptr;
    return touch ? touch : ownGraph;
}

void objItem::AddMouseEvents(bool force)
{
    if (HasMouseEvents && !force) return;
    if (Clip* target = PointerTarget()) {
        // Keyed listeners: attaching again keeps one of each.
        target->addListener(PointerEventType::RollOver, kOverKey, listenerFor<&objItem::onRollOver>());
        target->addListener(PointerEventType::RollOut, kOutKey, listenerFor<&objItem::onRollOut>());
        target->addListener(PointerEventType::Click, kClickKey, listenerFor<&objItem::onRelease>());
        if (engine.TouchMode) target->addListener(PointerEventType::Down, kPressKey, listenerFor<&objItem::onPress>());
        target->buttonMode = true;
    }
    if (mc) {
        Clip* ownGraph = mc->child("mcGraph");
        Clip* touch = mc->child("mcGraphTouch");
        if (IsCharacter && engine.TouchMode && touch) {
            // A touch area on a character: only the area answers the pointer,
            // so the clip passes input on to it and to none of its other parts.
            takesInput(mc, true, true);
            for (int i = 0; i < mc->numChildren(); ++i)
                if (Clip* part = mc->childAt(i); part != touch) takesInput(part, false, false);
            takesInput(touch, true, false);
        } else if (IsCharacter) {
            takesInput(mc, true, false);
        } else {
            takesInput(mc, true, true);
            if (engine.TouchMode && touch) {
                takesInput(ownGraph, false, false);
                takesInput(touch, true, false);
            } else {
                takesInput(ownGraph, true, false);
                if (ownGraph && touch) touch->visible = false;
            }
        }
    }
    HasMouseEvents = MouseEventsActive = RefreshPanel = true;
}

void objItem::RemoveMouseEvents(bool force)
{
    if (HasMouseEvents || force) {
        if (Clip* target = PointerTarget()) {
            target->removeListener(PointerEventType::RollOver, kOverKey);
            target->removeListener(PointerEventType::RollOut, kOutKey);
            target->removeListener(PointerEventType::Click, kClickKey);
            target->removeListener(PointerEventType::Down, kPressKey);
            target->buttonMode = false;
        }
        takesInput(mc, false, false);
        HasMouseEvents = MouseEventsActive = RefreshPanel = false;
    }
    // Once inert, loading leaves the item without listeners.
    MouseEventsRemoved = true;
}

void objItem::onRollOver(PointerEvent& event)
{
    Clip* target = event.currentTarget;
    Clip* graphClip = graphOf(target);
    if (!graphClip) {
        const bool characterClip = target && target->name() != "mcGraph" && target->name() != "mcGraphTouch";
        if (characterClip) {
            const std::string owner = target->parent() ? target->parent()->name() : std::string();
            engine.writeLog("¡¡¡FATAL ERROR!!!! La animacion de:" + owner +
                            " no tiene mcGraph: hay que volver a escanear los graphs del movie");
            engine.RemoveMouseListeners();
            engine.StopEngine();
        }
        return;
    }
    objItem* item = itemOf(target);
    if (!item) return;
    if (item->IsCharacter) engine.CharacterItemRolled = item;
    if (engine.curFlowFriend || engine.DialogTask || inputFullyBlocked(engine)) return;

    Inventario& inventory = engine.Inventory;
    objItem* mouseItem = engine.curScene ? engine.curScene->MouseItem : nullptr;
    if (!inventory.Dragging) {
        if (item->MouseFriend) inventory.ShowLabel(mouseItem, item, item->MouseFriend);
    } else if (Flow* flow = captionedDragFlow(*item, inventory)) {
        inventory.ShowLabel(mouseItem, item, flow);
    }
}

void objItem::onRollOut(PointerEvent& event)
{
    if (!engine.RootChild("mcPopUp")) return;
    objItem* item = itemOf(event.currentTarget);
    if (!item) return;
    if (item->IsCharacter) engine.CharacterItemRolled = nullptr;
    // A running main flow does not stop this: a label shown before it began still goes.
    if (engine.DialogTask || inputFullyBlocked(engine)) return;

    Inventario& inventory = engine.Inventory;
    objItem* mouseItem = engine.curScene ? engine.curScene->MouseItem : nullptr;
    if (!inventory.Dragging) {
        inventory.OnItemRollOut(mouseItem, item, item->MouseFriend);
    } else if (Flow* flow = captionedDragFlow(*item, inventory)) {
        inventory.OnItemRollOut(mouseItem, item, flow);
    }
}

void objItem::onRelease(PointerEvent& event)
{
    Inventario& inventory = engine.Inventory;
    objItem* item = itemOf(event.currentTarget);
    if (!item) return;
    if (engine.DebugMap.ShowMap && engine.FindMouseWalkingCharacter()) {
        engine.writeLog("Sale de onRrelease porque esta caminando");
        return;
    }
    if (inventory.AuxRelease) {
        engine.writeLog("ABORTAMOS el click del item: " + item->ID +
                        " porque se está procesando un flujo por haber soltado un amigo sobre el item");
        inventory.AuxRelease = false;
        engine.swDrag = false;
        return;
    }
    if (engine.FriendToLunch && engine.LastCheckEventDelayFrame == engine.NewVersion) {
        const std::string name = event.currentTarget ? event.currentTarget->name() : std::string();
        engine.writeLog("Hizo click sobre: " + name +
                        " en el mismo frame que se cumplia el check_event y se agendaba el delay!!!!!!!!!!!!!!");
        engine.writeLog("No iniciamos el flujo del click!!!!!!!!!!!!!!");
        return;
    }
    engine.ReleaseXMouse = event.stage.x;
    engine.ReleaseYMouse = event.stage.y;
    if (inventory.Dragging) {
        engine.writeLog("Sale item.onRelease porque esta en dragging");
        return;
    }
    if (engine.MenuSceneBlocked && engine.EnabledMenuItems.empty()) {
        engine.writeLog("Sale del item click porque han bloqueado los menus de escena");
        return;
    }
    if (item->MouseBlocked) {
        engine.writeLog("El item :" + item->ID + " tiene el mouse bloqueado no hacemos caso al click en escena");
        return;
    }
    if (engine.MenuSceneBlocked) {
        if (!Engine::ListContains(engine.EnabledMenuItems, item->ID)) return;
        if (Engine::ListContains(engine.DisabledMenuItems, item->ID)) return;
    }
    inventory.ProcessRelease(engine.curScene ? engine.curScene->MouseItem : nullptr, item, item->MouseFriend, true);
}

void objItem::onPress(PointerEvent&) {}

void objItem::onTerrainPress(PointerEvent& event)
{
    Inventario& inventory = engine.Inventory;
    if (!mc || (mc->parent() && !mc->parent()->visible)) return;
    if (inventory.Dragging) return;
    if (inventory.ItemRolled) {
        // The hover refresh names the item under the pointer's last place,
        // also one the pointer never entered (a screen lay over it, as the
        // game-over screen's button lies over an exit arrow); such an item
        // gets no roll-out when the pointer leaves. Only an item that is
        // under this very press keeps it from walking.
        if (liesUnder(*inventory.ItemRolled, event.stage)) return;
        inventory.ItemRolled = nullptr;
    }
    engine.ReleaseXMouse = event.stage.x;
    engine.ReleaseYMouse = event.stage.y;
    Escena* scene = engine.curScene;
    if (!scene || !scene->PointIsWalkable(event.stage.x, event.stage.y, true, true)) return;
    // The walk must never take the game down: a failure is logged and play goes on.
    try {
        inventory.ProcessRelease(scene->MouseItem, this, MouseFriend, true);
    } catch (const std::exception& error) {
        engine.writeLog(std::string(error.what()) + " Falló la caminata ... revisar ");
    }
}
