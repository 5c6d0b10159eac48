// The screen protocol (a newer screen ends the older one's task, the label
// and the Init step), the pointer tests of the verb menus and scene items,
// and the skip-intro button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balloon_fixture.h"
#include "platform/stage.h"

namespace {

using balloon_test::BalloonTest;

// Places two full-stage screens and a backdrop, all hidden, then calls the engine directly and
// checks what it leaves in the clips, the task states and the log. For the screen tests a
// hand-built task goes straight into ShowScreen, which reads its movie, label and backdrop flag.
// The registered Init step writes down the label it sees, so initLabels shows both how often Init
// ran and with what. The remaining tests use the same stage to move the pointer, show and hide the
// skip button, and run FUNCTION tasks through Perform.
constexpr const char* kScreens = R"({"symbols": [
  {"name": "PantallaMuerte", "frames": 3, "autoPlay": false, "labels": {"Caida": 2, "Veneno": 3},
   "shapes": [{"rect": [0, 0, 800, 480]}]},
  {"name": "PantallaMapa", "shapes": [{"rect": [0, 0, 800, 480]}]}
]})";

class ScreenTest : public BalloonTest {
protected:
    ScreenTest()
    {
        // In PantallaMuerte the label Caida is frame 2 and Veneno is frame 3, with frames counted
        // from 1. With autoPlay off the clip stays where a test or ShowScreen puts it, so its
        // frame can be compared exactly. PantallaMapa has no labels and gets no Init step here.
        loadSymbols(kScreens);
        death = place(root.get(), "PantallaMuerte", "mcPerdiste");
        // The screens and the backdrop start hidden, so finding one visible later proves that
        // ShowScreen showed it.
        death->visible = false;
        map = place(root.get(), "PantallaMapa", "mcMapa");
        map->visible = false;
        fondo = box(root.get(), "mcFondo", 800, 480);
        fondo->visible = false;
        // The step is registered under the symbol's name, PantallaMuerte, while tasks name the
        // placed clip, mcPerdiste. The lambda captures this, so it must not run after the fixture
        // is gone.
        stage.runtime().registerStep("PantallaMuerte.Init", [this](Clip&) {
            // The label is read while Init runs, so the engine has to set ScreenInitLabel before
            // the call. It is recorded ahead of the failure below, so a failing Init still leaves
            // its entry.
            initLabels.push_back(engine.ScreenInitLabel);
            // Init reports failure by filling ScreenInitError; it does not throw.
            if (engine.ScreenInitLabel == "Nada") engine.ScreenInitError = "Init: no hay pantalla para Nada";
        });
    }
    // A SCREEN task waiting in a flow of its own (as PerformScreen leaves it).
    Task* screenTask(std::string movie, std::string label = {}, bool showFondo = true)
    {
        // The counter goes up once per call and numbers both names, so the first call makes flow
        // PANTALLA_1 with task P1 and no two flows clash.
        Flow* f = flow("PANTALLA_" + std::to_string(++made));
        Task* t = f->AddTask("P" + std::to_string(made), "SCREEN", "", "", "");
        t->MovieName = std::move(movie);
        t->FrameLabel = std::move(label);
        t->ShowFondo = showFondo;
        // Set by hand because these tasks are never performed: the tests call ShowScreen
        // themselves, and a later change to Finished can then be put down to the engine.
        t->State = Task::Running;
        return t;
    }
    Clip* death = nullptr;
    Clip* map = nullptr;
    Clip* fondo = nullptr;
    std::vector<std::string> initLabels;
    int made = 0;
};

TEST_F(ScreenTest, ANewerScreenEndsTheOlderOnesTaskAndKeepsTheBackdrop)
{
    Task* first = screenTask("mcPerdiste", "", /*showFondo=*/true);
    engine.ShowScreen(*first);
    EXPECT_TRUE(death->visible);
    EXPECT_EQ(engine.curMovieScreen, death);

    Task* second = screenTask("mcMapa");
    // ScreenTask already points at the newer task when the older one is ended. The last check of
    // this test proves that ending the older task does not clear or replace it.
    engine.ScreenTask = second;
    engine.ShowScreen(*second);
    EXPECT_EQ(first->State, Task::Finished);
    EXPECT_FALSE(death->visible);
    // The older clip must let go of its task as well, or it would still refer to one that has
    // ended.
    EXPECT_EQ(death->links.WaitingTask, nullptr);
    EXPECT_TRUE(map->visible);
    EXPECT_TRUE(fondo->visible);  // the older task's finish does not take the backdrop away
    EXPECT_EQ(map->links.WaitingTask, second);
    EXPECT_EQ(engine.curMovieScreen, map);
    EXPECT_EQ(engine.LastMovieScreen, map);
    EXPECT_EQ(engine.ScreenTask, second);
}

TEST_F(ScreenTest, TheSameScreenOpenedAgainEndsTheTaskThatOpenedItBefore)
{
    Task* first = screenTask("mcPerdiste", "Caida");
    engine.ShowScreen(*first);
    Task* second = screenTask("mcPerdiste", "Veneno");
    engine.ShowScreen(*second);
    EXPECT_EQ(first->State, Task::Finished);
    // Old and new screen are the same clip here, so ending the first task must not leave hidden
    // what the second has just opened.
    EXPECT_TRUE(death->visible);
    EXPECT_EQ(death->links.WaitingTask, second);
    EXPECT_EQ(death->currentFrame(), 3);
    // Init runs once for each opening, in order, even though the clip was already on show.
    EXPECT_EQ(initLabels, (std::vector<std::string>{"Caida", "Veneno"}));
}

TEST_F(ScreenTest, AnEmptyLabelLeavesTheFrameAndGivesInitAnEmptyLabel)
{
    // Frame 2 is not where a rewind would land, so a stray return to frame 1 would be noticed.
    death->gotoAndStop(2);
    engine.ShowScreen(*screenTask("mcPerdiste"));
    EXPECT_EQ(death->currentFrame(), 2);
    EXPECT_EQ(initLabels, (std::vector<std::string>{""}));
    EXPECT_TRUE(death->visible);
}

TEST_F(ScreenTest, TheLabelIsResolvedAndReachedFromTheFirstFrame)
{
    death->gotoAndStop(3);
    // The angle brackets in the task's label name this variable. Its value, Caida, must replace
    // <MUERTE> before the frame is looked up, and Init receives the replaced text too.
    engine.SetDynamicVar("MUERTE", std::string_view("Caida"));
    engine.ShowScreen(*screenTask("mcPerdiste", "<MUERTE>"));
    EXPECT_EQ(death->currentFrame(), 2);
    EXPECT_EQ(initLabels, (std::vector<std::string>{"Caida"}));
}

TEST_F(ScreenTest, AMissingLabelAndAFailingInitAreLoggedAndTheScreenShows)
{
    death->gotoAndStop(2);
    // Nada is absent from the symbol's labels and is also the value that makes the Init step
    // report an error, so one opening goes through both failures.
    engine.ShowScreen(*screenTask("mcPerdiste", "Nada"));
    EXPECT_TRUE(logged("El Screen: mcPerdiste no tiene el label: Nada"));
    EXPECT_TRUE(logged("Fallo en el Init del Screen: mcPerdiste para el label: Nada"));
    EXPECT_TRUE(logged("Init: no hay pantalla para Nada"));
    EXPECT_EQ(death->currentFrame(), 1);  // it went to frame 1 first, then stayed
    EXPECT_TRUE(death->visible);
    EXPECT_EQ(initLabels, (std::vector<std::string>{"Nada"}));
}

TEST_F(ScreenTest, AScreenWithoutItsBackdropLeavesItHidden)
{
    // The constructor hid the backdrop, so this shows that ShowScreen does not turn it on; hiding
    // one already on show is not covered.
    engine.ShowScreen(*screenTask("mcMapa", "", /*showFondo=*/false));
    EXPECT_TRUE(map->visible);
    EXPECT_FALSE(fondo->visible);
}

TEST_F(ScreenTest, ThePointerTestsFollowTheMenusDrawnShapes)
{
    Clip* menuScene = box(root.get(), "mcMenuScene", 60, 40);
    menuScene->x = 100;
    menuScene->y = 100;
    Clip* menuInv = bare(root.get(), "mcMenuInv");
    platform::ShapeDef triangle;
    triangle.kind = platform::ShapeKind::Polygon;
    // The shape holds the local points where x + y is at most 100. With the clip at 300,300,
    // pointer 310,310 is local 10,10 with sum 20, inside; pointer 390,390 is local 90,90 with sum
    // 180, outside, though still within the 100 by 100 box.
    triangle.points = {{0, 0}, {100, 0}, {0, 100}};
    triangle.rect = platform::Rect::of(0, 0, 100, 100);
    menuInv->shapes().push_back(triangle);
    menuInv->x = 300;
    menuInv->y = 300;

    struct Case {
        double x, y;
        bool scene, inv;
    };
    // The scene menu covers x 100 to 160 and y 100 to 140, so 120,120 hits it and 300,140 passes
    // to its right and above the other menu.
    const Case cases[] = {
        {120, 120, true, false},
        {300, 140, false, false},
        {310, 310, false, true},
        {390, 390, false, false},  // inside the inventory menu's box, outside its shape
    };
    for (const Case& c : cases) {
        stage.pointerMove({c.x, c.y});
        EXPECT_EQ(engine.IsMouseOverMenuScene(), c.scene) << c.x << "," << c.y;
        EXPECT_EQ(engine.IsMouseOverMenuInv(), c.inv) << c.x << "," << c.y;
    }
}

TEST_F(ScreenTest, ThePointerIsOverASceneItemOnlyOnAVisibleDrawingThatTakesThePointer)
{
    stage.pointerMove({110, 220});  // on the door's drawing
    doorItem->HasMouseEvents = true;
    EXPECT_TRUE(engine.IsMouseOverSceneItem());
    // One condition is broken at a time and restored before the next, so each refusal has a single
    // cause.
    doorItem->HasMouseEvents = false;
    EXPECT_FALSE(engine.IsMouseOverSceneItem());
    doorItem->HasMouseEvents = true;
    door->visible = false;
    EXPECT_FALSE(engine.IsMouseOverSceneItem());
    door->visible = true;
    doorItem->Tipo = std::string(objItem::KindTerrain);
    EXPECT_FALSE(engine.IsMouseOverSceneItem());
    doorItem->Tipo = "W";
    stage.pointerMove({600, 50});
    EXPECT_FALSE(engine.IsMouseOverSceneItem());
}

TEST_F(ScreenTest, TheSkipIntroButtonPausesTheScoreTimeWhileItShows)
{
    Clip* skip = box(root.get(), "mcSkipIntroText", 100, 30);
    skip->visible = false;
    // Show and hide work as a pair: showing stops ProcessScoreTimer and hiding starts it again, so
    // a show with no hide would leave the score time stopped.
    engine.ShowSkipIntro();
    EXPECT_TRUE(skip->visible);
    EXPECT_TRUE(engine.SkipIntroVisible);
    EXPECT_FALSE(engine.ProcessScoreTimer);
    engine.HideSkipIntro();
    EXPECT_FALSE(skip->visible);
    EXPECT_FALSE(engine.SkipIntroVisible);
    EXPECT_TRUE(engine.ProcessScoreTimer);
}

TEST_F(ScreenTest, FunctionShowsAndHidesTheSkipButtonInPlaceOfTheVersionText)
{
    Clip* skip = box(root.get(), "mcSkipIntroText", 100, 30);
    Clip* version = box(root.get(), "txtVersion", 100, 20);
    skip->visible = false;
    Flow* f = flow("INTRO");
    Task* show = f->AddTask("MUESTRA", "FUNCTION", "SHOWSKIP", "", "");
    Task* hide = f->AddTask("OCULTA", "FUNCTION", "HIDESKIP", "", "");
    show->Perform();
    // The task finishes inside Perform, with no frames advanced, so a flow need not wait on it.
    EXPECT_EQ(show->State, Task::Finished);
    EXPECT_TRUE(skip->visible);
    EXPECT_FALSE(version->visible);
    EXPECT_FALSE(engine.ProcessScoreTimer);
    hide->Perform();
    EXPECT_FALSE(skip->visible);
    EXPECT_TRUE(version->visible);
    EXPECT_TRUE(engine.ProcessScoreTimer);
}

TEST_F(ScreenTest, FunctionCallsAClipsFunctionAndReordersTwoChildrenOfTheScene)
{
    place(root.get(), "Puerta", "mcPuzzle", 0, 0);
    int calls = 0;
    stage.runtime().registerStep("Puerta.Reset", [&calls](Clip&) { ++calls; });
    Flow* f = flow("FUNCIONES");
    auto function = [f](const std::string& name, const std::string& sub) {
        return f->AddTask(name, "FUNCTION", sub, "", "");
    };
    Task* call = function("LLAMA", "CALL");
    // The path names clips down to mcPuzzle and then the function. That clip is an instance of
    // Puerta, so the call reaches the step registered as Puerta.Reset.
    call->FunctionPath = "Main.Root.mcPuzzle.Reset";
    call->Perform();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(call->State, Task::Finished);
    Task* missing = function("FALTA", "CALL");
    missing->FunctionPath = "Main.Root.mcPuzzle.NoExiste";
    missing->Perform();
    EXPECT_EQ(missing->State, Task::Finished);  // logged, and the flow goes on
    EXPECT_EQ(loggedCount("FATAL ERROR: No se pudo encontrar la funcion:Main.Root.mcPuzzle.NoExiste"), 1);

    Clip* a = box(sceneClip(), "mcA", 10, 10);
    Clip* b = box(sceneClip(), "mcB", 10, 10);  // above mcA
    struct Case {
        const char* sub;
        const char* first;
        const char* second;
        bool aAbove;
    };
    // The rows share the same two clips and each starts from the order the last one left, so their
    // sequence matters: mcA goes below, above, above, below, below. The last row names a clip that
    // was not placed, and the task still finishes without moving anything.
    const Case cases[] = {
        {"ORDER_DEPTHS", "mcB", "mcA", false},  // mcB lies above already: nothing moves
        {"ORDER_DEPTHS", "mcA", "mcB", true},   // mcA below: it ends above
        {"ORDER_DEPTHS", "mcA", "mcB", true},   // and stays there
        {"SWAP_DEPTHS", "mcA", "mcB", false},   // a swap always exchanges
        {"SWAP_DEPTHS", "mcA", "mcNadie", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.first + " " + c.second);
        Task* order = function(std::string("ORDEN_") + c.sub + c.first + c.second, c.sub);
        order->DepthMovieA = c.first;
        order->DepthMovieB = c.second;
        order->Perform();
        EXPECT_EQ(order->State, Task::Finished);
        // A higher child index is drawn later and so lies above.
        EXPECT_EQ(sceneClip()->childIndex(a) > sceneClip()->childIndex(b), c.aAbove);
    }

    Task* retired = function("VIEJA", "SWAPDEPTHS");
    retired->Perform();
    EXPECT_NE(retired->State, Task::Finished);  // a retired step stops the engine
    EXPECT_EQ(loggedCount("ESTA TAREA SE DESCONTINUO A FAVOR DE : SUBTYPE:ORDER_DEPTHS"), 1);
}

TEST_F(ScreenTest, SkippingTheIntroCancelsTheDialogueBeforeTheTasksStop)
{
    Clip* skip = box(root.get(), "mcSkipIntroText", 100, 30);
    Clip* version = box(root.get(), "txtVersion", 100, 20);
    Clip* xfiles = box(root.get(), "mcXFiles", 800, 100);
    version->visible = false;
    Flow* intro = flow("INTRO");
    Task* talk = intro->AddTask("CHARLA", "DATA", "", "", "START");
    Flow* skipFlow = flow("SKIP_INTRO");
    skipFlow->AddTask("SALTA", "DATA", "", "", "START");
    prepare();
    start(intro);
    engine.ShowSkipIntro();
    engine.CharacterAlwaysForward = true;
    engine.SkipIntroFlow = skipFlow;
    engine.DialogTask = talk;
    // Any value other than Normal would do; it makes the reset checked at the end visible.
    pexoClip->links.Expresion = "Asustado";

    bool introRanAtCancel = false;
    // The order of steps inside the click cannot be told from the final state, so the hook samples
    // it at the moment of CancelDialog. Were the intro stopped first, its flow would no longer be
    // current or its task no longer busy. If the step never came, the flag would stay false and
    // the test would fail.
    engine.TraceHook = [&](std::string_view step) {
        if (step == "CancelDialog") introRanAtCancel = engine.curFlowFriend == intro && talk->IsBusy();
    };
    platform::PointerEvent click;
    engine.OnSkipIntroClick(click);
    // The hook holds references to locals of this test, so it is removed before they go out of
    // scope.
    engine.TraceHook = nullptr;

    EXPECT_TRUE(introRanAtCancel);
    EXPECT_EQ(engine.curFlowFriend, skipFlow);  // the intro's flow ended
    EXPECT_FALSE(skip->visible);
    EXPECT_TRUE(version->visible);
    EXPECT_FALSE(xfiles->visible);
    EXPECT_FALSE(engine.SkipIntroVisible);
    EXPECT_TRUE(engine.ProcessScoreTimer);
    EXPECT_FALSE(engine.CharacterAlwaysForward);
    EXPECT_EQ(pexoClip->links.Expresion, "Normal");
}

}  // namespace
