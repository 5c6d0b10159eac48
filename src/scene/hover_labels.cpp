// Labels naming what the pointer (or the dragged item) is over. They go to
// balloon 1 with their own kinds, "POINTER" for scene and held items and
// "INV" for a box's item, so the balloon can tell them from spoken text: a
// label never replaces a SAY text and a label's hide never hides one.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/inventario.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

constexpr const char* kPointer = "POINTER";
constexpr const char* kInv = "INV";
constexpr const char* kStyle = "A";

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

Clip* sub(const Clip* clip, std::string_view name) { return clip ? clip->child(name) : nullptr; }

}  // namespace

void Inventario::ShowLabel(objItem*, objItem* target, Flow* flow, bool fromDrag)
{
    if (Dragging && flow && upper(flow->Name) == "MOUSE") return;
    engine.SobreItem = true;
    if (engine.MouseBlocked || engine.MouseDisabled || engine.RootChildShows("mcMenuScene") || engine.curFlowFriend)
        return;
    if (!target) return;
    ItemRolled = target;

    if (!target->InInventory) {
        if (!flow) {
            engine.writeLog(
                "WARNING: No se encontró a Mouse como amigo o no se destruyeron los eventos para el item: " +
                target->ID);
            return;
        }
        if (!flow->ShowCaption) return;
        Clip* anchor = sub(target->mc, "mcGraph");
        const std::string caption = flow->Caption();
        if (!caption.empty()) {
            if (caption != target->ID) engine.ShowPopUp(caption, anchor, kPointer, kStyle);
            return;
        }
        // A display name equal to the id is a placeholder the room gave no text for.
        const std::string name = target->DisplayName();
        if (!name.empty() && name != target->ID) engine.ShowPopUp(name, anchor, kPointer, kStyle);
        return;
    }

    if (!flow || !flow->ShowInvCaption) return;
    Clip* anchor = target->InventoryMovie ? target->InventoryMovie : ShowCopyOf(*target);
    std::string text = flow->InvCaption();
    if (text.empty() && target->MouseFriend) text = target->MouseFriend->Caption();
    if (text.empty()) text = target->DisplayName();
    engine.ShowPopUp(text, anchor, kPointer, kStyle);
    if (fromDrag) LabelFromDragHit = true;
}

void Inventario::ShowBoxLabels()
{
    if (engine.MouseDisabled && engine.MenuSceneBlocked && engine.WalkBlocked) return;
    const std::optional<platform::Point> hover = engine.HoverPointer();
    if (!hover && !Dragging) return;  // a pointer gone or at rest names no box
    const platform::Point pointer = hover.value_or(platform::Point{});
    Clip* dragged = nullptr;
    if (Dragging) dragged = ItemDragged ? DragCopyOf(*ItemDragged) : DragCopyAt(BoxDragged);
    for (int box = 0; box < nBoxes; ++box) {
        objItem* item = BoxItem(box);
        Clip* boxClip = BoxClip(box);
        if (!item || !boxClip || !boxClip->visible) continue;
        bool hit = false;
        if (!Dragging) {
            Clip* showBox = ShowBoxAt(box);
            hit = showBox && showBox->hitTestPoint(pointer.x, pointer.y, true);
        } else {
            Clip* heldProbe = sub(dragged, "mcDrag");
            Clip* boxProbe = sub(ShowCopyAt(box), "mcDrag");
            hit = heldProbe && boxProbe && heldProbe->hitTestObject(*boxProbe);
        }
        // Every box that matches shows its label in turn: the last one stays.
        if (hit) engine.ShowPopUp(item->DisplayName(), boxClip->child("mcFondo"), kInv, kStyle);
    }
}

void Inventario::OnItemRollOut(objItem*, objItem*, Flow*)
{
    engine.SobreItem = false;
    ItemRolled = nullptr;
    // The main flow's own input lock (MouseBlocked) does not keep a stale
    // label: leaving the item hides it even while a flow runs.
    if (engine.MouseDisabled) return;
    engine.HidePopUp("ROLLOUT");
}

void Inventario::OnBoxRollOver(platform::PointerEvent& event)
{
    if (engine.curFlowFriend) return;
    if (engine.DialogTask) {
        const Flow* owner = engine.DialogTask->OwnerFlow;
        if (!owner || !owner->FreeFlow) return;
    }
    if (Dragging) return;
    Clip* hitArea = event.currentTarget;
    Clip* boxClip = hitArea ? hitArea->parent() : nullptr;
    for (int box = 0; box < nBoxes; ++box) {
        if (BoxClip(box) != boxClip || !boxClip) continue;
        objItem* item = BoxItem(box);
        if (!item) return;
        // A held item without a name shows none, and leaves no other box's
        // name standing (one the frame's hover showed, that no roll-out hides).
        if (item->DisplayName().empty())
            engine.HidePopUp("ROLLOUT_BOX");
        else
            engine.ShowPopUp(item->DisplayName(), hitArea, kInv, kStyle);
        return;
    }
}

void Inventario::OnBoxRollOut(platform::PointerEvent&)
{
    if (engine.DialogTask) return;
    if (!Dragging) engine.HidePopUp("ROLLOUT_BOX");
}

void Inventario::HideLabelsOnRelease()
{
    Clip* first = engine.RootChild("mcPopUp");
    Clip* second = engine.RootChild("mcPopUp2");
    auto showsLabel = [](const Clip* balloon) { return balloon && balloon->visible && balloon->links.Source == kPointer; };

    const bool hideFirst = !engine.curFlowFriend || (showsLabel(first) && !Dragging);
    const bool hideSecond = engine.nFreeFlows() == 0 || showsLabel(second);
    // In touch mode a selected item's name stays until the selection ends.
    const bool mayHide = !engine.TouchMode || !Dragging;
    if (hideFirst) {
        engine.SobreItem = false;
        ItemRolled = nullptr;
        if (mayHide) engine.HidePopUp("ROLLOUT");
    }
    if (hideSecond && mayHide) engine.HidePopUp("ROLLOUT", true);
}
