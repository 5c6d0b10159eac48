// The task life cycle around the handlers (start and finish lines, mouse
// hooks, the re-scan states, restarts) and the flow-control, flag and
// variable commands.
#include "flow_fixture.h"
#include "ui/pool_counter.h"

namespace {

using flow_test::FlowTest;

// The last AddTask argument names the task to follow, or START for the flow's beginning. W has
// none, so the flow does not start it and the test sets Running by hand. After Finish() each pass
// moves it one state on: ReScanAfterFinish, ReScan, Finished.
TEST_F(FlowTest, AWalkGoesThroughTheReScanStatesAfterItFinishes)
{
    Flow* f = flow("CAMINA");
    f->AddTask("D", "DUMMY", "", "", "START");
    Task* walk = f->AddTask("W", "WALK", "MOUSE", "", "");
    EXPECT_TRUE(walk->RefreshTerrain());
    EXPECT_EQ(walk->RefreshTerrainState, 1);
    prepare();
    start(f);
    walk->State = Task::Running;
    walk->Finish();  // as the walker's arrival ends it
    EXPECT_EQ(walk->State, Task::ReScanAfterFinish);
    pass();
    EXPECT_EQ(walk->State, Task::ReScan);
    pass();
    EXPECT_EQ(walk->State, Task::Finished);
    walk->SetRefreshTerrain(false);
    // The switch holds more than on and off: 1 is what the new walk task began with, 2 is what an
    // explicit false leaves.
    EXPECT_EQ(walk->RefreshTerrainState, 2);
}

TEST_F(FlowTest, ARestartedTaskLogsItsStateAndRunsFromIdle)
{
    Flow* f = flow("OTRA_VEZ");
    Task* a = f->AddTask("A", "DUMMY", "", "", "START");
    prepare();
    start(f);
    EXPECT_EQ(a->State, Task::Finished);
    // Performing the task directly restarts it without restarting its flow. The start line shows
    // the state left by the first run, Finished, printed as 3, and the finish line is then in the
    // log twice.
    a->Perform();
    EXPECT_TRUE(logged("---Empieza la tarea:  A de Tipo: DUMMY y Subtipo: State=3"));
    EXPECT_EQ(loggedCount("---Finaliza la Tarea : A"), 2);
}

// A DUMMY task finishes within its own start, so start() and Perform() are enough to reach the
// finish code. The first run finds the character's mcGraph and hides it; the second finds a
// character without one, which is fatal.
TEST_F(FlowTest, EveryFinishHidesTheActiveCharactersGraphAndAGraphlessCharacterStopsTheEngine)
{
    scene->Personaje = bare(sceneClip(), "mcPexo");
    Clip* graph = bare(scene->Personaje, "mcGraph");
    Flow* f = flow("OCULTA");
    Task* a = f->AddTask("A", "DUMMY", "", "", "START");
    prepare();
    graph->visible = true;  // as a frame range that makes the graph again leaves it
    start(f);
    EXPECT_FALSE(graph->visible);
    EXPECT_FALSE(engine.GameOver);

    scene->Personaje = bare(sceneClip(), "mcRana");
    a->Perform();
    EXPECT_TRUE(logged("FATAL ERROR .... El personaje:mcRana ha perdido el graph."));
    EXPECT_TRUE(engine.GameOver);
}

// One row of the table: how the task is set up and finished, and whether a visibility check must
// then be requested. In these rows the request comes when checkVisibility is on and keepFacing is
// off; the position makes no difference.
struct FinishRefreshCase {
    const char* name;
    bool checkVisibility;
    const char* position;
    bool keepFacing;
    bool refreshed;
};

class FinishRefresh : public FlowTest, public ::testing::WithParamInterface<FinishRefreshCase> {};

TEST_P(FinishRefresh, FollowsTheTasksVisibilitySwitch)
{
    const FinishRefreshCase& c = GetParam();
    Flow* f = flow("REFRESCO");
    // A DATA task stays running after its start, which leaves the finish to the explicit call
    // below.
    Task* t = f->AddTask("A", "DATA", "", "", "START");
    t->CheckVisibility = c.checkVisibility;
    t->Position = c.position;
    prepare();
    start(f);
    // Cleared after the start, so a request left over from it cannot be mistaken for one made by
    // Finish().
    engine.CheckVisibilityEnterFrame = false;
    t->Finish(c.keepFacing);
    EXPECT_EQ(engine.CheckVisibilityEnterFrame, c.refreshed);
}

INSTANTIATE_TEST_SUITE_P(Finish, FinishRefresh,
                         ::testing::Values(FinishRefreshCase{"NoStance", true, "", false, true},
                                           FinishRefreshCase{"Stance", true, "FRONT", false, true},
                                           FinishRefreshCase{"SwitchedOff", false, "FRONT", false, false},
                                           FinishRefreshCase{"KeepingTheFacing", true, "", true, false}),
                         [](const ::testing::TestParamInfo<FinishRefreshCase>& row) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(row.param.name);
                         });

// The prop is not a character, so the stance has to fail, and the clip named in the error tells
// who was asked: mcCaja, the prop, and not the active character.
TEST_F(FlowTest, AStanceOnAPropIsAskedOfThePropsSceneNotOfTheActiveCharacter)
{
    engine.AddItem(bare(sceneClip(), "mcCaja"), "CAJA", "W");
    Flow* f = flow("POSTURA");
    Task* t = f->AddTask("A", "DUMMY", "", "", "START");
    t->CharacterName = "CAJA";
    t->Position = "FRONT";
    prepare();
    engine.FindItem("CAJA")->Scene = scene;
    start(f);
    EXPECT_TRUE(logged("FATAL ERROR STANDCHARACTER: el clip mcCaja no es un caracter"));
}

// No item is called NADIE, so the task is Finished straight after start(), before a single pass.
// The FinishDelay of 3 does not hold it back: the flow's end is already recorded after two passes.
TEST_F(FlowTest, AnItemTaskWithoutItsItemFinishesForGoodAtOnce)
{
    Flow* f = flow("SIN_ITEM");
    Task* t = f->AddTask("A", "ITEM", "VISIBLE", "true", "START");
    t->ItemName = "NADIE";
    t->FinishDelay = 3;
    prepare();
    start(f);
    EXPECT_TRUE(logged("La tarea no se ejecutará porque el item no existe ... "));
    EXPECT_EQ(t->State, Task::Finished);
    pass(2);
    EXPECT_EQ(flowEnded("SIN_ITEM"), 2);
}

TEST_F(FlowTest, ASayUnblocksTheMouseAtItsStartUnlessItsHooksAreSkipped)
{
    Flow* f = flow("HABLA");
    Task* say = f->AddTask("S", "SAY", "60", "Hola", "START");
    prepare();
    EXPECT_TRUE(say->UnblockMouseOnStart);
    start(f);
    EXPECT_FALSE(engine.MouseBlocked);  // the main flow blocked it, the SAY freed it
    // Ends the first run so the same flow can start again, this time with the hooks skipped and
    // the main flow's block left in place.
    engine.FinishFlow();
    say->SkipStartMouseHooks = true;
    start(f);
    EXPECT_TRUE(engine.MouseBlocked);
}

// The text given to AddTask is message 1 and each AddMessage adds the next, so language 2 shows
// "Hello" and the six additions make 7. A language past the end falls back to message 1: with
// language 8, three messages give "Hola" and an option with two gives "Mirar".
TEST_F(FlowTest, TranslationsShowTheCurrentLanguageOrTheFirst)
{
    engine.curLanguageIndex = 2;
    Flow* f = flow("IDIOMAS");
    Task* say = f->AddTask("S", "SAY", "", "Hola", "START");
    for (const char* t : {"Hello", "Ola", "Salut", "Hallo", "Ciao", "Privet"}) say->AddMessage(t);
    EXPECT_EQ(say->SayText, "Hello");
    EXPECT_EQ(say->nMessages(), 7);
    engine.curLanguageIndex = 8;
    Task* other = f->AddTask("S2", "SAY", "", "Hola", "S");
    for (const char* t : {"Hello", "Ola"}) other->AddMessage(t);
    EXPECT_EQ(other->SayText, "Hola");
    TaskOption* option = f->AddTask("O", "OPTIONS", "", "", "")->AddTaskOption("Mirar", "S");
    option->AddMessage("Look");
    EXPECT_EQ(option->TaskOptionText, "Mirar");
    engine.curLanguageIndex = 3;
    f->AddMessage("uno", "uno inv");
    EXPECT_EQ(f->Caption(), f->Messages[1]);  // two captions, language 3: the first
}

// The star marks the argument as a variable's name. The variable is set only after prepare(), so
// the value has to be read at the start, and the second start must read it again instead of
// keeping the first scene.
TEST_F(FlowTest, AStarArgumentTakesTheVariablesValueAtEachStart)
{
    Flow* f = flow("DESTINO");
    Task* sceneTask = f->AddTask("S", "SCENE", "", "*DESTINO", "START");
    // An empty subtype on a SCENE task becomes CHANGE as soon as the task is added.
    EXPECT_EQ(sceneTask->SubType, "CHANGE");
    prepare();
    engine.SetDynamicVar("DESTINO", std::string_view("CUARTO_LAB"));
    start(f);
    EXPECT_EQ(sceneTask->SceneName, "CUARTO_LAB");
    pass(3);
    engine.SetDynamicVar("DESTINO", std::string_view("CUARTO_PASILLO"));
    start(f);
    EXPECT_EQ(sceneTask->SceneName, "CUARTO_PASILLO");
}

// The flags go from UNO and DOS, through a second UNO that adds no duplicate, to a drop of DOS.
// TRES was never set and dropping it does no harm, so UNO alone is left.
TEST_F(FlowTest, ActionAddsAndDropsFlagLists)
{
    Flow* f = flow("BANDERAS");
    f->AddTask("A", "ACTION", "ADD", "UNO;DOS", "START");
    f->AddTask("B", "ACTION", "ADD", "UNO", "A");
    f->AddTask("C", "ACTION", "DROP", "DOS;TRES", "B");
    prepare();
    start(f);
    pass();
    EXPECT_EQ(engine.Actions, std::vector<std::string>{"UNO"});
}

// One command with the variable's value before and after it. A null pointer stands for an unset
// variable, which is not the same as an empty string.
struct VariableRow {
    const char* sub;
    const char* before;  // nullptr: unset
    const char* value;
    const char* after;   // nullptr: still unset
};

TEST_F(FlowTest, VariableCommandsSetAndCountTheirVariables)
{
    const VariableRow rows[] = {
        {"SET", nullptr, "<OTRA>", "valor"},
        {"INC", "3", "", "4"},
        {"DEC", "3", "", "2"},
        {"ADD", "3", "10", "13"},
        {"INC", "3abc", "", "3abc"},  // not a number: unchanged
        {"INC", nullptr, "", nullptr},
        {"SAVE_CURRENT_SCENE", nullptr, "", "CUARTO_PRUEBA"},
    };
    // The SET row's "<OTRA>" is replaced by this variable's value, so it must exist before the
    // rows run.
    engine.SetDynamicVar("OTRA", std::string_view("valor"));
    int n = 0;
    for (const VariableRow& row : rows) {
        SCOPED_TRACE(row.sub);
        // A new variable and flow name for each row, so no row sees what an earlier one left
        // behind.
        const std::string name = "V" + std::to_string(++n);
        if (row.before) engine.SetDynamicVar(name, std::string_view(row.before));
        Flow* f = flow("VAR" + std::to_string(n));
        Task* t = f->AddTask("V", "VARIABLE", row.sub, name, "START");
        t->VariableValue = row.value;
        start(f);
        const std::optional<std::string> value = engine.GetDynamicVar(name, nullptr, false);
        if (row.after)
            EXPECT_EQ(value.value_or("(unset)"), row.after);
        else
            EXPECT_FALSE(value.has_value());
        engine.FinishFlow();
    }
    // A subtype that is none of the commands is itself taken as the variable's name, and the
    // fourth argument as its value.
    Flow* named = flow("VAR_NOMBRE");
    named->AddTask("V", "VARIABLE", "PUERTA_ABIERTA", "si", "START");
    start(named);
    EXPECT_EQ(engine.GetDynamicVar("PUERTA_ABIERTA").value_or(""), "si");
}

// Both ends belong to the range. One roll proves little, hence 30: if 0 were as likely as each of
// 1 to 6, all 30 rolls would miss it only about once in a hundred runs.
TEST_F(FlowTest, SetRandomGivesAWholeNumberFromOneToTheLimit)
{
    for (int k = 0; k < 30; ++k) {
        Flow* f = flow("AZAR" + std::to_string(k));
        f->AddTask("V", "VARIABLE", "SET_RANDOM", "DADO", "START")->VariableValue = "6";
        start(f);
        engine.FinishFlow();
        // An unset variable reads as 0, which fails the lower bound instead of making stoi throw.
        const int value = std::stoi(engine.GetDynamicVar("DADO").value_or("0"));
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 6);
    }
}

// FriendToLunch names the flow to run and ItemName the item it is looked up under. The DATA task
// keeps PARALELO open, so the free flow can still be counted while the main flow goes on to
// ESPERA. The END task follows nothing and is performed by hand, once for a running flow and once
// for one already stopped.
TEST_F(FlowTest, FreeFlowStartsAndEndsAFlowBesideTheMainFlow)
{
    Flow* mainFlow = flow("PRINCIPAL");
    Task* go = mainFlow->AddTask("LIBRE", "FREE_FLOW", "START", "", "START");
    go->ItemName = "DELAY_CUARTO_PRUEBA";
    go->FriendToLunch = "PARALELO";
    Task* wait = mainFlow->AddTask("ESPERA", "DATA", "", "", "LIBRE");
    Task* stop = mainFlow->AddTask("FIN", "FREE_FLOW", "END", "", "");
    stop->ItemName = "DELAY_CUARTO_PRUEBA";
    stop->FriendToLunch = "PARALELO";
    Flow* beside = flow("PARALELO");
    beside->AddTask("D", "DATA", "", "", "START");
    prepare();
    start(mainFlow);
    EXPECT_EQ(engine.nFreeFlows(), 1);
    // The free flow takes over the target item of the flow that started it.
    EXPECT_EQ(beside->TargetItem, mainFlow->TargetItem);
    pass();
    EXPECT_EQ(wait->State, Task::Running);
    stop->Perform();
    EXPECT_EQ(engine.nFreeFlows(), 0);
    stop->Perform();  // a flow that is not running: nothing
    EXPECT_EQ(engine.curFlowFriend, mainFlow);
}

// A missing flow is fatal, not skipped: the engine stops and the log gives the name that was not
// found.
TEST_F(FlowTest, FreeFlowOfAnUnknownFlowStopsTheEngine)
{
    Flow* f = flow("MALO");
    Task* go = f->AddTask("L", "FREE_FLOW", "START", "", "START");
    go->ItemName = "DELAY_CUARTO_PRUEBA";
    go->FriendToLunch = "NO_EXISTE";
    prepare();
    start(f);
    EXPECT_TRUE(engine.GameOver);
    EXPECT_TRUE(logged("FATAL ERROR!!!!!!! .... el nombre del flujo : NO_EXISTE no está definido"));
}

// Both delays are 0, so DELAY_UNO would be due as well if it were still pending. D2 follows D1 in
// the same main flow and takes its place, so DELAY_DOS is the flow running after two passes.
TEST_F(FlowTest, TwoDelaysInOneMainFlowLeaveOnlyTheSecondPending)
{
    Flow* mainFlow = flow("PRINCIPAL");
    Task* d1 = mainFlow->AddTask("D1", "DELAY", "", "0", "START");
    Task* d2 = mainFlow->AddTask("D2", "DELAY", "", "0", "D1");
    for (Task* d : {d1, d2}) d->ItemName = "DELAY_CUARTO_PRUEBA";
    d1->FriendToLunch = "DELAY_UNO";
    d2->FriendToLunch = "DELAY_DOS";
    flow("DELAY_UNO")->AddTask("A", "DATA", "", "", "START");
    Flow* two = flow("DELAY_DOS");
    two->AddTask("B", "DATA", "", "", "START");
    prepare();
    start(mainFlow);
    pass(2);
    EXPECT_EQ(engine.curFlowFriend, two);
}

TEST_F(FlowTest, WaitForActionEndsOnItsFlagOrAfterItsFrames)
{
    Flow* f = flow("ESPERA");
    Task* wait = f->AddTask("W", "WAIT_FOR_ACTION", "", "LISTO", "START");
    // Far more than the 30 passes run here, so it must be the flag that ends the wait. Raised
    // after pass 29, it is noticed on pass 30 and not at once.
    wait->WaitForActionFrames = 100;
    Flow* g = flow("ESPERA_CORTA");
    Task* quick = g->AddTask("W", "WAIT_FOR_ACTION", "", "NUNCA", "START");
    prepare();
    start(f);
    pass(29);
    EXPECT_EQ(wait->State, Task::PerFrame);
    engine.AddAction("LISTO");
    pass();
    EXPECT_EQ(wait->State, Task::Finished);
    EXPECT_EQ(finished("W"), 30);
    start(g, true);
    pass();
    EXPECT_EQ(quick->State, Task::Finished);  // 0 frames: on its first processing pass
}

TEST_F(FlowTest, FinishMainFlowStopsTheRunningMainFlow)
{
    Flow* mainFlow = flow("PRINCIPAL");
    mainFlow->AddTask("A", "DUMMY", "", "", "START");
    // ESPERA is a DATA task that does not end by itself, so the flow would stay open without FIN.
    // It is added before FIN and follows the same task, so it is already running when the flow is
    // stopped.
    Task* waiting = mainFlow->AddTask("ESPERA", "DATA", "", "", "A");
    mainFlow->AddTask("FIN", "FINISH_MAIN_FLOW", "", "", "A");
    prepare();
    start(mainFlow);
    pass();
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_TRUE(logged("....Detenemos el flujo: PRINCIPAL con (StopAllTasks)!!!"));
    EXPECT_EQ(waiting->State, Task::Running);  // tasks keep their states until the next start
    EXPECT_FALSE(engine.MouseBlocked);
}

// Three tries of the same pair count as 3 failures but 2 repeats, since the first try repeats
// nothing. The POOL tasks clear both counts and turn on one switch each, yet the last pair tried
// is remembered.
TEST_F(FlowTest, PoolStartsTheFailureCountsAgainAndSetsItsSwitches)
{
    // A reference to the engine's own counter, so the checks below see what the tasks change.
    PoolCounter& counter = *engine.PoolCounterRef;
    objItem* key = engine.AddItem(nullptr, "LLAVE", "W");
    objItem* door = engine.AddItem(nullptr, "PUERTA", "W");
    for (int k = 0; k < 3; ++k) counter.Process(key, door, true);
    ASSERT_EQ(counter.FailCount, 3);
    ASSERT_EQ(counter.RepeatCount, 2);
    Flow* f = flow("CUENTA");
    f->AddTask("P", "POOL", "STATE", "true", "START");
    f->AddTask("C", "POOL", "COUNTER_STATE", "true", "P");
    prepare();
    start(f);
    pass();
    EXPECT_EQ(counter.FailCount, 0);
    EXPECT_EQ(counter.RepeatCount, 0);
    EXPECT_TRUE(engine.PoolEnabled);
    EXPECT_TRUE(engine.PoolCounterEnabled);
    counter.Process(key, door, true);  // the last pair is kept: trying it again is a repeat
    EXPECT_EQ(counter.RepeatCount, 1);
}

// LOCK and RELEASE find the character by its clip name, the plain expression by its item name, and
// both reach the same item. While the lock is held the plain expression has no visible effect.
TEST_F(FlowTest, ExpressionLockHoldsUntilRelease)
{
    Clip* pexo = bare(sceneClip(), "mcPexo");
    Clip* head = bare(pexo, "mcCabeza");
    (void)head;
    objItem* item = engine.AddItem(pexo, "PEXO_CUARTO_PRUEBA", "W");
    engine.BuildItemIndex();
    Flow* f = flow("CARA");
    Task* lock = f->AddTask("L", "EXPRESSION", "LOCK", "Asustado", "START");
    lock->CharacterMovieName = "mcPexo";
    Task* show = f->AddTask("S", "EXPRESSION", "", "Alegre", "L");
    show->CharacterName = "PEXO_CUARTO_PRUEBA";
    // Follows no task, so the flow leaves it alone and the locked state can be checked before the
    // release is performed by hand.
    Task* release = f->AddTask("R", "EXPRESSION", "RELEASE", "", "");
    release->CharacterMovieName = "mcPexo";
    prepare();
    start(f);
    pass();
    EXPECT_EQ(item->LockedExpresion, "Asustado");
    EXPECT_EQ(pexo->links.Expresion, "Asustado");  // the lock beats Alegre
    release->Perform();
    EXPECT_EQ(item->LockedExpresion, "");
    EXPECT_EQ(item->NormalExpresion, "Normal");
    // The face goes back to Normal, not to Alegre: an expression asked for during the lock is not
    // kept for later.
    EXPECT_EQ(pexo->links.Expresion, "Normal");
}

}  // namespace
