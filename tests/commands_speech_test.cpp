// SAY and SCREEN as flows run them: a SAY text stays for its display time and
// then finishes its task, SYNC leaves its balloon up, the cancels close a
// balloon, a free flow's text waits for the main flow's; SCREEN shows a root
// screen until its time-out, a SCREEN END or its clip ends the wait, and a
// SCREEN naming no screen ends at once.
#include <gtest/gtest.h>

#include <string>

#include "balloon_fixture.h"

namespace {

using balloon_test::BalloonTest;

// Commands are collected first and started together by run(). Tests that need one flow to begin
// after another has ended call prepare() and then start the entries of flows themselves.
class SpeechCommandTest : public BalloonTest {
protected:
    // A flow whose start task is the given command, with a DUMMY after it.
    Task* command(std::string name, std::string type, std::string sub, std::string value, bool freeFlow = false)
    {
        Flow* f = flow(std::move(name));
        // The names are built from f->Name because the name argument has already been moved into
        // the flow. Flow HABLA gets the tasks HABLA_T and HABLA_C.
        Task* t = f->AddTask(f->Name + "_T", std::move(type), std::move(sub), std::move(value), "START");
        f->AddTask(f->Name + "_C", "DUMMY", "", "", f->Name + "_T");
        flows.push_back({f, freeFlow});
        return t;
    }
    void run()
    {
        // One prepare() covers all the flows, which then start in the order they were added, each
        // as a main or a free flow according to its stored flag.
        prepare();
        for (auto [f, freeFlow] : flows) start(f, freeFlow);
    }
    std::vector<std::pair<Flow*, bool>> flows;
};

// For a SAY the sub holds the display time in frames. With 3, the text is still up after two
// frames and the third one closes the balloon and finishes the task.
TEST_F(SpeechCommandTest, ASayEndsOnTheFrameItsTextHasBeenCountedForItsTime)
{
    Task* say = command("HABLA", "SAY", "3", "Hola");
    run();
    EXPECT_TRUE(balloon1->visible);
    EXPECT_EQ(text1(), "Hola");
    EXPECT_EQ(engine.PanelTask, say);
    EXPECT_EQ(engine.curDelay, 3);
    frame();
    frame();
    EXPECT_EQ(say->State, Task::Running);
    EXPECT_TRUE(balloon1->visible);
    frame();
    EXPECT_EQ(say->State, Task::Finished);
    EXPECT_FALSE(balloon1->visible);
    EXPECT_EQ(engine.PanelTask, nullptr);
    // The text ends once its counter has gone past the delay, not when the two are equal.
    EXPECT_GT(engine.curDelayTexto, engine.curDelay);
    frame();
    // The follow-up starts in the frame after the one that finished the text.
    EXPECT_EQ(started("HABLA_C"), passes);
}

// A sub of 0 sets no fixed time, so the delay is worked out from the text and ReadingTime: these
// ten letters at a speed of 2 give 72 frames.
TEST_F(SpeechCommandTest, TheAutomaticTimeFollowsTheReadingSpeed)
{
    engine.ReadingTime = 2;
    command("HABLA", "SAY", "0", "abcdefghij");
    run();
    EXPECT_EQ(engine.curDelay, 72);
}

// With neither text nor time the delay is 0 and no balloon opens, but the task still needs the
// first frame after run() to be finished.
TEST_F(SpeechCommandTest, AnEmptySayShowsNothingAndEndsInTheFrameItStarts)
{
    Task* say = command("CALLA", "SAY", "", "");
    run();
    EXPECT_FALSE(balloon1->visible);
    EXPECT_EQ(engine.curDelay, 0);
    frame();
    EXPECT_EQ(say->State, Task::Finished);
    EXPECT_EQ(engine.PanelTask, nullptr);
}

TEST_F(SpeechCommandTest, ASyncSayFinishesAtOnceAndItsBalloonStaysUntilTheNextSayOrItsFlowEnds)
{
    Flow* f = flow("SYNC");
    Task* sync = f->AddTask("SY", "SAY", "SYNC", "Espera", "START");
    Task* data = f->AddTask("ESPERA", "DATA", "", "", "SY");  // keeps the flow running
    prepare();
    start(f);
    EXPECT_EQ(sync->State, Task::Finished);
    // Far more frames than a short text would need, to show that a SYNC balloon has no time-out of
    // its own.
    for (int k = 0; k < 200; ++k) frame();
    EXPECT_EQ(engine.curFlowFriend, f);
    EXPECT_TRUE(balloon1->visible);
    EXPECT_EQ(text1(), "Espera");

    // The new text takes over the open balloon, and its own time of 2 frames then applies, so the
    // balloon that SYNC had left up closes with it.
    Task* next = sayTask("Ya");
    next->SayFrames = "2";
    engine.ShowPanel(next);
    EXPECT_EQ(text1(), "Ya");
    EXPECT_EQ(engine.PanelTask, next);
    frame();
    frame();
    EXPECT_FALSE(balloon1->visible);
    EXPECT_EQ(next->State, Task::Finished);

    // The end of its flow closes a SYNC balloon.
    Task* again = sayTask("Otra vez");
    again->SayFrames = "SYNC";
    // Ties the text to the flow that is about to end; the closing checked below depends on this
    // owner.
    again->OwnerFlow = f;
    engine.ShowPanel(again);
    EXPECT_TRUE(balloon1->visible);
    // This was the last open task of the flow, so finishing it lets the flow end, and the frames
    // that follow let the engine notice that and close the balloon.
    data->Finish();
    for (int k = 0; k < 3; ++k) frame();
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_FALSE(balloon1->visible);
}

TEST_F(SpeechCommandTest, WhileADialogueRunsTheSayWaits)
{
    Task* say = command("HABLA", "SAY", "2", "Hola");
    Task* talk = command("CHARLA", "DUMMY", "", "", true);
    run();
    // Any task will do here: while DialogTask is set, the text's counter stands still at 0. Once
    // it is cleared, the full 2 frames still have to pass.
    engine.DialogTask = talk;
    for (int k = 0; k < 10; ++k) frame();
    EXPECT_EQ(say->State, Task::Running);
    EXPECT_EQ(engine.curDelayTexto, 0);
    engine.DialogTask = nullptr;
    frame();
    frame();
    EXPECT_EQ(say->State, Task::Finished);
}

// The second balloon's time is not examined while the first one's is still
// counting: the free flow's text ends in the first frame the main flow's no
// longer counts.
TEST_F(SpeechCommandTest, AFreeFlowTextWaitsWhileTheMainFlowsIsCounting)
{
    Task* mainSay = command("PRINCIPAL", "SAY", "5", "Hablo largo");
    // Its 2 frames would be over long before the main text's 5, so staying up through frame 4
    // shows that it is being held back.
    Task* freeSay = command("LIBRE", "SAY", "2", "Corto", /*freeFlow=*/true);
    run();
    EXPECT_TRUE(balloon1->visible);
    EXPECT_TRUE(balloon2->visible);
    for (int n = 1; n <= 4; ++n) {
        frame();
        SCOPED_TRACE(n);
        EXPECT_EQ(freeSay->State, Task::Running);
        EXPECT_TRUE(balloon2->visible);
        EXPECT_EQ(mainSay->State, Task::Running);
    }
    // In frame 5 the main text ends first and the free flow's balloon is then examined, already
    // past its time, so both close in the same frame.
    frame();
    EXPECT_EQ(mainSay->State, Task::Finished);
    EXPECT_FALSE(balloon1->visible);
    EXPECT_EQ(freeSay->State, Task::Finished);
    EXPECT_FALSE(balloon2->visible);
}

// Without a main flow's text the free flow's ends on its own time.
TEST_F(SpeechCommandTest, AFreeFlowTextAloneEndsOnItsTime)
{
    Task* freeSay = command("LIBRE", "SAY", "2", "Corto", /*freeFlow=*/true);
    run();
    frame();
    EXPECT_EQ(freeSay->State, Task::Running);
    frame();
    EXPECT_EQ(freeSay->State, Task::Finished);
    EXPECT_FALSE(balloon2->visible);
}

// CANCEL closes the balloon of the kind of flow it runs in, while CANCEL_MAIN and CANCEL_FREE name
// the balloon whatever flow they are in. The two rows with a suffix run from the opposite kind of
// flow to prove that.
TEST_F(SpeechCommandTest, TheCancelsCloseTheBalloonOfTheirKind)
{
    struct Case {
        const char* sub;
        bool cancelInFreeFlow;
        bool closesMain, closesFree;
    };
    const Case cases[] = {
        {"CANCEL", false, true, false},
        {"CANCEL", true, false, true},
        {"CANCEL_MAIN", true, true, false},
        {"CANCEL_FREE", false, false, true},
    };
    for (const Case& c : cases) {
        Task* mainSay = sayTask("Principal");
        // Long enough not to matter: no frame is run in this loop, so a balloon can close here
        // just through the cancel.
        mainSay->SayFrames = "50";
        engine.ShowPanel(mainSay);
        Task* freeSay = sayTask("Libre", true);
        freeSay->SayFrames = "50";
        engine.ShowPanel(freeSay);
        // CANCEL appears twice in the table, so the ending _L or _P keeps the two flow names
        // apart.
        Flow* f = flow(std::string("CANCELA_") + c.sub + (c.cancelInFreeFlow ? "_L" : "_P"));
        // Set by hand because the flow is never started; the cancel is performed directly and
        // reads the kind of its owner.
        f->FreeFlow = c.cancelInFreeFlow;
        Task* cancel = f->AddTask(f->Name + "_T", "SAY", c.sub, "", "");
        cancel->Perform();
        EXPECT_EQ(cancel->State, Task::Finished) << c.sub;
        EXPECT_EQ(balloon1->visible, !c.closesMain) << c.sub;
        EXPECT_EQ(balloon2->visible, !c.closesFree) << c.sub;
        EXPECT_EQ(mainSay->State == Task::Finished, c.closesMain) << c.sub;
        EXPECT_EQ(freeSay->State == Task::Finished, c.closesFree) << c.sub;
        // Each cancel leaves one of the two balloons open, so both are closed here to give the
        // next case a fresh start.
        engine.ClosePanel(false);
        engine.ClosePanelFreeFlow(false);
    }
}

TEST_F(SpeechCommandTest, ASayWithoutASpeakerSpeaksOverTheScene)
{
    // Both the item and its clip are removed, so no character is left to speak. The text must
    // still appear, with the scene standing in as speaker.
    scene->CurCharacterItem = nullptr;
    scene->Personaje = nullptr;
    command("NADIE", "SAY", "5", "Se oye un ruido");
    run();
    EXPECT_TRUE(logged("NO HAY SPEAKER, SE USARA LA MISMA ESCENA COMO SPEAKER!!!!!"));
    EXPECT_TRUE(balloon1->visible);
}

// --- SCREEN ---------------------------------------------------------------------------------

constexpr const char* kScreens = R"({"symbols": [
  {"name": "PantallaMuerte", "frames": 3, "autoPlay": false, "labels": {"Caida": 2, "Veneno": 3},
   "shapes": [{"rect": [0, 0, 800, 480]}]}
]})";

// The screen and its backdrop mcFondo are children of the root, not of the scene clip, since a
// SCREEN looks for its clip there. Both begin hidden, so a visible one was shown by the task.
class ScreenCommandTest : public SpeechCommandTest {
protected:
    ScreenCommandTest()
    {
        loadSymbols(kScreens);
        screen = place(root.get(), "PantallaMuerte", "mcPerdiste");
        screen->visible = false;
        fondo = box(root.get(), "mcFondo", 800, 480);
        fondo->visible = false;
    }
    Clip* screen = nullptr;
    Clip* fondo = nullptr;
};

// The name is checked before anything is changed: the backdrop stays hidden, no ScreenTask is
// held, and the flow goes on in the next pass.
TEST_F(ScreenCommandTest, AScreenNamingNoRootChildIsLoggedAndEndsAtOnce)
{
    Task* t = command("MUERE", "SCREEN", "", "");
    t->MovieName = "mcNoExiste";
    run();
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_TRUE(logged("El Screen: mcNoExiste no existe en la raiz"));
    EXPECT_EQ(engine.ScreenTask, nullptr);
    EXPECT_FALSE(fondo->visible);
    pass();
    EXPECT_EQ(started("MUERE_C"), passes);
}

TEST_F(ScreenCommandTest, AScreenWaitsForItsTimeOutThenGivesTheSceneBack)
{
    Task* t = command("MUERE", "SCREEN", "START", "");
    t->MovieName = "mcPerdiste";
    t->FrameLabel = "Veneno";
    // A time-out of 2 lets two whole passes go by and ends the wait in the third. With a time-out
    // the task waits as PerFrame; without one, as in a later test, it stays Running.
    t->ScreenTimeout = 2;
    run();
    EXPECT_EQ(t->State, Task::PerFrame);
    EXPECT_EQ(engine.ScreenTask, t);
    EXPECT_TRUE(screen->visible);
    EXPECT_TRUE(fondo->visible);
    // The label Veneno is frame 3 of the clip, which does not play by itself and so stays there.
    EXPECT_EQ(screen->currentFrame(), 3);
    // The link through which the screen clip can end the wait: calling Finish() on this task
    // closes the screen.
    EXPECT_EQ(screen->links.WaitingTask, t);
    EXPECT_FALSE(sceneClip()->mouseEnabled);  // the scene is suspended
    EXPECT_FALSE(engine.Inventory.Visible);
    pass(2);
    EXPECT_EQ(t->State, Task::PerFrame);
    pass();
    EXPECT_EQ(t->State, Task::Finished);
    // Finishing undoes what the start did: the screen and backdrop are hidden, the scene takes the
    // mouse again and the inventory comes back.
    EXPECT_FALSE(screen->visible);
    EXPECT_FALSE(fondo->visible);
    EXPECT_EQ(engine.ScreenTask, nullptr);
    EXPECT_TRUE(sceneClip()->mouseEnabled);
    EXPECT_TRUE(engine.Inventory.Visible);
}

// A screen shows the pointer when it opens and again when it closes: an
// item carried on the pointer (which hides it) is no longer where it points.
TEST_F(ScreenCommandTest, AScreenShowsThePointerAtItsStartAndItsFinish)
{
    Task* t = command("MUERE", "SCREEN", "", "");
    t->MovieName = "mcPerdiste";
    // The fixture's helper decides when the flow runs, so the start is passed to it as a function
    // instead of being called here.
    expectPointerShownAtStartAndFinish(*t, [this] { run(); });
}

TEST_F(ScreenCommandTest, TheScreensOwnCloseOrAScreenEndEndsTheWait)
{
    Task* t = command("MUERE", "SCREEN", "", "");
    t->MovieName = "mcPerdiste";
    Task* again = command("OTRA", "SCREEN", "", "");
    again->MovieName = "mcPerdiste";
    Task* end = command("CIERRA", "SCREEN", "END", "");
    prepare();
    // The flows are started one by one instead of through run(), because the second screen should
    // open after the first has closed, and the END after that.
    start(flows[0].first);
    EXPECT_EQ(t->State, Task::Running);
    ASSERT_EQ(screen->links.WaitingTask, t);
    screen->links.WaitingTask->Finish();  // the screen's close button
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_FALSE(screen->visible);

    start(flows[1].first, true);
    EXPECT_TRUE(screen->visible);
    // The END names no clip. It finishes the screen task the engine is holding, here the one from
    // OTRA, and ends at once itself.
    start(flows[2].first, true);
    EXPECT_EQ(end->State, Task::Finished);
    EXPECT_EQ(again->State, Task::Finished);
    EXPECT_FALSE(screen->visible);
    EXPECT_FALSE(fondo->visible);
    EXPECT_EQ(engine.ScreenTask, nullptr);
}

// A stop has to finish the waiting task properly and not just drop it, since it is the finish that
// hides the screen and clears ScreenTask.
TEST_F(ScreenCommandTest, StoppingAllTasksClosesTheScreen)
{
    Task* t = command("MUERE", "SCREEN", "", "");
    t->MovieName = "mcPerdiste";
    run();
    engine.StopAllTasks();
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_FALSE(screen->visible);
    EXPECT_EQ(engine.ScreenTask, nullptr);
}

}  // namespace
