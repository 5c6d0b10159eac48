// The staged loader frame by frame: which step runs in which frame, the
// loading bar's units, the terrain stage, the start of play, and the fatal
// stops that end loading visibly instead of spinning.
#include <gtest/gtest.h>

#include "engine/utilities.h"
#include "engine_fixture.h"
#include "scene/small_records.h"
#include "scene/escena.h"

namespace {

using engine_test::GameTest;
using engine_test::emptyScenes;

const std::vector<std::string> kThreeScenes = {"CUARTO_DORMITORIO", "CUARTO_INICIO", "CUARTO_MAPA"};

std::string stepOf(const std::vector<std::string>& trace) {
    for (const auto& s : trace)
        if (s.starts_with("LoadingStep ") || s.starts_with("TerrainStage ")) return s;
    return {};
}

TEST_F(GameTest, LoadingEmptyScenesRunsOneStepPerFrameThenOneSceneGridPerFrame) {
    start(emptyScenes(kThreeScenes));
    toGameFrame();
    traces.clear();

    // Thirteen steps: with three scenes and a few items every batched step
    // takes one frame. The bar starts at 2 units and grows one per step.
    for (int step = 1; step <= 13; ++step) {
        SCOPED_TRACE(step);
        frame();
        EXPECT_EQ(stepOf(traces.back()), "LoadingStep " + std::to_string(step));
        EXPECT_EQ(engine().LoadingStep, step + 1);
        EXPECT_DOUBLE_EQ(engine().LoaderUnits(), step + 1);
        EXPECT_EQ(stage.frameRate(), 250);
        EXPECT_EQ(engine().GameState, Engine::StateNotStarted);
        if (step == 1) {
            EXPECT_EQ(engine().nScenes(), 3);
            EXPECT_EQ(engine().nSceneBatches, 1);
            EXPECT_DOUBLE_EQ(engine().LoaderStepWidth, engine().LoaderBarWidth / (3 + 13));
            EXPECT_EQ(engine().RootVolume, 0);
        }
        if (step == 2) {
            EXPECT_TRUE(traced(traces.back(), "RoomScript QV_CuartoDormitorioTasks"));
            EXPECT_TRUE(traced(traces.back(), "RoomScript QV_CuartoMapaTasks"));
            EXPECT_EQ(engine().nItemBatches, 1);
            EXPECT_EQ(engine().curSceneBatch, 0);
        }
        if (step == 7) {
            EXPECT_EQ(engine().curScene, engine().FindScene("CUARTO_DORMITORIO"));
        }
    }
    EXPECT_TRUE(engine().MouseBlocked);
    EXPECT_TRUE(logged("queda vacía"));

    // The terrain stage: the first scene's one-time preparation, then one
    // stored grid per frame; play begins in the frame of the last scene.
    frame();
    EXPECT_EQ(stepOf(traces.back()), "TerrainStage prepare CUARTO_DORMITORIO");
    EXPECT_DOUBLE_EQ(engine().LoaderUnits(), 14);
    frame();
    EXPECT_EQ(stepOf(traces.back()), "TerrainStage lay CUARTO_DORMITORIO");
    EXPECT_DOUBLE_EQ(engine().LoaderUnits(), 15);
    frame();
    EXPECT_EQ(stepOf(traces.back()), "TerrainStage lay CUARTO_INICIO");
    EXPECT_DOUBLE_EQ(engine().LoaderUnits(), 16);  // the bar is full
    EXPECT_EQ(engine().GameState, Engine::StateNotStarted);
    frame();
    EXPECT_EQ(stepOf(traces.back()), "TerrainStage lay CUARTO_MAPA");
    EXPECT_TRUE(traced(traces.back(), "BeginPlay"));
    EXPECT_TRUE(traced(traces.back(), "StartGame"));
    EXPECT_FALSE(traced(traces.back(), "ProcessFlows"));
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_TRUE(engine().LoadingDone);
    EXPECT_FALSE(child("mcStageLoader")->visible);
    EXPECT_FALSE(child("mcGameLoader")->visible);
    EXPECT_FALSE(engine().MouseBlocked);  // the start scene has no start flow
    EXPECT_EQ(stage.frameRate(), 25);
    EXPECT_EQ(engine().RootVolume, 1);
    EXPECT_EQ(engine().FindScene("CUARTO_INICIO")->Movie->y, engine().HiddenSceneY);
    EXPECT_EQ(engine().FindScene("CUARTO_MAPA")->Movie->y, engine().HiddenSceneY);
    EXPECT_EQ(engine().FindScene("CUARTO_DORMITORIO")->Movie->y, 0);
    EXPECT_EQ(engine().NewVersion, 0);

    // The next frame is the first of play.
    frame();
    EXPECT_TRUE(traced(traces.back(), "ProcessFlows"));
    EXPECT_EQ(engine().NewVersion, 1);
    EXPECT_FALSE(engine().GameOver);
}

TEST_F(GameTest, TwentyOneScenesTakeFiveFramesForTheRoomScriptsAndTheSceneSetUp) {
    std::vector<std::string> ids;
    for (int i = 1; i <= 21; ++i) ids.push_back("CUARTO_S" + std::to_string(i));
    MainSettings settings;
    settings.StartSceneName = "CUARTO_S1";
    start(emptyScenes(ids), settings);
    toGameFrame();
    traces.clear();
    const int loadingFrames = untilPlaying();
    int step2 = 0, step4 = 0, terrain = 0;
    for (const auto& t : traces) {
        const std::string s = stepOf(t);
        step2 += s == "LoadingStep 2";
        step4 += s == "LoadingStep 4";
        terrain += s.starts_with("TerrainStage");
    }
    EXPECT_EQ(step2, 5);  // batches of 5, 5, 5, 5 and 1 scenes
    EXPECT_EQ(step4, 5);
    EXPECT_EQ(terrain, 22);  // the first only prepares
    EXPECT_EQ(engine().nSceneBatches, 5);
    // 20 loading frames plus one per item batch, then the terrain stage.
    EXPECT_EQ(loadingFrames, 20 + engine().nItemBatches + 22);
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
}

TEST_F(GameTest, FlowLinkingTakesOneFramePer80Items) {
    // One scene holds "ANY" and 80 more items: 81 items, two batches.
    start([](Engine& engine) {
        engine_test::emptyScenes({"CUARTO_DORMITORIO"})(engine);
        for (int k = 1; k <= 80; ++k) engine.AddItem(nullptr, "DELAY_ITEM_" + std::to_string(k), "D");
    });
    toGameFrame();
    traces.clear();
    untilPlaying();
    ASSERT_EQ(engine().nItems(), 81);
    EXPECT_EQ(engine().nItemBatches, 2);
    int step11 = 0;
    for (const auto& t : traces) step11 += stepOf(t) == "LoadingStep 11";
    EXPECT_EQ(step11, 2);
    EXPECT_EQ(engine().curItemBatch, 2);
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
}

TEST_F(GameTest, NoScenesAtAllStopsTheEngineAtTheStartSceneInsteadOfWaiting) {
    start(emptyScenes({}));
    toGameFrame();
    traces.clear();
    frames(12);
    EXPECT_TRUE(engine().GameOver);
    EXPECT_EQ(engine().LoadingStep, 7);
    for (int step = 1; step <= 7; ++step) EXPECT_EQ(stepOf(traces[size_t(step - 1)]), "LoadingStep " + std::to_string(step));
    for (size_t i = 7; i < traces.size(); ++i) EXPECT_TRUE(traces[i].empty()) << "frame " << i;  // no loop runs
    platform::Clip* notice = child("mcEngineStopped");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->visible);
    const std::string said = child("mcEngineStopped.txtEngineStopped")->text();
    // A heading in the player's language, the reason as logged under it.
    EXPECT_TRUE(said.starts_with("El juego se detuvo por un error.\n")) << said;
    EXPECT_NE(said.find("no se encontró la escena de inicio 'CUARTO_DORMITORIO'"), std::string::npos) << said;
    EXPECT_TRUE(logged("FATAL ERROR: no se encontró la escena de inicio"));
    EXPECT_EQ(root()->childAt(root()->numChildren() - 1), notice);  // drawn over everything
}

TEST_F(GameTest, AFatalDataErrorStopsTheEngineBeforeTheRestOfItsBatch) {
    std::vector<std::string> built;
    rooms.add("QV_CuartoDormitorioTasks", [&](platform::BuildContext&) { built.push_back("DORMITORIO"); });
    rooms.add("QV_CuartoInicioTasks", [&](platform::BuildContext& c) {
        built.push_back("INICIO");
        c.engine.FatalDataError = true;
    });
    rooms.add("QV_CuartoMapaTasks", [&](platform::BuildContext&) { built.push_back("MAPA"); });
    start(emptyScenes(kThreeScenes));
    toGameFrame();
    frame();  // step 1
    frame();  // step 2: the batch of all three scenes
    EXPECT_EQ(built, (std::vector<std::string>{"DORMITORIO", "INICIO"}));
    EXPECT_TRUE(engine().GameOver);
    EXPECT_EQ(engine().LoadingStep, 2);
    EXPECT_TRUE(logged("FATAL ERROR: error en los datos de la sala QV_CuartoInicioTasks"));
    ASSERT_NE(child("mcEngineStopped"), nullptr);
    traces.clear();
    frames(5);
    for (const auto& t : traces) EXPECT_TRUE(t.empty());
    EXPECT_EQ(built.size(), 2u);
}

TEST_F(GameTest, ARoomScriptMissingByNameIsAFatalDataError) {
    std::vector<std::string> built;
    rooms.add("QV_CuartoDormitorioTasks", [&](platform::BuildContext&) { built.push_back("DORMITORIO"); });
    rooms.add("QV_CuartoMapaTasks", [&](platform::BuildContext&) { built.push_back("MAPA"); });
    start(emptyScenes(kThreeScenes));
    toGameFrame();
    frames(2);
    EXPECT_EQ(built, (std::vector<std::string>{"DORMITORIO"}));
    EXPECT_TRUE(engine().GameOver);
    EXPECT_TRUE(logged("FATAL ERROR: no existe el script de la sala QV_CuartoInicioTasks de la escena CUARTO_INICIO"));
}

TEST_F(GameTest, RoomScriptsGetTheEngineAndTheDocument) {
    Engine* seenEngine = nullptr;
    Main* seenMain = nullptr;
    for (const auto& id : kThreeScenes)
        rooms.add(engine_text::roomScriptClassName(id), [&](platform::BuildContext& c) {
            seenEngine = &c.engine;
            seenMain = &c.main;
        });
    start(emptyScenes(kThreeScenes));
    toGameFrame();
    EXPECT_GT(untilPlaying(), 0);
    EXPECT_EQ(seenEngine, &engine());
    EXPECT_EQ(seenMain, &main());
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
}

TEST_F(GameTest, StartGameWithoutAStartSceneStopsAtTheRateOfPlay) {
    start(emptyScenes(kThreeScenes));
    toGameFrame();
    ASSERT_EQ(stage.frameRate(), 250);
    engine().StartSceneName = "NO_SUCH_SCENE";
    EXPECT_EQ(engine().StartGame(), -2);
    EXPECT_TRUE(engine().GameOver);
    EXPECT_EQ(stage.frameRate(), 25);
    EXPECT_TRUE(logged("FATAL ERROR!!!!!!!!!! ....Startgame ... no hay StartSceneName!!!"));
    EXPECT_TRUE(engine().WalkBlocked && engine().InventoryBlocked && engine().MenuSceneBlocked);
}

TEST_F(GameTest, TheStartSceneBecomesItsGroupsCurrentSceneByPlainAssignment) {
    start(emptyScenes(kThreeScenes));
    toGameFrame();
    SceneGroup* group = engine().AddToSceneGroup("GRUPO", "CUARTO_MAPA", "mcPexo");
    engine().AddToSceneGroup("GRUPO", "CUARTO_DORMITORIO", "mcPexo");
    EXPECT_GT(untilPlaying(), 0);
    ASSERT_EQ(engine().curScene->Name, "CUARTO_DORMITORIO");
    EXPECT_EQ(group->CurrentScene, "CUARTO_DORMITORIO");
    EXPECT_EQ(group->PreviousScene, "");
    EXPECT_EQ(engine().LastSceneGroupUsed, "");
}

TEST_F(GameTest, AContinuedGameThatCannotBeLoadedIsToldAndANewGameBegins) {
    start(emptyScenes(kThreeScenes));
    toTitle();
    engine().ContinueSavedGame = true;  // as the title's continue button does
    main().gotoBeginGame();
    traces.clear();
    frames(13);  // 13 steps: a continued game's bar is full
    EXPECT_EQ(engine().LoaderUnits(), 14);
    EXPECT_DOUBLE_EQ(engine().LoaderStepWidth, engine().LoaderBarWidth / 14);
    frames(1);  // the load
    EXPECT_EQ(engine().LoadingStep, 14);
    EXPECT_TRUE(traced(traces.back(), "LoadGame"));
    // No slot was there: the load changed nothing, so the player is told and
    // the new game's terrain stage follows.
    EXPECT_FALSE(engine().LoadFailure.empty());
    EXPECT_FALSE(engine().GameOver);
    EXPECT_FALSE(engine().ContinueSavedGame);
    EXPECT_EQ(engine().SaveFailedNotice, Engine::LoadFailedText);
    frames(9);
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_FALSE(engine().GameOver);
}

TEST_F(GameTest, TheNewGameAfterAFailedContinueListensToPressesAndFillsItsBarOnce) {
    start(emptyScenes(kThreeScenes));
    toTitle();
    engine().ContinueSavedGame = true;
    main().gotoBeginGame();
    frames(1);  // step 1 of an engine set up for a continued game
    EXPECT_FALSE(root()->hasListener(platform::PointerEventType::Down, "Engine.OnMouseDown"));
    frames(13);  // the rest of the steps, then the load that fails
    ASSERT_FALSE(engine().ContinueSavedGame);

    // From here on it is a new game of three scenes: 16 units fill the bar,
    // 14 of them done, and a press reaches the engine at once.
    EXPECT_TRUE(root()->hasListener(platform::PointerEventType::Down, "Engine.OnMouseDown"));
    EXPECT_DOUBLE_EQ(engine().LoaderStepWidth, engine().LoaderBarWidth / 16);
    EXPECT_DOUBLE_EQ(engine().LoaderUnits(), 14);
    double widest = 0;  // of the bar's whole width, while the loader shows
    while (engine().GameState != Engine::StatePlaying && !engine().GameOver && traces.size() < 40) {
        frame();
        if (!engine().LoadingDone)
            widest = std::max(widest, engine().LoaderUnits() * engine().LoaderStepWidth / engine().LoaderBarWidth);
    }
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_DOUBLE_EQ(widest, 1.0);
    EXPECT_TRUE(root()->hasListener(platform::PointerEventType::Down, "Engine.OnMouseDown"));
}

TEST(RoomScriptName, FollowsTheThreeRulesOfTheSceneId) {
    const std::pair<const char*, const char*> cases[] = {
        {"CUARTO_PREVIO_GALLINA", "QV_CuartoPrevioGallinaTasks"},
        {"CUARTO_DUMMY1", "QV_CuartoDummy1Tasks"},
        {"CUARTO_MAPA", "QV_CuartoMapaTasks"},
        {"VIEJO_CUARTO_AZUL", "QV_ViejoCuartoAzulTasks"},  // "CUARTO_" after other words
        {"PASILLO_ROOM", "QV_Pasillo_roomTasks"},
        {"_ROOM_CUARTO_X", "QV_RoomCuartoXTasks"},        // "_ROOM" at the start does not count
        {"SALA", "QV_SalaTasks"},
        {"sALA_B", "QV_sala_bTasks"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(engine_text::roomScriptClassName(id), name) << id;
}

}  // namespace
