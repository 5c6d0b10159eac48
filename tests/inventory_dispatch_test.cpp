// The one dispatch of clicks, walk presses and drops: when a walk to a
// clicked point may be cut short, the verb menus that a press closes first
// while a flow runs, the drop permissions, and what a dispatch remembers.
#include <string>

#include "inventory_gesture_fixture.h"
#include "scene/movie_character_record.h"

namespace {

using inventory_test::InventoryGestureTest;

// The walk to a clicked point runs as the main flow: its WALK task W and,
// when given, one more task X in some state. The figure walks for it.
class WalkToClickTest : public InventoryGestureTest {
protected:
    // Called before ready() in each test, with startWalking() after it. Without extraType no
    // second task is added and extraTask stays null, which the table test checks before it sets a
    // state.
    void declareWalk(const char* extraType = nullptr)
    {
        walkFlow = terrain->AddFriend("MOUSE");
        walkTask = walkFlow->AddTask("W", "WALK", "MOUSE", "", "START");
        if (extraType) extraTask = walkFlow->AddTask("X", extraType, "", "", "");
        // The rival flow: the one that a click on puerta starts if the walk gives way. It stays
        // untouched when the walk is kept.
        click = flowOf(puerta, "MOUSE");
    }
    // Builds a walk in progress by hand instead of dispatching one, so that a test can choose the
    // state of W. The flow is made the main one first and the state set after it, so the chosen
    // state is the one the dispatch meets. The record and the engine's list of walking characters
    // must agree, since a cut has to undo both.
    void startWalking(int walkState = Task::Running)
    {
        runAsMainFlow(walkFlow);
        walkTask->State = walkState;
        record->swWalking = true;
        record->WalkTask = walkTask;
        record->ActiveWalkTask = walkTask;
        // The number and the mode differ from what a cut leaves behind: expectWalkCut() looks for
        // -1 here and for "Lateral" saved in upper case as LastWalkMode.
        record->curWalking = 3;
        record->curWalkMode = "Lateral";
        engine.AddWalkingMovieCharacter(record);
    }
    // Holds only after startWalking(): it compares the record, the engine's list and the state of
    // W with the values set there. It says nothing about the main flow, because a click puts a new
    // one in its place while a box press leaves none.
    void expectWalkCut()
    {
        EXPECT_FALSE(record->swWalking);
        EXPECT_EQ(record->WalkTask, nullptr);
        EXPECT_EQ(record->curWalking, -1);
        EXPECT_EQ(record->LastWalkMode, "LATERAL");
        EXPECT_EQ(engine.nWalkingMovieCharacters(), 0);
        // Finished (a walk's re-scan of the grid may still wait on it).
        EXPECT_TRUE(walkTask->State == Task::Finished || walkTask->State == Task::ReScanAfterFinish) << walkTask->State;
    }

    Flow* walkFlow = nullptr;
    Task* walkTask = nullptr;
    Task* extraTask = nullptr;
    Flow* click = nullptr;
};

// One row of the table: the state of the walk when the click arrives, and whether the click is
// expected to cut it.
struct WalkCase {
    const char* name;
    int walkState;
    int canStop;  // -1: the room data leaves it unset
    // Null stands for a walk flow with W alone; extraState is then not read.
    const char* extraType;
    int extraState;
    // True expects the walk to be stopped and the click's flow started, false expects neither.
    bool cut;
};

class WalkCutTable : public WalkToClickTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkCutTable, ClickDuringTheWalkToAClickedPoint)
{
    const WalkCase& c = GetParam();
    declareWalk(c.extraType);
    ready();
    startWalking(c.walkState);
    // With -1 SetCanStop() is not called at all, so the outcome depends on the tasks of the flow;
    // 0 and 1 state the permission outright.
    if (c.canStop >= 0) walkTask->SetCanStop(c.canStop == 1);
    if (extraTask) extraTask->State = c.extraState;

    inv().ProcessRelease(mouse, puerta, puerta->MouseFriend, true);
    if (c.cut) {
        // A cut is only half of the result: the same dispatch must go on to start the click's flow
        // and remember mouse and puerta as source and target.
        expectWalkCut();
        EXPECT_EQ(engine.curFlowFriend, click);
        EXPECT_TRUE(started(click, "S"));
        EXPECT_EQ(inv().LastItemDragged, mouse);
        EXPECT_EQ(inv().LastItemTargeted, puerta);
    } else {
        // A click that may not cut the walk is dropped whole: the walk flow stays the main one,
        // and the null source shows that the dispatch was not remembered.
        EXPECT_EQ(engine.curFlowFriend, walkFlow);
        EXPECT_TRUE(record->swWalking);
        EXPECT_FALSE(started(click, "S"));
        EXPECT_EQ(inv().LastItemDragged, nullptr);
    }
}

// Rows with -1 show the rule that applies when nothing is set: a walk on its own can be cut, but a
// running DECIDE or a finished SAY beside it keeps it. A finished DUMMY or EVENT does not count as
// such a task. An explicit setting wins over this: 1 allows the cut although a DUMMY is running,
// and 0 forbids it although W is alone.
const WalkCase kWalkCases[] = {
    {"WalkingOnly", Task::Running, -1, nullptr, 0, true},
    {"WalkingPerFrame", Task::PerFrame, -1, nullptr, 0, true},
    {"WalkMayStopDespiteBusyDummy", Task::Running, 1, "DUMMY", Task::Running, true},
    {"BusyDecide", Task::Running, -1, "DECIDE", Task::Running, false},
    {"WalkMayNotStop", Task::Running, 0, nullptr, 0, false},
    {"AnotherTaskDone", Task::Running, -1, "SAY", Task::Finished, false},
    {"WalkAndAnotherTaskDone", Task::Finished, -1, "SAY", Task::Finished, false},
    {"FinishedDummyIsNotDone", Task::Running, -1, "DUMMY", Task::Finished, true},
    {"EventTasksDoNotCount", Task::Running, -1, "EVENT", Task::Finished, true},
};

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inventory, WalkCutTable, ::testing::ValuesIn(kWalkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

TEST_F(WalkToClickTest, ANewWalkPressReplacesTheWalkOnlyOnAWalkablePoint)
{
    declareWalk();
    ready();
    // The rest of the test depends on telling walkable points from others, so it stops here if the
    // scan yields nothing.
    ASSERT_GT(scanScene(), 0);
    scene->ActivateCharacter("FIGURA");
    startWalking();

    const platform::Point off = stagePoint(10, 10);  // outside the walk area
    // ProcessRelease() takes no coordinates; the pressed point reaches it through these two engine
    // fields, which therefore have to be set before each call.
    engine.ReleaseXMouse = off.x;
    engine.ReleaseYMouse = off.y;
    inv().ProcessRelease(mouse, terrain, terrain->MouseFriend, true);
    EXPECT_TRUE(logged("El punto no es caminable.... la caminata actual se mantendrá"));
    EXPECT_TRUE(record->swWalking);
    EXPECT_EQ(engine.curFlowFriend, walkFlow);

    // On a walkable point the running walk is cut and the walk starts again
    // towards the new point.
    const platform::Point on = stagePoint(110, 205);
    // Guards the second half: if the chosen point were not walkable, the walk would be kept for
    // the same reason as above and the checks below would fail misleadingly.
    ASSERT_TRUE(engine.PointIsWalkableInScene(on.x, on.y));
    engine.ReleaseXMouse = on.x;
    engine.ReleaseYMouse = on.y;
    stage.pointerMove(on);
    inv().ProcessRelease(mouse, terrain, terrain->MouseFriend, true);
    // The text is the beginning of the message logged by the first press. A count of 1 therefore
    // means that the second press added no refusal.
    EXPECT_EQ(loggedCount("El punto no es caminable"), 1);
    EXPECT_TRUE(logged("....Detenemos el flujo: MOUSECUARTOPRUEBA con (StopAllTasks)!!!"));
    // The main flow is walkFlow whether the walk was restarted or merely left running, so this
    // check alone proves little. The stop message above and the remembered target below tell the
    // two apart.
    EXPECT_EQ(engine.curFlowFriend, walkFlow);
    EXPECT_TRUE(started(walkFlow, "W"));
    EXPECT_EQ(inv().LastItemTargeted, terrain);
}

// Picking an item up is not a dispatch of a flow: the press ends the walk flow and puts no other
// in its place, so the main flow is null afterwards, unlike after a click on puerta.
TEST_F(WalkToClickTest, ABoxPressStopsTheWalkAndPicksTheItemUp)
{
    declareWalk();
    ready();
    startWalking();
    tapBox(llave);
    expectWalkCut();
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_TRUE(inv().Dragging);
    EXPECT_EQ(inv().ItemDragged, llave);
}

TEST_F(WalkToClickTest, ACutWalkRefreshesTheWalkersCostumesOnly)
{
    declareWalk();
    ready();
    // A prop with a costume rule that does not hold, animating as the walk is cut.
    cofre->AddDisfraz("mcGraph", "ENTREGO_TELEFONO");
    cofre->mc->links.IsAnimating = true;
    Clip* graph = cofre->mc->child("mcGraph");
    // Has to hold before the cut, or the last check would prove nothing. The clip is visible
    // although its rule does not hold, so finding it still visible afterwards shows that cutting
    // the walk did not apply cofre's costume rules.
    ASSERT_TRUE(graph->visible);
    startWalking();
    tapBox(llave);
    expectWalkCut();
    EXPECT_TRUE(graph->visible);
}

// The counterpart of ABoxPressStopsTheWalkAndPicksTheItemUp: the same walk and the same tap, with
// only the permission to stop withdrawn. Where the walk cannot be cut, the pick-up is given up
// too.
TEST_F(WalkToClickTest, ABoxPressDuringAWalkThatMayNotStopPicksNothingUp)
{
    declareWalk();
    ready();
    startWalking();
    walkTask->SetCanStop(false);
    tapBox(llave);
    // Shows that the press did get as far as trying to cancel the walk, so the empty hand is not
    // just the result of a tap that hit nothing.
    EXPECT_TRUE(logged("Sale de CancelCurrentMouseWalkIfPossible"));
    EXPECT_TRUE(record->swWalking);
    EXPECT_FALSE(inv().Dragging);
}

// --- menus first ----------------------------------------------------------------------------------

TEST_F(InventoryGestureTest, WhileAFlowRunsAPressFirstClosesAMenuItIsNotOver)
{
    Flow* other = flowOf(cofre, "MOUSE");
    Task* sceneMenuTask = other->AddTask("MS", "DUMMY");
    Task* invMenuTask = other->AddTask("MI", "DUMMY");
    // Gives the click on puerta a flow that it could start. Without it, the check that the main
    // flow is unchanged would hold for a trivial reason.
    flowOf(puerta, "MOUSE");
    ready();
    // The menus stand apart at x 100 and x 400, and each inner point lies 50 to the right of and
    // 30 below its menu's origin. The point (700, 20) is over neither.
    Clip* sceneMenu = place(root.get(), "TMenu", "mcMenuScene", 100, 100);
    Clip* invMenu = place(root.get(), "TMenu", "mcMenuInv", 400, 100);
    // Closing a menu is observed through the task that waits on it: the task goes from Running to
    // Finished.
    sceneMenu->links.WaitingTask = sceneMenuTask;
    invMenu->links.WaitingTask = invMenuTask;

    struct Row {
        const char* name;
        bool sceneOpen, invOpen;
        platform::Point pointer;
        bool sceneClosed, invClosed;
    };
    const platform::Point outside{700, 20}, overScene{150, 130}, overInv{450, 130};
    // With both menus open a press closes one of them at most, and the scene menu comes first. A
    // press at (700, 20) closes the scene menu and leaves the inventory menu open; one at (150,
    // 130) is over the scene menu, so the inventory menu is closed instead.
    const Row rows[] = {
        {"outside the scene menu", true, false, outside, true, false},
        {"over the scene menu", true, false, overScene, false, false},
        {"outside the inventory menu", false, true, outside, false, true},
        {"over the inventory menu", false, true, overInv, false, false},
        {"outside both", true, true, outside, true, false},
        {"over the scene menu with both open", true, true, overScene, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        runAsMainFlow(other);
        // The rows share one flow and its tasks, so a task finished by the previous row must be
        // running again before the next press.
        sceneMenuTask->State = invMenuTask->State = Task::Running;
        sceneMenu->visible = row.sceneOpen;
        invMenu->visible = row.invOpen;
        stage.pointerMove(row.pointer);
        inv().ProcessRelease(mouse, puerta, puerta->MouseFriend, true);
        EXPECT_EQ(sceneMenuTask->State == Task::Finished, row.sceneClosed);
        EXPECT_EQ(invMenuTask->State == Task::Finished, row.invClosed);
        EXPECT_EQ(engine.curFlowFriend, other);  // the click itself starts nothing
        EXPECT_EQ(inv().LastItemDragged, nullptr);
    }
}

// --- drops ------------------------------------------------------------------------------------------

TEST_F(InventoryGestureTest, DropPermissions)
{
    ready();
    struct Row {
        const char* name;
        // Points to a member of the fixture and is resolved against the running test with this->*
        // in the loop.
        objItem* InventoryGestureTest::*target;
        bool sceneBlocked, invBlocked, mouseBlocked;
        const char* enabledScene;
        const char* disabledScene;
        const char* enabledInv;
        const char* disabledInv;
        bool allowed;
    };
    using T = InventoryGestureTest;
    // A block on scene or inventory drops turns the rule round: only the enabled list counts then.
    // The row with PUERTA in both lists and mouse-blocked is still allowed for that reason.
    // Without a block, an entry in the disabled list or a mouse-blocked item refuses the drop.
    // Lists are split at semicolons and compared by whole id, so "PUERTAS" does not stop PUERTA.
    const Row rows[] = {
        {"scene item", &T::puerta, false, false, false, "", "", "", "", true},
        {"scene item disabled", &T::puerta, false, false, false, "", "COFRE;PUERTA", "", "", false},
        {"disabled list compares whole ids", &T::puerta, false, false, false, "", "PUERTAS", "", "", true},
        {"scene item mouse-blocked", &T::puerta, false, false, true, "", "", "", "", false},
        {"scene drops blocked", &T::puerta, true, false, false, "", "", "", "", false},
        {"scene drops blocked, item enabled", &T::puerta, true, false, true, "PUERTA", "PUERTA", "", "", true},
        {"inventory lists leave scene items alone", &T::puerta, false, true, false, "", "", "", "PUERTA", true},
        {"held item", &T::martillo, false, false, false, "", "", "", "", true},
        {"held item disabled", &T::martillo, false, false, false, "", "", "", "MARTILLO", false},
        {"held item mouse-blocked", &T::martillo, false, false, true, "", "", "", "", false},
        {"inventory drops blocked", &T::martillo, false, true, false, "", "", "", "", false},
        {"inventory drops blocked, item enabled", &T::martillo, false, true, false, "", "", "MARTILLO", "", true},
        {"scene lists leave held items alone", &T::martillo, true, false, false, "", "MARTILLO", "", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        objItem* target = this->*row.target;
        // Each row writes all the settings, including the empty lists, so that nothing carries
        // over from the row before.
        target->MouseBlocked = row.mouseBlocked;
        engine.SceneDragBlocked = row.sceneBlocked;
        engine.InventoryDragBlocked = row.invBlocked;
        engine.EnabledSceneDragItems = row.enabledScene;
        engine.DisabledSceneDragItems = row.disabledScene;
        engine.EnabledInventoryDragItems = row.enabledInv;
        engine.DisabledInventoryDragItems = row.disabledInv;
        EXPECT_EQ(inv().CanDropOn(*target), row.allowed);
        target->MouseBlocked = false;
    }
    // The log is read after the loop, so these lines may come from any row; the rows for
    // mouse-blocked items without a drop block are the ones meant to write them.
    EXPECT_TRUE(logged("El item :PUERTA tiene el mouse bloqueado... no hacemos caso al drop en escena"));
    EXPECT_TRUE(logged("El item :MARTILLO tiene el mouse bloqueado... no hacemos caso al drop en inventario"));
}

TEST_F(InventoryGestureTest, ARefusedDropEndsTheGestureAndStartsNothing)
{
    // The drop has a flow to run, so the refusal that follows can only come from the disabled
    // list.
    flowOf(puerta, "LLAVE");
    ready();
    engine.DisabledSceneDragItems = "PUERTA";
    tapBox(llave);
    tapItem(puerta);
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_FALSE(inv().Dragging);
    // A refused drop still lets go of LLAVE, but it is not remembered as a dispatch.
    EXPECT_EQ(inv().LastItemDragged, nullptr);

    engine.DisabledSceneDragItems.clear();
    // The same two taps under a stricter setting: scene drops are blocked altogether, yet PUERTA
    // is listed as enabled, so the drop goes through and its flow starts.
    engine.SceneDragBlocked = true;
    engine.EnabledSceneDragItems = "PUERTA";
    tapBox(llave);
    tapItem(puerta);
    ASSERT_NE(engine.curFlowFriend, nullptr);
    EXPECT_EQ(engine.curFlowFriend->Item, puerta);
}

// --- what a dispatch remembers ---------------------------------------------------------------------------

TEST_F(InventoryGestureTest, AClickRemembersTheMouseAsSourceSoTheSelectionClears)
{
    Flow* look = flowOf(puerta, "MOUSE");
    ready();
    inv().ProcessRelease(mouse, puerta, look, true);
    EXPECT_EQ(inv().LastItemDragged, mouse);
    EXPECT_EQ(inv().LastItemTargeted, puerta);
    // The roles are kept twice, in the inventory and on the flow itself.
    EXPECT_EQ(look->DragItem, mouse);
    EXPECT_EQ(look->TargetItem, puerta);
    EXPECT_TRUE(started(look, "S"));
    // Ending the flow does not erase the remembered source, which the second half of the test
    // relies on.
    engine.FinishFlow();

    inv().SelectItem(llave);
    ASSERT_TRUE(inv().Dragging);
    // The remembered source is the mouse, not a held item, so there is nothing to select again and
    // the current selection of LLAVE is dropped.
    inv().SelectLastDraggedItem();
    EXPECT_FALSE(inv().Dragging);
    EXPECT_EQ(inv().ItemDragged, nullptr);
}

// Three calls that stop early although each is given a flow to start: the end of a drag, a null
// target, and a walk press while walking is blocked.
TEST_F(InventoryGestureTest, AClickThatEndsADragAndAMissingTargetStartNothing)
{
    Flow* look = flowOf(puerta, "MOUSE");
    ready();
    engine.swDrag = true;
    inv().ProcessRelease(mouse, puerta, look, true);
    EXPECT_TRUE(logged("Sale porque el release viene de un drag"));
    // The flag is used up by the release that it suppresses, so it does not swallow the next click
    // as well.
    EXPECT_FALSE(engine.swDrag);
    EXPECT_EQ(engine.curFlowFriend, nullptr);

    engine.services.stage.systemPointerHidden = true;
    inv().ProcessRelease(mouse, nullptr, look, true);
    // A null target still brings the system pointer back before the dispatch gives up.
    EXPECT_FALSE(engine.services.stage.systemPointerHidden);
    EXPECT_EQ(engine.curFlowFriend, nullptr);

    engine.WalkBlocked = true;
    inv().ProcessRelease(mouse, terrain, look, true);
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    // Checked once, after all three calls: none of them may leave a source behind.
    EXPECT_EQ(inv().LastItemDragged, nullptr);
}

}  // namespace
