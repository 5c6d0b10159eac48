// The caption under the pointer refreshed after events (a flow's end, a walk's
// end, the start of play), and the per-frame hover and drop-target work of the
// main loop while no main flow runs.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/inventario.h"
#include "scene/obj_item.h"

void Engine::CheckItemRolled(bool skip, bool force)
{
    if (skip || curFlowFriend || (MouseDisabled && MenuSceneBlocked && WalkBlocked)) return;
    Inventario& inventory = Inventory;
    const std::optional<platform::Point> hover = HoverPointer();
    const platform::Point p = hover.value_or(platform::Point{});

    // The inventory bar first: the first box whose drag copy is under the pointer ends the search.
    if (Clip* bar = RootChild("mcFondoInventario"); hover && bar && bar->visible && bar->hitTestPoint(p.x, p.y, true)) {
        for (int box = 0; box < inventory.nBoxes; ++box) {
            Clip* copy = inventory.DragCopyAt(box);
            Clip* boxClip = inventory.BoxClip(box);
            if (!copy || !boxClip || !boxClip->visible || !copy->hitTestPoint(p.x, p.y, true)) continue;
            if (!inventory.Dragging || force)
                if (objItem* item = inventory.BoxItem(box)) {
                    Clip* anchor = copy->child("mcFondo") ? copy->child("mcFondo") : boxClip->child("mcFondo");
                    ShowPopUp(item->DisplayName(), anchor, "INV", "A");
                }
            return;
        }
    }

    // Then the scene: of the items hit, the one drawn in front keeps its caption.
    bool anyHit = false;
    if (hover && curScene && curScene->Movie && curScene->Movie->hitTestPoint(p.x, p.y, true)) {
        Clip* held = nullptr;
        if (inventory.Dragging)
            held = inventory.ItemDragged ? inventory.DragCopyOf(*inventory.ItemDragged)
                                         : inventory.DragCopyAt(inventory.BoxDragged);
        Clip* heldProbe = held ? (held->child("mcDrag") ? held->child("mcDrag") : held->child("mcGraph")) : nullptr;
        int bestDepth = -1;
        for (objItem* item : curScene->Items) {
            if (!item->RefreshPanel || !item->HasMouseEvents || !item->mc || !item->mc->visible) continue;
            Clip* probe = nullptr;
            if (item->IsCharacter) {
                // A character is captioned only once the pointer has entered its clip.
                if (!CharacterItemRolled || CharacterItemRolled->ID != item->ID) continue;
                probe = item->mc;
            } else {
                probe = item->mc->child("mcGraph");
                if (!probe) continue;
            }
            bool hit = false;
            if (!inventory.Dragging) {
                hit = probe->hitTestPoint(p.x, p.y, true);
            } else {
                Clip* drop = item->mc->child("mcDrag");
                hit = drop && heldProbe && heldProbe->hitTestObject(*drop) && item->Tipo != objItem::KindTerrain;
            }
            if (!hit) continue;
            anyHit = true;
            const int depth = item->mc->parent() ? item->mc->parent()->childIndex(item->mc) : 0;
            if (depth <= bestDepth) continue;
            bestDepth = depth;
            inventory.ItemRolled = item;
            inventory.ShowLabel(curScene->MouseItem, item, item->MouseFriend);
        }
    }
    if (anyHit) return;
    inventory.ItemRolled = nullptr;
    // A SAY text stays (the balloon refuses this hide), and so does a box's
    // name while the pointer is still there to read it.
    if ((LastPopUpSource != "INV" || !hover) && !DialogTask) HidePopUp("REFRESH_CAPTION");
}

std::optional<platform::Point> Engine::HoverPointer() const
{
    const platform::Stage& stage = services.stage;
    if (!stage.pointerOnStage() || stage.pointerEvents() == PointerEventsAtRest) return std::nullopt;
    return stage.pointer();
}

// The pointer that pressed a continue button rests where that button was:
// until it moves it names nothing under it.
void Engine::RestPointer() { PointerEventsAtRest = services.stage.pointerEvents(); }

namespace {

// A caption that names what the pointer hovers (not a spoken text) goes once
// the pointer has left: the window, or every box when it names a box's item.
// A roll-out usually hides it first; this catches a caption no roll-out
// will end (one the frame's hover showed under a resting pointer).
void dropCaptionWithoutPointer(Engine& engine)
{
    Clip* balloon = engine.RootChild("mcPopUp");
    if (!balloon || !balloon->visible) return;
    const std::string& kind = balloon->links.Source;
    if (kind != "POINTER" && kind != "INV") return;
    const std::optional<platform::Point> p = engine.HoverPointer();
    if (p && kind == "INV") {
        Inventario& inventory = engine.Inventory;
        for (int box = 0; box < inventory.nBoxes; ++box) {
            Clip* boxClip = inventory.BoxClip(box);
            if (boxClip && boxClip->visible && inventory.BoxItem(box) && boxClip->hitTestPoint(p->x, p->y, true))
                return;
        }
    } else if (p) {
        return;
    }
    engine.HidePopUp(kind == "INV" ? "ROLLOUT_BOX" : "ROLLOUT");
}

}  // namespace

void Engine::ProcessDragAndHover()
{
    if (curFlowFriend) return;
    if (Inventory.Dragging) {
        // In touch mode the drop target is found on release.
        if (!TouchMode) Inventory.FindDropTarget();
    } else {
        dropCaptionWithoutPointer(*this);
        if (!RootChildShows("mcPopUp")) Inventory.ShowBoxLabels();
    }
}
