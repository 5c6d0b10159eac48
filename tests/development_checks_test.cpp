// The development run's checks: a walk that never began stops the game, a
// clip task that runs on too long ends its flow, the abort button ends the
// flow and stops the engine, clips left playing in other scenes are logged
// when a main flow ends; and none of it outside a development run.
#include "flow_fixture.h"

namespace {

using flow_test::FlowTest;

struct TickCheckCase {
    const char* name;
    const char* type;
    const char* sub;
    bool local;
    bool neverBegan;  // the task is back in state 0 after its start
    int framesLater;  // frames counted since the task started
    bool abort;       // the abort button was pressed
    std::vector<const char*> lines;
    bool flowEnds;
    bool stopped;
};

class TickChecks : public FlowTest, public ::testing::WithParamInterface<TickCheckCase> {};

TEST_P(TickChecks, ActOnlyInADevelopmentRun)
{
    const TickCheckCase& c = GetParam();
    main.LocalRun = c.local;
    Flow* f = flow("REVISADO");
    f->AddTask("A", "DATA", "", "", "START");  // keeps the flow running
    Task* t = f->AddTask("LARGA", c.type, c.sub, "", "");
    prepare();
    engine.NewVersion = 10;
    start(f);
    // As a task started in this frame that waits for its clip, or was put back to idle.
    t->StartFrame = engine.NewVersion;
    t->State = c.neverBegan ? Task::Idle : Task::Running;
    engine.NewVersion += c.framesLater;
    engine.AbortFlowRequested = c.abort;
    pass();
    for (const char* line : c.lines) EXPECT_TRUE(logged(line)) << line;
    EXPECT_EQ(flowEnded("REVISADO") == 1, c.flowEnds);
    EXPECT_EQ(engine.GameOver, c.stopped);
    if (c.abort && c.local) {
        EXPECT_FALSE(engine.AbortFlowRequested);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Development, TickChecks,
    ::testing::Values(
        TickCheckCase{"ClipTaskOverAThousandFrames", "ITEM", "GOTOANDPLAY", true, false, 1001, false,
                      {"********************", "*******La Tarea: LARGA no terminó se aborta el flujo"}, true, false},
        TickCheckCase{"ClipTaskAtAThousandFrames", "MOVIE", "GOTOANDPLAY", true, false, 1000, false, {}, false, false},
        TickCheckCase{"OutsideADevelopmentRun", "ITEM", "GOTOANDPLAY", false, false, 5000, true, {}, false, false},
        TickCheckCase{"AbortButton", "DATA", "", true, false, 1, true,
                      {"Se aborto el flujo por el boton auxiliar", "*******La Tarea: A sigue ejecutandose"}, true,
                      true},
        TickCheckCase{"WalkThatNeverBegan", "WALK", "MOUSE", true, true, 1, false,
                      {"Falló el juego en la escena: CUARTO_PRUEBA!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"},
                      false, true}),
    [](const ::testing::TestParamInfo<TickCheckCase>& row) { return std::string(row.param.name); });

TEST_F(FlowTest, AMainFlowsEndInADevelopmentRunNamesTheClipsStillPlayingInOtherScenes)
{
    Escena* other = addScene("CUARTO_OTRO");
    engine.curScene = scene;
    Clip* fan = bare(other->Movie, "mcVentilador");
    fan->links.IsAnimating = true;
    bare(sceneClip(), "mcReloj")->links.IsAnimating = true;  // the current scene's clips may play
    Flow* f = flow("PRINCIPAL");
    f->AddTask("A", "DUMMY", "", "", "START");
    prepare();
    for (bool local : {false, true}) {
        main.LocalRun = local;
        start(f);
        pass(2);
        EXPECT_EQ(logged("mcVentilador"), local);
        EXPECT_FALSE(logged("mcReloj"));
    }
    EXPECT_TRUE(logged("AVISO: el movie mcVentilador de la escena CUARTO_OTRO sigue animandose fuera de la escena actual"));
}

}  // namespace
