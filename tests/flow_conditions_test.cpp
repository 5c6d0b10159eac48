// The condition language as one table (condition, engine state, expected),
// and DECIDE: the first branch that holds is launched before DECIDE ends,
// NADA launches nothing, ELSE catches the rest, no branch stops the engine.
#include <functional>

#include "flow_fixture.h"
#include "scene/movie_character_record.h"
#include "scene/small_records.h"
#include "script/conditions.h"

namespace {

using flow_test::FlowTest;

// Each test here starts with a DECIDE task D that has no branches yet, and with one frozen box
// CAJA. A test either evaluates a single branch through holds(), which launches nothing, or gives
// D its own branches and then calls prepare() and start(), so that the real launch and its log
// lines can be checked.
class Conditions : public FlowTest {
protected:
    Conditions()
    {
        decide = flow("DECIDE_FLOW");
        task = decide->AddTask("D", "DECIDE", "", "", "START");
        // The box doubles as target item and as frozen item, and the delay holder stands in as the
        // dragged one. The rows on IS_FROZEN, TARGET_ITEM and DRAGGED_ITEM rest on this state and
        // the table loop never resets it, so a row must not change it.
        objItem* box = engine.AddItem(bare(sceneClip(), "mcCaja"), "CAJA", "W");
        box->Frozen = true;
        decide->TargetItem = box;
        decide->DragItem = holder;
        // The index is built here, after the last AddItem, because the tests that only evaluate
        // conditions never call prepare(), which otherwise builds it.
        engine.BuildItemIndex();
    }
    // Evaluates one condition against D with a throwaway branch. The target T names no task, which
    // does no harm because nothing is launched. The stopAll answer is dropped, so a row checks the
    // returned value alone.
    bool holds(const std::string& condition)
    {
        TaskBranch branch(condition, "T");
        bool stopAll = false;
        return EvaluateBranch(*task, branch, stopAll);
    }
    Flow* decide = nullptr;
    Task* task = nullptr;
};

// The box is held by the owner named, and the box's own clip is the active character.
void holdFor(Engine& e, const char* owner)
{
    // The box must already be indexed, since the result is used unchecked. The active character
    // becomes the clip mcCaja, so the owner "mcCaja" matches it, while "mcOtro" and an empty owner
    // do not.
    objItem* box = e.FindItem("CAJA");
    box->InInventory = true;
    box->Owner = owner;
    e.curScene->Personaje = box->mc;
}

// One line of the table. The state function runs after the loop's resets, and an empty one is
// skipped, which leaves the fixture's own state.
struct ConditionRow {
    const char* condition;
    std::function<void(Engine&)> state;  // none: the fixture as made
    bool expected;
};

TEST_F(Conditions, TheLanguageEvaluatesEachKeyAgainstTheGameState)
{
    // Both helpers capture bare pointers, so they must be given string literals, which live as
    // long as the program, and not the text of a temporary string.
    auto flag = [](const char* name) { return [name](Engine& e) { e.AddAction(name); }; };
    auto var = [](const char* name, const char* value) {
        return [name, value](Engine& e) { e.SetDynamicVar(name, std::string_view(value)); };
    };
    // How some rows work out: a family with 2 of 2 items collected is held, with 1 of 2 it is not.
    // With COUNT at "3", ">=3" holds and ">3" does not, and "tres" is no number, so ">=3" fails.
    // In "NAME!=a<b!=c" the operand is "a<b": a NAME of "a<b" equals it and the row is false, a
    // NAME of "a" differs and the row is true. An operand cut at "<" would swap the two results.
    const ConditionRow rows[] = {
        {"HAVE@MIRANDO_HUECO", flag("MIRANDO_HUECO"), true},
        {"HAVE@mirando_hueco", flag("MIRANDO_HUECO"), true},  // the value is upper-cased
        {"HAVE@MIRANDO_HUECO", {}, false},
        {"DONTHAVE@MIRANDO_HUECO", {}, true},
        {"HAVE@MIRANDO_HUECO;HAVE@LANZO_TELARANA", flag("MIRANDO_HUECO"), false},
        {"HAVE@MIRANDO_HUECO;HAVE@LANZO_TELARANA;;", flag("MIRANDO_HUECO"), false},
        {"HAVE@MIRANDO_HUECO;;", flag("MIRANDO_HUECO"), true},  // empty terms hold
        {"NO_SUCH_KEY@X", {}, true},                            // an unknown key holds
        {"HAVE@A;ELSE", flag("A"), true},
        {"HAVE@<QUE>", [](Engine& e) { e.SetDynamicVar("QUE", std::string_view("B")); e.AddAction("B"); }, true},
        {"HAVE_FAMILY@LLAVES", [](Engine& e) { ItemFamily* f = e.AddItemFamily("LLAVES"); f->nItems = 2; f->nCollected = 2; }, true},
        {"HAVE_FAMILY@LLAVES", [](Engine& e) { ItemFamily* f = e.AddItemFamily("LLAVES"); f->nItems = 2; f->nCollected = 1; }, false},
        {"DONTHAVE_FAMILY@NINGUNA", {}, true},
        {"FREE_FLOW_RUNNING", {}, false},
        {"MOUSE_IS_BLOCKED", [](Engine& e) { e.WalkBlocked = true; }, true},
        {"MOUSE_IS_BLOCKED", [](Engine& e) { e.NotDraggableItems = "LLAVE"; }, true},
        {"MOUSE_IS_BLOCKED", {}, false},
        {"MOUSE_STATE_CHARACTER", [](Engine& e) { e.MouseStateCharacterMode = true; }, true},
        {"MOUSE_STATE_GLOBAL", {}, true},
        {"TIMER_RUNNING", [](Engine& e) { e.TimerRunning = true; }, true},
        {"IS_FROZEN@caja", {}, true},
        {"IS_FROZEN@NADIE", {}, false},
        {"ORIENTATION_DESIGN@CAJA", {}, true},
        {"NOT_ORIENTATION_DESIGN@CAJA", [](Engine& e) { e.FindItem("CAJA")->mc->scaleX = -1; }, true},
        {"CURDELAY_IS@DECIDE_FLOW", {}, false},
        {"DYNVAR@COUNT>=3", var("COUNT", "3"), true},
        {"DYNVAR@COUNT>=3", var("COUNT", "tres"), false},
        {"DYNVAR@COUNT>3", var("COUNT", "3"), false},
        {"DYNVAR@COUNT<=3", var("COUNT", "2"), true},
        {"DYNVAR@COUNT==2", var("COUNT", "2"), true},
        {"DYNVAR@NAME=abc", var("NAME", "abc"), true},
        {"DYNVAR@NAME=abc", var("NAME", "abd"), false},
        {"DYNVAR@NAME!=abc", var("NAME", "abc"), false},  // texts compare as texts
        {"DYNVAR@NAME!=abc", var("NAME", "xyz"), true},
        {"DYNVAR@COUNT!=3", var("COUNT", "3"), false},
        {"DYNVAR@X=<Y>", [](Engine& e) { e.SetDynamicVar("X", std::string_view("7")); e.SetDynamicVar("Y", std::string_view("7")); }, true},
        {"DYNVAR_IS@NAME=ABC", var("NAME", "ABC"), true},
        {"DYNVAR_IS@name=abc", var("NAME", "ABC"), true},
        {"DYNVAR_ISNOT@NAME=ABC", var("NAME", "ABC"), false},
        // DYNVAR_ISNOT expands its references, then upper-cases: "<que>" names the variable que.
        {"DYNVAR_ISNOT@NAME=<que>", [](Engine& e) { e.SetDynamicVar("NAME", std::string_view("ABC")); e.SetDynamicVar("que", std::string_view("abc")); }, false},
        // Several operators: the operand runs to the next "!=", not to the next operator of any kind.
        {"DYNVAR@NAME!=a<b", var("NAME", "a<b"), false},
        {"DYNVAR@NAME!=a<b!=c", var("NAME", "a<b"), false},
        {"DYNVAR@NAME!=a<b!=c", var("NAME", "a"), true},
        {"CURCHAR_HAS_ITEM@CAJA", [](Engine& e) { holdFor(e, "mcCaja"); }, true},
        {"CURCHAR_HAS_ITEM@CAJA", [](Engine& e) { holdFor(e, "mcOtro"); }, false},
        {"CURCHAR_HAS_ITEM@CAJA", [](Engine& e) { holdFor(e, ""); }, false},  // an item of nobody is not the active one's
        {"IN_SCENE@cuarto_prueba", {}, true},
        {"NOT_IN_SCENE@CUARTO_PRUEBA", {}, false},
        {"PREVIOUS_SCENE@CUARTO_PRUEBA", {}, false},
        {"CURCHAR_IS@mcPexo", {}, false},  // no active character
        {"CHAR_POSITION@mcCaja=LEFT", [](Engine& e) { e.FindItem("CAJA")->mc->links.LastPosition = "LEFT"; }, true},
        {"CHAR_POSITION@mcCaja=LEFT", {}, false},  // never stood yet
        {"CHARACTER_IN_CURSCENE@mcCaja", [](Engine& e) { e.LinkMovieCharacter(*e.FindItem("CAJA"))->CurrentScene = e.curScene; }, true},
        {"CHARACTER_NOTIN_CURSCENE@mcCaja", [](Engine& e) { e.LinkMovieCharacter(*e.FindItem("CAJA"))->CurrentScene = e.curScene; }, false},
        {"CHARACTER_NOTIN_CURSCENE@mcCaja", [](Engine& e) { e.LinkMovieCharacter(*e.FindItem("CAJA"))->CurrentScene = nullptr; }, false},  // no scene known
        {"CHARACTER_IN_CURSCENE@mcNadie", {}, false},
        {"LANGUAGE_IS@ENGLISH", [](Engine& e) { e.main->Language = "English"; }, true},
        {"TARGET_ITEM@CAJA", {}, true},
        {"TARGET_ITEM@caja", {}, false},  // not upper-cased
        {"DRAGGED_ITEM@DELAY_CUARTO_PRUEBA", {}, true},
        {"MENUSCENE_STATE@ENABLED", {}, true},
        {"MENUSCENE_STATE@DISABLED", {}, false},
        {"MENUSCENE_STATE@OTHER", {}, true},
        {"HAVE_TOUCH_SCREEN", [](Engine& e) { e.TouchMode = true; }, true},
        {"HAVE_SOUND_ENABLED", {}, false},
        {"TEST_VERSION", {}, false},
    };
    for (const ConditionRow& row : rows) {
        // All rows share one EXPECT_EQ line, so the trace is what names the failing condition.
        SCOPED_TRACE(row.condition);
        // One engine serves the whole table, so these resets keep a row from seeing flags,
        // variables or families of the row before. The box's owner, the language and a linked
        // character's scene are not reset: the rows that depend on them set them themselves, and a
        // new row must do the same or add its reset here.
        engine.Actions.clear();
        engine.DynamicVars.clear();
        engine.DynamicVarsValue.clear();
        engine.ItemFamilies.clear();
        engine.WalkBlocked = engine.MouseStateCharacterMode = engine.TimerRunning = engine.TouchMode = false;
        engine.NotDraggableItems.clear();
        // A scaleX of 1 is the design orientation, and one row turns the box to -1. Without this
        // line the flip would carry over into the later rows.
        engine.FindItem("CAJA")->mc->scaleX = 1;
        engine.FindItem("CAJA")->mc->links.LastPosition.clear();
        engine.FindItem("CAJA")->InInventory = false;
        engine.curScene->Personaje = nullptr;
        // This must follow the resets, or they would wipe out the state the row has just made.
        if (row.state) row.state(engine);
        EXPECT_EQ(holds(row.condition), row.expected);
    }
}

TEST_F(Conditions, DynVarComparesNumbersAsNumbersAndTextsAsTexts)
{
    // As texts "10" sorts before "9", so only a comparison of numbers makes this true.
    EXPECT_TRUE(DynVarCompare("10", ">", "9"));
    // As texts "abc" sorts after "1", so the false result shows that an ordering operator does not
    // fall back to comparing texts.
    EXPECT_FALSE(DynVarCompare("abc", ">", "1"));
    EXPECT_FALSE(DynVarCompare("abc", "!=", "abc"));
    EXPECT_TRUE(DynVarCompare("abc", "!=", "abd"));
    EXPECT_TRUE(DynVarCompare("3", "!=", "4"));
}

TEST_F(Conditions, DecideLaunchesTheFirstBranchThatHoldsBeforeItFinishes)
{
    task->AddCondition("HAVE@A", "T1");
    task->AddCondition("ELSE", "T2");
    // The empty last argument gives T1 and T2 no predecessor, so they do not start with the flow
    // and only DECIDE can launch them.
    decide->AddTask("T1", "DATA", "", "", "");
    decide->AddTask("T2", "DATA", "", "", "");
    prepare();
    // The flag must be set before start(), because D decides while the flow is being started: the
    // checks below follow with no pass between.
    engine.AddAction("A");
    start(decide);
    EXPECT_TRUE(logged("Se cumplió la condición(0)= <HAVE@A>"));
    EXPECT_EQ(decide->FindTask("T1")->State, Task::Running);
    EXPECT_EQ(decide->FindTask("T2")->State, Task::Idle);
    // T1's start line comes before DECIDE's finish line.
    const auto& lines = stage.log().lines();
    // Gives the first log line that contains the text, or end(). If T1 never started, its position
    // is end(), which is not less than any other, so the comparison fails.
    auto at = [&](const std::string& s) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(s) != l.npos; });
    };
    EXPECT_LT(at("Empieza la tarea:  T1"), at("Finaliza la Tarea : D"));

    // The first run is ended before the same flow starts again. With A gone the first branch no
    // longer holds, and the decision falls to ELSE.
    engine.FinishFlow();
    engine.RemoveAction("A");
    start(decide);
    EXPECT_TRUE(logged("Entra al ELSE"));
    EXPECT_EQ(decide->FindTask("T2")->State, Task::Running);
}

TEST_F(Conditions, ABranchToNadaLaunchesNothingAndTheFlowEnds)
{
    // A is never set, so the branch holds. Choosing NADA counts as a decision, so unlike a DECIDE
    // with no branch that holds it does not end the game.
    task->AddCondition("DONTHAVE@A", "NADA");
    prepare();
    start(decide);
    EXPECT_EQ(task->State, Task::Finished);
    pass(2);
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_FALSE(engine.GameOver);
}

TEST_F(Conditions, NoBranchHoldingAndNoElseStopsTheEngine)
{
    // No task T1 is added, because the flag A is missing and the branch is never taken.
    task->AddCondition("HAVE@A", "T1");
    prepare();
    start(decide);
    EXPECT_TRUE(logged("FATAL ERROR !!!! No se lanzo ninguna tarea!!! Tal vez no hay una condicion ELSE en el condicional!!!!"));
    EXPECT_TRUE(engine.GameOver);
}

TEST_F(Conditions, AMissingDangerZoneStopsTheFlowsAndLaunchesNoBranch)
{
    // Both branches lead to T1, so an idle T1 proves that the missing clip ended the whole
    // decision and did not just fail the first branch, which would have let ELSE launch it.
    task->AddCondition("HIT_CHAR@mcNoExiste", "T1");
    task->AddCondition("ELSE", "T1");
    decide->AddTask("T1", "DATA", "", "", "");
    prepare();
    start(decide);
    EXPECT_EQ(decide->FindTask("T1")->State, Task::Idle);
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_FALSE(engine.GameOver);
    EXPECT_FALSE(logged("mcNoExiste"));  // nothing is logged
}

TEST_F(Conditions, MatchXYMoviesFindsBothClipsFromTheRootOnly)
{
    Clip* a = bare(sceneClip(), "mcA");
    Clip* b = bare(sceneClip(), "mcB");
    // The clips are 4 apart in x and have the same y, within the allowed 5 each way. The false row
    // can therefore only come from the paths.
    a->x = 100;
    b->x = 104;
    const std::string inScene = sceneClip()->name() + ".";
    struct Row {
        std::string pathA, pathB;
        bool expected;
    };
    const Row rows[] = {
        {inScene + "mcA", inScene + "mcB", true},
        {"Main.Root." + inScene + "mcA", inScene + "mcB", true},
        {"mcA", "mcB", false},  // not children of the root
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pathA);
        // The condition text carries no operand here: the two paths and the distances are set
        // straight on the branch's fields.
        TaskBranch branch("MATCHXY_MOVIES", "T");
        branch.MovieNameA = row.pathA;
        branch.MovieNameB = row.pathB;
        branch.DeltaX = 5;
        branch.DeltaY = 5;
        bool stopAll = false;
        EXPECT_EQ(EvaluateBranch(*task, branch, stopAll), row.expected);
    }
}

}  // namespace
