// Terrain clicks and the walking step, frame by frame: views, mirroring, the
// snap onto the target, the stance and the end of the WALK task on the frame
// after the last step; the unreachable rule, exit-arrow jumps and a walk
// asked of a character that already walks.
#include "scene/terrain_runs.h"
#include "walk_scene_fixture.h"

namespace {

// Exercises terrain clicks on a small scene by driving the engine by hand: each test calls walk()
// to start a task, then ProcessWalkingCharacters() once per simulated frame, and reads the result
// off the figure, the character's record and the task. The figure shows where the character stands
// and how it is drawn, while the record holds the path, the index into it and the walking flag.
// Scene, walker, record and figure come from the base fixture, so its SetUp must run before
// anything here uses them. Two tasks of one flow are kept so that a second walk can be told apart
// from the first.
class WalkingTest : public walk_test::WalkSceneTest {
protected:
    void SetUp() override
    {
        WalkSceneTest::SetUp();
        engine.curScene = scene;
        scanScene();
        engine.AddItem(nullptr, "MouseCuartoPrueba", "M");
        walkFlow = walker->AddFriend("MOUSE");
        walkTask = walkFlow->AddTask("CAMINAR", "WALK", "TARGET", "", "START");
        secondTask = walkFlow->AddTask("CAMINAR2", "WALK", "TARGET", "", "START");
    }
    // The scene point of a cell's centre.
    static platform::Point centre(int row, int col) { return {100 + (col + 0.5) * 7, 200 + (row + 0.5) * 5}; }
    // Puts the task in Running and hangs it on the record itself, before the click, so that a
    // later finish shows as a change of state. The result is the engine's: true for a walk begun
    // or a jump done, false when the target is outside the terrain or has no path.
    bool walk(platform::Point target, Task* task)
    {
        task->State = Task::Running;
        record->WalkTask = task;
        return engine.ProcessTerrainClick(target, record);
    }
    // A WALK refreshes the walk grid once finished: the scheduler then re-blocks its base.
    bool finished(const Task* task) const
    {
        return task->State == Task::Finished || task->State == Task::ReScanAfterFinish;
    }

    Flow* walkFlow = nullptr;
    Task* walkTask = nullptr;
    Task* secondTask = nullptr;
};

TEST_F(WalkingTest, ALateralWalkMovesOnePointPerFrameSnapsAndStandsTheFrameAfter)
{
    // Column 3 spans x 121 to 128 and its centre is 124.5, 202.5. Aiming elsewhere in the cell
    // lets the last frame prove that the figure lands on the clicked point and not on the centre.
    const platform::Point target{124.9, 203};  // cell (0, 3), off its centre
    ASSERT_TRUE(walk(target, walkTask));
    EXPECT_TRUE(record->swWalking);
    EXPECT_EQ(engine.nWalkingMovieCharacters(), 1);
    // The path counts the starting cell: columns 0 to 3 make four points, and curWalking runs down
    // from 3 as the three steps are taken.
    ASSERT_EQ(record->fPath.size(), 4u);
    EXPECT_EQ(record->curWalking, 3);

    struct Frame {
        double x, y;
        std::string label;
    } trace[] = {{110.5, 202.5, "Walk_Lateral"}, {117.5, 202.5, "Walk_Lateral"}, {124.9, 203, "Walk_Lateral"}};
    for (const Frame& f : trace) {
        engine.ProcessWalkingCharacters();
        EXPECT_DOUBLE_EQ(figure->x, f.x);
        EXPECT_DOUBLE_EQ(figure->y, f.y);
        EXPECT_EQ(figure->currentLabel(), f.label);
        EXPECT_LT(figure->scaleX, 0);  // the art faces left: walking right mirrors it
        EXPECT_EQ(record->curWalkMode, "Lateral");
        EXPECT_FALSE(finished(walkTask));
    }
    // Index 0 means the last step is taken, but the walk is still open; the next call closes it
    // and leaves the index at -1.
    EXPECT_EQ(record->curWalking, 0);
    EXPECT_TRUE(record->swWalking);

    engine.ProcessWalkingCharacters();  // arrival
    EXPECT_FALSE(record->swWalking);
    EXPECT_EQ(record->curWalking, -1);
    EXPECT_EQ(engine.nWalkingMovieCharacters(), 0);
    EXPECT_EQ(figure->currentLabel(), "Stand_Lateral");
    EXPECT_TRUE(finished(walkTask));
    EXPECT_EQ(record->WalkTask, nullptr);
}

TEST_F(WalkingTest, VerticalWalksShowFrontAndBackAtPositiveScale)
{
    // Starts mirrored, so the positive scale below can come only from the walk itself.
    figure->scaleX = -1;
    ASSERT_TRUE(walk(centre(3, 0), walkTask));
    engine.ProcessWalkingCharacters();
    EXPECT_EQ(figure->currentLabel(), "Walk_Front");
    EXPECT_GT(figure->scaleX, 0);
    // Three rows down are three steps and an arrival, four calls with the one above.
    for (int i = 0; i < 3; ++i) engine.ProcessWalkingCharacters();
    EXPECT_TRUE(finished(walkTask));
    EXPECT_EQ(figure->currentLabel(), "Stand_Front");

    ASSERT_TRUE(walk(centre(1, 0), secondTask));
    engine.ProcessWalkingCharacters();
    EXPECT_EQ(figure->currentLabel(), "Walk_Back");
}

TEST_F(WalkingTest, AForcedViewChangesTheDrawingButNotTheWay)
{
    walkTask->WalkDirection = "LEFT";
    ASSERT_TRUE(walk(centre(0, 3), walkTask));
    engine.ProcessWalkingCharacters();
    EXPECT_DOUBLE_EQ(figure->x, 110.5);  // still going right
    EXPECT_GT(figure->scaleX, 0);        // drawn walking left
}

TEST_F(WalkingTest, TheLateralMirrorFollowsTheSideTheArtFaces)
{
    // The walk is the same each time, so the mirror depends on LateralFacing alone.
    struct Case {
        const char* facing;
        bool mirroredGoingRight;
    };
    // Only "LEFT" art is mirrored to walk right; any other side counts as the right.
    const Case cases[] = {{"LEFT", true}, {"RIGHT", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("facing '") + c.facing + "'");
        figure->x = 103.5;
        figure->y = 202.5;
        record->LateralFacing = c.facing;
        record->curWalkMode.clear();
        ASSERT_TRUE(walk(centre(0, 3), walkTask));
        engine.ProcessWalkingCharacters();
        EXPECT_EQ(figure->scaleX < 0, c.mirroredGoingRight);
        // One frame into a four-point path the character is still walking. Without this stop the
        // next case would click on a walker already under way, which is a different route through
        // the engine.
        record->StopWalking(engine);
        walkTask->State = Task::Idle;
    }
}

TEST_F(WalkingTest, AWalkIntoTheOwnCellEndsOnTheNextFrame)
{
    // The point lies in the walker's own cell, so the path is a single point and the first frame
    // is already the arrival. No step is taken, hence no snap to x 104.
    ASSERT_TRUE(walk({104, 203}, walkTask));
    EXPECT_EQ(record->fPath.size(), 1u);
    engine.ProcessWalkingCharacters();
    EXPECT_TRUE(finished(walkTask));
    EXPECT_DOUBLE_EQ(figure->x, 103.5);  // it did not move
}

TEST_F(WalkingTest, ASlowWalkStepsThroughHalfCells)
{
    walkTask->WalkSpeed = "SLOW";
    ASSERT_TRUE(walk(centre(0, 2), walkTask));
    // Two cells at two half steps each, plus the start, give five points; a half step is 3.5 wide,
    // so x goes from 103.5 to 107.
    EXPECT_EQ(record->fPath.size(), 5u);
    engine.ProcessWalkingCharacters();
    EXPECT_DOUBLE_EQ(figure->x, 107);
}

TEST_F(WalkingTest, TheUnreachableRuleFinishesWithAFlagOrStopsTheFlow)
{
    // The crate's cell is blocked: no path.
    walkTask->StopFlowIfUnreachable = false;
    EXPECT_FALSE(walk(centre(7, 4), walkTask));
    EXPECT_TRUE(engine.HasAction("NOT_WALKABLE"));
    EXPECT_TRUE(finished(walkTask));
    EXPECT_FALSE(record->swWalking);
    EXPECT_TRUE(logged("No hay forma de llegar"));

    // The first walk raised this flag; it has to go for the check below to speak for the second
    // walk.
    engine.RemoveAction("NOT_WALKABLE");
    EXPECT_FALSE(walk({20, 20}, secondTask));  // outside the walk area
    EXPECT_TRUE(logged("Punto destino no cae dentro del Terreno"));
    EXPECT_FALSE(engine.HasAction("NOT_WALKABLE"));
    EXPECT_EQ(record->WalkTask, nullptr);
    EXPECT_FALSE(record->swWalking);
}

TEST_F(WalkingTest, AWalkerBesideTheGridFindsNoPathAndNothingBreaks)
{
    figure->x = 60;  // left of the walk area
    walkTask->StopFlowIfUnreachable = false;
    EXPECT_FALSE(walk(centre(2, 2), walkTask));
    EXPECT_TRUE(engine.HasAction("NOT_WALKABLE"));
    EXPECT_TRUE(finished(walkTask));
}

TEST_F(WalkingTest, AWalkOfAnExitArrowsFlowJumpsAtOnce)
{
    Clip* arrowClip = bare(scene->Movie, "mcFlechaSalida");
    objItem* arrow = engine.AddItem(arrowClip, "FLECHA_SALIDA", "W");
    Flow* exitFlow = arrow->AddFriend("MOUSE");
    exitFlow->TargetItem = arrow;
    Task* exitWalk = exitFlow->AddTask("CAMINAR", "WALK", "TARGET", "", "START");
    exitWalk->Position = "BACK";
    EXPECT_TRUE(walk(centre(5, 9), exitWalk));
    // The test never sets DirectWalk: the click does, for a flow whose item is the exit arrow. The
    // figure is therefore at the target before any frame is processed, standing in the view given
    // by Position.
    EXPECT_EQ(exitWalk->DirectWalk, true);
    EXPECT_DOUBLE_EQ(figure->x, centre(5, 9).x);
    EXPECT_DOUBLE_EQ(figure->y, centre(5, 9).y);
    EXPECT_FALSE(record->swWalking);
    EXPECT_TRUE(finished(exitWalk));
    EXPECT_EQ(figure->currentLabel(), "Stand_Back");
}

TEST_F(WalkingTest, AWalkAskedWhileWalkingFinishesTheOldTaskAndWalksTheNewWay)
{
    ASSERT_TRUE(walk(centre(0, 5), walkTask));
    engine.ProcessWalkingCharacters();
    ASSERT_TRUE(walk(centre(3, 1), secondTask));
    EXPECT_TRUE(logged("Esto deberia ser algo IMPOSIBLE"));
    EXPECT_TRUE(finished(walkTask));
    EXPECT_FALSE(finished(secondTask));
    EXPECT_TRUE(record->swWalking);
    // The cap makes a walk that never ends fail the checks below instead of hanging the test.
    for (int i = 0; i < 10 && record->swWalking; ++i) engine.ProcessWalkingCharacters();
    EXPECT_TRUE(finished(secondTask));
    EXPECT_DOUBLE_EQ(figure->x, centre(3, 1).x);
    EXPECT_DOUBLE_EQ(figure->y, centre(3, 1).y);
}

TEST_F(WalkingTest, EveryStepOfAPathAroundABaseStaysOnWalkableCells)
{
    figure->x = centre(6, 4).x;
    figure->y = centre(6, 4).y;
    ASSERT_TRUE(walk(centre(9, 4), walkTask));
    const CellGeometry g = scene->Geometry();
    int steps = 0;
    while (record->swWalking && steps < 50) {
        engine.ProcessWalkingCharacters();
        const GridCell cell = g.PointToCell(figure->x, figure->y);
        EXPECT_TRUE(scene->TerrainMap.IsWalkable(cell.row, cell.col)) << cell.row << "," << cell.col;
        ++steps;
    }
    EXPECT_TRUE(finished(walkTask));
    // Straight down from row 6 to row 9 would take three steps and the arrival, four calls; more
    // than four shows a detour round the blocked cell (7, 4).
    EXPECT_GT(steps, 4);  // it went around the crate
}

TEST_F(WalkingTest, FastTestingPlacesTheWalkerAtOnce)
{
    main.FastTesting = true;
    // No frame is processed here, so both the move and the finish must come from the click itself.
    EXPECT_TRUE(walk(centre(9, 9), walkTask));
    EXPECT_DOUBLE_EQ(figure->x, centre(9, 9).x);
    EXPECT_TRUE(finished(walkTask));
}

}  // namespace
