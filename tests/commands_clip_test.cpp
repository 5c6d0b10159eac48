// ITEM and MOVIE: segments that end on their end marker (WAIT) or play on
// after the task (NOWAIT), fades and resizes that land exactly on their
// targets in the given number of frames, reordering, GRAPH and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "flow_fixture.h"

namespace {

using flow_test::FlowTest;

// A door whose mcGraph plays "Abrir" from frame 2 to its end marker on frame 6.
constexpr const char* kArt = R"({"symbols": [
  {"name": "PuertaGraph", "frames": 10, "labels": {"Cerrada": 1, "Abrir": 2, "Rota": 8},
   "steps": {"1": ["stop"], "6": ["end"], "8": ["stop"]}, "shapes": [{"rect": [0, 0, 40, 80]}]},
  {"name": "Puerta", "children": [{"name": "mcGraph", "symbol": "PuertaGraph"}]},
  {"name": "Caja", "children": [{"name": "mcGraph", "symbol": "CajaGraph"}]},
  {"name": "CajaGraph", "frames": 3, "labels": {"Normal": 1, "Abierta": 3}, "steps": {"1": ["stop"]},
   "shapes": [{"rect": [0, 0, 50, 20]}]}
]})";

// A scene with a door and a box, both registered as items. The door's mcGraph is kept at hand
// because ITEM segments on a prop play there.
class ClipTaskTest : public FlowTest {
protected:
    ClipTaskTest()
    {
        loadSymbols(kArt);
        stage.runtime().host = &engine;
        door = place(sceneClip(), "Puerta", "mcPuerta", 100, 200);
        box = place(sceneClip(), "Caja", "mcCaja", 300, 200);
        engine.AddItem("mcPuerta", "PUERTA", "W");
        engine.AddItem("mcCaja", "CAJA", "W");
        graph = door->child("mcGraph");
    }
    // Runs before the base class is torn down, so the stage is not left with a pointer to the
    // engine.
    ~ClipTaskTest() override { stage.runtime().host = nullptr; }

    // A flow: the command task T at START and a DUMMY child C after it.
    Task* command(std::string type, std::string sub, std::string value, std::string item = "PUERTA")
    {
        // A test fills in T's remaining fields between command() and run(). C starts after T and
        // so shows when the flow goes on. MOVIE tasks get an ItemName too, but find their clip by
        // MovieName.
        Flow* f = flow("F");
        Task* t = f->AddTask("T", std::move(type), std::move(sub), std::move(value), "START");
        t->ItemName = std::move(item);
        f->AddTask("C", "DUMMY", "", "", "T");
        pending = f;
        return t;
    }
    void run()
    {
        // T's fields have to be complete by now. The start counts as pass 0, which is why a task
        // that ends at once is expected to give finished("T") == 0.
        prepare();
        start(pending);
    }
    // One stage frame (clips advance, end markers fire), then the main loop's flow pass.
    void frame()
    {
        // The stage goes first, so a marker reached in this frame finishes its task before the
        // flow pass, and the children start in that same pass.
        stage.runFrame();
        pass();
    }

    Clip* door = nullptr;
    Clip* box = nullptr;
    Clip* graph = nullptr;
    Flow* pending = nullptr;
};

TEST_F(ClipTaskTest, WaitEndsInTheFrameOfTheEndMarkerAndItsChildrenStartInThatPass)
{
    Task* t = command("ITEM", "GOTOANDPLAY", "");
    t->FrameLabel = "Abrir";
    t->WaitMode = "WAIT";
    run();
    EXPECT_EQ(graph->currentFrame(), 2);
    EXPECT_TRUE(graph->links.IsAnimating);
    // The jump shows frame 2 in pass 0, so three frames lead to 5, one short of the marker.
    // finished and started give -1 while nothing has happened yet.
    for (int k = 0; k < 3; ++k) frame();
    EXPECT_EQ(finished("T"), -1);
    EXPECT_EQ(started("C"), -1);
    frame();  // frame 6: the end marker
    EXPECT_EQ(graph->currentFrame(), 6);
    EXPECT_EQ(finished("T"), 4);
    EXPECT_EQ(started("C"), 4);
    EXPECT_FALSE(graph->isPlaying());
    EXPECT_FALSE(graph->links.IsAnimating);
    frame();
    EXPECT_EQ(graph->currentFrame(), 6);
}

TEST_F(ClipTaskTest, NowaitGoesOnAtOnceAndTheClipStopsLaterOnItsMarker)
{
    Task* t = command("ITEM", "GOTOANDPLAY", "");
    t->FrameLabel = "Abrir";
    run();
    EXPECT_EQ(finished("T"), 0);
    frame();
    EXPECT_EQ(started("C"), 1);
    EXPECT_TRUE(graph->isPlaying());
    // With the frame above this makes six, two more than the four needed from 2 to 6; without the
    // stop the clip would have run past its marker.
    for (int k = 0; k < 5; ++k) frame();
    EXPECT_EQ(graph->currentFrame(), 6);
    EXPECT_FALSE(graph->isPlaying());
    EXPECT_FALSE(graph->links.IsAnimating);
    EXPECT_EQ(t->State, Task::Finished);
}

TEST_F(ClipTaskTest, GotoAndStopOnAPropActsOnItsGraphAndAnUnknownLabelIsLoggedAndLeavesTheClip)
{
    // ITEM on a prop moves its mcGraph, not the door clip itself, and SubType stays as given. Rota
    // is frame 8, and the graph is left linked to the engine's DummyTask, not to T.
    Task* t = command("ITEM", "GOTOANDSTOP", "");
    t->FrameLabel = "Rota";
    run();
    EXPECT_EQ(t->SubType, "GOTOANDSTOP");
    EXPECT_EQ(graph->currentFrame(), 8);
    EXPECT_FALSE(graph->isPlaying());
    EXPECT_EQ(graph->links.WaitingTask, engine.DummyTask);
    EXPECT_EQ(finished("T"), 0);

    // Added after the flow ran and performed by hand. The failed jump must leave the graph on
    // frame 8, where the first task put it.
    Task* bad = pending->AddTask("MAL", "ITEM", "GOTOANDSTOP", "", "");
    bad->ItemName = "PUERTA";
    bad->FrameLabel = "NoExiste";
    bad->Perform();
    EXPECT_TRUE(logged("El movie: mcGraph no tiene definido el label:NoExiste"));
    EXPECT_EQ(graph->currentFrame(), 8);
    EXPECT_EQ(bad->State, Task::Finished);
}

TEST_F(ClipTaskTest, AMissingItemIsLoggedAndItsTaskFinishes)
{
    command("ITEM", "VISIBLE", "false", "NO_HAY");
    run();
    EXPECT_TRUE(logged("No se encontró el Item:NO_HAY!!!!!!!!!!!!!!"));
    EXPECT_EQ(finished("T"), 0);
}

struct VisibleCase {
    const char* sub;
    const char* value;
    bool visible;
};

TEST_F(ClipTaskTest, ShowHideAndReorder)
{
    const VisibleCase cases[] = {{"VISIBLE", "false", false}, {"VISIBLE", "true", true}};
    Flow* f = flow("V");
    prepare();
    int n = 0;
    for (const VisibleCase& c : cases) {
        Task* t = f->AddTask("V" + std::to_string(n++), "ITEM", c.sub, c.value, "");
        t->ItemName = "PUERTA";
        t->Perform();
        EXPECT_EQ(door->visible, c.visible) << c.sub << " " << c.value;
        EXPECT_EQ(t->State, Task::Finished);
    }
    // The last child is drawn on top and child 0 at the bottom, so the two tasks send the door to
    // opposite ends of the list.
    Task* front = f->AddTask("F", "ITEM", "BRING_FORWARD", "", "");
    front->ItemName = "PUERTA";
    front->Perform();
    EXPECT_EQ(sceneClip()->childIndex(door), sceneClip()->numChildren() - 1);
    Task* back = f->AddTask("B", "ITEM", "SEND_BACKWARD", "", "");
    back->ItemName = "PUERTA";
    back->Perform();
    EXPECT_EQ(sceneClip()->childIndex(door), 0);
    Task* movie = f->AddTask("M", "MOVIE", "VISIBLE", "false", "");
    movie->MovieName = "mcCaja";
    movie->Perform();
    EXPECT_FALSE(box->visible);
}

// The alpha bounds are percentages, while a clip's alpha runs from 0 to 1. passesToEnd equals
// frames where a length is given; otherwise it follows from the step.
struct FadeCase {
    const char* name;
    const char* command;
    const char* sub;
    double from, to;
    int frames;
    double deltaAlpha;  // given by the data when frames is 0
    int passesToEnd;
};

class FadeTest : public ClipTaskTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTest, EndsExactlyOnItsTargetAfterItsFramesWithNoOvershoot)
{
    const FadeCase& c = GetParam();
    // The value is 0 in every row, yet the fade to 50 must end at 0.5: a tween takes its target
    // from AlphaTo.
    Task* t = command(c.command, c.sub, "0");
    t->MovieName = "mcPuerta";
    t->AlphaMode = "TWEEN";
    t->AlphaFrom = c.from;
    t->AlphaTo = c.to;
    t->TweenFrames = c.frames;
    t->DeltaAlpha = c.deltaAlpha;
    run();
    EXPECT_DOUBLE_EQ(door->alpha, c.from / 100);
    const double low = std::min(c.from, c.to) / 100, high = std::max(c.from, c.to) / 100;
    // The start sets the first alpha and goes no further; these passes are all but the last. With
    // one pass to the end the loop is skipped.
    for (int k = 1; k < c.passesToEnd; ++k) {
        pass();
        EXPECT_EQ(t->State, Task::PerFrame) << "pass " << k;
        EXPECT_GE(door->alpha, low);
        EXPECT_LE(door->alpha, high);
    }
    pass();
    // Compared exactly, not nearly: adding seven steps of 1/7 could miss 1 by a rounding error, so
    // the last pass has to land on the target itself.
    EXPECT_EQ(door->alpha, c.to / 100);
    EXPECT_EQ(finished("T"), c.passesToEnd);
}

// MOVIE reads the step as a percentage: 100 to 0 by 5 takes 100 / 5 = 20 passes. For ITEM, 5 is
// taken from an alpha of 1, which passes 0 at once and is held there. The case names stay plain
// letters and digits, since gtest builds test names from them.
INSTANTIATE_TEST_SUITE_P(Fades, FadeTest,
                         ::testing::Values(FadeCase{"ItemOutOver20", "ITEM", "ALPHA", 100, 0, 20, 0, 20},
                                           FadeCase{"ItemInOver10", "ITEM", "ALPHA", 0, 100, 10, 0, 10},
                                           FadeCase{"ItemHalfOver3", "ITEM", "ALPHA", 100, 50, 3, 0, 3},
                                           FadeCase{"MovieTweenOver7", "MOVIE", "ALPHA_TWEEN", 0, 100, 7, 0, 7},
                                           // A percent step: 0.05 per frame.
                                           FadeCase{"MovieStep5", "MOVIE", "ALPHA_TWEEN", 100, 0, 0, 5, 20},
                                           // ITEM takes the step as it is: the end in the first frame.
                                           FadeCase{"ItemStep5", "ITEM", "ALPHA", 100, 0, 0, 5, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ClipTaskTest, DirectAlphaSetsTheArgumentAtOnce)
{
    Task* t = command("ITEM", "ALPHA", "30");
    t->AlphaMode = "DIRECT";
    run();
    EXPECT_DOUBLE_EQ(door->alpha, 0.3);
    EXPECT_EQ(finished("T"), 0);
}

TEST_F(ClipTaskTest, ResizeTweensOnlyTheDimensionThatChangesAndLandsOnTheTarget)
{
    const double w = door->width(), h = door->height();
    Task* t = command("ITEM", "RESIZE", "");
    // The scales are factors of the present size: width goes from w to 2w in six passes, and a
    // factor of 1 leaves the height untouched.
    t->ScaleWidth = 2;
    t->ScaleHeight = 1;
    t->TweenFrames = 6;
    run();
    EXPECT_EQ(door->height(), h);
    std::vector<double> widths;
    for (int k = 0; k < 6; ++k) {
        pass();
        widths.push_back(door->width());
        EXPECT_LE(door->width(), 2 * w);
    }
    EXPECT_DOUBLE_EQ(door->width(), 2 * w);
    EXPECT_EQ(finished("T"), 6);
    for (size_t k = 1; k < widths.size(); ++k) EXPECT_GT(widths[k], widths[k - 1]);
}

TEST_F(ClipTaskTest, ResizeDirectTakesTheSizeOfAnotherClipAtOnce)
{
    Task* t = command("ITEM", "RESIZE_DIRECT", "");
    // The art makes the door 40 by 80 and the box 50 by 20, so both dimensions have to change.
    t->TargetMovieName = "mcCaja";
    run();
    EXPECT_DOUBLE_EQ(door->width(), box->width());
    EXPECT_DOUBLE_EQ(door->height(), box->height());
    EXPECT_EQ(finished("T"), 0);
}

TEST_F(ClipTaskTest, GraphShowsTheFrameOnTheSceneClipsGraph)
{
    Task* t = command("ITEM", "GRAPH", "Abierta", "CAJA");
    run();
    EXPECT_EQ(box->child("mcGraph")->currentFrame(), 3);
    // The item remembers the label, not the frame number 3.
    EXPECT_EQ(engine.FindItem("CAJA")->curGraphFrame, "Abierta");
    EXPECT_EQ(t->State, Task::Finished);
}

TEST_F(ClipTaskTest, MovieGotoAndPlayWaitsForTheMarkerAndClearsTheWaitingLink)
{
    Task* t = command("MOVIE", "GOTOANDPLAY", "");
    // MOVIE acts on the very clip its dotted path names, so the graph is given outright. Frame 2
    // to 6 takes four frames, as for ITEM.
    t->MovieName = "mcPuerta.mcGraph";
    t->FrameLabel = "Abrir";
    t->WaitMode = "WAIT";
    run();
    for (int k = 0; k < 4; ++k) frame();
    EXPECT_EQ(finished("T"), 4);
    EXPECT_EQ(started("C"), 4);
    EXPECT_EQ(graph->links.WaitingTask, nullptr);
    EXPECT_FALSE(graph->isPlaying());
}

// A WAIT on a segment whose label the clip lacks would wait for an end marker
// that never comes (a main flow would keep the input locked): the task is
// logged and finishes at once, and its children start.
struct UnplayableCase {
    const char* type;
    const char* sub;
    const char* value;
    const char* item;
};
class UnplayableWaitTest : public ClipTaskTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableWaitTest, FinishesWithALogAndItsChildrenStart)
{
    const UnplayableCase& c = GetParam();
    Task* t = command(c.type, c.sub, c.value, c.item);
    // The ITEM and MOVIE rows fail on this label; the GRAPH row fails on its value, NoHay.
    t->MovieName = "mcPuerta.mcGraph";
    t->FrameLabel = "NoHay";
    t->WaitMode = "WAIT";
    run();
    pass();
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_GE(started("C"), 0);
    EXPECT_TRUE(logged("termina sin esperar"));
    EXPECT_NE(graph->links.WaitingTask, t);
}

INSTANTIATE_TEST_SUITE_P(ItemMovieGraph, UnplayableWaitTest,
                         ::testing::Values(UnplayableCase{"ITEM", "GOTOANDPLAY", "", "PUERTA"},
                                           UnplayableCase{"MOVIE", "GOTOANDPLAY", "", "PUERTA"},
                                           UnplayableCase{"ITEM", "GRAPH", "NoHay", "CAJA"}));

TEST_F(ClipTaskTest, MovieOnAMissingClipFinishesSilently)
{
    Task* t = command("MOVIE", "GOTOANDPLAY", "");
    t->MovieName = "mcNoHay";
    run();
    EXPECT_EQ(finished("T"), 0);
}

TEST_F(ClipTaskTest, CostumeRulesFollowAGotoAndStop)
{
    engine.BuildItemIndex();
    objItem* item = engine.FindItem("CAJA");
    ASSERT_NE(item, nullptr);
    Clip* lid = bare(box->child("mcGraph"), "mcTapa");
    // The rule ties the lid, by its path below the box, to the action CAJA_ROTA. That action is
    // added next, so the rule calls for the lid to show.
    item->AddDisfraz("mcGraph.mcTapa", "CAJA_ROTA");
    engine.AddActions("CAJA_ROTA");
    // Hidden by hand: the task does not name the lid, so its showing at the end comes from the
    // rule.
    lid->visible = false;
    Task* t = command("ITEM", "GOTOANDSTOP", "", "CAJA");
    t->FrameLabel = "Abierta";
    run();
    EXPECT_TRUE(lid->visible);
}

}  // namespace

namespace {

// Room data that could never end is finished at once, with a data warning.
TEST_F(ClipTaskTest, AFadeWithNoLengthAndAWaitOnNothingEndAtOnce)
{
    // Neither TweenFrames nor DeltaAlpha is set, so there is no step to take: the fade lands on
    // AlphaTo, 20 percent, in pass 0.
    Task* fade = command("MOVIE", "ALPHA_TWEEN", "0");
    fade->MovieName = "mcPuerta";
    fade->AlphaFrom = 100;
    fade->AlphaTo = 20;
    Task* wait = pending->AddTask("W", "ITEM", "VISIBLE", "false", "C");
    wait->ItemName = "PUERTA";
    wait->WaitMode = "WAIT";
    run();
    EXPECT_EQ(finished("T"), 0);
    EXPECT_DOUBLE_EQ(door->alpha, 0.2);
    // T ends in pass 0, C runs in pass 1 and W in pass 2, so two passes are needed.
    pass(2);
    EXPECT_EQ(wait->State, Task::Finished);
    EXPECT_FALSE(door->visible);
    EXPECT_TRUE(logged("AVISO DE DATOS: la tarea: W espera (WAIT) un VISIBLE que no reproduce nada"));
}

TEST_F(ClipTaskTest, MovieAlphaWithNoModeIsDirect)
{
    // With no AlphaMode the value is the target: 40 percent gives 0.4 in the frame of the start.
    Task* t = command("MOVIE", "ALPHA", "40");
    t->MovieName = "mcPuerta";
    run();
    EXPECT_DOUBLE_EQ(door->alpha, 0.4);
    EXPECT_EQ(finished("T"), 0);
}

}  // namespace
