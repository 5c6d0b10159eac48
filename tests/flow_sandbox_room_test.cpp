// The flow sandbox room: a room written in the room-building interface,
// loaded through the real loader, whose flows a scenario plays frame by
// frame: a branch on a lever, a free flow that blinks a lamp, a door that
// opens after a delay and arms a countdown that fires.
//
// The item pointer handling is not built yet, so the scenario starts an
// item's flow the way a click will, through InitTasks ("click-item ITEM").
#include <filesystem>
#include <sstream>

#include "flow_fixture.h"
#include "platform/room_registry.h"
#include "scenario/scenario_runner.h"

namespace {

// Fills the room when the loader calls it. Flows and items are tied together by name, so a
// misspelt name links nothing and the compiler cannot tell. The scene has to be in the engine
// already and mcTimer on the root, since both are looked up here.
void BuildCuartoFlujos(Engine& engine, Clip* root)
{
    engine.curScene = engine.FindScene("CUARTO_FLUJOS");

    objItem* startup = engine.AddItem(nullptr, "STARTUP", "S");
    startup->AddFriend("STARTUP")->AddTask("DUMMY", "DUMMY", "", "", "START");
    // Holds the flows that no click starts directly: the blinking, the opening of the door, the
    // countdown and its catch. Other tasks reach them through this item's name.
    objItem* delay = engine.AddItem(nullptr, "DELAY_CUARTO_FLUJOS", "D");
    engine.AddItem(nullptr, "InventoryCuartoFlujos", "I");
    engine.AddItem(nullptr, "MouseCuartoFlujos", "M");
    engine.AddItem("mcWalkRange", "TerrenoCuartoFlujos", "T");

    // The lever: each click turns it the other way.
    Flow* lever = engine.AddItem("mcPalanca", "PALANCA", "W", "Una palanca")->AddFriend("MOUSE");
    lever->AddTask("DUMMY", "DUMMY", "", "", "START");
    Task* which = lever->AddTask("DECIDE_PALANCA", "DECIDE", "", "", "DUMMY");
    // The first branch that holds wins, so ELSE has to stay last. On the first click the flag is
    // missing and BAJA adds it; on the second HAVE holds and SUBE drops it again.
    which->AddCondition("HAVE@PALANCA_ABAJO", "SUBE");
    which->AddCondition("ELSE", "BAJA");
    // Neither action has a predecessor, so they wait for DECIDE. With one they could both run on
    // the same click.
    lever->AddTask("SUBE", "ACTION", "DROP", "PALANCA_ABAJO", "");
    lever->AddTask("BAJA", "ACTION", "ADD", "PALANCA_ABAJO", "");

    // The lamp: a free flow blinks it while the player goes on.
    Flow* lamp = engine.AddItem("mcLampara", "LAMPARA", "W", "Una lampara")->AddFriend("MOUSE");
    Task* blink = lamp->AddTask("PARPADEA", "FREE_FLOW", "START", "", "START");
    blink->ItemName = "DELAY_CUARTO_FLUJOS";
    // The flow is named here before it is added below, which works because the link is a name and
    // not a pointer.
    blink->FriendToLunch = "PARPADEO";
    Flow* blinking = delay->AddFriend("PARPADEO");
    blinking->AddTask("APAGA", "ACTION", "ADD", "LAMPARA_APAGADA", "START");
    // No task of this room adds NUNCA, so the wait ends by its limit of 20 frames, which is the
    // time the lamp stays off. A flag of that name would cut it short.
    blinking->AddTask("ESPERA", "WAIT_FOR_ACTION", "", "NUNCA", "APAGA")->WaitForActionFrames = 20;
    blinking->AddTask("ENCIENDE", "ACTION", "DROP", "LAMPARA_APAGADA", "ESPERA");

    // The door: it opens two units (30 frames) after the click and arms the countdown.
    Flow* door = engine.AddItem("mcPuerta", "PUERTA", "W", "Una puerta")->AddFriend("MOUSE");
    door->AddTask("DUMMY", "DUMMY", "", "", "START");
    door->AddTask("ARMA", "ACTION", "ADD", "ACTIVA_TIMER_FLUJOS", "DUMMY");
    // LUEGO follows ARMA, so the countdown's flag is given before the wait for the door begins.
    // The 2 is in units of 15 frames, which makes the 30 frames.
    Task* later = door->AddTask("LUEGO", "DELAY", "", "2", "ARMA");
    later->ItemName = "DELAY_CUARTO_FLUJOS";
    later->FriendToLunch = "DELAY_ABRE";
    delay->AddFriend("DELAY_ABRE")->AddTask("ABRE", "ACTION", "ADD", "PUERTA_ABIERTA", "START");

    // The countdown: five seconds, then the catch.
    Flow* watch = delay->AddFriend("TIMER_FLUJOS");
    Task* timer = watch->AddTask("TIMER", "EVENT", "TIMER", "", "");
    timer->TimerSeconds = 5;
    timer->EnableAction = "ACTIVA_TIMER_FLUJOS";
    timer->DisableAction = "DESACTIVA_TIMER_FLUJOS";
    timer->FriendToLunch = "DELAY_ATRAPA_FLUJOS";
    // Keeps the countdown from being tied to this room.
    timer->SceneBound = false;
    timer->mcTimer = root->child("mcTimer");
    delay->AddFriend("DELAY_ATRAPA_FLUJOS")->AddTask("ATRAPA", "ACTION", "ADD", "ATRAPADO", "START");
}

// Runs the loader on a room built by the function above. The constructor only prepares what
// loading will ask for; a test then calls load() and play(), in that order.
class FlowSandboxRoom : public scene_test::SceneTest {
protected:
    FlowSandboxRoom()
    {
        const auto dir = std::filesystem::path(PEXO_TESTS_DIR) / "data" / "flow_sandbox";
        platform::LoadReport report = library.loadFile(dir / "cuarto_flujos.json");
        // A constructor cannot use the ASSERT macros, which return from the function, so each load
        // error is added as a failure and the set-up goes on.
        for (const std::string& error : report.errors) ADD_FAILURE() << error;
        place(root.get(), "mcCuartoFlujos", "mcCuartoFlujos");
        // The second name is what the clip is called on the root, and the builder looks up
        // "mcTimer". It is placed hidden, as the countdown shows it.
        place(root.get(), "mcTimerFlujos", "mcTimer")->visible = false;
        rooms.add(platform::roomBuilderName("CUARTO_FLUJOS"),
                  [this](platform::BuildContext& context) { BuildCuartoFlujos(context.engine, root.get()); });
        // The clip is looked up when the loader runs this function, by which time the constructor
        // has placed it.
        engine.SceneTable = [this](Engine& e) { e.AddScene("CUARTO_FLUJOS", root->child("mcCuartoFlujos"), {}); };
        engine.StartSceneName = "CUARTO_FLUJOS";
    }
    void load()
    {
        // The limit of 40 calls keeps a loader that never gets past step 13 from hanging the test.
        for (int frame = 0; frame < 40 && engine.LoadingStep <= 13; ++frame)
            ASSERT_EQ(engine.ProcessLoadingStep(), 0) << "at loading step " << engine.LoadingStep;
        ASSERT_FALSE(engine.FatalDataError);
        ASSERT_FALSE(engine.GameOver);
        engine.curScene = engine.FindScene("CUARTO_FLUJOS");
    }
    // One frame of play as far as flows go: the frame clock, the pending flow's count, the scheduler.
    void playFrame()
    {
        ++engine.NewVersion;
        // The count goes up before the scheduler runs, so the pending flow is seen as due in the
        // very frame that completes it: from 0 to a total of 30 takes thirty frames. It stops at
        // the total and does not run past it.
        if (engine.FriendToLunch && engine.curFramesDelay < engine.TotalFramesDelay) ++engine.curFramesDelay;
        engine.ProcessFlows();
    }
    scenario::RunResult play(const std::filesystem::path& file, std::string& errors)
    {
        scenario::RunnerOptions options;
        options.runFrame = [this] { playFrame(); };
        std::ostringstream out, err;
        options.out = &out;
        options.err = &err;
        scenario::Runner runner(stage, library, options);
        // The scenario's own words have to be known to the runner before the file is run.
        addFlowWords(runner);
        scenario::RunResult result = runner.runFile(file);
        errors = err.str();
        return result;
    }

    // Teaches the runner one command and three checks. Each fixes its number of arguments, so the
    // functions can read them by index, and each reports a mismatch through ctx.fail.
    void addFlowWords(scenario::Runner& runner)
    {
        scenario::Command click;
        click.usage = "click-item ITEM";
        click.minArgs = click.maxArgs = 1;
        click.run = [this](scenario::Context& ctx) {
            objItem* item = engine.FindItem(ctx.arg(0));
            // An unknown item and an item without a click flow fail the scenario line with a
            // message, before the pointer is used.
            if (!item || !item->MouseFriend) return ctx.fail("no item with a click flow: " + ctx.arg(0));
            engine.InitTasks(item->MouseFriend, nullptr, item);
            return true;
        };
        runner.addCommand("click-item", click);
        scenario::Check flagCheck;
        flagCheck.usage = "flag NAME true|false";
        flagCheck.minArgs = flagCheck.maxArgs = 2;
        flagCheck.test = [this](scenario::Context& ctx) {
            // Only the word "true" asks for a set flag; any other word asks for one that is not
            // set.
            const bool want = ctx.arg(1) == "true";
            if (engine.HasAction(ctx.arg(0)) == want) return true;
            return ctx.fail("expected the flag " + ctx.arg(0) + (want ? " set" : " not set"));
        };
        runner.addCheck("flag", flagCheck);
        scenario::Check mainFlow;
        mainFlow.usage = "main-flow NAME|none";
        mainFlow.minArgs = mainFlow.maxArgs = 1;
        mainFlow.test = [this](scenario::Context& ctx) {
            // "none" is the word for no main flow running, so a scenario can also check that a
            // flow has ended.
            const std::string is = engine.curFlowFriend ? engine.curFlowFriend->Name : "none";
            if (is == ctx.arg(0)) return true;
            return ctx.fail("expected the main flow " + ctx.arg(0) + ", it is " + is);
        };
        runner.addCheck("main-flow", mainFlow);
        scenario::Check freeFlows;
        freeFlows.usage = "free-flows N";
        freeFlows.minArgs = freeFlows.maxArgs = 1;
        freeFlows.test = [this](scenario::Context& ctx) {
            // The numbers are compared as texts, so the scenario must write 1 and not 01.
            if (std::to_string(engine.nFreeFlows()) == ctx.arg(0)) return true;
            return ctx.fail("expected " + ctx.arg(0) + " free flows, there are " + std::to_string(engine.nFreeFlows()));
        };
        runner.addCheck("free-flows", freeFlows);
    }
};

TEST_F(FlowSandboxRoom, TheRoomsFlowsPlayChainsBranchesDelaysFreeFlowsAndACountdown)
{
    load();
    // The countdown is the room's only event, so its one scene is all that loading should list.
    EXPECT_EQ(engine.nEventScenes(), 1);
    std::string errors;
    const scenario::RunResult result =
        play(std::filesystem::path(PEXO_TESTS_DIR) / "data" / "flow_sandbox" / "flows.scenario", errors);
    EXPECT_TRUE(result.ok()) << errors;
    // The scenario must run to its end, and the count below asks for at least 21 passed checks, so
    // a file that was cut down or left empty cannot pass unnoticed.
    EXPECT_EQ(result.notRun, 0) << errors;
    EXPECT_GT(result.passed, 20);
}

}  // namespace
