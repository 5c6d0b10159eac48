// MOVE, ALIGN and ZOOM: direct placement on guide clips, tweens that take
// their first step in the start frame and land exactly on the target with
// no overshoot, copied positions, and a zoom that frames a clip and resets.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow_fixture.h"

namespace {

using flow_test::FlowTest;

class MovementTest : public FlowTest {
protected:
    // The crate at (100, 300) and the guide at (400, 250) are the base of the expected coordinates
    // in the MOVE and ALIGN tests below, so moving either one here shifts those numbers.
    MovementTest()
    {
        crate = bare(sceneClip(), "mcCaja");
        crate->x = 100;
        crate->y = 300;
        guide = bare(sceneClip(), "mcGuiaPuerta");
        guide->x = 400;
        guide->y = 250;
    }
    // The first call creates flow F. Each task is triggered by START, so several tasks added this
    // way begin together instead of following one another, and the counter gives them the names
    // T0, T1 and so on that finished() is asked for.
    Task* task(std::string type, std::string sub, std::string value = {})
    {
        if (!f) f = flow("F");
        Task* t = f->AddTask("T" + std::to_string(n++), std::move(type), std::move(sub), std::move(value), "START");
        return t;
    }
    // Fields of a task have to be set before this call, because start() already performs the first
    // step of the tasks triggered by START.
    void run()
    {
        prepare();
        start(f);
    }
    Clip* crate = nullptr;
    Clip* guide = nullptr;
    Flow* f = nullptr;
    int n = 0;
};

// dx and dy are offsets from the crate's starting place, not target coordinates, and frames counts
// the start frame as one of the steps.
struct TweenCase {
    const char* name;
    double dx, dy;
    int frames;
};

class MoveTweenTest : public MovementTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(MoveTweenTest, FirstStepInTheStartFrameThenLandsExactlyWithNoOvershoot)
{
    const TweenCase& c = GetParam();
    Task* t = task("MOVE", "MOVIE");
    t->MovieName = "mcCaja";
    t->MoveMode = "TWEEN";
    t->DistanceX = c.dx;
    t->DistanceY = c.dy;
    t->TweenFrames = c.frames;
    run();
    const double tx = 100 + c.dx, ty = 300 + c.dy;
    // One step has been taken before any pass() is called. In Diagonal70 that is 210 / 70 = 3, so
    // x is already 103 here.
    EXPECT_DOUBLE_EQ(crate->x, 100 + c.dx / c.frames);
    // An axis with no distance must not drift at all, hence the exact comparison from the first
    // step on.
    if (c.dy == 0) {
        EXPECT_EQ(crate->y, ty);
    }
    // The start frame used up one step, so frames - 1 passes remain. Left3 runs this loop twice,
    // for k = 1 and k = 2.
    for (int k = 1; k < c.frames; ++k) {
        ASSERT_EQ(t->State, Task::PerFrame) << "pass " << k;
        pass();
        // Taking min and max of start and target lets the same bounds serve both directions: Left3
        // must stay between 0 and 100, Diagonal70 between 100 and 310.
        EXPECT_GE(crate->x, std::min(100.0, tx));
        EXPECT_LE(crate->x, std::max(100.0, tx));
        EXPECT_GE(crate->y, std::min(300.0, ty));
        EXPECT_LE(crate->y, std::max(300.0, ty));
    }
    // The comparison is exact on purpose. In Thirds a step is 100 / 3, and adding it three times
    // may leave a rounding error, so the last step has to land on the target itself.
    EXPECT_EQ(crate->x, tx);
    EXPECT_EQ(crate->y, ty);
    // Passes are numbered from 0, the start frame, so a tween of 3 frames finishes in pass 2.
    EXPECT_EQ(finished("T0"), c.frames - 1);
    EXPECT_FALSE(crate->links.IsMoving);
}

INSTANTIATE_TEST_SUITE_P(Tweens, MoveTweenTest,
                         ::testing::Values(TweenCase{"Diagonal70", 210, -70, 70}, TweenCase{"Left3", -100, 0, 3},
                                           TweenCase{"Thirds", 100, 100, 3}, TweenCase{"Down7", 0, 13, 7}),
                         [](const auto& param) { return std::string(param.param.name); });

// No distances are given here; the end point comes from the guide named in TargetMovieName. Nine
// frames are one step at the start plus the eight passes below.
TEST_F(MovementTest, TweenOntoAGuideLandsOnTheGuideOrigin)
{
    Task* t = task("MOVE", "MOVIE");
    t->MovieName = "mcCaja";
    t->MoveMode = "TWEEN";
    t->TargetMovieName = "mcGuiaPuerta";
    t->TweenFrames = 9;
    run();
    pass(8);
    EXPECT_EQ(crate->x, 400);
    EXPECT_EQ(crate->y, 250);
    EXPECT_EQ(finished("T0"), 8);
}

// The guide's inner mcTarget takes precedence over the guide's own origin, and the offsets are
// added last: x is 400 + 10 + 1 = 411, y is 250 - 5 = 245. Without a tween the move is complete in
// pass 0.
TEST_F(MovementTest, DirectOntoAGuideTakesItsMcTargetAndTheOffsets)
{
    Clip* inner = bare(guide, "mcTarget");
    inner->x = 10;
    inner->y = -5;
    Task* t = task("MOVE", "MOVIE");
    t->MovieName = "mcCaja";
    t->TargetMovieName = "mcGuiaPuerta";
    t->OffsetX = 1;
    run();
    EXPECT_EQ(crate->x, 411);
    EXPECT_EQ(crate->y, 245);
    EXPECT_EQ(finished("T0"), 0);
}

// The word TARGET stands for the item that owns the flow, here the door. Performing the task
// rewrites its own fields: TargetMovieName becomes the path of the door's mcTarget, and Position,
// which the test leaves unset, becomes LEFT.
TEST_F(MovementTest, DirectWithTargetOnADoorTakesTheDoorsSideAsStance)
{
    objItem* door = engine.AddItem(bare(sceneClip(), "mcPuertaIzquierda"), "PUERTA_IZQUIERDA", "W");
    bare(door->mc, "mcTarget");
    Flow* doorFlow = door->AddFriend("ANY");
    Task* t = doorFlow->AddTask("M", "MOVE", "MOVIE", "", "START");
    t->MovieName = "mcCaja";
    t->TargetItemName = "TARGET";
    prepare();
    // The flow belongs to the door and not to the fixture's f, which stays null in this test, so
    // run() cannot be used.
    engine.InitTasks(doorFlow, nullptr, nullptr, false);
    EXPECT_EQ(t->TargetMovieName, "mcPuertaIzquierda.mcTarget");
    EXPECT_EQ(t->Position, "LEFT");
}

// The task has to finish even though nothing moved; otherwise a flow would wait on it for good.
TEST_F(MovementTest, AMissingClipIsLoggedAndTheTaskFinishes)
{
    Task* t = task("MOVE", "MOVIE");
    t->MovieName = "mcNoHay";
    run();
    EXPECT_TRUE(logged("EL MOVIE :mcNoHay NO EXISTE EN LA ESCENA ACTUAL"));
    EXPECT_EQ(t->State, Task::Finished);
}

// The roles are the reverse of MOVE: MovieName is the clip read from and TargetMovieName the clip
// that is moved. With the sub X the crate takes x = 400 from the guide and keeps its own y of 300.
TEST_F(MovementTest, AlignCopiesTheAskedCoordinates)
{
    Task* xy = task("ALIGN", "X");
    xy->MovieName = "mcGuiaPuerta";
    xy->TargetMovieName = "mcCaja";
    run();
    EXPECT_EQ(crate->x, 400);
    EXPECT_EQ(crate->y, 300);
    // Added after the flow has started and with no trigger, so it is performed by hand; the sub XY
    // now copies y = 250 as well.
    Task* both = f->AddTask("XY", "ALIGN", "XY", "", "");
    both->MovieName = "mcGuiaPuerta";
    both->TargetMovieName = "mcCaja";
    both->Perform();
    EXPECT_EQ(crate->y, 250);
}

// The scale is the background's size over the frame clip's, 800 / 400 = 2 and 480 / 240 = 2. The
// scene clip then moves by minus the frame's place times that scale: -200 * 2 = -400 and -100 * 2
// = -200.
TEST_F(MovementTest, ZoomTweenEndsOnTheFrameAndTweenResetReturnsToTheNormalView)
{
    Clip* frameClip = bare(sceneClip(), "mcZoom");
    frameClip->x = 200;
    frameClip->y = 100;
    frameClip->shapes().push_back(platform::ShapeDef{});
    frameClip->shapes().back().kind = platform::ShapeKind::Rect;
    frameClip->shapes().back().rect = platform::Rect::of(0, 0, 400, 240);
    bare(sceneClip(), "mcFondo")->shapes().push_back(frameClip->shapes().back());
    sceneClip()->child("mcFondo")->setWidth(800);
    sceneClip()->child("mcFondo")->setHeight(480);

    Task* zoom = task("ZOOM", "TWEEN");
    zoom->SceneName.clear();
    zoom->MovieName = "mcZoom";
    zoom->ZoomFrames = 30;
    run();
    EXPECT_TRUE(scene->InZoom);
    // Unlike MOVE, the start frame does not count as a step here: a zoom of 30 frames is still
    // running after 29 passes and finishes in the 30th.
    pass(29);
    EXPECT_EQ(zoom->State, Task::PerFrame);
    pass();
    EXPECT_EQ(zoom->State, Task::Finished);
    EXPECT_DOUBLE_EQ(sceneClip()->scaleX, 2);
    EXPECT_DOUBLE_EQ(sceneClip()->x, -400);
    EXPECT_DOUBLE_EQ(sceneClip()->y, -200);
    // Checks the result from the frame clip's side: its corner at (200, 100) in the scene maps to
    // 200 * 2 - 400 = 0 and 100 * 2 - 200 = 0, the top left of the view.
    const platform::Point corner = frameClip->localToGlobal({0, 0});
    EXPECT_NEAR(corner.x, 0, 1e-9);
    EXPECT_NEAR(corner.y, 0, 1e-9);

    Task* back = f->AddTask("R", "ZOOM", "TWEEN_RESET", "", "");
    back->SceneName.clear();
    back->ZoomFrames = 30;
    back->Perform();
    // The flag drops as soon as the reset is performed, while the view still needs its 30 passes
    // to travel back.
    EXPECT_FALSE(scene->InZoom);
    pass(30);
    EXPECT_EQ(back->State, Task::Finished);
    EXPECT_EQ(sceneClip()->scaleX, 1);
    EXPECT_EQ(sceneClip()->x, 0);
    EXPECT_EQ(sceneClip()->y, 0);
}

struct WatchCase {
    const char* name;
    bool underRoot;  // the looked-at clip is a child of the root, else of the scene clip
    double x;        // where the plain clip stands; the character stands at 300
    const char* facing;
};

class WatchTest : public MovementTest, public ::testing::WithParamInterface<WatchCase> {};

// With the character at x = 300, a clip at 600 makes it face RIGHT and one at 20 makes it face
// LEFT. The two rows also place the clip under different parents, since a plain name has to be
// found in the root as well as in the scene.
TEST_P(WatchTest, TheCharacterTurnsToAPlainClipByName)
{
    const WatchCase& c = GetParam();
    loadSymbols(R"({"symbols": [{"template": "character", "name": "movUno"},
                                {"name": "movCosa", "shapes": [{"rect": [0, 0, 40, 40]}]}]})");
    objItem* pexo = engine.AddItem(place(sceneClip(), "movUno", "mcPexo", 300, 400), "PEXO", "W");
    engine.BuildItemIndex();
    scene->ChangeCharacter("PEXO", true, false);
    // A known stance that neither row expects, so the final value must come from the task.
    pexo->mc->links.LastPosition = "FRONT";
    place(c.underRoot ? root.get() : sceneClip(), "movCosa", "mcLampara", c.x, 380);
    Task* t = task("WATCH", "MOVIE");
    t->MovieName = "mcLampara";
    run();
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_EQ(pexo->mc->links.LastPosition, c.facing);
}

INSTANTIATE_TEST_SUITE_P(Watch, WatchTest,
                         ::testing::Values(WatchCase{"FromTheRoot", true, 600, "RIGHT"},
                                           WatchCase{"InTheScene", false, 20, "LEFT"}),
                         [](const ::testing::TestParamInfo<WatchCase>& row) { return std::string(row.param.name); });

// In the debug walk-map mode a command that frees an item's base redraws the map at once.
TEST_F(MovementTest, FreeingABaseRedrawsTheDebugWalkMapWhileItShows)
{
    bare(sceneClip(), "mcWalkRange");
    objItem* box = engine.AddItem(crate, "CAJA", "W");
    box->Scene = scene;
    for (const char* type : {"MOVE", "ITEM"}) {
        // The std::string is needed because comparing two const char pointers would compare
        // addresses, not text. T0 becomes a MOVE of the item and T1 hides it.
        Task* t = task(type, type == std::string("MOVE") ? "ITEM" : "VISIBLE", "false");
        t->ItemName = "CAJA";
        t->DistanceX = 10;
    }
    prepare();
    for (bool shown : {false, true})
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(std::to_string(k) + (shown ? " shown" : " hidden"));
            engine.DebugMap.ShowMap = shown;
            // Undoes the previous round: the item may have been hidden, and an overlay left behind
            // would satisfy the check without any redraw. The overlay leaves its parent before the
            // pointer to it is cleared.
            crate->visible = true;
            if (scene->WalkMapOverlay) sceneClip()->removeChild(scene->WalkMapOverlay);
            scene->WalkMapOverlay = nullptr;
            f->Tasks[size_t(k)]->Perform();
            EXPECT_EQ(scene->WalkMapOverlay != nullptr, shown);
        }
}

}  // namespace
