// An item's flows: made by the room builders, then prepared, linked to their
// friend items in both directions and wired by the three loading passes.
#include <cctype>

#include "engine/engine.h"
#include "engine/utilities.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"

// Returns the new flow, or null when MOUSE or INVENTORY is named before the current scene has that
// item, so callers must test the result. The item owns the flow through Friends; the engine's
// registry and the scene receive the bare pointer.
Flow* objItem::AddFriend(std::string_view friendName, std::string_view label, std::string_view invLabel)
{
    std::string name(friendName);
    if (name == "ANY") HasAnyFriend = true;
    Escena* building = engine.curScene;
    if (name == "MOUSE") {
        if (!building || !building->MouseItem) {
            scene_hooks::log(engine, "Se intentó agregar como amigo al item :" + ID +
                                         " MOUSE ... y el item Mouse aun no está definido");
            return nullptr;
        }
        // The pseudo-name gives way to the real item's ID, because LinkFriends later looks the
        // friend up by the flow's name.
        name = building->MouseItem->ID;
    } else if (name == "INVENTORY") {
        // Like MOUSE: a flow keyed on a pseudo-item that does not exist yet
        // could never be linked.
        if (!building || !building->InventoryItem) {
            scene_hooks::log(engine, "Se intentó agregar como amigo al item :" + ID +
                                         " INVENTORY ... y el item Inventory aun no está definido");
            return nullptr;
        }
        name = building->InventoryItem->ID;
    }

    auto made = std::make_unique<Flow>(engine_text::upperCase(name), std::string(label), std::string(invLabel));
    Flow* flow = made.get();
    // Each flow added to a startup item replaces StartFriend, so the scene keeps the last one
    // added.
    if (Tipo == KindStartup && Scene) {
        Scene->HasStartFriend = true;
        Scene->StartFriend = flow;
    }
    flow->Item = this;
    Friends.push_back(std::move(made));
    flow->Index = engine.Friends.add(flow);
    if (name == "SKIP_INTRO") engine.SkipIntroFlow = flow;
    if (name == "NOFRIEND_HANDLE") engine.NoFriendHandle = flow;
    return flow;
}

// The match is exact and case-sensitive, and AddFriend builds flows with upper-case names. With
// duplicates, the flow added first wins.
Flow* objItem::FindFriend(std::string_view name) const
{
    for (const auto& flow : Friends)
        if (flow->Name == name) return flow.get();
    return nullptr;
}

void objItem::AddFriendOf(objItem* owner, objItem* friendItem, Flow* flow) { FriendOf.emplace_back(owner, friendItem, flow); }

void objItem::PrepareFriends()
{
    for (const auto& flow : Friends) {
        if (flow->IsSkipIntro) engine.SkipIntroFlow = flow.get();
        if (flow->NoFriendHandle) engine.NoFriendHandle = flow.get();
        for (const auto& task : flow->Tasks) {
            // Both delay fields end up equal, with a positive FinishDelay taking priority: 12 and
            // 5 become 12 and 12, while 0 and 5 become 5 and 5.
            if (task->FinishDelay > 0)
                task->WaitFramesAtEnd = task->FinishDelay;
            else
                task->FinishDelay = task->WaitFramesAtEnd;
        }
    }
}

void objItem::LinkFriends()
{
    for (const auto& owned : Friends) {
        Flow* flow = owned.get();
        objItem* friendItem = engine.FindItem(flow->Name);
        if (!friendItem) continue;  // a start flow or a flow that steps start by name
        // The pointer handlers use MouseFriend for the label and the click, so it has to be linked
        // before the item can react to a plain pointer.
        if (friendItem->Tipo == KindMouse) MouseFriend = flow;
        if (friendItem->Tipo == KindInventory) InventoryFriend = flow;
        friendItem->AddFriendOf(this, friendItem, flow);
        flow->DragItem = friendItem;
        flow->TargetItem = this;
    }
}

// Stops at the first flow that reports -2, leaving the later flows unprepared; other results count
// as success.
int objItem::LinkFriendTasks()
{
    for (const auto& flow : Friends)
        if (flow->PrepareTasks() == -2) return -2;
    return 0;
}
