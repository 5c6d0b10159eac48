// The caption under the pointer refreshed after events (a flow's end, a walk's
// end, the start of play), and the per-frame hover and drop-target work of the
// main loop while no main flow runs.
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
    const platform::Point p = services.stage.pointer();

    // The inventory bar first: the first box whose drag copy is under the pointer ends the search.
    if (Clip* bar = RootChild("mcFondoInventario"); bar && bar->visible && bar->hitTestPoint(p.x, p.y, true)) {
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
    if (curScene && curScene->Movie && curScene->Movie->hitTestPoint(p.x, p.y, true)) {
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
    // A SAY text stays (the balloon refuses this hide), and so does a box's name.
    if (LastPopUpSource != "INV" && !DialogTask) HidePopUp("REFRESH_CAPTION");
}

void Engine::ProcessDragAndHover()
{
    if (curFlowFriend) return;
    if (Inventory.Dragging) {
        // In touch mode the drop target is found on release.
        if (!TouchMode) Inventory.FindDropTarget();
    } else if (!RootChildShows("mcPopUp")) {
        Inventory.ShowBoxLabels();
    }
}
