// Event tasks and countdowns: a 5-second countdown fires after exactly 130
// passes, flags enable, pause, disable and cancel each other, a fired catch
// stops the running flows, and a pending flow keeps the events unchecked.
#include "flow_fixture.h"

namespace {

using flow_test::FlowTest;

// Holds a fully loaded countdown of five seconds with its clock, the flow it launches when it
// fires, and a separate flow to be stopped by that. Tests drive it by adding flags and counting
// passes. A test that changes what loading reads must call prepare() again.
class Countdown : public FlowTest {
protected:
    Countdown()
    {
        clock = bare(root.get(), "mcTimer");
        platform::TextFieldDef def;
        def.rect = platform::Rect::of(0, 0, 80, 20);
        text = clock->addChild(Clip::createTextField("txtTimer", def, &stage.runtime()));
        // The clock starts hidden, so a visible clock in a test means that the countdown has shown
        // it.
        clock->visible = false;

        Flow* watch = flow("TIMER_PRUEBA");
        timer = watch->AddTask("TIMER", "EVENT", "TIMER", "", "");
        // At 26 passes a second, five seconds make 5 x 26 = 130 passes. The pass counts in the
        // tests below are built on this number.
        timer->TimerSeconds = 5;
        timer->EnableAction = "ACTIVA_TIMER_PRUEBA";
        timer->DisableAction = "DESACTIVA_TIMER_PRUEBA";
        timer->PauseAction = "PAUSA_TIMER_PRUEBA";
        timer->FriendToLunch = "DELAY_ATRAPA_PRUEBA";
        // Lets the countdown run in whatever room is current. An event that leaves this field
        // alone is tied to its own room, as the danger zone test on another room shows.
        timer->SceneBound = false;
        timer->mcTimer = clock;
        timer->FireAction = "ATRAPADO";

        Flow* catchFlow = flow("DELAY_ATRAPA_PRUEBA");
        catchFlow->AddTask("ATRAPA", "DATA", "", "", "START");
        catcher = catchFlow;

        Flow* other = flow("LIBRE");
        other->AddTask("CORRE", "DATA", "", "", "START");
        runner = other;
        // Loading comes last because it links the tasks and lists the events: the clock's link
        // back to its countdown is made here, so mcTimer has to be set before.
        prepare();
    }
    Clip* clock = nullptr;
    Clip* text = nullptr;
    Task* timer = nullptr;
    Flow* catcher = nullptr;
    Flow* runner = nullptr;
};

TEST_F(Countdown, FiveSecondsShowTheClockAndFireAfterExactly130Passes)
{
    EXPECT_EQ(engine.nEventScenes(), 1);
    EXPECT_EQ(timer->ParentScene, scene);
    // The runner starts as a free flow so that the firing has something to stop: the count of free
    // flows goes from 1 to 0.
    start(runner, true);
    engine.AddAction("ACTIVA_TIMER_PRUEBA");
    EXPECT_FALSE(engine.HasAction("ACTIVA_TIMER_PRUEBA"));  // taken by the event, not stored
    EXPECT_TRUE(timer->HasEnableAction);
    pass();  // pass 1: enabled, started and ticked once
    EXPECT_TRUE(timer->Waiting);
    EXPECT_EQ(timer->TimerState, "E");
    EXPECT_TRUE(clock->visible);
    EXPECT_EQ(text->text(), "00:05");
    EXPECT_TRUE(engine.TimerRunning);
    EXPECT_EQ(engine.TimerTask, timer);
    pass(25);
    EXPECT_EQ(text->text(), "00:04");  // one second is 26 passes
    // Passes so far are 1 + 25 + 103 = 129. Four full seconds have taken 104 of them, so the
    // counter stands at 1 and the last second lacks a single pass.
    pass(103);                         // pass 129
    EXPECT_EQ(timer->TimerCounter, 1);
    EXPECT_FALSE(logged("TIMER ALCANZADO"));
    EXPECT_EQ(engine.nFreeFlows(), 1);
    pass();  // pass 130: fires
    EXPECT_TRUE(logged("***************TIMER ALCANZADO :TIMER_PRUEBA"));
    EXPECT_EQ(engine.FriendToLunch, catcher);
    EXPECT_EQ(engine.nFreeFlows(), 0);  // the running flows stop
    EXPECT_FALSE(clock->visible);
    EXPECT_EQ(engine.TimerTask, nullptr);
    EXPECT_TRUE(engine.HasAction("ATRAPADO"));
    EXPECT_FALSE(timer->Waiting);
    pass();  // the catch starts as the main flow at the next pass
    EXPECT_EQ(engine.curFlowFriend, catcher);
}

TEST_F(Countdown, TheClockLinksBackToItsCountdownFromLoading)
{
    // No pass has run yet, so the link can only come from loading.
    EXPECT_EQ(clock->links.PadreTask, timer);
}

// A test build shows a countdown that has no clock on the root's clock, faded,
// and gives the clock back when the countdown stops; other builds show nothing.
TEST_F(Countdown, WithoutAClockATestBuildBorrowsTheRootsClockUntilItStops)
{
    // The countdown loses its clock after loading, while the clip itself stays on the root under
    // the name mcTimer, where a test build can find it.
    timer->mcTimer = nullptr;
    // The plain build goes first because it expects the text field still empty, and the borrowing
    // run writes "00:05" into it.
    for (bool testBuild : {false, true}) {
        SCOPED_TRACE(testBuild);
        main.TestVersion = testBuild;
        engine.AddAction("ACTIVA_TIMER_PRUEBA");
        pass();
        EXPECT_EQ(timer->TimerState, "E");
        EXPECT_EQ(clock->visible, testBuild);
        EXPECT_DOUBLE_EQ(clock->alpha, testBuild ? 0.35 : 1);
        EXPECT_EQ(text->text(), testBuild ? "00:05" : "");
        engine.AddAction("DESACTIVA_TIMER_PRUEBA");
        pass();
        EXPECT_EQ(timer->TimerState, "S");
        EXPECT_FALSE(clock->visible);
        EXPECT_DOUBLE_EQ(clock->alpha, 1);
        // The borrowed clock must not stay on the task, or the countdown would later pass for one
        // with a clock of its own.
        EXPECT_EQ(timer->mcTimer, nullptr);
    }
}

TEST_F(Countdown, ThePauseFlagFreezesTheClockAndEnablingResumesIt)
{
    engine.AddAction("ACTIVA_TIMER_PRUEBA");
    pass(30);
    // 26 of the 30 passes used up the first second, and four belong to the next. The frame counter
    // is kept as well, so that the pause is shown to freeze the part of a second too.
    EXPECT_EQ(timer->TimerCounter, 4);
    const int frames = timer->TimerFrameCounter;
    engine.AddAction("PAUSA_TIMER_PRUEBA");
    EXPECT_TRUE(engine.HasAction("PAUSA_TIMER_PRUEBA"));  // stored like any flag
    pass();
    EXPECT_FALSE(engine.HasAction("PAUSA_TIMER_PRUEBA"));  // consumed by the check
    EXPECT_EQ(timer->TimerState, "P");
    // A running clock would lose two more seconds in 60 passes, since 2 x 26 = 52.
    pass(60);
    EXPECT_EQ(timer->TimerCounter, 4);
    EXPECT_EQ(timer->TimerFrameCounter, frames);
    // The same flag does two things: on a paused countdown it goes on from 4, on a running one it
    // starts over at 5.
    engine.AddAction("ACTIVA_TIMER_PRUEBA");
    pass();
    EXPECT_EQ(timer->TimerState, "E");
    EXPECT_EQ(timer->TimerCounter, 4);  // resumed, not restarted
    engine.AddAction("ACTIVA_TIMER_PRUEBA");
    pass();
    EXPECT_EQ(timer->TimerCounter, 5);  // enabling a running countdown restarts it
}

TEST_F(Countdown, EnableAndDisableFlagsAddedBeforeTheSchedulerSeesThemCancelEachOther)
{
    // No pass runs between the two flags, so the countdown has only noted the first when the
    // second arrives. The next pass drops both and leaves it stopped.
    engine.AddAction("ACTIVA_TIMER_PRUEBA");
    engine.AddAction("DESACTIVA_TIMER_PRUEBA");
    EXPECT_FALSE(engine.HasAction("DESACTIVA_TIMER_PRUEBA"));
    pass();
    EXPECT_TRUE(logged("*************SE ABORTA EL INICIO  DEL TIMER :TIMER_PRUEBA"));
    EXPECT_FALSE(timer->Waiting);
    EXPECT_FALSE(timer->HasEnableAction);
    EXPECT_FALSE(timer->HasDisableAction);
    EXPECT_EQ(timer->TimerState, "S");
    // 200 passes are more than the 130 a countdown needs, so one that had started after all would
    // have fired by now.
    pass(200);
    EXPECT_FALSE(logged("TIMER ALCANZADO"));
}

TEST_F(Countdown, ADisableFlagStopsARunningCountdownAtOnce)
{
    engine.AddAction("ACTIVA_TIMER_PRUEBA");
    pass(10);
    engine.AddAction("DESACTIVA_TIMER_PRUEBA");
    // Checked without a pass: a running countdown is stopped inside AddAction itself.
    EXPECT_EQ(timer->TimerState, "S");
    EXPECT_FALSE(timer->Waiting);
    EXPECT_FALSE(clock->visible);
    engine.AddAction("DESACTIVA_TIMER_PRUEBA");  // not running: only logged
    EXPECT_TRUE(logged("No está corriendo el timer"));
}

TEST_F(Countdown, TheDisableFlagAfterTheCatchWasScheduledCancelsTheCatch)
{
    engine.AddAction("ACTIVA_TIMER_PRUEBA");
    pass(130);
    EXPECT_TRUE(logged("TIMER ALCANZADO"));
    EXPECT_EQ(engine.FriendToLunch, catcher);  // no main flow ran: the catch starts at the next pass
    // The countdown has already fired, but its catch is only pending. The disable flag still takes
    // it back, and the pass after it starts nothing.
    engine.AddAction("DESACTIVA_TIMER_PRUEBA");
    EXPECT_EQ(engine.FriendToLunch, nullptr);
    pass();
    EXPECT_EQ(engine.curFlowFriend, nullptr);
}

TEST_F(Countdown, NoEventIsCheckedWhileAFlowIsPending)
{
    engine.AddAction("ACTIVA_TIMER_PRUEBA");
    pass();
    const int frames = timer->TimerFrameCounter;
    // This flow is never started. It only fills the pending slot, and pass() does not advance the
    // frames it waits for.
    Flow* blocker = flow("DELAY_OTRO");
    blocker->AddTask("D", "DATA", "", "", "START");
    engine.FriendToLunch = blocker;
    engine.TotalFramesDelay = 1000;  // stays pending
    pass(10);
    EXPECT_EQ(timer->TimerFrameCounter, frames);
    EXPECT_FALSE(engine.TimerRunning);
}

TEST_F(Countdown, AnIgnoredMainFlowDelaysTheFiringButNotTheCount)
{
    Flow* talk = flow("CHARLA");
    talk->AddTask("D", "DATA", "", "", "START");
    // The ignored flows are one text with ";" between the names. Here CHARLA is the one that
    // matters, as it runs as the main flow.
    timer->SetIgnoredFlows("CHARLA;OTRA");
    // CHARLA was added after the constructor's loading, so it has to be linked by a second one
    // before it can start.
    prepare();
    engine.AddAction("ACTIVA_TIMER_PRUEBA");
    start(talk);
    // The count runs out after 130 passes and then stays at 0 for the other 70, with the firing
    // held back until CHARLA ends.
    pass(200);
    EXPECT_EQ(timer->TimerCounter, 0);
    EXPECT_FALSE(logged("TIMER ALCANZADO"));
    engine.FinishFlow();
    pass();
    EXPECT_TRUE(logged("TIMER ALCANZADO"));
}

TEST(CountdownText, IsMinutesAndSecondsWithLeadingZeros)
{
    // 75 seconds are one minute and 15 seconds.
    EXPECT_EQ(CountdownText(75), "01:15");
    EXPECT_EQ(CountdownText(5), "00:05");
    EXPECT_EQ(CountdownText(600), "10:00");
    EXPECT_EQ(CountdownText(0), "00:00");
}

// Adds nothing to the fixture. It groups the tests of events that watch a state and not a clock,
// each of which builds its own event and calls prepare() itself.
class DangerZone : public FlowTest {};

TEST_F(DangerZone, AHaveActionEventFiresWhenItsFlagHoldsAndStartsItsFlowAsAFreeFlow)
{
    Flow* watch = flow("ZONA");
    Task* zone = watch->AddTask("Z", "EVENT", "HAVE_ACTION", "", "");
    zone->EnableAction = "ACTIVA_CHECKZONE_PRUEBA";
    zone->RequiredAction = "PISO_ROTO";
    zone->FriendToLunch = "DELAY_CAE";
    zone->StartAsFreeFlow = true;
    Flow* fall = flow("DELAY_CAE");
    fall->AddTask("CAE", "DATA", "", "", "START");
    Flow* other = flow("OTRO");
    other->AddTask("D", "DATA", "", "", "START");
    prepare();
    // A main flow runs during the test, so that the check after the firing can show it was left
    // alone.
    start(other);
    engine.AddAction("ACTIVA_CHECKZONE_PRUEBA");
    pass(5);
    EXPECT_TRUE(zone->Waiting);
    EXPECT_EQ(engine.nFreeFlows(), 0);
    engine.AddAction("PISO_ROTO");
    pass();
    EXPECT_EQ(engine.nFreeFlows(), 1);
    // Free flows are numbered from 1, so the first one is at index 1 and not 0.
    EXPECT_EQ(engine.FreeFlows[1], fall);
    EXPECT_EQ(engine.curFlowFriend, other);  // a free-flow catch stops nothing
    EXPECT_FALSE(zone->Waiting);
}

TEST_F(DangerZone, AnEventBoundToItsSceneIsNotCheckedInAnotherRoom)
{
    Flow* watch = flow("ZONA");
    Task* zone = watch->AddTask("Z", "EVENT", "HAVE_ACTION", "", "");
    // No required flag is set, so this event fires in the same pass that enables it. That is why
    // one pass back in its room is enough below.
    zone->EnableAction = "ACTIVA_CHECKZONE_PRUEBA";
    zone->FriendToLunch = "DELAY_CAE";
    flow("DELAY_CAE")->AddTask("CAE", "DATA", "", "", "START");
    prepare();
    engine.AddAction("ACTIVA_CHECKZONE_PRUEBA");
    engine.curScene = addScene("CUARTO_OTRO");
    pass(3);
    EXPECT_FALSE(zone->Waiting);
    EXPECT_TRUE(zone->HasEnableAction);  // taken up when its room is current again
    engine.curScene = scene;
    pass();  // enabled and fired; the frame's flow work ends there
    EXPECT_EQ(engine.FriendToLunch, holder->FindFriend("DELAY_CAE"));
    pass();
    EXPECT_EQ(engine.FriendToLunch, nullptr);
    EXPECT_EQ(engine.curFlowFriend, holder->FindFriend("DELAY_CAE"));
}

TEST_F(DangerZone, AMissingDangerZoneIsLoggedInEveryCheckAndNeverFires)
{
    // The character and its mcGraph are there, so the danger zone is the only clip the check
    // lacks.
    scene->Personaje = bare(sceneClip(), "mcPexo");
    bare(scene->Personaje, "mcGraph");
    Flow* watch = flow("ZONA");
    Task* zone = watch->AddTask("Z", "EVENT", "HIT_CHAR", "", "");
    zone->EnableAction = "ACTIVA_CHECKZONE_PRUEBA";
    zone->ZoneMovieName = "mcZonaNoHay";
    zone->FriendToLunch = "DELAY_CAE";
    flow("DELAY_CAE")->AddTask("CAE", "DATA", "", "", "START");
    prepare();
    engine.AddAction("ACTIVA_CHECKZONE_PRUEBA");
    pass(3);
    // Three passes make three checks and three lines, the pass that enables the event included.
    EXPECT_EQ(loggedCount("EL MOVIE :mcZonaNoHay no existe"), 3);
    EXPECT_TRUE(zone->Waiting);
    EXPECT_EQ(engine.FriendToLunch, nullptr);
}

}  // namespace
