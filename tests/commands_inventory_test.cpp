// INVENTORY: adding, using up and inserting items through room steps, the
// stack arithmetic of the steps' counts, and the bar operations.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "inventory_fixture.h"
#include "scene/small_records.h"

namespace {

using Strings = std::vector<std::string>;

// Each test places items, runs steps one after another and then reads the state the steps left
// behind: the flags on the items, the order of the inventory's list, the clips in the bar's boxes
// and the log. A step goes through the real flow machinery, because run builds a flow around one
// task, starts it and ends it before it returns. The inventory lives in the engine and is shared
// by the steps of a test, so the order of the runs matters and the expected lists depend on it.
class InventoryCommandTest : public flow_test::FlowTest {
protected:
    InventoryCommandTest()
    {
        loadSymbols(test_support::InventoryBoxArt);
        loadSymbols(inventory_list_test::InventoryArt);
        // The host stays set for the life of the fixture. The destructor body puts it back to
        // null, which happens before the base fixture is torn down.
        stage.runtime().host = &engine;
        bar = place(root.get(), "IBar", "mcFondoInventario", 0, 384);
        // The lambda adapts place to the callback the helper expects: it puts each box directly
        // under the root and drops the returned clip.
        test_support::placeInventoryBoxes(
            [this](std::string_view symbol, std::string name, double x, double y) { place(root.get(), symbol, name, x, y); });
        // Registering comes after the bar and the boxes are placed, so that there are clips to
        // register.
        engine.RegisterInventoryBoxes();
        monedas = prop("MONEDAS");
        // MONEDAS is the stack among the three items; LLAVE and VELA are left as single items,
        // which a second ADD does not count again.
        monedas->InvMultiple = true;
        llave = prop("LLAVE");
        vela = prop("VELA");
    }
    ~InventoryCommandTest() override { stage.runtime().host = nullptr; }

    objItem* prop(const std::string& id)
    {
        // The clip's name is derived from the id, so two props of one test need different ids. The
        // clip is placed first and AddItem then receives its name.
        const std::string clipName = "mc" + Engine::CapitalizeWords(id);
        place(sceneClip(), "IProp", clipName, 100, 100);
        return engine.AddItem(clipName, id, "W");
    }
    // Runs one INVENTORY step as the only task of a fresh flow; the step
    // is set up by the caller before it runs.
    template <class Setup> Task* run(const std::string& type, const std::string& sub, const std::string& value,
                                     const std::string& item, Setup&& setup)
    {
        // The counter is raised before use, so the flows are named F1, F2 and so on. A new flow
        // for each step lets the task id T be used again.
        Flow* f = flow("F" + std::to_string(++flows));
        Task* task = f->AddTask("T", type, sub, value, "START");
        task->ItemName = item;
        // The setup runs before prepare and start, so the fields it fills in are in place when the
        // task performs. A test can also use it to check the task as AddTask left it.
        setup(*task);
        prepare();
        start(f);
        EXPECT_EQ(task->State, Task::Finished) << "the step finishes at once";
        engine.FinishFlow(f);  // so the next step may start
        EXPECT_EQ(engine.curFlowFriend, nullptr);
        return task;
    }
    // Short form for steps of type INVENTORY without extra fields. Here the first argument is the
    // sub type, while in the long form it is the task type.
    Task* run(const std::string& sub, const std::string& value, const std::string& item = {})
    {
        return run("INVENTORY", sub, value, item, [](Task&) {});
    }
    std::vector<std::string> listed() const
    {
        // The ids come in list order, front first. Used-up items that are still in the list are
        // included, so this is not the same as what the player can use.
        std::vector<std::string> ids;
        for (const objItem* held : engine.Inventory.Items) ids.push_back(held->ID);
        return ids;
    }
    std::string counterText(const objItem& item) const
    {
        // An item without a box clip, a box without a counter and a hidden counter all give the
        // empty text. The cases that drop a stack completely rely on this.
        Clip* box = engine.Inventory.BoxClip(engine.Inventory.FindBoxOfItem(item));
        Clip* counter = box ? box->child("txtCounter") : nullptr;
        return counter && counter->visible ? counter->text() : "";
    }

    Clip* bar = nullptr;
    objItem* monedas = nullptr;
    objItem* llave = nullptr;
    objItem* vela = nullptr;
    int flows = 0;
};

// The stack arithmetic of a step's count: adding counts one unit itself,
// so a step's count n grows the stack by n; dropping takes one, so n takes n.
TEST_F(InventoryCommandTest, StepCountsOnAStack)
{
    struct Case {
        const char* name;
        int held;  // units held before the step, 0: not held
        const char* action;
        // Left empty, the step carries no count and moves one unit.
        std::optional<int> count;
        bool wholeStack;
        int countAfter;
        bool heldAfter;
        const char* shownNumber;
    };
    // Traced: 2 held plus 3 gives 5, and an unset count gives 2 + 1 = 3. 2 + 200 would be 202 but
    // stops at 99, and 5 - 10 stops at 0 and uses the item up instead of going negative. The last
    // case leaves the count unset, so the flag alone must take the 5 units and not one.
    const Case cases[] = {
        {"add 3 to 2", 2, "ADD", 3, false, 5, true, "5"},
        {"add 3 to none", 0, "ADD", 3, false, 3, true, "3"},
        {"add unset to 2", 2, "ADD", std::nullopt, false, 3, true, "3"},
        {"add 200 to 2 is capped", 2, "ADD", 200, false, 99, true, "99"},
        {"drop 2 from 5", 5, "DROP", 2, false, 3, true, "3"},
        {"drop unset from 5", 5, "DROP", std::nullopt, false, 4, true, "4"},
        {"drop 10 from 5", 5, "DROP", 10, false, 0, false, ""},
        {"drop the whole stack", 5, "DROP", std::nullopt, true, 0, false, ""},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id for each case gives a new item, so no case starts with the count left by the
        // one before.
        objItem* stack = prop("PILA_" + std::to_string(round++));
        stack->InvMultiple = true;
        if (c.held > 0) {
            engine.Inventory.AddItem(*stack);
            // Written after AddItem, because adding counts a unit of its own. Set before it, a
            // stack meant to hold 5 could start the step with another number.
            stack->InvMultipleCount = c.held;
        }
        run("INVENTORY", "ITEM", c.action, stack->ID, [&](Task& t) {
            t.InvMultipleCount = c.count;
            t.DropWholeStack = c.wholeStack;
        });
        EXPECT_EQ(stack->InvMultipleCount, c.countAfter);
        // Both flags are needed, since a dropped item is marked Used while it can still be in the
        // list.
        EXPECT_EQ(stack->InInventory && !stack->Used, c.heldAfter);
        EXPECT_EQ(counterText(*stack), c.shownNumber);
    }
}

TEST_F(InventoryCommandTest, AddTakesTheItemOutOfTheScene)
{
    Task* t = run("ITEM", "ADD", "LLAVE");
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_TRUE(llave->InInventory);
    EXPECT_FALSE(llave->mc->visible);
    EXPECT_EQ(listed(), (Strings{"LLAVE"}));
    EXPECT_EQ(engine.Inventory.BoxItem(0), llave);

    // Again: a single item already held is only redrawn.
    run("ITEM", "ADD", "LLAVE");
    EXPECT_EQ(listed(), (Strings{"LLAVE"}));
    EXPECT_EQ(engine.Inventory.nItems, 1);
}

TEST_F(InventoryCommandTest, AddWithFrameLabelOwnerAndPlace)
{
    run("ITEM", "ADD", "VELA");
    run("INVENTORY", "ITEM", "ADD", "LLAVE", [](Task& t) {
        t.FrameLabel = "Roto";
        t.Owner = "mcMorado";
        t.MoveToFront = false;
    });
    // The label reaches three places: the graph of the scene clip, the frame remembered on the
    // item and the copy shown in the box. The graph must also stand still on it.
    EXPECT_EQ(llave->mc->child("mcGraph")->currentLabel(), "Roto");
    EXPECT_FALSE(llave->mc->child("mcGraph")->links.IsAnimating);
    EXPECT_EQ(llave->curGraphFrame, "Roto");
    EXPECT_EQ(llave->Owner, "mcMorado");
    EXPECT_EQ(engine.Inventory.ShowCopyOf(*llave)->child("mcGraph")->currentLabel(), "Roto");

    // A used-up item added with MoveToFront false comes back at its place.
    run("ITEM", "DROP", "VELA");
    EXPECT_TRUE(vela->Used);
    run("INVENTORY", "ITEM", "ADD", "VELA", [](Task& t) { t.MoveToFront = false; });
    // Traced: VELA is added, then LLAVE goes before it, giving LLAVE, VELA. Dropping VELA marks it
    // used but keeps its place, so this add leaves the order alone.
    EXPECT_EQ(listed(), (Strings{"LLAVE", "VELA"}));
    // Unset: to the front.
    run("ITEM", "DROP", "VELA");
    run("ITEM", "ADD", "VELA");
    EXPECT_EQ(listed(), (Strings{"VELA", "LLAVE"}));
}

TEST_F(InventoryCommandTest, AnItemNotYetHeldKeepsItsGraphFrame)
{
    // The frame is set on the clip itself and the step has no FrameLabel, so the item must take
    // the frame over from its scene clip when it is added.
    llave->mc->child("mcGraph")->gotoAndStop("Roto");
    run("ITEM", "ADD", "LLAVE");
    EXPECT_EQ(llave->curGraphFrame, "Roto");
}

TEST_F(InventoryCommandTest, TheBarStaysHiddenAfterAnOperation)
{
    run("VISIBLE", "false");
    EXPECT_FALSE(engine.Inventory.Visible);
    EXPECT_FALSE(bar->visible);
    run("ITEM", "ADD", "LLAVE");
    EXPECT_TRUE(llave->InInventory);
    EXPECT_FALSE(engine.Inventory.Visible);
    // The new item has the first box, yet the box clip stays hidden: an operation that redraws the
    // boxes must respect the bar's Visible flag.
    EXPECT_FALSE(engine.Inventory.BoxClip(0)->visible);
    run("ITEM", "DROP", "LLAVE");
    EXPECT_TRUE(llave->Used);
    EXPECT_FALSE(engine.Inventory.Visible);
    run("VISIBLE", "true");
    EXPECT_TRUE(engine.Inventory.Visible);
    EXPECT_TRUE(bar->visible);
}

TEST_F(InventoryCommandTest, InvAliasAndSlotsVisible)
{
    // The check runs inside the setup, before the flow is prepared, so it shows that the alias INV
    // is already replaced when AddTask returns.
    run("INV", "SLOTS_VISIBLE", "false", {}, [](Task& t) { EXPECT_EQ(t.TaskType, "INVENTORY"); });
    EXPECT_FALSE(engine.Inventory.Visible);
    run("INV", "ITEM", "ADD", "LLAVE", [](Task&) {});
    EXPECT_TRUE(llave->InInventory);
}

TEST_F(InventoryCommandTest, DropOfAnItemNotHeldOnlyWarns)
{
    Task* t = run("ITEM", "DROP", "LLAVE");
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_TRUE(logged("WARNING!!!!!! DROP TIEM : El item LLAVE no esta en el Inventario"));
    // An item that was never held must not be marked as used up by the failed drop.
    EXPECT_FALSE(llave->Used);
}

TEST_F(InventoryCommandTest, UnknownItemsFinishWithoutChange)
{
    Task* t = run("ITEM", "ADD", "NADA");
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_TRUE(logged("ERROR  No se encontró el item: NADA !!!!!"));

    // This item exists but has no clip, so the step gets past the item lookup and stops at the
    // clip lookup, with a different message from the one for NADA.
    engine.AddItem(nullptr, "SIN_CLIP", "W");
    t = run("ITEM", "ADD", "SIN_CLIP");
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_TRUE(logged("FATAL ERROR No se encontró el movie del item : SIN_CLIP !!!!!!!!!"));
    EXPECT_EQ(engine.Inventory.nItems, 0);
}

TEST_F(InventoryCommandTest, ShowingAUsedUpItemInTheSceneTakesItOutOfTheList)
{
    run("ITEM", "ADD", "LLAVE");
    run("ITEM", "ADD", "VELA");
    // The drop leaves LLAVE in the list as a used-up item with its scene clip hidden, which is the
    // state the next step needs. The two ASSERT lines stop the test if it is not reached.
    run("ITEM", "DROP", "LLAVE");
    ASSERT_TRUE(llave->Used);
    ASSERT_FALSE(llave->mc->visible);
    // This is the long form of run, so the task type is ITEM and the sub type VISIBLE: a step on
    // the item itself, not on the inventory.
    run("ITEM", "VISIBLE", "true", "LLAVE", [](Task&) {});
    EXPECT_TRUE(llave->mc->visible);
    EXPECT_EQ(listed(), (Strings{"VELA"}));
    EXPECT_EQ(engine.Inventory.nItems, 1);
    EXPECT_FALSE(llave->Used);
    EXPECT_FALSE(llave->InInventory);
    // With LLAVE purged, VELA moves up into the first box.
    EXPECT_EQ(engine.Inventory.BoxItem(0), vela);

    // A used item whose clip is already shown stays listed: only a change of visibility purges.
    run("ITEM", "DROP", "VELA");
    // Set directly on the clip, past the step's own code, so the step that follows finds nothing
    // to change.
    vela->mc->visible = true;
    run("ITEM", "VISIBLE", "true", "VELA", [](Task&) {});
    EXPECT_EQ(listed(), (Strings{"VELA"}));
}

TEST_F(InventoryCommandTest, GraphStopOnAHeldItemPutsTheSceneGraphAndBothBoxCopiesOnTheFrame)
{
    run("ITEM", "ADD", "LLAVE");
    // Like the VISIBLE step, this is a task of type ITEM. The STOP mode puts the graph on the
    // frame and holds it there.
    auto graphStop = [&](const char* frame) {
        run("ITEM", "GRAPH", frame, "LLAVE", [](Task& t) { t.GraphMode = "STOP"; });
    };
    graphStop("Roto");
    // The label Roto lies on frame 3 of the graph, and the two box copies below must be on the
    // same frame.
    EXPECT_EQ(llave->mc->child("mcGraph")->currentFrame(), 3);
    for (Clip* copy : {engine.InventoryDragCopy(*llave), engine.InventoryShowCopy(*llave)}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->child("mcGraph")->currentFrame(), 3);
    }
    EXPECT_FALSE(logged("WARNING!!!!! El item: LLAVE"));

    graphStop("NoHay");
    EXPECT_TRUE(logged("WARNING!!!!! El item: LLAVE no tiene definido el label: NoHay tal vez hay dos graphs "
                       "distintos para escena y para inventario .. revisar"));
}

TEST_F(InventoryCommandTest, InsertBeforeAHeldItem)
{
    run("ITEM", "ADD", "LLAVE");
    run("ITEM", "ADD", "MONEDAS");
    run("INVENTORY", "ITEM", "INSERT", "VELA", [](Task& t) { t.InsertBeforeItem = "LLAVE"; });
    // Each ADD puts a new item at the front, so the list was MONEDAS, LLAVE before the insert.
    // VELA goes directly before LLAVE, which is the second place and not the front.
    EXPECT_EQ(listed(), (Strings{"MONEDAS", "VELA", "LLAVE"}));
    EXPECT_TRUE(vela->InInventory);
    EXPECT_FALSE(vela->mc->visible);

    // Before an item that is not held: at the front.
    objItem* cinta = prop("CINTA");
    run("INVENTORY", "ITEM", "INSERT", "CINTA", [](Task& t) { t.InsertBeforeItem = "NO_ESTA"; });
    EXPECT_EQ(listed().front(), "CINTA");
    EXPECT_TRUE(cinta->InInventory);
}

TEST_F(InventoryCommandTest, TargetAndPointerPickTheFlowsItems)
{
    struct Case {
        const char* sub;
        objItem* expected;
    };
    for (const Case& c : {Case{"TARGET", llave}, Case{"POINTER", vela}}) {
        SCOPED_TRACE(c.sub);
        // The flow is built by hand instead of through run, because its items must be set between
        // prepare and start. The task names no item: TARGET takes TargetItem and POINTER takes
        // DragItem.
        Flow* f = flow(std::string("F_") + c.sub);
        f->AddTask("T", "INVENTORY", c.sub, "ADD", "START");
        prepare();
        f->TargetItem = llave;
        f->DragItem = vela;
        start(f);
        engine.FinishFlow(f);
        EXPECT_TRUE(c.expected->InInventory);
    }
}

TEST_F(InventoryCommandTest, DisplayOwnerFiltersTheBar)
{
    scene->Personaje = place(sceneClip(), "IProp", "mcPexo");  // a character clip has its graph
    run("INVENTORY", "ITEM", "ADD", "LLAVE", [](Task& t) { t.Owner = "mcMorado"; });
    run("ITEM", "ADD", "VELA");
    EXPECT_EQ(vela->Owner, "mcPexo") << "unset: the active character";
    EXPECT_EQ(engine.Inventory.nBoxesVisible, 2);
    // The filter hides the box of LLAVE, whose owner is mcMorado, while mcPexo is active. It
    // changes what is shown and not what is held, so turning it off brings back two boxes.
    run("DISPLAY_OWNER", "true");
    EXPECT_TRUE(engine.Inventory.DisplayOwner);
    EXPECT_EQ(engine.Inventory.nBoxesVisible, 1);
    EXPECT_EQ(engine.Inventory.BoxItem(0), vela);
    run("DISPLAY_OWNER", "false");
    EXPECT_EQ(engine.Inventory.nBoxesVisible, 2);
}

TEST_F(InventoryCommandTest, SelectLastDraggedFramesItsBoxAgain)
{
    run("ITEM", "ADD", "LLAVE");
    run("ITEM", "ADD", "VELA");
    // Set by hand in place of a real drag. VELA was added later and stands in front, so LLAVE is
    // not in the first box and the step has to look up its index.
    engine.Inventory.LastItemDragged = llave;
    run("SELECT_LAST_DRAGGED", "");
    EXPECT_EQ(engine.Inventory.BoxDragged, llave->BoxIndex);
    EXPECT_TRUE(engine.Inventory.BoxClip(llave->BoxIndex)->child("mcBorde")->visible);

    Task* t = run("RESTORE", "");
    EXPECT_EQ(t->State, Task::Finished);
}

TEST_F(InventoryCommandTest, AFamilyMemberCountsOnceWhenTaken)
{
    llave->FamilyName = "LLAVES";
    llave->AddToFamily("LLAVES");
    vela->FamilyName = "LLAVES";
    vela->AddToFamily("LLAVES");
    ItemFamily* family = engine.FindItemFamily("LLAVES");
    ASSERT_NE(family, nullptr);
    run("ITEM", "ADD", "LLAVE");
    run("ITEM", "ADD", "LLAVE");
    // The second ADD finds LLAVE already held and must not count it again; otherwise the family
    // would reach 2 with one member missing.
    EXPECT_EQ(family->nCollected, 1);
    run("INVENTORY", "ITEM", "INSERT", "VELA", [](Task& t) { t.InsertBeforeItem = "LLAVE"; });
    // INSERT counts a newly taken member as ADD does. With 2 of 2 members collected the family is
    // complete.
    EXPECT_EQ(family->nCollected, 2);
    EXPECT_TRUE(family->IsComplete());
}

}  // namespace
