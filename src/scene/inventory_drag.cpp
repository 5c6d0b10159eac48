// Picking a held item up and using it on the next press.
//
// Two variants of one gesture: in mouse mode the item's drag copy follows the
// pointer; in touch mode a tap selects the item (its box is framed). Either
// way the use happens at the next press anywhere (OnStagePress), never at a
// release.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/inventario.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/pool_counter.h"

namespace {

constexpr const char* kFollowKey = "Inventario.FollowPointer";

Clip* sub(const Clip* clip, std::string_view name) { return clip ? clip->child(name) : nullptr; }

// The probe and the clip overlap when their bounding boxes on the stage do.
bool overlaps(const Clip* probe, const Clip* clip) { return probe && clip && probe->hitTestObject(*clip); }

bool sameItem(const objItem* a, const objItem* b) { return a && b && a->ID == b->ID; }

// The index of the ancestor of clip (or clip itself) that is a child of
// container; -1 when clip is not inside it.
int childOrderIn(const Clip* container, const Clip* clip)
{
    for (const Clip* c = clip; c && container; c = c->parent())
        if (c->parent() == container) return container->childIndex(c);
    return -1;
}

void setShown(Clip* clip, bool shown)
{
    if (clip) clip->visible = shown;
}

}  // namespace

// --- the press on a box ---------------------------------------------------------------------

void Inventario::OnBoxPress(platform::PointerEvent& event)
{
    if (CancelCurrentMouseWalkIfPossible(false) == 0) {
        engine.writeLog("Sale de CancelCurrentMouseWalkIfPossible");
        return;
    }
    // A press while an item is picked up is the drop: the root handler takes it.
    if (Dragging) return;
    event.stopPropagation();
    if (engine.curFlowFriend) {
        engine.OnMouseDown(nullptr);
        return;
    }
    if (Task* panel = engine.PanelTask; panel && panel->OwnerFlow) {
        Flow* flow = panel->OwnerFlow;
        if (flow->PassedFrames <= 2) return;
        const bool fast = engine.FastPanel || (engine.main && engine.main->FastTesting);
        if (panel->SkipLocked || !(panel->CanSkip || fast) || !engine.RootChildShows("mcPopUp")) return;
        engine.writeLog("Se oculto el panel por click en FondoBox Press");
        engine.HidePopUpNow();
        engine.curDelayTexto = engine.curDelay + 1;
        const bool endsFlow = panel->CancelEndsFlow;
        // Cleared first: finishing the text may start the next one.
        engine.PanelTask = nullptr;
        panel->Finish();
        if (!endsFlow) return;
        engine.FinishFlow(flow);
    }
    if (engine.curFlowFriend) return;
    Clip* hitArea = event.currentTarget ? event.currentTarget : event.target;
    LastBoxPressed = hitArea;
    StartDrag(sub(hitArea ? hitArea->parent() : nullptr, "mcDragBox"), false);
}

void Inventario::StartDrag(Clip* dragBox, bool fromMenu)
{
    if (engine.InventoryBlocked && engine.DraggableItems.empty()) return;
    const auto found = std::find(DragBoxes.begin(), DragBoxes.end(), dragBox);
    if (!dragBox || found == DragBoxes.end()) return;
    const int boxIndex = int(found - DragBoxes.begin());
    Clip* box = BoxClip(boxIndex);
    objItem* item = BoxItem(boxIndex);
    if (!box || !item || !CanPickItem(*item)) return;
    if (Dragging) return;
    if ((engine.MouseBlocked || engine.MouseDisabled) && !fromMenu) return;

    if (!fromMenu && item->InventoryFriend) {
        // The item has its own reaction to being pressed (an option menu
        // that may offer GRAB, which comes back here with fromMenu set).
        Flow* flow = item->InventoryFriend;
        flow->DragMovie = dragBox;
        flow->TargetItem = item;
        flow->DragItem = item->Scene ? item->Scene->InventoryItem : nullptr;
        engine.InitTasks(flow, nullptr, item);
        return;
    }

    // The picked-up box is drawn over every other box.
    if (Clip* bar = box->parent())
        for (int k = 0; k < nBoxes; ++k) {
            Clip* other = BoxClip(k);
            if (other && other != box && other->parent() == bar && bar->childIndex(box) <= bar->childIndex(other))
                bar->swapChildren(box, other);
        }

    const bool touch = engine.TouchMode;
    if (touch) {
        setShown(sub(box, "mcBorde"), true);
        if (nBoxesVisible < 13 && ConMsgInvBorde < 20) ++ConMsgInvBorde;
        dragBox->visible = false;
    }
    if (engine.LastPopUpSource == "INV") engine.HidePopUp("PRESS_BOX");
    if (!touch) engine.services.stage.systemPointerHidden = true;
    if (fromMenu && !touch) {
        // Picked up from the option menu: the copy jumps under the pointer.
        if (Clip* parent = dragBox->parent()) {
            const platform::Rect r = dragBox->getBounds(parent);
            const platform::Point p = parent->globalToLocal(engine.services.stage.pointer());
            dragBox->x += p.x - (r.x + r.width / 2);
            dragBox->y += p.y - (r.y + r.height / 2);
        }
    } else {
        dragBox->y -= 10;
    }
    dragBox->alpha = 0.7;
    Dragging = true;
    BoxDragged = boxIndex;
    ItemDragged = item;
    if (!touch) followPointer(dragBox);
    if (touch) ShowBoxLabels();
}

// The drag copy keeps the offset to the pointer that it has now.
void Inventario::followPointer(Clip* dragBox)
{
    Clip* parent = dragBox ? dragBox->parent() : nullptr;
    if (!parent) return;
    platform::Stage& stage = engine.services.stage;
    const platform::Point p = parent->globalToLocal(stage.pointer());
    const double dx = dragBox->x - p.x, dy = dragBox->y - p.y;
    std::weak_ptr<Clip> followed = dragBox->weak_from_this();
    stage.removePointerListener(platform::PointerEventType::Move, kFollowKey);
    stage.addPointerListener(platform::PointerEventType::Move, kFollowKey,
                             [followed, dx, dy](platform::PointerEvent& e) {
                                 Clip::Ptr clip = followed.lock();
                                 Clip* holder = clip ? clip->parent() : nullptr;
                                 if (!holder) return;
                                 const platform::Point local = holder->globalToLocal(e.stage);
                                 clip->x = local.x + dx;
                                 clip->y = local.y + dy;
                             });
}

void Inventario::stopFollowingPointer() { engine.services.stage.removePointerListener(platform::PointerEventType::Move, kFollowKey); }

// The end of a gesture, used or not: the drag copy goes back to its box,
// unframed and transparent, and the pointer shows again.
void Inventario::releaseDragBox(int boxIndex)
{
    Clip* box = BoxClip(boxIndex);
    Clip* dragBox = DragBoxAt(boxIndex);
    stopFollowingPointer();
    setShown(sub(box, "mcBorde"), false);
    setShown(engine.RootChild("mcMsgInvBorde"), false);
    if (dragBox) {
        dragBox->alpha = 0;
        dragBox->visible = true;  // touch mode hid it; at alpha 0 it still shows nothing
        if (Clip* showBox = ShowBoxAt(boxIndex)) {
            dragBox->x = showBox->x;
            dragBox->y = showBox->y;
        }
    }
    ItemRolled = nullptr;
    engine.SobreItem = false;
    engine.services.stage.systemPointerHidden = false;
    swAuxDrag = true;
    Dragging = false;
}

// --- the press that ends a gesture --------------------------------------------------------------

void Inventario::OnStagePress()
{
    AnulaBoxOnPress = false;
    if (!Dragging) {
        AuxRelease = false;
        engine.swDrag = false;
        // A press outside an open verb menu closes it.
        const platform::Point p = engine.services.stage.pointer();
        for (const char* name : {"mcMenuScene", "mcMenuInv"}) {
            Clip* menu = engine.RootChild(name);
            if (menu && menu->links.WaitingTask && menu->visible && !menu->hitTestPoint(p.x, p.y, true))
                engine.FinishTask(*menu->links.WaitingTask);
        }
        return;
    }
    if (engine.TouchMode) FindDropTarget();

    const int boxIndex = BoxDragged;
    engine.HidePopUp();
    AuxRelease = true;

    if (engine.PoolEnabled) {
        PoolCounter* counter = engine.PoolCounterRef;
        if (!CurTargetItem) {
            FindPlainDropTarget();
            if (CurTargetItem) {
                if (counter) counter->Process(ItemDragged, CurTargetItem, true);
                if (engine.NoFriendHandle) {
                    CurFriend = engine.NoFriendHandle;
                    CurFriend->TargetItem = CurTargetItem;
                }
            }
        } else if (counter) {
            counter->Process(ItemDragged, CurTargetItem, false);
        }
    }

    releaseDragBox(boxIndex);
    if (!CurTargetItem) AnulaBoxOnPress = true;

    bool selected = false;
    if (CurTargetItem && CurFriend) {
        ProcessRelease(ItemDragged, CurTargetItem, CurFriend, false);
        BoxDragged = -1;
    } else {
        BoxDragged = -1;
        objItem* hit = HitBoxIndex >= 0 ? BoxItem(HitBoxIndex) : nullptr;
        if (hit && CanPickItem(*hit) && hit->InventoryFriend) {
            // Another held item with its own reaction to a press: that runs.
            ItemDragged = nullptr;
            Flow* flow = hit->InventoryFriend;
            flow->DragMovie = DragBoxAt(HitBoxIndex);
            flow->TargetItem = hit;
            flow->DragItem = hit->Scene ? hit->Scene->InventoryItem : nullptr;
            engine.InitTasks(flow, nullptr, hit);
            return;
        }
        if (hit && CanPickItem(*hit)) {
            // Another held item that may be picked up: it becomes the selection.
            markSelected(HitBoxIndex, *hit);
            selected = true;
        }
        if (HitBoxIndex >= 0) HitBoxIndex = -1;
    }
    if (!selected) ItemDragged = nullptr;
    CurTargetItem = nullptr;
    CurFriend = nullptr;
}

void Inventario::markSelected(int boxIndex, objItem& item)
{
    BoxDragged = boxIndex;
    ItemDragged = &item;
    Dragging = true;
    setShown(sub(BoxClip(boxIndex), "mcBorde"), true);
    engine.ShowPopUp(item.DisplayName(), sub(DragCopyAt(boxIndex), "mcFondo"), "INV", "A");
}

// --- the target search ------------------------------------------------------------------------

void Inventario::FindDropTarget()
{
    CurTargetItem = nullptr;
    HitBoxIndex = -1;
    if (engine.DialogTask && !(engine.DialogTask->OwnerFlow && engine.DialogTask->OwnerFlow->FreeFlow)) return;
    if (!ItemDragged) return;

    Clip* probe = nullptr;
    if (engine.TouchMode) {
        probe = engine.RootChild("mcGlobalDrag");
        if (probe && probe->parent()) {
            const platform::Point p = probe->parent()->globalToLocal(engine.services.stage.pointer());
            probe->x = p.x;
            probe->y = p.y;
        }
    } else {
        probe = sub(DragCopyAt(BoxDragged), "mcDrag");
    }

    // What the dragged item can be used on: the items that keep a flow for
    // it, then the items with a flow for any item.
    std::vector<std::pair<objItem*, Flow*>> candidates;
    for (const FlowLink& link : ItemDragged->FriendOf)
        if (link.TargetItem && link.Friend) candidates.emplace_back(link.TargetItem, link.Friend);
    for (objItem* item : engine.Items)
        if (item->HasAnyFriend)
            if (Flow* any = item->FindFriend("ANY")) candidates.emplace_back(item, any);

    // Another held item under the probe that keeps no flow for the dragged
    // one, while the dragged one has a reversible flow for it: the roles swap.
    for (int i = 0; i < nBoxesVisible; ++i) {
        objItem* held = BoxItem(i);
        if (!held || sameItem(held, ItemDragged)) continue;
        if (!overlaps(probe, sub(ShowCopyAt(i), "mcDrag"))) continue;
        HitBoxIndex = i;
        const bool linked = std::any_of(ItemDragged->FriendOf.begin(), ItemDragged->FriendOf.end(),
                                        [&](const FlowLink& link) { return sameItem(link.TargetItem, held); });
        if (linked) continue;
        for (const auto& own : ItemDragged->Friends) {
            Flow* flow = own.get();
            if ((flow->Name == held->ID || flow->Name == "ANY") && flow->StartInvTask && flow->Reversible) {
                CurTargetItem = ItemDragged;
                CurFriend = flow;
                ItemDragged = held;
                return;
            }
        }
    }

    // The probe's own position on the stage: for the touch probe, the
    // pointer; for the drag copy's hit area, where the copy is now. Both
    // points of the distance are stage points.
    const platform::Point probeAt = probe ? probe->localToGlobal({0, 0}) : platform::Point{};
    objItem* heldTarget = nullptr;
    Flow* heldFlow = nullptr;
    objItem* sceneTarget = nullptr;
    Flow* sceneFlow = nullptr;
    double nearest = 0;
    for (auto [target, flow] : candidates) {
        if (sameItem(target, ItemDragged)) continue;  // never used on itself
        if (target->InInventory) {
            if (overlaps(probe, sub(ShowCopyOf(*target), "mcDrag"))) {
                heldTarget = target;
                heldFlow = flow;
                break;
            }
            continue;
        }
        if (!target->mc) {
            engine.writeLog("FATAL ERROR El item :" + target->ID + " amigo de " + ItemDragged->ID +
                                "  no tiene asociado un movie",
                            false, true);
            continue;
        }
        Clip* hitArea = target->mc->child("mcDrag");
        const Clip* parent = target->mc->parent();
        if (!overlaps(probe, hitArea) || !target->mc->visible || !parent || !parent->visible ||
            target->Tipo == objItem::KindTerrain)
            continue;
        const platform::Point o = hitArea->localToGlobal({0, 0});
        const double distance = (o.x - probeAt.x) * (o.x - probeAt.x) + (o.y - probeAt.y) * (o.y - probeAt.y);
        if (!sceneTarget || distance < nearest) {
            sceneTarget = target;
            sceneFlow = flow;
            nearest = distance;
        }
    }

    objItem* target = sceneTarget ? sceneTarget : heldTarget;
    Flow* flow = sceneTarget ? sceneFlow : heldFlow;
    if (target) {
        CurTargetItem = target;
        CurFriend = flow;
        ShowLabel(ItemDragged, target, flow, true);
        return;
    }
    engine.HidePopUp("POINTER");
    CurTargetItem = nullptr;
    CurFriend = nullptr;
    ShowBoxLabels();
}

void Inventario::FindPlainDropTarget()
{
    if (!ItemDragged) return;
    Clip* probe = sub(DragCopyAt(BoxDragged), "mcDrag");
    if (!probe) return;
    objItem* found = nullptr;
    if (Escena* scene = engine.curScene) {
        const std::string active = scene->Personaje ? scene->Personaje->name() : std::string();
        int highest = -2;
        for (objItem* item : scene->Items) {
            Clip* clip = item->mc;
            if (!clip || !clip->visible || clip->name() == "mcWalkRange") continue;
            if (!active.empty() && clip->name() == active) continue;
            if (!overlaps(probe, clip->child("mcDrag"))) continue;
            const int order = childOrderIn(scene->Movie, clip);
            if (order > highest) {
                highest = order;
                found = item;
            }
        }
    }
    if (!found)
        for (objItem* held : Items)
            if (held && !sameItem(held, ItemDragged) && overlaps(probe, sub(ShowCopyOf(*held), "mcDrag"))) {
                found = held;
                break;
            }
    if (found) CurTargetItem = found;
}

// --- letting go and selecting ---------------------------------------------------------------------

void Inventario::CancelDrag()
{
    if (!Dragging) return;
    const int boxIndex = BoxDragged;
    Clip* dragBox = DragBoxAt(boxIndex);
    engine.writeLog("BoxDragged=" + std::to_string(boxIndex));
    engine.writeLog("DragMovie=" + (dragBox ? dragBox->name() : std::string("null")));
    AnulaBoxOnPress = false;
    engine.HidePopUp();
    AuxRelease = false;
    BoxDragged = -1;
    releaseDragBox(boxIndex);
    if (!CurTargetItem) AnulaBoxOnPress = true;
    CurTargetItem = nullptr;
    CurFriend = nullptr;
    ItemDragged = nullptr;
}

void Inventario::CancelDragUnlessDraggable()
{
    if (!Dragging) return;
    if (!engine.DraggableItems.empty() && ItemDragged && Engine::ListContains(engine.DraggableItems, ItemDragged->ID))
        return;
    CancelDrag();
}

void Inventario::SelectLastDraggedItem()
{
    if (!LastItemDragged || LastItemDragged->ID.empty()) return;
    SelectItem(engine.FindItem(LastItemDragged->ID));
}

void Inventario::SelectItem(objItem* item)
{
    if (!item) return;
    HideBoxBorders();
    if (item->InInventory) {
        // Only an item that its box shows can be framed there.
        objItem* shown = BoxItem(item->BoxIndex);
        if (shown && sameItem(shown, item) && CanPickItem(*shown)) markSelected(item->BoxIndex, *item);
        return;
    }
    // Not held any more (a click made the Mouse pseudo-item the last
    // source, or the item was used up): nothing is selected.
    BoxDragged = -1;
    Dragging = false;
    ItemDragged = nullptr;
}

void Inventario::ReselectDraggedItem() { SelectItem(ItemDragged); }

bool Inventario::CanPickItem(const objItem& item) const
{
    if (engine.InventoryBlocked) return Engine::ListContains(engine.DraggableItems, item.ID);
    if (item.MouseBlocked) {
        engine.writeLog("El item :" + item.ID + " tiene el mouse bloqueado... no hacemos caso al click en inventario");
        return false;
    }
    return !Engine::ListContains(engine.NotDraggableItems, item.ID);
}

void Inventario::HideBoxBorders()
{
    for (Clip* box : Boxes) setShown(sub(box, "mcBorde"), false);
}
