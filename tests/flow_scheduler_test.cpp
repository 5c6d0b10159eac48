// The scheduler: passes in which tasks start and finish (chains declared in
// and out of parent order, frames at end, launcher fan-out, manual tasks),
// the second idle pass, the main flow's refusal of a second start, free and
// pending flows, stopping, and the loading checks of a flow.
#include "flow_fixture.h"
#include "scene/movie_character_record.h"

namespace {

using flow_test::FlowTest;

// One row becomes one AddTask call. A parent of "START" makes the start task, another task's id
// makes a child of that task, and an empty string makes a manual task.
struct TaskRow {
    const char* id;
    const char* type;
    const char* parent;
    // Frames the task still holds after its work is done. With 0 a DUMMY finishes in the pass that
    // starts it.
    int finishDelay;
};
struct TraceCase {
    const char* name;
    // The order of the rows is part of the case, because a launch pass visits the tasks in the
    // order they were made.
    std::vector<TaskRow> tasks;
    // Expected pass of the start and finish line of each task, in table order; -1: never.
    std::vector<std::pair<int, int>> passes;
    // The pass that ends the flow, which is its second idle one. A pass in which tasks start and
    // also finish counts as idle, so a chain that is done in pass 1 gives 2 here.
    int flowEnd;
};

class SchedulerTrace : public FlowTest, public ::testing::WithParamInterface<TraceCase> {};

// Builds the flow of the case, runs it and compares the recorded pass numbers. Pass 0 is the start
// itself, before the first call of pass(), so a start task of type DUMMY is expected at {0, 0}.
TEST_P(SchedulerTrace, TasksStartAndFinishInTheExpectedPasses)
{
    const TraceCase& c = GetParam();
    Flow* f = flow("TRAZA");
    // FinishDelay is set on the returned task while the flow is still being built, so it is in
    // place before prepare() and start().
    for (const TaskRow& row : c.tasks) f->AddTask(row.id, row.type, "", "", row.parent)->FinishDelay = row.finishDelay;
    prepare();
    start(f);
    // Twice the latest pass expected in the table, which is 6. A task recorded as -1 has therefore
    // had passes left over in which it could have started.
    pass(12);
    for (size_t k = 0; k < c.tasks.size(); ++k) {
        SCOPED_TRACE(c.tasks[k].id);
        // The index is not checked, so a case needs one entry in passes for each of its tasks.
        EXPECT_EQ(started(c.tasks[k].id), c.passes[k].first);
        EXPECT_EQ(finished(c.tasks[k].id), c.passes[k].second);
    }
    EXPECT_EQ(flowEnded("TRAZA"), c.flowEnd);
    // Whichever path a case takes, the end of the flow has to free the main slot and give the
    // mouse back.
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_FALSE(engine.MouseBlocked);
}

// The first two cases hold the same chain and differ only in row order. With C before B, C is
// visited in pass 1 while B has not finished yet, so it has to wait for pass 2. In the third case
// B finishes in pass 5, C follows in the same pass, and that pass is already the first idle one,
// hence the end at 6.
INSTANTIATE_TEST_SUITE_P(
    Chains, SchedulerTrace,
    ::testing::Values(
        // Each task made after its parent: the whole chain runs in one pass.
        TraceCase{"InParentOrder",
                  {{"A", "DUMMY", "START", 0}, {"B", "DUMMY", "A", 0}, {"C", "DUMMY", "B", 0}},
                  {{0, 0}, {1, 1}, {1, 1}},
                  2},
        // A task made before its parent launches one pass later.
        TraceCase{"OutOfParentOrder",
                  {{"A", "DUMMY", "START", 0}, {"C", "DUMMY", "B", 0}, {"B", "DUMMY", "A", 0}},
                  {{0, 0}, {2, 2}, {1, 1}},
                  2},  // C was idle (state 0) in pass 1, so pass 2 is the second idle pass
        // Frames at end reached in the launch pass of pass 1: 1, 2, 3 in the next passes, finished in the fourth.
        TraceCase{"FinishDelayFromTheLaunchPass",
                  {{"A", "DUMMY", "START", 0}, {"B", "DUMMY", "A", 3}, {"C", "DUMMY", "B", 0}},
                  {{0, 0}, {1, 5}, {5, 5}},
                  6},
        // A start task that finishes at once and nothing else: two passes after the start.
        TraceCase{"LoneStartTask", {{"A", "DUMMY", "START", 0}}, {{0, 0}}, 2},
        // A manual task (no parent) is never started by the scheduler.
        TraceCase{"ManualTaskNeverLaunched",
                  {{"A", "DUMMY", "START", 0}, {"M", "DUMMY", "", 0}, {"B", "DUMMY", "A", 0}},
                  {{0, 0}, {-1, -1}, {1, 1}},
                  2}),
    [](const ::testing::TestParamInfo<TraceCase>& traceCase) { return std::string(traceCase.param.name); });

// The counterpart of the table's FinishDelayFromTheLaunchPass. There a delay of 3 that begins in
// pass 1 ends in pass 5, four passes later. Here the work ends while tasks are being ticked in
// pass 2, that same pass counts 1, and the task also ends in pass 5, only three passes later.
TEST_F(FlowTest, FramesAtEndReachedInTheTickPassCountOneInThatPass)
{
    Flow* f = flow("ESPERA");
    f->AddTask("A", "DUMMY", "", "", "START");
    Task* wait = f->AddTask("W", "WAIT_FOR_ACTION", "", "SENAL", "A");
    // Far more frames than the five passes run here, so it is the action that ends the wait.
    wait->WaitForActionFrames = 100;
    wait->FinishDelay = 3;
    prepare();
    start(f);
    pass();  // W starts and waits for the flag (state 10)
    EXPECT_EQ(wait->State, Task::PerFrame);
    // The name has to match the fourth argument given to AddTask for W.
    engine.AddAction("SENAL");
    pass();  // pass 2: Process finishes it, then the frames at end count 1
    EXPECT_EQ(wait->State, Task::FramesAtEnd);
    EXPECT_EQ(wait->curWaitFramesAtEnd, 1);
    pass(2);
    EXPECT_EQ(wait->curWaitFramesAtEnd, 3);
    // Reaching the full count of 3 in pass 4 is not yet the end. The task finishes in the pass
    // after it.
    EXPECT_EQ(finished("W"), -1);
    pass();
    EXPECT_EQ(finished("W"), 5);
    EXPECT_EQ(wait->State, Task::Finished);
}

// conFinalizado counts the idle passes. Pass 6 brings it to 1 with the flow still current, and
// pass 7 brings it to 2 and ends the flow.
TEST_F(FlowTest, AFlowEndsOnItsSecondIdlePassAndABusyPassStartsTheCountAgain)
{
    Flow* f = flow("DATOS");
    Task* data = f->AddTask("D", "DATA", "", "", "START");
    prepare();
    start(f);
    pass(5);
    EXPECT_EQ(engine.curFlowFriend, f);  // DATA never finishes by itself
    // Called outside the scheduler, so the flow learns of it only when the next pass finds nothing
    // busy.
    data->Finish();                       // between passes 5 and 6
    pass();
    EXPECT_EQ(f->conFinalizado, 1);
    EXPECT_EQ(engine.curFlowFriend, f);
    pass();
    EXPECT_EQ(flowEnded("DATOS"), 7);
    EXPECT_EQ(f->State, 0);
    // The count is left at 2 after the end and is not cleared by it.
    EXPECT_EQ(f->conFinalizado, 2);
}

// A launcher overrides the normal wait for parents. X also depends on NUNCA, which never runs, and
// Y knows L only as a finish parent, yet both start in pass 1 together with L.
TEST_F(FlowTest, ALauncherStartsItsChildrenAtOnceWhateverTheirOtherParents)
{
    Flow* f = flow("ABANICO");
    f->AddTask("A", "DUMMY", "", "", "START");
    f->AddTask("L", "LUNCHER", "", "", "A");
    f->AddTask("NUNCA", "DATA", "", "", "");  // manual: never starts
    Task* x = f->AddTask("X", "DUMMY", "", "", "L");
    // Under the normal rule this second parent would hold X back for good, since NUNCA never
    // finishes.
    x->AddParent("NUNCA");
    Task* y = f->AddTask("Y", "DUMMY", "", "", "");
    y->AddFinishParent("L");
    prepare();
    start(f);
    pass();
    EXPECT_EQ(started("L"), 1);
    EXPECT_EQ(started("X"), 1);
    EXPECT_EQ(started("Y"), 1);
    EXPECT_EQ(started("NUNCA"), -1);
    // Y was made with an empty parent, as a manual task is, but reads NORMAL once it has been
    // given a parent and launched.
    EXPECT_EQ(y->LaunchMode, "NORMAL");
}

// J has an ordinary parent that keeps running and a finish parent that ends at once. The finish
// parent alone is enough: RAPIDA starts and ends in pass 1, and J starts in that pass while LENTA
// is still busy.
TEST_F(FlowTest, AFinishParentLaunchesBeforeAllParentsHaveFinished)
{
    Flow* f = flow("FINISH");
    f->AddTask("A", "DUMMY", "", "", "START");
    Task* slow = f->AddTask("LENTA", "DATA", "", "", "A");
    f->AddTask("RAPIDA", "DUMMY", "", "", "A");
    Task* join = f->AddTask("J", "DUMMY", "", "", "LENTA");
    join->AddFinishParent("RAPIDA");
    prepare();
    start(f);
    pass(2);
    EXPECT_EQ(started("J"), 1);  // made after RAPIDA: in the same launch pass
    EXPECT_EQ(slow->State, Task::Running);
}

TEST_F(FlowTest, ASecondMainFlowIsRefusedWhileOneRunsAndFreeFlowsRunBeside)
{
    Flow* first = flow("PRIMERO");
    first->AddTask("D", "DATA", "", "", "START");
    Flow* second = flow("SEGUNDO");
    second->AddTask("A", "DUMMY", "", "", "START");
    Flow* beside = flow("LIBRE");
    beside->AddTask("D", "DATA", "", "", "START");
    prepare();
    start(first);
    EXPECT_TRUE(engine.MouseBlocked);
    // Refused with a log line that names the running flow. Nothing is queued, and PRIMERO stays
    // the main flow.
    start(second);
    EXPECT_TRUE(logged("Hay un main flow en curso, salimos y dejamos que se cumplan las tareas del flow actual: PRIMERO"));
    EXPECT_EQ(engine.curFlowFriend, first);
    // The second argument starts the flow as a free one, which does not need the main slot and so
    // is not refused.
    start(beside, true);
    EXPECT_EQ(engine.nFreeFlows(), 1);
    EXPECT_TRUE(logged("==========================Se inicia el Flujo Libre: LIBRE"));
    // Both running flows have a task called D, and the log tells them apart by format: a free
    // flow's line begins with ###### and has no state, while the main flow's begins with --- and
    // ends in State=0.
    EXPECT_TRUE(logged("######Empieza la tarea:  D de Tipo: DATA y Subtipo:"));
    EXPECT_TRUE(logged("%%%%%%%%%%%%%%%%%%%%%%%%%%Se inicia el flujo: PRIMERO"));
    EXPECT_TRUE(logged("---Empieza la tarea:  D de Tipo: DATA y Subtipo: State=0"));
    pass(3);
    // Ending a free flow removes it from the list of free flows and must leave the main slot
    // alone, as the last check shows.
    engine.FinishFlow(beside, true);
    EXPECT_EQ(engine.nFreeFlows(), 0);
    EXPECT_TRUE(logged("==========================Termino el Flujo Libre: LIBRE"));
    EXPECT_EQ(engine.curFlowFriend, first);
}

// A DELAY task does not start its flow itself. It puts the flow into engine.FriendToLunch, where
// it waits until the main slot is free. Here it is queued in pass 1 and started in pass 2, in the
// very pass that ends PRINCIPAL.
TEST_F(FlowTest, APendingFlowStartsWhenTheMainFlowEnds)
{
    Flow* mainFlow = flow("PRINCIPAL");
    mainFlow->AddTask("A", "DUMMY", "", "", "START");
    Task* delay = mainFlow->AddTask("RETRASO", "DELAY", "", "0", "A");
    // Item and flow name together identify the flow to queue. The flows made by flow() belong to
    // this item.
    delay->ItemName = "DELAY_CUARTO_PRUEBA";
    delay->FriendToLunch = "DELAY_SIGUE";
    Flow* next = flow("DELAY_SIGUE");
    next->AddTask("B", "DATA", "", "", "START");
    prepare();
    start(mainFlow);
    pass();
    EXPECT_EQ(engine.FriendToLunch, next);
    pass();  // the mainFlow flow's second idle pass ends it, and the pending flow starts
    EXPECT_EQ(flowEnded("PRINCIPAL"), 2);
    EXPECT_EQ(engine.curFlowFriend, next);
    EXPECT_EQ(engine.FriendToLunch, nullptr);
    // The start task of the new flow begins as part of starting it, so B carries the number of the
    // pass that ended the other flow.
    EXPECT_EQ(started("B"), 2);
}

// The delay of 2 becomes 30 frames, so one unit is 15. The delaying flow is a free one, which
// leaves the main slot empty and makes the frame count the only thing that holds the pending flow
// back.
TEST_F(FlowTest, ADelayOfTwoUnitsWaitsItsThirtyFramesWhenNoMainFlowRuns)
{
    Flow* freeFlow = flow("LIBRE");
    Task* delay = freeFlow->AddTask("RETRASO", "DELAY", "", "2", "START");
    delay->ItemName = "DELAY_CUARTO_PRUEBA";
    delay->FriendToLunch = "DELAY_SIGUE";
    Flow* next = flow("DELAY_SIGUE");
    next->AddTask("B", "DATA", "", "", "START");
    prepare();
    EXPECT_EQ(delay->DelayFrames, 30);
    start(freeFlow, true);
    for (int frame = 0; frame < 29; ++frame) {
        // pass() does not advance the delay, so the test counts the frames itself, and only while
        // a flow is pending. The DELAY task already ran at the start, so the first round counts 1
        // and the 29 rounds reach 29.
        if (engine.FriendToLunch && engine.curFramesDelay < engine.TotalFramesDelay) ++engine.curFramesDelay;
        pass();
    }
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    // The thirtieth frame. The pass after it finds the total reached and starts the pending flow
    // in the main slot.
    ++engine.curFramesDelay;
    pass();
    EXPECT_EQ(engine.curFlowFriend, next);
}

// Stopping the tasks of PRINCIPAL already ends it and starts the pending flow. When control
// returns to the outer FinishFlow, the main slot holds DELAY_SIGUE, and the outer call must not
// clear that slot or release the mouse.
TEST_F(FlowTest, FinishingAFlowWithItsTasksStoppedLeavesTheNextPendingFlowRunning)
{
    Flow* mainFlow = flow("PRINCIPAL");
    mainFlow->AddTask("D", "DATA", "", "", "START");
    Flow* next = flow("DELAY_SIGUE");
    next->AddTask("B", "DATA", "", "", "START");
    prepare();
    start(mainFlow);
    // Queued directly, without a DELAY task, so that the flow is pending at the exact moment the
    // main flow is finished.
    engine.FriendToLunch = next;
    engine.FinishFlow(mainFlow, true);
    EXPECT_EQ(engine.curFlowFriend, next);  // started by the inner end, not orphaned by a second one
    EXPECT_EQ(next->State, 1);
    EXPECT_TRUE(engine.MouseBlocked);
    // A second count here would mean that both the inner and the outer call had gone through the
    // whole end of the flow.
    EXPECT_EQ(loggedCount("Termino el flujo: PRINCIPAL"), 1);
    pass(3);
    EXPECT_EQ(engine.curFlowFriend, next);
}

struct MissingStartCase {
    const char* name;
    bool mainRuns;         // a main flow runs when the flow without START is started
    bool startedFree;      // the flow without START is started as a free flow
    const char* stopLine;  // the StopAllTasks line expected
    bool besideStopped;    // the free flow that was running beside
};

class MissingStart : public FlowTest, public ::testing::WithParamInterface<MissingStartCase> {};

// The error is raised by start() itself, with no pass needed. What it stops depends on how the
// flow was started and on whether a main flow is running, and the three cases cover these
// combinations.
TEST_P(MissingStart, IsACriticalErrorThatStopsTheMainFlowOrEveryFlow)
{
    const MissingStartCase& c = GetParam();
    Flow* empty = flow("VACIO");
    // The flow is not empty of tasks. X has no parent, so it is a manual task and there is nothing
    // to start with.
    empty->AddTask("X", "DUMMY", "", "", "");
    Flow* mainFlow = flow("PRINCIPAL");
    Task* mainTask = mainFlow->AddTask("M", "DATA", "", "", "START");
    Flow* beside = flow("LIBRE");
    beside->AddTask("L", "DATA", "", "", "START");
    prepare();
    // This free flow runs in every case, to show whether the stop reaches beyond the main flow. It
    // does so only when there is no main flow to stop.
    start(beside, true);
    if (c.mainRuns) start(mainFlow);
    start(empty, c.startedFree);
    EXPECT_TRUE(logged("CRITICAL ERROR!!!!!! NO SE HA DEFINIDO NINGUNA TAREA <START> PARA EL FLUJO: VACIO"));
    EXPECT_TRUE(logged(c.stopLine));
    EXPECT_EQ(started("X"), -1);
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_EQ(engine.IsFreeFlowRunning(beside), !c.besideStopped);
    // M sits in none of the engine's task slots, so the stop ends its flow without finishing it.
    // StopAllTasksFinishesTheSlotsOfTheFlowAndEndsIt shows the other side, a task in PanelTask
    // that does get finished.
    EXPECT_EQ(mainTask->State, c.mainRuns ? Task::Running : Task::Idle);  // stopping keeps the task states
    EXPECT_FALSE(engine.MouseBlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, MissingStart,
    ::testing::Values(
        // As the main flow it stops itself, and only itself.
        MissingStartCase{"AsTheMainFlow", false, false, "....Detenemos el flujo: VACIO con (StopAllTasks)!!!", false},
        // As a free flow beside a main flow it stops the main flow.
        MissingStartCase{"FreeBesideAMainFlow", true, true, "....Detenemos el flujo: PRINCIPAL con (StopAllTasks)!!!",
                         false},
        // As a free flow with no main flow it stops every flow.
        MissingStartCase{"FreeWithoutAMainFlow", false, true, "....Detenemos todos los flujos con (StopAllTasks)!!!",
                         true}),
    [](const ::testing::TestParamInfo<MissingStartCase>& row) { return std::string(row.param.name); });

// For a target in the inventory the ordinary START task does not count. Unlike a flow with no
// START at all, this is no error: the flow takes the main slot, finds nothing to do and ends
// quietly in pass 2.
TEST_F(FlowTest, AFlowOfAHeldTargetWithoutStartInvStartsNoTaskAndEndsAfterTwoIdlePasses)
{
    objItem* key = engine.AddItem(nullptr, "LLAVE", "W");
    Flow* f = key->AddFriend("USAR");
    f->AddTask("A", "DUMMY", "", "", "START");
    prepare();
    f->TargetItem = key;
    // This is what makes the target a held one. It has to be set before start(), which decides
    // whether the START task runs.
    key->InInventory = true;
    start(f);
    EXPECT_TRUE(logged("Se inicia el flujo: USAR"));
    EXPECT_EQ(engine.curFlowFriend, f);
    pass(2);
    EXPECT_EQ(started("A"), -1);
    EXPECT_EQ(flowEnded("USAR"), 2);
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_FALSE(engine.MouseBlocked);
    EXPECT_FALSE(logged("CRITICAL ERROR"));
    EXPECT_FALSE(logged("StopAllTasks"));
}

// The filter looks at the subtype of the walker's current task: MOUSE passes it, CHARACTER does
// not. The tasks are only assigned to the walker, so the flow is neither prepared nor started.
TEST_F(FlowTest, OnlyAWalkToAClickCountsWhenAskedForClickWalksOnly)
{
    MovieCharacterRecord* walker = engine.LinkMovieCharacter(*engine.AddItem(bare(sceneClip(), "mcPexo"), "PEXO", "W"));
    Flow* f = flow("CAMINA");
    Task* toCharacter = f->AddTask("C", "WALK", "CHARACTER", "", "");
    Task* toClick = f->AddTask("M", "WALK", "MOUSE", "", "");
    EXPECT_FALSE(engine.IsAnyCharacterWalking());
    walker->swWalking = true;
    walker->WalkTask = toCharacter;
    EXPECT_TRUE(engine.IsAnyCharacterWalking());
    EXPECT_FALSE(engine.IsAnyCharacterWalking(true));
    walker->WalkTask = toClick;
    EXPECT_TRUE(engine.IsAnyCharacterWalking(true));
}

TEST_F(FlowTest, StopAllTasksFinishesTheSlotsOfTheFlowAndEndsIt)
{
    Flow* mainFlow = flow("PRINCIPAL");
    Task* panel = mainFlow->AddTask("D", "DATA", "", "", "START");
    Flow* other = flow("LIBRE");
    Task* screen = other->AddTask("S", "DATA", "", "", "START");
    prepare();
    start(mainFlow);
    start(other, true);
    // The slots are filled by hand with DATA tasks, one from each flow, to show that the stop
    // picks them by the flow they belong to.
    engine.PanelTask = panel;
    engine.ScreenTask = screen;
    engine.StopAllTasks(mainFlow);
    EXPECT_TRUE(logged("....Detenemos el flujo: PRINCIPAL con (StopAllTasks)!!!"));
    EXPECT_EQ(panel->State, Task::Finished);
    EXPECT_EQ(engine.PanelTask, nullptr);
    EXPECT_EQ(screen->State, Task::Running);  // another flow's slot stays
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_EQ(engine.nFreeFlows(), 1);
    // Without an argument it stops every flow, so the free flow and its slot, spared by the call
    // above, go too.
    engine.StopAllTasks();
    EXPECT_EQ(screen->State, Task::Finished);
    EXPECT_EQ(engine.nFreeFlows(), 0);
}

// R sets up the restriction and names the flow to run instead, and P adds a pattern of allowed
// items. Starting a flow of an item outside the pattern then runs NO_PUEDES in place of the
// requested flow.
TEST_F(FlowTest, ARestrictedItemStartsTheRestrictionsFlowInstead)
{
    objItem* door = engine.AddItem(nullptr, "PUERTA", "D");
    Flow* open = door->AddFriend("ABRIR");
    open->AddTask("A", "DATA", "", "", "START");
    Flow* setup = flow("RESTRINGE");
    Task* restrict = setup->AddTask("R", "ITEM_RESTRICTION", "START", "", "START");
    restrict->ItemName = "DELAY_CUARTO_PRUEBA";
    restrict->FriendToLunch = "NO_PUEDES";
    setup->AddTask("P", "ITEM_RESTRICTION", "ADD", "ARM%", "R");
    Flow* refuse = flow("NO_PUEDES");
    refuse->AddTask("N", "DATA", "", "", "START");
    prepare();
    start(setup);
    // P has to run and the setup flow has to end before another main flow can be started. The
    // restriction outlives its flow, as RestrictionTask shows.
    pass(3);
    EXPECT_EQ(engine.RestrictionTask, restrict);
    // The % stands for the rest of the name and case is ignored, so ARM% allows armario_2. PUERTA
    // does not begin with ARM and is refused.
    EXPECT_TRUE(engine.IsItemAllowed("armario_2"));
    EXPECT_FALSE(engine.IsItemAllowed("PUERTA"));
    start(open);
    EXPECT_TRUE(logged("Se lanza el flujo alternativo de Restricción porque el item: PUERTA está restringido"));
    EXPECT_EQ(engine.curFlowFriend, refuse);
}

// A ends the main flow while start() is still running. B, whose parent A has been reached, would
// be due in pass 1 but must not start in a flow that is over.
TEST_F(FlowTest, ALaunchCandidateOfAnEndedFlowIsNotStarted)
{
    Flow* f = flow("CORTADO");
    f->AddTask("A", "FINISH_MAIN_FLOW", "", "", "START");
    f->AddTask("B", "DUMMY", "", "", "A");
    prepare();
    start(f);
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_TRUE(logged("El flujo se cancelo ni bien se inicio"));
    pass();
    EXPECT_EQ(started("B"), -1);
}

// --- loading ------------------------------------------------------------------------------------

TEST_F(FlowTest, ASecondStartTaskIsAFatalDataError)
{
    Flow* f = flow("DOBLE");
    f->AddTask("A", "DUMMY", "", "", "START");
    Task* second = f->AddTask("B", "DUMMY", "", "", "START");
    // Raised by AddTask itself, before the flow is prepared. The second task is still added and
    // marked as a start task, but StartTask keeps pointing to the first.
    EXPECT_TRUE(engine.FatalDataError);
    EXPECT_TRUE(logged("FATAL ERROR: EL FLUJO: DOBLE perteneciente al Item: DELAY_CUARTO_PRUEBA de la escena: "
                       "CUARTO_PRUEBA tiene mas de una tarea START"));
    EXPECT_EQ(f->StartTask->ID, "A");
    EXPECT_EQ(f->nTasks(), 2);
    EXPECT_TRUE(second->IsStartTask);
}

// A DECIDE picks its successor through its conditions, here ELSE to B. Naming it as a parent as
// well is refused when the flow is prepared.
TEST_F(FlowTest, ADecideNamedAsParentStopsTheEngineAtLoading)
{
    Flow* f = flow("RAMA");
    f->AddTask("A", "DECIDE", "", "", "START")->AddCondition("ELSE", "B");
    f->AddTask("B", "DUMMY", "", "", "A");
    // Called directly, not through prepare(), because the return value is part of the check.
    EXPECT_EQ(f->PrepareTasks(), -2);
    EXPECT_TRUE(engine.GameOver);
    EXPECT_TRUE(logged("CRITICAL ERROR!!!!! ESCENA: CUARTO_PRUEBA La tarea: B del flujo: RAMA sobre: DELAY_CUARTO_PRUEBA "
                       "tiene como padre a una tarea que no puede ser padre: A por ser de tipo : DECIDE"));
}

// Whether a gap in the rooms' data stops the load depends on the kind of
// build: a test build (Debug) stops, a release build plays on. Both switch
// positions are checked here, and the build's own default separately.
TEST_F(FlowTest, AnUnknownCommandIsADataErrorWhileTheRoomsLoadWhereDataErrorsStop)
{
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopping on data errors" : "playing on");
        // The flag stays set once raised, so the second round needs it cleared to prove that
        // nothing raises it again.
        engine.FatalDataError = false;
        engine.StopOnRoomDataErrors = stop;
        // Each round has its own flow name. The log keeps the message of the first round, and a
        // shared name would make the second search find it.
        Flow* f = flow(stop ? "RARO" : "RARO_SIGUE");
        f->AddTask("A", "TURN", "LEFT", "", "START");  // TURN with a sub is no alias
        EXPECT_EQ(engine.FatalDataError, stop);
        EXPECT_EQ(logged("del flujo: " + f->Name + " sobre: DELAY_CUARTO_PRUEBA de la escena: CUARTO_PRUEBA tiene un "
                         "comando desconocido: TURN (subtipo LEFT)"),
                  stop);
    }
}

// The default follows NDEBUG, so the engine and this test have to be compiled with the same
// setting for the check to hold.
TEST_F(FlowTest, RoomDataErrorsStopTheLoadInTestBuildsAndNotInReleaseBuilds)
{
#ifdef NDEBUG
    EXPECT_FALSE(engine.StopOnRoomDataErrors) << "a release build plays on over a gap in the rooms' data";
#else
    EXPECT_TRUE(engine.StopOnRoomDataErrors) << "a test build stops at load on a gap in the rooms' data";
#endif
}

// A missing parent costs only the task that names it. The rest of the flow runs as if A were alone
// and ends in pass 2, like the LoneStartTask case.
TEST_F(FlowTest, AnUnknownParentIsLoggedAndNeverLaunches)
{
    Flow* f = flow("HUERFANO");
    f->AddTask("A", "DUMMY", "", "", "START");
    f->AddTask("B", "DUMMY", "", "", "NO_EXISTE");
    prepare();
    EXPECT_TRUE(logged("No se encontró la tarea padre : NO_EXISTE para la tarea: B del flujo: HUERFANO"));
    start(f);
    pass(3);
    EXPECT_EQ(started("B"), -1);
    EXPECT_EQ(flowEnded("HUERFANO"), 2);
}

struct AliasCase {
    const char* type;
    const char* sub;
    const char* command;
    const char* commandSub;
};

// The rewrite looks at the command and its subtype together. DO with TALK becomes a plain TALK,
// while DO with OTHER stays as it is. Some aliases drop the subtype they were given:
// CHANGE_SCENE_SOUND with X becomes SCENE with CHANGE_SOUND.
TEST(TaskAliases, AreRewrittenWhenTheTaskIsMade)
{
    const AliasCase cases[] = {
        {"INV", "SLOTS_VISIBLE", "INVENTORY", "VISIBLE"},
        {"INV", "ITEM", "INVENTORY", "ITEM"},
        {"INVENTORY_OPTIONS", "", "OPTIONS", ""},
        {"MOVIE_ITEM", "GOTOANDPLAY", "ITEM", "GOTOANDPLAY"},
        {"CHANGE_SCENE_SOUND", "X", "SCENE", "CHANGE_SOUND"},
        {"SCENE", "", "SCENE", "CHANGE"},
        {"DO", "TALK", "TALK", ""},
        {"DO", "OTHER", "DO", "OTHER"},
        {"RESUME_SCENE_SOUND", "", "SCENE", "RESUME_SOUND"},
        {"RESUME_SCENE_SOUND", "X", "RESUME_SCENE_SOUND", "X"},
        {"TURN", "", "ORIENTATION", ""},
        {"TURN", "LEFT", "TURN", "LEFT"},
        {"OBJECT", "VISIBLE", "ITEM", "VISIBLE"},
        {"GOTO", "", "FINISH_GAME", ""},
        {"WALK", "MOUSE", "WALK", "MOUSE"},
    };
    for (const AliasCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.sub);
        auto [command, sub] = RewriteTaskAlias(c.type, c.sub);
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(sub, c.commandSub);
    }
}

TEST(TaskCommands, EveryCommandOfTheTableHasAHandler)
{
    const char* keywords[] = {
        "WALK", "TALK", "SCREEN", "SAY", "MOVE", "INVENTORY", "ACTION", "MOVIE", "ITEM", "FLOW", "DUMMY", "SCENE",
        "MENU_SCENE", "OPTIONS", "SOUND", "DELAY", "DECIDE", "EXPRESSION", "MOUSE_STATE", "ORIENTATION",
        "FINISH_GAME", "JUMP_FLOW", "EVENT", "DRAG", "WATCH", "SORT_RULE", "FUNCTION", "CHECKTASK_ENABLE", "ALIGN",
        "XFILESTEXT", "FREEZE", "ITEM_RESTRICTION", "ZOOM", "CHARACTER", "DISABLE_ITEM", "DISABLE_EVENTS",
        "ENABLE_EVENTS", "CHARACTER_POSITION", "PROXIMITY", "VISIBILITY", "VARIABLE", "POOL", "SCORE_TIMER",
        "TEST_MODE", "FREE_FLOW", "FINISH_MAIN_FLOW", "DATA", "MASK", "SHOW_AD", "REQUEST_AD", "FACEBOOK_SHARE",
        "MAP", "LUNCHER", "DISFRAZ", "WAIT_FOR_ACTION", "LINK_YOUTUBE", "FRAME_RATE"};
    for (const char* keyword : keywords) EXPECT_NE(script::CommandRegistry::commands().find(keyword), nullptr) << keyword;
    // A TURN without a subtype has become ORIENTATION before the lookup. Having no handler under
    // its own name is what makes TURN with LEFT an unknown command.
    EXPECT_EQ(script::CommandRegistry::commands().find("TURN"), nullptr);
    EXPECT_EQ(script::CommandRegistry::commands().find("say"), nullptr);  // keywords are exact
}

// Adding a keyword again overwrites the stored handler without moving it, so a pointer obtained
// from find() earlier stays good and leads to the new handler.
TEST(TaskCommands, ALaterHandlerReplacesTheEarlierOneInPlace)
{
    script::CommandRegistry registry;
    registry.add("X", script::simpleCommand([](Task&) {}));
    const script::CommandHandler* entry = registry.find("X");
    script::CommandHandler ticking = script::simpleCommand([](Task&) {});
    ticking.process = [](Task&) {};
    registry.add("X", ticking);
    EXPECT_EQ(registry.find("X"), entry);
    EXPECT_TRUE(registry.find("X")->process);
}

}  // namespace
