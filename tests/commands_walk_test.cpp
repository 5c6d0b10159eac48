// WALK played frame by frame through flows in the small walk scene: the
// walker reaches an item's stand point before the next task runs, the
// unreachable rule (the flow stops, or NOT_WALKABLE and the flow goes on),
// a blocked destination opened for one path, a second walk for a walking
// character finishing the first walk's task, the walk to a click, and the
// stand points and facing of a walk up to another character.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scene/movie_character_record.h"
#include "walk_scene_fixture.h"

namespace {

using platform::Point;

// A second character small enough for the 70 x 50 walk area: its mcTarget
// guide lies beside its feet.
constexpr std::string_view TinyArt = R"({"symbols": [
  {"template": "character", "name": "WalkTiny", "w": 4, "h": 10, "frames": 30,
   "walk": {"Front": 2, "Lateral": 10, "Back": 18}, "stand": {"Front": 1, "Lateral": 26, "Back": 27},
   "restarts": {"9": "Front", "17": "Lateral", "25": "Back"}}
]})";

// Adds to the walk scene a second character, three guide clips and an item to hang flows on. Each
// test first adds its flows and tasks, then calls prepare(), starts a flow with InitTasks() and
// plays frames.
class WalkCommandTest : public walk_test::WalkSceneTest {
protected:
    void SetUp() override
    {
        WalkSceneTest::SetUp();
        loadSymbols(TinyArt);
        engine.curScene = scene;
        // The crate's stand point: below its base, on row 9, column 5.
        crateClip->child("mcTarget")->x = 14;
        crateClip->child("mcTarget")->y = 28;
        otherClip = place(scene->Movie, "WalkTiny", "mcOtra", centre(4, 5).x, centre(4, 5).y);
        // The guide's offset gives the distance of the lateral stand points: 21 px over 7 px a
        // column is 3 columns.
        otherClip->child("mcTarget")->x = 21;  // stand points 21 px (3 cells) beside it
        otherClip->child("mcTarget")->y = 0;
        other = engine.AddItem(otherClip, "OTRA", "W");
        other->CanBlockBase = false;
        otherRecord = engine.LinkMovieCharacter(*other);
        // The record is completed by hand, so that the second character can be walked and found in
        // this scene without having been activated.
        otherRecord->CurItem = other;
        otherRecord->CurMovie = otherClip;
        otherRecord->CurrentScene = scene;
        blockedGuide = bare(scene->Movie, "mcGuiaBloqueada");  // on the crate's base
        // Row 8, column 5 has its centre at (138.5, 242.5), a closed cell that can be reached only
        // when the task opens it.
        blockedGuide->x = centre(8, 5).x;
        blockedGuide->y = centre(8, 5).y;
        farGuide = bare(scene->Movie, "mcGuiaLejos");
        // The far end of the walker's own row, so the way there is a straight sideways walk.
        farGuide->x = centre(0, 9).x;
        farGuide->y = centre(0, 9).y;
        nearGuide = bare(scene->Movie, "mcGuiaCerca");
        nearGuide->x = centre(3, 1).x;
        nearGuide->y = centre(3, 1).y;
        engine.AddItem(nullptr, "MouseCuartoPrueba", "M");
        // An item without a clip: flows hung on it have no target in the scene, so a destination
        // has to come from the task itself.
        holder = engine.AddItem(nullptr, "DELAY_CUARTO_PRUEBA", "D");
        // Scanned last, when every clip and item of this set-up is in place.
        scanScene();
    }

    // Loading's flow steps, then FIGURA as the scene's active character.
    void prepare()
    {
        // Call this after the test's flows and tasks have been added, because the links between
        // items, flows and tasks are made here. A test that needs a different starting place moves
        // the walker before the call.
        engine.BuildItemIndex();
        for (objItem* item : engine.Items) {
            item->PrepareFriends();
            item->LinkFriends();
            // The zero is required for every item, so a task naming a parent that does not exist
            // shows up here and not as a flow that silently waits.
            ASSERT_EQ(item->LinkFriendTasks(), 0);
        }
        scene->ActivateCharacter("FIGURA");
        // Tasks that name no walker use the active character, so the figure has to be it. The
        // ASSERT leaves only prepare(), not the calling test.
        ASSERT_EQ(scene->Personaje, figure);
    }
    // A frame of play as the main loop runs it: the walkers, then the flows.
    void frame(int count = 1)
    {
        for (int k = 0; k < count; ++k) {
            // The order matters: the flows see the walkers where this frame's step has put them.
            engine.ProcessWalkingCharacters();
            engine.ProcessFlows();
        }
    }
    // Frames until the task finished (re-scan of the grid included); the frames taken, -1 when it never did.
    int framesUntilFinished(const Task* task, int limit = 100)
    {
        // Counts from 1 and plays before it looks, so even a task that had finished already gives
        // 1. Callers therefore test for a value above 0; the limit keeps a stuck flow from hanging
        // the test.
        for (int k = 1; k <= limit; ++k) {
            frame();
            if (task->State == Task::Finished) return k;
        }
        return -1;
    }
    // The grid starts at (100, 200) with cells of 7 x 5 px. Cell (0, 0) has its centre at (103.5,
    // 202.5), and row 3, column 1 lies at (110.5, 217.5).
    static Point centre(int row, int col) { return {100 + (col + 0.5) * 7, 200 + (row + 0.5) * 5}; }
    // A task that may only start once its parent has finished.
    static Task* after(Flow* flow, const std::string& id, const std::string& parent)
    {
        // The DUMMY task is a probe: it reaches Finished only if the flow went on past its parent.
        return flow->AddTask(id, "DUMMY", "", "", parent);
    }
    // Needs both conditions: the flow holds the engine's main slot and is itself in its running
    // state. A free flow does not hold that slot.
    bool mainFlowRuns(const Flow* flow) const { return engine.curFlowFriend == flow && flow->State == 1; }
    // Closes a single cell in the grid without any clip there. Call it after scanScene(), as the
    // tests do, since it writes to the grid that was scanned.
    void block(int row, int col) { scene->TerrainMap.SetBlocked(row, col); }

    Clip* otherClip = nullptr;
    objItem* other = nullptr;
    MovieCharacterRecord* otherRecord = nullptr;
    Clip* blockedGuide = nullptr;
    Clip* farGuide = nullptr;
    Clip* nearGuide = nullptr;
    // Owner of the flows that belong to no visible item.
    objItem* holder = nullptr;
};

TEST_F(WalkCommandTest, AWalkToTheTargetItemsStandPointEndsOnArrivalAndOnlyThenTheNextTaskRuns)
{
    Flow* flow = crate->AddFriend("MOUSE");
    Task* walk = flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START");
    walk->Position = "BACK";
    walk->SetCanStop(true);
    Task* next = after(flow, "MIRAR", "CAMINAR");
    prepare();
    // The flow's target comes from the item it was added to, and WALK with TARGET goes to that
    // item.
    ASSERT_EQ(flow->TargetItem, crate);
    // Any face but the normal one, so the reset at the start of the walk can be seen.
    figure->links.Expresion = "Triste";

    engine.InitTasks(flow, nullptr, crate);
    EXPECT_EQ(figure->links.Expresion, "Normal");  // a walk starts with the walker's normal face
    EXPECT_EQ(walk->State, Task::Running);
    EXPECT_EQ(record->WalkTask, walk);
    EXPECT_TRUE(record->swWalking);
    EXPECT_EQ(walk->Item, walker);
    // Converted to a cell: (135 - 100) / 7 = 5 for the column, (248 - 200) / 5 = 9.6 for the row,
    // hence row 9.
    const Point stand{135, 248};  // the crate's mcTarget, row 9 column 5

    int frames = 0;
    // The bound of 100 ends the loop if the walker never arrives. The waiting task is checked
    // before each frame, so an early start is reported with the frame in which it was noticed.
    while (record->swWalking && frames < 100) {
        EXPECT_EQ(next->State, Task::Idle) << "frame " << frames;
        frame();
        ++frames;
    }
    // The walker starts on row 0 and the goal is on row 9, so even the most direct path takes nine
    // steps; the crate in the way makes it longer.
    EXPECT_GT(frames, 9);  // around the crate, one path point a frame
    EXPECT_DOUBLE_EQ(figure->x, stand.x);
    EXPECT_DOUBLE_EQ(figure->y, stand.y);
    EXPECT_EQ(figure->currentLabel(), "Stand_Back");  // the task's Position, taken when it finished
    EXPECT_EQ(record->WalkTask, nullptr);
    EXPECT_TRUE(flow->LastWalkTask);  // a walk that may be cut marks its flow when it ends
    // Arriving and finishing are separate: the walker has stopped and left its record, but the
    // task ends only with the next frame, and the flow must not go on before that.
    EXPECT_NE(walk->State, Task::Finished);  // the walk grid's re-scan comes first
    EXPECT_EQ(next->State, Task::Idle);
    frame();
    EXPECT_EQ(walk->State, Task::Finished);
    EXPECT_EQ(next->State, Task::Finished);  // the next task ran in the frame the walk finished
}

// One unreachable or closed destination, the two options that decide what becomes of the walk, and
// the expected outcome.
struct UnreachableCase {
    const char* name;
    const char* sub;
    const char* destination;  // ItemName (ITEM) or MovieName (MOVIE)
    bool stopFlow;            // StopFlowIfUnreachable
    bool openTarget;          // FreeTargetPointIfBlocked
    const char* logged;
    // What follows: the flow was stopped at once, the flag was raised, the walker walked.
    bool stopped, flagged, walked;
};

class WalkUnreachableTest : public WalkCommandTest, public ::testing::WithParamInterface<UnreachableCase> {};

// Runs each case up to the start of the walk, checks what has been decided by then, and afterwards
// plays frames to see whether the flow really stands still or goes on.
TEST_P(WalkUnreachableTest, TheFlowStopsOrGoesOnWithTheFlag)
{
    const UnreachableCase& c = GetParam();
    Flow* flow = holder->AddFriend("IR");
    Task* walk = flow->AddTask("CAMINAR", "WALK", c.sub, "", "START");
    (std::string(c.sub) == "ITEM" ? walk->ItemName : walk->MovieName) = c.destination;
    walk->StopFlowIfUnreachable = c.stopFlow;
    walk->FreeTargetPointIfBlocked = c.openTarget;
    Task* next = after(flow, "DESPUES", "CAMINAR");
    prepare();
    // Taken after all set-up, so a difference later can come only from the walk.
    const std::string gridBefore = picture(scene->TerrainMap);

    engine.InitTasks(flow);
    EXPECT_TRUE(logged(c.logged)) << c.logged;
    EXPECT_EQ(record->swWalking, c.walked);
    EXPECT_EQ(engine.HasAction("NOT_WALKABLE"), c.flagged);
    // Holds for the opened destination too: the path is already computed at this point, so the
    // walker no longer needs the open cells.
    EXPECT_EQ(picture(scene->TerrainMap), gridBefore);  // opened lines are closed again at once
    if (c.stopped) {
        EXPECT_FALSE(mainFlowRuns(flow));
        EXPECT_EQ(record->WalkTask, nullptr);
        // A few frames of play show that the stopped flow is not picked up again.
        frame(5);
        EXPECT_EQ(next->State, Task::Idle);
        return;
    }
    EXPECT_TRUE(mainFlowRuns(flow));
    // With only the flag raised, the next task must still run, although the walk never took place.
    EXPECT_GT(framesUntilFinished(next), 0);
    if (c.walked) {
        // The walker ends exactly on the guide, inside the closed area, and not on the nearest
        // free cell.
        EXPECT_DOUBLE_EQ(figure->x, blockedGuide->x);
        EXPECT_DOUBLE_EQ(figure->y, blockedGuide->y);
    }
}

// The cases come in pairs that differ only in StopFlowIfUnreachable. In the last one stopping is
// asked for as well, but opening the cell comes first and a path is found, so the flow is not
// stopped.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkUnreachableTest,
    ::testing::Values(
        UnreachableCase{"MissingItemStopsTheFlow", "ITEM", "NADA", true, false,
                        "No se pudo encontrar el Target del item: NADA !!!!!", true, false, false},
        UnreachableCase{"MissingItemRaisesTheFlag", "ITEM", "NADA", false, false,
                        "No se pudo encontrar el punto destino para caminar", false, true, false},
        UnreachableCase{"MissingClipStopsTheFlow", "MOVIE", "mcNoEsta", true, false,
                        "No se pudo encontrar el Movie: mcNoEsta !!!!!", true, false, false},
        UnreachableCase{"BlockedCellStopsTheFlow", "MOVIE", "mcGuiaBloqueada", true, false,
                        "No se pudo alcanzar el movie:mcGuiaBloqueada", true, false, false},
        UnreachableCase{"BlockedCellRaisesTheFlag", "MOVIE", "mcGuiaBloqueada", false, false,
                        "No se pudo alcanzar el movie:mcGuiaBloqueada", false, true, false},
        UnreachableCase{"BlockedCellOpenedForThePath", "MOVIE", "mcGuiaBloqueada", true, true,
                        "Empieza la tarea:  CAMINAR", false, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

// A place to start from and whether the walk begins, stops its flow or raises the flag.
struct StartCase {
    const char* name;
    double x, y;  // where the walker stands
    bool stopFlow;
    bool walks, stopped, flagged;
};

class WalkStartTest : public WalkCommandTest, public ::testing::WithParamInterface<StartCase> {};

// A walker on a blocked cell frees its own base first; one that still stands
// on a blocked cell cannot start and ends like an unreachable walk instead of
// holding its flow for ever.
TEST_P(WalkStartTest, ABlockedStartIsFreedOrEndsTheWalk)
{
    const StartCase& c = GetParam();
    figure->x = c.x;
    figure->y = c.y;
    // The first case stands at (103.5, 202.5), the centre of this very cell, so its walk depends
    // on the cell being freed.
    block(0, 0);  // under the walker's base, not part of it
    Flow* flow = holder->AddFriend("IR");
    Task* walk = flow->AddTask("CAMINAR", "WALK", "MOVIE", "", "START");
    // A destination that is free, so a failure can be blamed only on the start.
    walk->MovieName = "mcGuiaCerca";
    walk->StopFlowIfUnreachable = c.stopFlow;
    Task* next = after(flow, "DESPUES", "CAMINAR");
    prepare();

    engine.InitTasks(flow);
    EXPECT_EQ(record->swWalking, c.walks);
    EXPECT_EQ(mainFlowRuns(flow), !c.stopped);
    EXPECT_EQ(engine.HasAction("NOT_WALKABLE"), c.flagged);
    if (c.walks) {
        // The freed base is marked for a new scan, so the grid can be brought up to date later,
        // while the cell itself is open at once.
        EXPECT_TRUE(walker->ReScanBase);
        EXPECT_TRUE(scene->TerrainMap.IsWalkable(0, 0));
    } else {
        EXPECT_TRUE(logged("2.El origen está bloqueado, no puede empezar a caminar!!!!"));
        EXPECT_EQ(record->WalkTask, nullptr);
    }
    if (!c.stopped) {
        // Skipped for a stopped flow, whose next task never starts. In the flagged case this
        // proves that a walk without a start does not hold up the flow.
        EXPECT_GT(framesUntilFinished(next), 0);
    }
}

// The grid begins at x = 100, so x = 60 lies outside it: there is no cell to free, and the walk
// cannot start whatever the options are.
INSTANTIATE_TEST_SUITE_P(
    Starts, WalkStartTest,
    ::testing::Values(StartCase{"OnABlockedCellOfTheGrid", 103.5, 202.5, true, true, false, false},
                      StartCase{"BesideTheGridStopsTheFlow", 60, 202.5, true, false, true, false},
                      StartCase{"BesideTheGridRaisesTheFlag", 60, 202.5, false, false, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The task names its walker, so the second character moves and the active one stays. On arrival
// the walker's base closes the cells it stands on, which makes it an obstacle for others.
TEST_F(WalkCommandTest, AWalkerThatIsNotTheActiveCharacterBlocksItsBaseOnArrival)
{
    Flow* flow = holder->AddFriend("IR");
    Task* walk = flow->AddTask("CAMINAR", "WALK", "MOVIE", "", "START");
    walk->MovieName = "mcGuiaLejos";
    walk->CharacterMovieName = "mcOtra";
    prepare();
    engine.InitTasks(flow);
    ASSERT_TRUE(otherRecord->swWalking);
    EXPECT_FALSE(record->swWalking);
    EXPECT_EQ(walk->Item, other);
    ASSERT_GT(framesUntilFinished(walk), 0);
    EXPECT_DOUBLE_EQ(otherClip->x, farGuide->x);
    EXPECT_TRUE(other->BaseBlocked);
    // The guide's own cell, row 0 and column 9, is now closed, so a later path has to go round it.
    EXPECT_FALSE(scene->TerrainMap.IsWalkable(0, 9));
}

TEST_F(WalkCommandTest, AnItemWalkToTheClipItselfKeepsTheWalkersRow)
{
    Flow* flow = holder->AddFriend("IR");
    Task* walk = flow->AddTask("CAMINAR", "WALK", "ITEM", "", "START");
    walk->ItemName = "CAJA";
    // Without the stand point the destination is the clip's own position; KeepY then replaces its
    // y by the walker's, which is 202.5 at the start.
    walk->UseMcTarget = false;
    walk->KeepY = true;
    prepare();
    engine.InitTasks(flow);
    ASSERT_GT(framesUntilFinished(walk), 0);
    EXPECT_DOUBLE_EQ(figure->x, crateClip->x);
    EXPECT_DOUBLE_EQ(figure->y, 202.5);
}

TEST_F(WalkCommandTest, AVetoedDestinationClosesTheOpenedLinesAndStopsTheFlow)
{
    Flow* flow = holder->AddFriend("IR");
    Task* walk = flow->AddTask("CAMINAR", "WALK", "MOVIE", "", "START");
    walk->MovieName = "mcGuiaBloqueada";
    walk->FreeTargetPointIfBlocked = true;
    bool cellWasOpen = false;
    // Called with the destination while its lines are still open. Returning false refuses the
    // walk, and the captured flag proves that the cell was open at that moment.
    walk->ValidateFunction = [&](double x, double y) {
        const GridCell cell = scene->Geometry().PointToCell(x, y);
        cellWasOpen = scene->TerrainMap.IsWalkable(cell.row, cell.col);
        return false;
    };
    prepare();
    const std::string gridBefore = picture(scene->TerrainMap);
    engine.InitTasks(flow);
    EXPECT_TRUE(cellWasOpen);
    // The refusal comes between opening and walking, so this way out has to close the lines as
    // well; otherwise a closed cell would stay walkable.
    EXPECT_EQ(picture(scene->TerrainMap), gridBefore);
    EXPECT_FALSE(mainFlowRuns(flow));
    EXPECT_FALSE(record->swWalking);
    EXPECT_EQ(record->WalkTask, nullptr);
}

TEST_F(WalkCommandTest, AFreeFlowsUnreachableWalkDoesNotLeaveItsFlowWaiting)
{
    Flow* busy = holder->AddFriend("OCUPADO");
    // A long delay keeps this flow busy during the whole test, so if it stops, something else
    // stopped it.
    busy->AddTask("ESPERA", "DELAY", "", "100", "START");
    Flow* free = holder->AddFriend("PASEO");
    Task* walk = free->AddTask("CAMINAR", "WALK", "MOVIE", "", "START");
    walk->MovieName = "mcGuiaBloqueada";
    prepare();
    engine.InitTasks(busy);
    // The last argument starts the flow as a free one, beside the main flow.
    engine.InitTasks(free, nullptr, nullptr, true);
    // The stop reaches both flows, although the walk belongs to the free one.
    EXPECT_FALSE(mainFlowRuns(busy));  // the main flow stops, as for any unreachable walk
    EXPECT_FALSE(engine.IsFreeFlowRunning(free));  // and the walk's own flow does not wait forever
    EXPECT_EQ(record->WalkTask, nullptr);
}

TEST_F(WalkCommandTest, WithoutAMainFlowAnUnreachableWalkStopsOnlyItsOwnFreeFlow)
{
    Flow* bystander = holder->AddFriend("OTRO");
    bystander->AddTask("ESPERA", "DELAY", "", "100", "START");
    Flow* free = holder->AddFriend("PASEO");
    Task* walk = free->AddTask("CAMINAR", "WALK", "MOVIE", "", "START");
    walk->MovieName = "mcGuiaBloqueada";
    prepare();
    // Both flows run free and no main flow exists. The stop must then find the walk's own flow and
    // leave the bystander's delay alone.
    engine.InitTasks(bystander, nullptr, nullptr, true);
    engine.InitTasks(free, nullptr, nullptr, true);
    EXPECT_FALSE(engine.IsFreeFlowRunning(free));
    EXPECT_TRUE(engine.IsFreeFlowRunning(bystander));
    EXPECT_EQ(record->WalkTask, nullptr);
}

TEST_F(WalkCommandTest, ASecondWalkForAWalkingCharacterFinishesTheFirstWalksTask)
{
    Flow* stroll = holder->AddFriend("PASEO");
    Task* first = stroll->AddTask("LEJOS", "WALK", "MOVIE", "", "START");
    first->MovieName = "mcGuiaLejos";
    // Named outright, though it is the active character as well. The second task names nobody and
    // still gets the same walker, which is what makes the two walks collide.
    first->CharacterMovieName = "mcFigure";
    first->Position = "BACK";
    Task* afterFirst = after(stroll, "TRAS_LEJOS", "LEJOS");
    Flow* call = holder->AddFriend("LLAMADA");
    Task* second = call->AddTask("CERCA", "WALK", "MOVIE", "", "START");
    second->MovieName = "mcGuiaCerca";
    Task* afterSecond = after(call, "TRAS_CERCA", "CERCA");
    prepare();

    engine.InitTasks(stroll, nullptr, nullptr, true);
    // Some frames on the way, so that the first walk is truly under way when the second begins.
    frame(3);
    ASSERT_TRUE(record->swWalking);
    ASSERT_EQ(record->WalkTask, first);

    engine.InitTasks(call);
    // The first task gives up the walker but still waits for its new scan of the grid, so it is no
    // longer Running and not necessarily Finished.
    EXPECT_NE(first->State, Task::Running);  // finished, its re-scan pending
    EXPECT_EQ(record->WalkTask, second);
    EXPECT_TRUE(record->swWalking);
    EXPECT_FALSE(logged("Esto deberia ser algo IMPOSIBLE"));

    // The frames played for the second walk also carry the first flow to its end, which is why its
    // next task can be checked right after.
    EXPECT_GT(framesUntilFinished(afterSecond), 0);
    EXPECT_EQ(afterFirst->State, Task::Finished);  // the first flow went on as well
    EXPECT_DOUBLE_EQ(figure->x, nearGuide->x);
    EXPECT_DOUBLE_EQ(figure->y, nearGuide->y);
    EXPECT_FALSE(engine.IsFreeFlowRunning(stroll));
}

TEST_F(WalkCommandTest, AWalkStoppedFromOutsideFinishesWithoutItsPosition)
{
    Flow* flow = holder->AddFriend("IR");
    Task* walk = flow->AddTask("CAMINAR", "WALK", "MOVIE", "", "START");
    walk->MovieName = "mcGuiaLejos";
    walk->Position = "BACK";
    prepare();
    engine.InitTasks(flow);
    frame(2);
    // The way along row 0 is sideways, so the figure shows its lateral walk before the stop.
    ASSERT_EQ(figure->currentLabel(), "Walk_Lateral");
    engine.StopAllTasks(flow);
    EXPECT_FALSE(record->swWalking);
    EXPECT_NE(walk->State, Task::Running);
    EXPECT_EQ(figure->currentLabel(), "Stand_Lateral");  // the way it walked, not BACK

    // A frozen walker keeps its pose when stopped: only a forced Position
    // stance would move it, and a stopped walk takes none.
    walk->State = Task::Idle;
    engine.InitTasks(flow);
    frame(2);
    // Frozen in the middle of the walk, so the walking label must survive the stop, whereas above
    // the stop changed it to a standing one.
    walker->Frozen = true;
    engine.StopAllTasks(flow);
    EXPECT_EQ(figure->currentLabel(), "Walk_Lateral");
}

// A clicked cell and whether the click leads to a walk.
struct ClickCase {
    const char* name;
    int row, col;
    bool blockWalkShape;  // an mcBlockWalk shape over the clicked cell
    bool walks;
};

class WalkCommandClickTest : public WalkCommandTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(WalkCommandClickTest, TheWalkAreasFlowWalksToTheClickOrEndsAtOnce)
{
    const ClickCase& c = GetParam();
    // The shape covers the cell at row 3, column 6, whose centre is (145.5, 217.5). The same cell
    // is walked to in the first case, so only the shape can prevent the walk here.
    if (c.blockWalkShape) place(scene->Movie, "WalkBlock", "mcBlockWalk", 142, 210);
    Flow* flow = terrain->AddFriend("MOUSE");
    Task* walk = flow->AddTask("CAMINAR", "WALK", "MOUSE", "", "START");
    Task* next = after(flow, "DESPUES", "CAMINAR");
    prepare();
    // The release position is kept in stage coordinates, so the cell's centre in the scene has to
    // be converted first.
    const Point click = stagePoint(centre(c.row, c.col).x, centre(c.row, c.col).y);
    engine.ReleaseXMouse = click.x;
    engine.ReleaseYMouse = click.y;

    engine.InitTasks(flow, nullptr, terrain);
    EXPECT_EQ(record->swWalking, c.walks);
    // A click that cannot be walked to just ends the flow; it does not raise the flag that
    // unreachable items and clips raise.
    EXPECT_FALSE(engine.HasAction("NOT_WALKABLE"));
    if (!c.walks) {
        EXPECT_FALSE(mainFlowRuns(flow));
        EXPECT_DOUBLE_EQ(figure->x, 103.5);
        // The two refusals are told apart by the log: the line appears for the shape and must be
        // missing for the crate's closed base.
        EXPECT_EQ(logged("El BlockWalk contiene el punto deseado"), c.blockWalkShape);
        return;
    }
    EXPECT_DOUBLE_EQ(walk->TargetX, centre(c.row, c.col).x);
    EXPECT_DOUBLE_EQ(walk->TargetY, centre(c.row, c.col).y);
    EXPECT_GT(framesUntilFinished(next), 0);
    EXPECT_DOUBLE_EQ(figure->x, centre(c.row, c.col).x);
    EXPECT_DOUBLE_EQ(figure->y, centre(c.row, c.col).y);
}

INSTANTIATE_TEST_SUITE_P(Clicks, WalkCommandClickTest,
                         ::testing::Values(ClickCase{"OnTheWalkArea", 3, 6, false, true},
                                           ClickCase{"OnTheCratesBase", 8, 4, false, false},
                                           ClickCase{"OnABlockWalkShape", 3, 6, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WalkCommandTest, AVetoedClickStopsTheFlowWithoutWalking)
{
    Flow* flow = terrain->AddFriend("MOUSE");
    Task* walk = flow->AddTask("CAMINAR", "WALK", "MOUSE", "", "START");
    std::vector<Point> asked;
    // Keeps what it was asked and refuses every point.
    walk->ValidateFunction = [&asked](double x, double y) {
        asked.push_back({x, y});
        return false;
    };
    prepare();
    engine.ReleaseXMouse = centre(2, 2).x;
    engine.ReleaseYMouse = centre(2, 2).y;
    engine.InitTasks(flow, nullptr, terrain);
    // The click is put to the function exactly once, so a function with side effects does not run
    // twice.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_DOUBLE_EQ(asked[0].x, centre(2, 2).x);
    EXPECT_FALSE(record->swWalking);
    EXPECT_EQ(record->WalkTask, nullptr);
    EXPECT_FALSE(mainFlowRuns(flow));
    EXPECT_TRUE(logged("StopAllTasks desde PerformWalk ValidateFunction MOUSE"));
}

TEST_F(WalkCommandTest, AWalkerOfAnotherSceneIsBroughtInFirst)
{
    Clip* away = bare(root.get(), Engine::SceneMovieName("CUARTO_LEJANO"));
    Escena* elsewhere = engine.AddScene("CUARTO_LEJANO", away, "");
    engine.curScene = scene;
    // Only the walker's record points to the other scene; the current scene stays the one with the
    // guide. The walk has to move the character over before it can look for a path.
    record->CurrentScene = elsewhere;
    Flow* flow = holder->AddFriend("IR");
    Task* walk = flow->AddTask("CAMINAR", "WALK", "MOVIE", "", "START");
    walk->MovieName = "mcGuiaCerca";
    prepare();
    engine.InitTasks(flow);
    EXPECT_EQ(record->CurrentScene, scene);
    EXPECT_TRUE(record->swWalking);
    EXPECT_GT(framesUntilFinished(walk), 0);
}

// --- WALK CHARACTER ----------------------------------------------------------------------------------

// The other character stands at row 4, column 5 with its guide 3 columns to
// its right: the lateral stand points are columns 2 (left) and 8 (right) of
// row 4, their far points columns 1 and 9; the vertical ones rows 3 and 5.
struct StandCase {
    const char* name;
    int walkerRow, walkerCol;
    // Cells closed by hand, as row and column, to take stand points away.
    std::vector<std::pair<int, int>> blocked;
    bool vertical;
    const char* flag;  // empty: none
    int row, col;      // the cell walked to
};

class StandPointTest : public WalkCommandTest, public ::testing::WithParamInterface<StandCase> {};

TEST_P(StandPointTest, TheWalkerTakesTheRightStandPoint)
{
    const StandCase& c = GetParam();
    figure->x = centre(c.walkerRow, c.walkerCol).x;
    figure->y = centre(c.walkerRow, c.walkerCol).y;
    for (auto [row, col] : c.blocked) block(row, col);
    // Row 4 has its centre at y = 222.5, so 10 px more gives 232.5, which is row 6; the column
    // stays 8. This separates a walk to the guide, ending at (6, 8), from the right stand point at
    // (4, 8), which keeps the character's own row.
    otherClip->child("mcTarget")->y = 10;  // the guide itself two rows lower, on row 6
    Flow* flow = holder->AddFriend("HABLAR");
    Task* walk = flow->AddTask("ACERCARSE", "WALK", "CHARACTER", "", "START");
    walk->TargetMovieCharacter = "mcOtra";
    walk->UseVerticalStandPoints = c.vertical;
    prepare();
    // A new walk has to clear the flag of an earlier one; otherwise two sides would be set at the
    // same time.
    engine.AddAction("WALK_CHARACTER_UP");  // from an earlier walk

    engine.InitTasks(flow);
    ASSERT_GT(framesUntilFinished(walk), 0);
    // Checks all four flags, so a case with a side finds exactly that one raised and a case with
    // an empty name finds none.
    for (const char* flag : {"WALK_CHARACTER_RIGHT", "WALK_CHARACTER_LEFT", "WALK_CHARACTER_UP", "WALK_CHARACTER_DOWN"})
        EXPECT_EQ(engine.HasAction(flag), std::string(flag) == c.flag) << flag;
    EXPECT_EQ(walker->FaceToFaceAction, c.flag);
    const GridCell cell = scene->Geometry().PointToCell(figure->x, figure->y);
    EXPECT_EQ(cell.row, c.row);
    EXPECT_EQ(cell.col, c.col);
}

// From row 0, column 0 the left point in column 2 is nearer than column 8. From column 5 both are
// 3 columns away, and the right one wins. With (4, 9) closed the right side loses its far point,
// so the left is taken even from column 9. With (4, 2) and (4, 9) closed, the right near point
// alone still serves.
INSTANTIATE_TEST_SUITE_P(
    Sides, StandPointTest,
    ::testing::Values(StandCase{"BothSidesTheNearerWins", 0, 0, {}, false, "WALK_CHARACTER_LEFT", 4, 2},
                      StandCase{"BothSidesNearerRight", 0, 9, {}, false, "WALK_CHARACTER_RIGHT", 4, 8},
                      StandCase{"ExactlyBetweenGoesRight", 9, 5, {}, false, "WALK_CHARACTER_RIGHT", 4, 8},
                      StandCase{"AFarPointBlockedLosesTheSide", 0, 9, {{4, 9}}, false, "WALK_CHARACTER_LEFT", 4, 2},
                      StandCase{"OnlyANearPointStillServes", 0, 0, {{4, 2}, {4, 9}}, false, "WALK_CHARACTER_RIGHT",
                                4, 8},
                      StandCase{"NoStandPointWalksToTheGuide", 0, 0, {{4, 2}, {4, 8}}, false, "", 6, 8},
                      StandCase{"VerticalWhenNoSideServes", 0, 0, {{4, 2}, {4, 8}}, true, "WALK_CHARACTER_UP", 3, 5},
                      StandCase{"VerticalTheNearerWins", 9, 5, {{4, 2}, {4, 8}}, true, "WALK_CHARACTER_DOWN", 5,
                                5}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WalkCommandTest, OnArrivalTheTwoCharactersFaceEachOtherAndPositionDecidesLast)
{
    Flow* talk = holder->AddFriend("HABLAR");
    Task* fromLeft = talk->AddTask("IZQUIERDA", "WALK", "CHARACTER", "", "START");
    fromLeft->TargetMovieCharacter = "mcOtra";
    Flow* talkAgain = holder->AddFriend("HABLAR_OTRA_VEZ");
    Task* fromRight = talkAgain->AddTask("DERECHA", "WALK", "CHARACTER", "", "START");
    fromRight->TargetMovieCharacter = "mcOtra";
    // Deliberately against the stance that facing would give: a walker on the right side looks
    // LEFT at the other.
    fromRight->Position = "RIGHT";
    prepare();

    engine.InitTasks(talk);
    ASSERT_GT(framesUntilFinished(fromLeft), 0);
    EXPECT_EQ(walker->FaceToFaceAction, "WALK_CHARACTER_LEFT");
    EXPECT_EQ(figure->links.LastPosition, "RIGHT");  // it stands left of the other, facing it
    EXPECT_EQ(otherClip->links.LastPosition, "LEFT");
    frame(3);
    // The main slot has to be free again before the second flow is started in it.
    ASSERT_EQ(engine.curFlowFriend, nullptr);

    // Now nearer the right stand point.
    figure->x = centre(4, 9).x;
    engine.InitTasks(talkAgain);
    ASSERT_GT(framesUntilFinished(fromRight), 0);
    EXPECT_EQ(walker->FaceToFaceAction, "WALK_CHARACTER_RIGHT");
    EXPECT_FALSE(engine.HasAction("WALK_CHARACTER_LEFT"));
    EXPECT_EQ(otherClip->links.LastPosition, "RIGHT");
    // Both steps set the same value, so their order matters: were the facing applied after
    // Position, this would read LEFT.
    EXPECT_EQ(figure->links.LastPosition, "RIGHT");  // Position, after the face-to-face LEFT
}

TEST_F(WalkCommandTest, WithoutStandingTheOtherOnlyItsMirroringFollows)
{
    // The art looks left when not mirrored, and it is mirrored at the start, so it looks right.
    // The walker comes from the left, so the sign of the scale has to change.
    otherRecord->LateralFacing = "LEFT";
    otherClip->scaleX = -1;
    Flow* flow = holder->AddFriend("HABLAR");
    Task* walk = flow->AddTask("ACERCARSE", "WALK", "CHARACTER", "", "START");
    walk->TargetMovieCharacter = "mcOtra";
    walk->StandOtherCharacter = false;
    prepare();
    // Taken before the walk, since the stance is the part that must not change here.
    const std::string otherLabel = otherClip->currentLabel();
    engine.InitTasks(flow);
    ASSERT_GT(framesUntilFinished(walk), 0);
    EXPECT_EQ(walker->FaceToFaceAction, "WALK_CHARACTER_LEFT");
    EXPECT_GT(otherClip->scaleX, 0);  // art facing left at positive scale: it faces the walker
    EXPECT_EQ(otherClip->currentLabel(), otherLabel);
}

TEST_F(WalkCommandTest, ACharacterWalkWithAMissingGuideOrNoTargetFinishesWithoutWalking)
{
    Flow* flow = holder->AddFriend("HABLAR");
    // The guide is looked up inside the other character. A missing one ends the task with a log
    // line and no walk.
    Task* noGuide = flow->AddTask("SIN_GUIA", "WALK", "CHARACTER", "", "START");
    noGuide->TargetMovieCharacter = "mcOtra";
    noGuide->MovieName = "mcGuiaInexistente";
    // Names no other character at all. It waits for the first task, so its turn also shows that
    // the failed walk let the flow go on.
    Task* noTarget = flow->AddTask("SIN_OTRO", "WALK", "CHARACTER", "", "SIN_GUIA");
    Task* next = after(flow, "DESPUES", "SIN_OTRO");
    prepare();
    engine.InitTasks(flow);
    EXPECT_TRUE(logged("No se encontró la guia: mcGuiaInexistente en el character: mcOtra"));
    EXPECT_FALSE(record->swWalking);
    EXPECT_GT(framesUntilFinished(next), 0);
    EXPECT_NE(noTarget->State, Task::Running);
    // The walker has not left its starting x, the centre of column 0.
    EXPECT_DOUBLE_EQ(figure->x, 103.5);
}

// A character that is named but cannot be found is treated more severely than a missing guide or
// an empty name: the game ends, where those cases just finish the task.
TEST_F(WalkCommandTest, AMissingOtherCharacterStopsTheEngine)
{
    Flow* flow = holder->AddFriend("HABLAR");
    Task* walk = flow->AddTask("ACERCARSE", "WALK", "CHARACTER", "", "START");
    walk->TargetMovieCharacter = "mcNadie";
    prepare();
    engine.InitTasks(flow);
    EXPECT_TRUE(engine.GameOver);
    EXPECT_TRUE(logged("No se encontró el character: mcNadie en la escena actual ... se cancela el juego"));
}

}  // namespace
