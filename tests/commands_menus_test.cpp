// MENU_SCENE and OPTIONS played through the pointer: a click on an item opens
// the verb menu at the pointer, a verb launches its task, a press outside
// closes the menu without a choice; a held item's options menu shows at most
// four options, a choice runs its task and GRAB picks the item up again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "inventory_gesture_fixture.h"
#include "item_pointer_fixture.h"
#include "script/task_records.h"

namespace {

// The root's menus from the game's art, set up as the last loading step does.
template <class World> void placeRootMenus(World& t)
{
    const std::filesystem::path art = std::filesystem::path(PEXO_ASSETS_DIR) / "library";
    // A template over the fixture lets both test classes use this function, although their bases
    // differ. It needs their library, root, stage and engine. Each load error is reported as a
    // failure of its own.
    for (const char* file : {"templates.json", "root.json"}) {
        platform::LoadReport report = t.library.loadFile(art / file);
        for (const std::string& error : report.errors) ADD_FAILURE() << error;
    }
    t.root->addChild(t.library.instantiate("MenuScene", "mcMenuScene", t.stage.runtime()));
    t.root->addChild(t.library.instantiate("MenuInv", "mcMenuInv", t.stage.runtime()));
    // The set-up calls come after both menus are under the root, with the names by which the
    // engine looks them up.
    t.engine.SetUpMenuScene();
    t.engine.SetUpMenuInv();
}

bool ran(const Flow* flow, const char* id)
{
    // A task counts as run once it has left Idle, whether it is still running or finished. An id
    // the flow does not have counts as not run.
    const Task* task = flow->FindTask(id);
    return task && task->State != Task::Idle;
}

// --- MENU_SCENE ------------------------------------------------------------------------------

class MenuSceneTest : public pointer_test::PointerSceneTest {
protected:
    void SetUp() override
    {
        PointerSceneTest::SetUp();
        placeRootMenus(*this);
        menu = engine.RootChild("mcMenuScene");
        flow = mapa->FindFriend("MOUSECUARTOPRUEBA");
        // V starts with the flow through S. The three DUMMY tasks are given no start of their own,
        // so one that has left Idle was launched by a verb.
        Task* verbs = flow->AddTask("V", "MENU_SCENE", "", "", "S");
        verbs->HandTaskID = "H";
        verbs->EyeTaskID = "E";
        verbs->MouthTaskID = "M";
        for (const char* id : {"H", "E", "M"}) flow->AddTask(id, "DUMMY");
        // Called last, when the flow has its tasks.
        ready();
    }
    // A click on the map, and the scheduler's pass that opens the menu.
    void openMenu()
    {
        // The click alone does not show the menu; it sets the flow going, and the pass after it
        // performs the task that opens the menu.
        click(over(mapa));
        engine.ProcessFlows();
    }

    Clip* menu = nullptr;
    Flow* flow = nullptr;
};

TEST_F(MenuSceneTest, TheMenuOpensAtThePointerAndWaits)
{
    const platform::Point at = over(mapa);
    openMenu();
    ASSERT_TRUE(menu->visible);
    Task* verbs = flow->FindTask("V");
    EXPECT_EQ(verbs->State, Task::Running);
    // The engine and the menu clip each point to the waiting task. Both links must be set while
    // the menu is open and cleared when it closes.
    EXPECT_EQ(engine.MenuSceneTask, verbs);
    EXPECT_EQ(menu->links.WaitingTask, verbs);
    // Its marker mcTarget (at the menu's origin) lies under the pointer.
    EXPECT_DOUBLE_EQ(menu->x, at.x);
    EXPECT_DOUBLE_EQ(menu->y, at.y);
    engine.ProcessFlows();
    EXPECT_EQ(verbs->State, Task::Running);  // no choice, no end
}

TEST_F(MenuSceneTest, EachVerbLaunchesItsTaskAndClosesTheMenu)
{
    struct Case {
        const char* verb;
        const char* launched;
    };
    for (const Case c : {Case{"mcHand", "H"}, Case{"mcEye", "E"}, Case{"mcMouth", "M"}}) {
        SCOPED_TRACE(c.verb);
        // The same flow is played three times, so the launched tasks go back to Idle; otherwise
        // the choice of an earlier round would still count as run.
        for (const char* id : {"H", "E", "M"}) flow->FindTask(id)->State = Task::Idle;
        openMenu();
        ASSERT_TRUE(menu->visible);
        click(centreOf(menu->child(c.verb)));
        // Checks the chosen verb and the other two in one line: for mcEye, E must have run while H
        // and M must not.
        for (const char* id : {"H", "E", "M"}) EXPECT_EQ(ran(flow, id), std::string(id) == c.launched) << id;
        EXPECT_EQ(flow->FindTask("V")->State, Task::Finished);
        EXPECT_FALSE(menu->visible);
        EXPECT_EQ(engine.MenuSceneTask, nullptr);
        EXPECT_EQ(menu->links.WaitingTask, nullptr);
        // The flow ends in the passes after the choice. It must no longer be the current one
        // before the next round clicks on the map again.
        engine.ProcessFlows();
        engine.ProcessFlows();
        EXPECT_EQ(engine.curFlowFriend, nullptr);  // the flow ends with the choice
    }
}

TEST_F(MenuSceneTest, APressOutsideClosesTheMenuWithoutAChoice)
{
    openMenu();
    ASSERT_TRUE(menu->visible);
    click(stagePoint(130, 240));  // the walk area, away from the menu
    EXPECT_FALSE(menu->visible);
    // The waiting task has to finish here too, although nothing was chosen; left running, it would
    // keep the flow open.
    EXPECT_EQ(flow->FindTask("V")->State, Task::Finished);
    EXPECT_EQ(engine.MenuSceneTask, nullptr);
    for (const char* id : {"H", "E", "M"}) EXPECT_FALSE(ran(flow, id)) << id;
}

TEST_F(MenuSceneTest, AVerbWithoutATaskLaunchesNothingAndStillCloses)
{
    // The verb stays visible and can be clicked, but has no task id. The click must still close
    // the menu and finish V.
    flow->FindTask("V")->EyeTaskID.clear();
    openMenu();
    click(centreOf(menu->child("mcEye")));
    EXPECT_FALSE(menu->visible);
    EXPECT_EQ(flow->FindTask("V")->State, Task::Finished);
    for (const char* id : {"H", "E", "M"}) EXPECT_FALSE(ran(flow, id)) << id;
}

TEST_F(MenuSceneTest, StoppingEveryTaskClosesTheOpenMenu)
{
    openMenu();
    ASSERT_TRUE(menu->visible);
    // No pass of the scheduler follows, so StopAllTasks itself must close the menu, clear the
    // engine's link and end the flow.
    engine.StopAllTasks();
    EXPECT_FALSE(menu->visible);
    EXPECT_EQ(flow->FindTask("V")->State, Task::Finished);
    EXPECT_EQ(engine.MenuSceneTask, nullptr);
    EXPECT_EQ(engine.curFlowFriend, nullptr);
}

TEST_F(MenuSceneTest, WithoutTheMenuArtTheTaskEndsAtOnce)
{
    // Taken away after the set-up, so the task finds no menu when it is performed. It must then
    // finish by itself, since no click could ever end it.
    root->removeChild(menu);
    click(over(mapa));
    engine.ProcessFlows();
    EXPECT_EQ(flow->FindTask("V")->State, Task::Finished);
    EXPECT_EQ(engine.MenuSceneTask, nullptr);
    EXPECT_TRUE(logged("no tiene el menu mcMenuScene"));
}

// --- OPTIONS ---------------------------------------------------------------------------------

class OptionsTest : public inventory_test::InventoryGestureTest {
protected:
    void SetUp() override
    {
        InventoryGestureTest::SetUp();
        placeRootMenus(*this);
        menu = engine.RootChild("mcMenuInv");
        flow = flowOf(martillo, "INVENTORY");
        // The options are left out here: each test adds its own and calls ready afterwards.
        options = flow->AddTask("O", "OPTIONS", "", "", "SI");
        for (const char* id : {"U", "L", "C", "D", "X"}) flow->AddTask(id, "DUMMY");
    }
    // A tap on the hammer's box, and the pass that opens its menu.
    void openMenu()
    {
        tapBox(martillo);
        engine.ProcessFlows();
    }
    std::string optionText(int n) const
    {
        // The option clips count from 1, from mcOpcion1 to mcOpcion4, and so do the numbers given
        // to optionText and choose.
        return menu->child("mcOpcion" + std::to_string(n))->child("txtOpcion")->text();
    }
    void choose(int n) { tap(centreOf(menu->child("mcOpcion" + std::to_string(n)))); }

    Clip* menu = nullptr;
    Flow* flow = nullptr;
    Task* options = nullptr;
};

TEST_F(OptionsTest, AtMostFourOptionsShowAndAChoiceRunsItsTask)
{
    options->AddTaskOption("Usar", "U");
    options->AddTaskOption("Mirar", "L");
    options->AddTaskOption("Combinar", "C");
    options->AddTaskOption("Dejar", "D");
    // A fifth option for four places. It must not push out one of the first four, and its task X
    // must stay idle.
    options->AddTaskOption("Quinta", "X");
    ready();
    openMenu();
    ASSERT_TRUE(menu->visible);
    EXPECT_EQ(engine.MenuInvTask, options);
    EXPECT_EQ(options->State, Task::Running);
    const char* shown[] = {"Usar", "Mirar", "Combinar", "Dejar"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(menu->child("mcOpcion" + std::to_string(n))->visible) << n;
        // The clips count from 1 and the array from 0, so mcOpcion1 is compared with shown[0].
        EXPECT_EQ(optionText(n), shown[n - 1]);
    }
    // The second option is Mirar, which leads to task L. The loop after it makes sure that the
    // other four tasks stay idle.
    choose(2);
    for (const char* id : {"U", "L", "C", "D", "X"}) EXPECT_EQ(ran(flow, id), std::string(id) == "L") << id;
    EXPECT_EQ(options->State, Task::Finished);
    EXPECT_FALSE(menu->visible);
    EXPECT_EQ(engine.MenuInvTask, nullptr);
    // An ordinary choice leaves nothing on the pointer; GRAB in the next test is the opposite
    // case.
    EXPECT_FALSE(inv().Dragging);
}

TEST_F(OptionsTest, GrabPutsTheHeldItemBackOnThePointerAndStartsNoTask)
{
    options->AddTaskOption("Mirar", "L");
    // GRAB stands where a task id would be, but the flow has no task of that name: the word itself
    // asks for the item to be picked up.
    options->AddTaskOption("Agarrar", "GRAB");
    ready();
    openMenu();
    ASSERT_TRUE(menu->visible);
    // With two options added, the places after them are hidden and do not show old text.
    EXPECT_FALSE(menu->child("mcOpcion3")->visible);
    choose(2);
    EXPECT_TRUE(inv().Dragging);
    // The item must be the one whose box was tapped to open the menu. Picking it up still finishes
    // the task and closes the menu, as any other choice does.
    EXPECT_EQ(inv().ItemDragged, martillo);
    EXPECT_FALSE(ran(flow, "L"));
    EXPECT_EQ(options->State, Task::Finished);
    EXPECT_FALSE(menu->visible);
}

TEST_F(OptionsTest, APressOutsideClosesTheOptionsWithoutAChoice)
{
    options->AddTaskOption("Mirar", "L");
    ready();
    openMenu();
    ASSERT_TRUE(menu->visible);
    // The chest lies in the scene, outside the menu, so a tap on it counts as a press outside: it
    // closes the menu and finishes the task without launching L.
    tapItem(cofre);
    EXPECT_FALSE(menu->visible);
    EXPECT_EQ(options->State, Task::Finished);
    EXPECT_FALSE(ran(flow, "L"));
}

}  // namespace
