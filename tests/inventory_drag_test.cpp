// Picking a held item up and using it: the touch gestures as one table, the
// target search's choice between candidates, mouse mode's carried copy, the
// inventory blocks and the hint counter.
#include <functional>
#include <string>
#include <vector>

#include "inventory_gesture_fixture.h"
#include "ui/pool_counter.h"

namespace {

using inventory_test::InventoryGestureTest;

// --- touch gestures ---------------------------------------------------------------------------

struct Gesture {
    const char* name;
    // May be empty, for rows that need no flows; the test checks for that. It runs before ready().
    std::function<void(InventoryGestureTest&)> declare;  // the flows of the case
    std::vector<std::string> taps;                       // "box:ID", "item:ID" or "terrain"
    // The main flow that the last tap started: owner id, flow name, start
    // task; empty owner: none started.
    std::string owner, flowName, startTask;
    std::string dragItem, targetItem;  // that flow's roles
    std::string selected;              // the item picked up afterwards, "" none
    // Has a default so that rows where no scene item is dropped on can leave it out.
    std::string clickIgnored = {};     // the scene item whose click after the drop is ignored
};

class GestureTable : public InventoryGestureTest, public ::testing::WithParamInterface<Gesture> {
protected:
    // The table is built before any fixture exists, so its rows can name items only by id and look
    // them up here while the test runs.
    objItem* byId(const std::string& id) { return engine.FindItem(id); }
};

TEST_P(GestureTable, TouchGesture)
{
    const Gesture& g = GetParam();
    if (g.declare) g.declare(*this);
    ready();
    for (const std::string& t : g.taps) {
        // For "box:LLAVE" find gives 3 and the rest from 4 is "LLAVE". For "terrain" find gives
        // npos, which wraps to 0 when 1 is added, so substr returns the whole text and does not
        // throw; that branch ignores it.
        const std::string what = t.substr(t.find(':') + 1);
        if (t.starts_with("box:"))
            tapBox(byId(what));
        else if (t.starts_with("item:"))
            tapItem(byId(what));
        else
            tap(stagePoint(165, 205));  // the walk area, clear of the crate and the figure
    }

    Flow* running = engine.curFlowFriend;
    if (g.owner.empty()) {
        // The streamed part is evaluated only if the check fails, so running is never dereferenced
        // while it is null.
        EXPECT_EQ(running, nullptr) << "started " << running->Name << " of " << running->Item->ID;
    } else {
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(running->Item->ID, g.owner);
        EXPECT_EQ(running->Name, g.flowName);
        EXPECT_TRUE(started(running, g.startTask));
        // The test flows can start at S or at SI, and only one of them may run. The rows expect S
        // when LLAVE is used on a scene item and SI when it is used on another held item.
        EXPECT_FALSE(started(running, g.startTask == "S" ? "SI" : "S"));
        ASSERT_NE(running->DragItem, nullptr);
        EXPECT_EQ(running->DragItem->ID, g.dragItem);
        ASSERT_NE(running->TargetItem, nullptr);
        EXPECT_EQ(running->TargetItem->ID, g.targetItem);
    }
    EXPECT_EQ(inv().Dragging, !g.selected.empty());
    // No item picked up is compared as an empty id, which matches the empty selected of the row.
    EXPECT_EQ(inv().ItemDragged ? inv().ItemDragged->ID : "", g.selected);
    // Only the selected item's box is framed.
    for (objItem* held : {llave, martillo, cuerda, mascara})
        EXPECT_EQ(boxOf(held)->child("mcBorde")->visible, held->ID == g.selected) << held->ID;
    if (g.selected.empty()) {
        EXPECT_EQ(inv().BoxDragged, -1);
    }
    // A tap is a press and a click. The press already makes the drop, so the click of the same tap
    // on the scene item has to be ignored. AuxRelease carries that from one to the other and is
    // false again once the click has used it up.
    if (!g.clickIgnored.empty()) {
        EXPECT_TRUE(logged("ABORTAMOS el click del item: " + g.clickIgnored));
        EXPECT_FALSE(inv().AuxRelease);
    }
}

// For two held items the target's own flow is used if it has one for the dragged item. Otherwise a
// reversible flow of the dragged item serves with the roles swapped: LLAVE on MARTILLO runs
// LLAVE's flow with MARTILLO as source and LLAVE as target. If neither applies, the second item
// becomes the selection. A scene item without a fitting flow just ends the drag.
const Gesture kGestures[] = {
    {"SceneItemKeepsAFlowForTheHeldItem",
     [](InventoryGestureTest& t) {
         // The click flow is declared as well, so the row also shows that the drop prefers the
         // flow for LLAVE and that the ignored click does not start this one.
         t.flowOf(t.puerta, "MOUSE");
         t.flowOf(t.puerta, "LLAVE");
     },
     {"box:LLAVE", "item:PUERTA"}, "PUERTA", "LLAVE", "S", "LLAVE", "PUERTA", "", "PUERTA"},
    {"SameBoxTwiceLetsGo", [](InventoryGestureTest& t) { t.flowOf(t.llave, "ANY"); }, {"box:LLAVE", "box:LLAVE"},
     "", "", "", "", "", ""},
    {"SceneItemWithoutAFlowLetsGo", [](InventoryGestureTest& t) { t.flowOf(t.cofre, "MOUSE"); },
     {"box:LLAVE", "item:COFRE"}, "", "", "", "", "", "", "COFRE"},
    {"HeldItemKeepsAFlowForTheHeldItem", [](InventoryGestureTest& t) { t.flowOf(t.martillo, "LLAVE"); },
     {"box:LLAVE", "box:MARTILLO"}, "MARTILLO", "LLAVE", "SI", "LLAVE", "MARTILLO", ""},
    {"ReversibleFlowOfTheDraggedItemSwapsTheRoles", [](InventoryGestureTest& t) { t.flowOf(t.llave, "MARTILLO"); },
     {"box:LLAVE", "box:MARTILLO"}, "LLAVE", "MARTILLO", "SI", "MARTILLO", "LLAVE", ""},
    {"ReversibleAnyFlowSwapsTheRoles", [](InventoryGestureTest& t) { t.flowOf(t.llave, "ANY"); },
     {"box:LLAVE", "box:MARTILLO"}, "LLAVE", "ANY", "SI", "MARTILLO", "LLAVE", ""},
    {"IrreversibleFlowDoesNotSwap", [](InventoryGestureTest& t) { t.flowOf(t.llave, "MARTILLO")->Reversible = false; },
     {"box:LLAVE", "box:MARTILLO"}, "", "", "", "", "", "MARTILLO"},
    {"HeldItemWithoutFlowsBecomesTheSelection", {}, {"box:LLAVE", "box:MARTILLO"}, "", "", "", "", "", "MARTILLO"},
    {"HeldItemWithAnInventoryFlowRunsIt", [](InventoryGestureTest& t) { t.flowOf(t.martillo, "INVENTORY"); },
     {"box:LLAVE", "box:MARTILLO"}, "MARTILLO", "INVENTORYCUARTOPRUEBA", "SI", "INVENTORYCUARTOPRUEBA", "MARTILLO",
     ""},
    {"TerrainLetsGoWithoutWalking",
     [](InventoryGestureTest& t) { t.terrain->AddFriend("MOUSE")->AddTask("W", "WALK", "MOUSE", "", "START"); },
     {"box:LLAVE", "terrain"}, "", "", "", "", "", ""},
    {"OneTapSelects", {}, {"box:LLAVE"}, "", "", "", "", "", "LLAVE"},
};

INSTANTIATE_TEST_SUITE_P(Inventory, GestureTable, ::testing::ValuesIn(kGestures),
                         [](const ::testing::TestParamInfo<Gesture>& p) { return std::string(p.param.name); });

// --- the choice between scene candidates -----------------------------------------------------------

TEST_F(InventoryGestureTest, NearestDragOriginWinsAndTiesGoToTheEarlierCandidate)
{
    // Two items linked to LLAVE by name and one that takes ANY item, declared in the order in
    // which ties are to be settled.
    flowOf(cofre, "LLAVE");
    flowOf(mesa, "LLAVE");
    flowOf(lampara, "ANY");
    ready();
    struct Row {
        const char* name;
        platform::Point cofre, mesa, lampara, press;
        objItem* InventoryGestureTest::*winner;
    };
    // Far from the presses, which lie around (320, 120), so that an item placed here is not a
    // candidate.
    const platform::Point away{700, 300};
    // In the first row the press at (335, 115) is 15 from MESA on both axes but 35 by 15 from
    // COFRE, so MESA wins although it is declared later. In the tie rows both origins are 20 by 20
    // from the press and COFRE wins as the earlier one, also against the ANY item.
    const Row rows[] = {
        {"nearer second link", {300, 100}, {320, 100}, away, {335, 115}, &InventoryGestureTest::mesa},
        {"nearer first link", {320, 100}, {300, 100}, away, {335, 115}, &InventoryGestureTest::cofre},
        {"tie between links", {300, 100}, {300, 100}, away, {320, 120}, &InventoryGestureTest::cofre},
        {"tie link and ANY item", {300, 100}, away, {300, 100}, {320, 120}, &InventoryGestureTest::cofre},
        {"nearer ANY item", {300, 100}, away, {318, 118}, {320, 120}, &InventoryGestureTest::lampara},
    };
    // Hides puerta so that it cannot get in the way of the presses.
    puerta->mc->visible = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (auto [item, at] : {std::pair{cofre, row.cofre}, {mesa, row.mesa}, {lampara, row.lampara}}) {
            item->mc->x = at.x;
            item->mc->y = at.y;
        }
        tapBox(llave);
        ASSERT_TRUE(inv().Dragging);
        tap(row.press);
        ASSERT_NE(engine.curFlowFriend, nullptr);
        EXPECT_EQ(engine.curFlowFriend->Item, this->*row.winner);
        // Without this the next row's tapBox() would come while a flow is still running, and the
        // pick-up would not start from the same state.
        engine.FinishFlow();
    }
}

TEST_F(InventoryGestureTest, ACandidateWithoutAClipIsLoggedAndPassedOver)
{
    // Created without a clip, so it has no place on the stage to measure. Its flow is declared
    // ahead of puerta's, and the search must go on past it to find the real target.
    objItem* ghost = engine.AddItem(nullptr, "FANTASMA", "W");
    flowOf(ghost, "LLAVE");
    flowOf(puerta, "LLAVE");
    ready();
    tapBox(llave);
    tapItem(puerta);
    ASSERT_NE(engine.curFlowFriend, nullptr);
    EXPECT_EQ(engine.curFlowFriend->Item, puerta);
    EXPECT_TRUE(logged("FATAL ERROR El item :FANTASMA amigo de LLAVE  no tiene asociado un movie"));
}

// --- mouse mode ------------------------------------------------------------------------------------------

TEST_F(InventoryGestureTest, MouseModeCarriesTheCopyAndDropsOnTheNextPress)
{
    // Set before ready(), like the flows. From here a press alone picks up and a later press
    // drops, with no tap on a box needed in between.
    engine.TouchMode = false;
    flowOf(cofre, "LLAVE");
    flowOf(mesa, "LLAVE");
    ready();
    // DragBoxes holds the copy that is carried and ShowBoxes the box that stays in place; both are
    // indexed by the item's BoxIndex, which is signed and hence cast.
    Clip* dragBox = inv().DragBoxes[size_t(llave->BoxIndex)];
    Clip* showBox = inv().ShowBoxes[size_t(llave->BoxIndex)];
    const platform::Point grab = centreOf(boxOf(llave)->child("mcFondo"));

    stage.pointerDown(grab);
    EXPECT_TRUE(inv().Dragging);
    EXPECT_TRUE(engine.services.stage.systemPointerHidden);
    EXPECT_DOUBLE_EQ(dragBox->alpha, 0.7);
    const platform::Point lifted = dragBox->localToGlobal({0, 0});
    // Picking up raises the copy by 10 above its box, which is the first visible sign of the drag.
    EXPECT_DOUBLE_EQ(lifted.y, showBox->localToGlobal({0, 0}).y - 10);

    // The copy follows the pointer to (400, 200) on the stage; the release does nothing.
    const platform::Point to{grab.x + 400 - lifted.x, grab.y + 200 - lifted.y};
    // The copy keeps its distance from the pointer. Moving the pointer by the gap between the
    // lifted origin and (400, 200) therefore brings the copy's origin there, up to rounding.
    stage.pointerMove(to);
    stage.pointerUp(to);
    const platform::Point carried = dragBox->localToGlobal({0, 0});
    EXPECT_NEAR(carried.x, 400, 1e-9);
    EXPECT_NEAR(carried.y, 200, 1e-9);
    EXPECT_TRUE(inv().Dragging);
    EXPECT_EQ(engine.curFlowFriend, nullptr);

    // Both scene items lie under the carried copy. COFRE's origin is nearer
    // the stage's corner, MESA's nearer the copy: the copy's stage position
    // decides.
    cofre->mc->x = 350;
    cofre->mc->y = 180;
    mesa->mc->x = 440;
    mesa->mc->y = 220;
    inv().FindDropTarget();  // the per-frame search of the drag
    // From the copy at (400, 200), MESA is 40 by 20 away and COFRE 50 by 20, so MESA is nearer.
    // Measured from (0, 0) the choice would be COFRE, which is how the row would expose a mix-up
    // of coordinates.
    EXPECT_EQ(inv().CurTargetItem, mesa);

    stage.pointerDown(to);
    ASSERT_NE(engine.curFlowFriend, nullptr);
    EXPECT_EQ(engine.curFlowFriend->Item, mesa);
    EXPECT_TRUE(started(engine.curFlowFriend, "S"));
    // The drop ends the drag completely: the system pointer returns, and the copy turns
    // transparent and goes back over its box.
    EXPECT_FALSE(inv().Dragging);
    EXPECT_FALSE(engine.services.stage.systemPointerHidden);
    EXPECT_DOUBLE_EQ(dragBox->alpha, 0);
    EXPECT_DOUBLE_EQ(dragBox->x, showBox->x);
    EXPECT_DOUBLE_EQ(dragBox->y, showBox->y);
    // Still set because only the press has happened; the pointer has not been released, so no
    // click has used it up.
    EXPECT_TRUE(inv().AuxRelease);  // the click of this press on the item is ignored
    // The copy no longer follows the pointer.
    stage.pointerMove({10, 10});
    EXPECT_DOUBLE_EQ(dragBox->x, showBox->x);
}

TEST_F(InventoryGestureTest, MouseModeCountsFailedCombinationsAndAnswersThem)
{
    engine.TouchMode = false;
    engine.PoolEnabled = true;
    Flow* noFriend = flowOf(lampara, "NOFRIEND_HANDLE");
    flowOf(mesa, "LLAVE");
    ready();
    // ready() must have picked out LAMPARA's flow as the handler for failed combinations; the
    // first drop below depends on it.
    ASSERT_EQ(engine.NoFriendHandle, noFriend);
    Clip* dragBox = inv().DragBoxes[size_t(llave->BoxIndex)];
    // Picks LLAVE up and carries its copy so that it lies at the stage point.
    auto carryTo = [&](platform::Point at) {
        // The same offset sum as in the test above. The result is where the pointer ends up, not
        // where the copy lies, because the dropping press has to happen at the pointer.
        const platform::Point grab = centreOf(boxOf(llave)->child("mcFondo"));
        stage.pointerDown(grab);
        const platform::Point lifted = dragBox->localToGlobal({0, 0});
        const platform::Point to{grab.x + at.x - lifted.x, grab.y + at.y - lifted.y};
        stage.pointerMove(to);
        stage.pointerUp(to);
        return to;
    };

    // Over COFRE, which keeps no flow for LLAVE: a failure, and the handler runs on COFRE.
    stage.pointerDown(carryTo({430, 30}));
    ASSERT_EQ(engine.curFlowFriend, noFriend);
    // The handler belongs to LAMPARA, yet its roles name the pair that failed, so its tasks can
    // refer to the items actually involved.
    EXPECT_EQ(noFriend->TargetItem, cofre);
    EXPECT_EQ(noFriend->DragItem, llave);
    EXPECT_EQ(engine.PoolCounterRef->FailCount, 1);
    engine.FinishFlow();

    // Over MESA, which keeps one: a success clears the count.
    const platform::Point over = carryTo({430, 130});
    // Refreshes the target for the new position before the press, as the per-frame search would.
    inv().FindDropTarget();
    stage.pointerDown(over);
    ASSERT_NE(engine.curFlowFriend, nullptr);
    EXPECT_EQ(engine.curFlowFriend->Item, mesa);
    // The count stood at 1 after the failure, so 0 shows a reset and not merely that nothing was
    // added.
    EXPECT_EQ(engine.PoolCounterRef->FailCount, 0);
}

// --- blocks and the hint counter ---------------------------------------------------------------------------

TEST_F(InventoryGestureTest, InventoryBlockLetsOnlyTheListedItemsBePickedUp)
{
    ready();
    struct Row {
        bool blocked;
        const char* draggable;
        objItem* InventoryGestureTest::*tapped;
        bool picked;
    };
    // The draggable list matters only under the block: empty, it lets nothing through, and with
    // MASCARA in it only that item can be picked up. In the last row it is empty too, but without
    // a block LLAVE is picked up.
    const Row rows[] = {
        {true, "", &InventoryGestureTest::llave, false},    {true, "", &InventoryGestureTest::mascara, false},
        {true, "MASCARA", &InventoryGestureTest::llave, false}, {true, "MASCARA", &InventoryGestureTest::mascara, true},
        {false, "", &InventoryGestureTest::llave, true},
    };
    for (const Row& row : rows) {
        objItem* item = this->*row.tapped;
        SCOPED_TRACE(item->ID + " with draggable \"" + row.draggable + "\"");
        engine.InventoryBlocked = row.blocked;
        engine.DraggableItems = row.draggable;
        tapBox(item);
        EXPECT_EQ(inv().Dragging, row.picked);
        EXPECT_EQ(inv().ItemDragged, row.picked ? item : nullptr);
        // Lets go between rows; otherwise the next tap would use the picked-up item on another box
        // instead of starting a new pick-up.
        inv().CancelDrag();
    }

    // Blocking the inventory lets a picked-up item go unless it is listed.
    engine.InventoryBlocked = false;
    for (auto [item, kept] : {std::pair{llave, false}, {mascara, true}}) {
        tapBox(item);
        ASSERT_TRUE(inv().Dragging);
        // The block comes after the pick-up, since under it LLAVE could not have been picked up at
        // all.
        engine.InventoryBlocked = true;
        engine.DraggableItems = "MASCARA";
        inv().CancelDragUnlessDraggable();
        EXPECT_EQ(inv().Dragging, kept) << item->ID;
        // The frame of the box has to follow the selection, both when it is dropped and when it is
        // kept.
        EXPECT_EQ(boxOf(item)->child("mcBorde")->visible, kept);
        inv().CancelDrag();
        engine.InventoryBlocked = false;
    }
}

TEST_F(InventoryGestureTest, MouseBlockedAndNotDraggableItemsStay)
{
    ready();
    llave->MouseBlocked = true;
    // Two entries, so that the first and the last item of the list are both tried; LLAVE is held
    // back by its own flag instead.
    engine.NotDraggableItems = "CUERDA;MASCARA";
    for (objItem* item : {llave, cuerda, mascara}) {
        tapBox(item);
        EXPECT_FALSE(inv().Dragging) << item->ID;
    }
    EXPECT_TRUE(logged("El item :LLAVE tiene el mouse bloqueado... no hacemos caso al click en inventario"));
    // A step may still pick a blocked item up.
    engine.MouseBlocked = true;
    // Calls StartDrag() directly with the item's drag box, so the checks made for a tap on a box
    // are not involved. The block here is the engine's, not a flag on martillo.
    inv().StartDrag(inv().DragBoxes[size_t(martillo->BoxIndex)], true);
    EXPECT_EQ(inv().ItemDragged, martillo);
}

TEST_F(InventoryGestureTest, HintCounterStopsAtTwenty)
{
    ready();
    for (int k = 0; k < 25; ++k) {
        // The first tap picks LLAVE up and the second lets it go, so each round starts with empty
        // hands. The 25 rounds go past the limit, and the counter must rest at exactly 20.
        tapBox(llave);
        tapBox(llave);
    }
    EXPECT_FALSE(inv().Dragging);
    EXPECT_EQ(inv().ConMsgInvBorde, 20);
}

TEST_F(InventoryGestureTest, WithNothingPickedUpAPressOutsideAnOpenMenuClosesIt)
{
    // The flow only supplies the task that the menu waits on and is not made the main flow, unlike
    // in the dispatch test for menus.
    Flow* menuFlow = flowOf(cofre, "MOUSE");
    Task* waiting = menuFlow->AddTask("MENU", "DUMMY");
    ready();
    for (const char* name : {"mcMenuScene", "mcMenuInv"}) {
        SCOPED_TRACE(name);
        Clip* menu = place(root.get(), "TMenu", name, 100, 100);
        menu->links.WaitingTask = waiting;
        for (auto [at, closes] : {std::pair{platform::Point{150, 130}, false}, {platform::Point{700, 20}, true}}) {
            waiting->State = Task::Running;
            // Set beforehand so that the check below shows the tap clearing it, whether or not the
            // menu closes.
            inv().AuxRelease = true;
            tap(at);
            EXPECT_EQ(waiting->State == Task::Finished, closes);
            EXPECT_FALSE(inv().AuxRelease);
        }
        // Both menus wait on the same task. If the first stayed in place, the second round could
        // not tell which menu a press had closed.
        menu->removeFromParent();
    }
}

// --- selecting again ----------------------------------------------------------------------------------------

TEST_F(InventoryGestureTest, SelectLastDraggedItemFramesAHeldSourceAndClearsForTheMouse)
{
    flowOf(puerta, "LLAVE");
    ready();
    tapBox(llave);
    tapItem(puerta);
    engine.FinishFlow();
    // The source outlives the flow that used it, so the item can be selected again after its
    // action has ended.
    ASSERT_EQ(inv().LastItemDragged, llave);
    inv().SelectLastDraggedItem();
    EXPECT_TRUE(inv().Dragging);
    EXPECT_EQ(inv().BoxDragged, llave->BoxIndex);
    EXPECT_TRUE(boxOf(llave)->child("mcBorde")->visible);

    inv().LastItemDragged = mouse;  // a click was the last dispatch
    // LLAVE is still selected at this point, so the call has to undo a real selection: the item,
    // the box index and the frame.
    inv().SelectLastDraggedItem();
    EXPECT_FALSE(inv().Dragging);
    EXPECT_EQ(inv().ItemDragged, nullptr);
    EXPECT_EQ(inv().BoxDragged, -1);
    EXPECT_FALSE(boxOf(llave)->child("mcBorde")->visible);
}

}  // namespace
