// The start-up on the root timeline: frame by frame from the configuration
// of frame 1 to the game frame, the title screen's choices, the settings menu
// before play, and the end screen.
#include <gtest/gtest.h>

#include "engine/utilities.h"
#include "engine_fixture.h"
#include "platform/link_opener.h"
#include "script/task.h"
#include "ui/language_record.h"

namespace {

using engine_test::GameTest;
using engine_test::emptyScenes;

TEST_F(GameTest, StartUpRunsTheFramesOfTheRootInTheirOrder) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    // Frame 1 ran when the document was made: configuration, no ads, play on.
    EXPECT_EQ(root()->currentFrame(), 1);
    EXPECT_TRUE(root()->isPlaying());
    EXPECT_EQ(main().InitialFrameRate, 25);
    EXPECT_EQ(stage.frameRate(), 250);
    EXPECT_EQ(main().OtherLanguages, "Portugues;Frances;Aleman;Italiano;Ruso");
    EXPECT_EQ(main().GameVersion, 5);  // the application's 5.0.0
    EXPECT_EQ(child("txtVersion")->text(), "5");
    EXPECT_FALSE(main().ShowAds);  // the device has no ad network
    EXPECT_EQ(main().Language, "Spanish");
    EXPECT_EQ(main().DeviceLanguage, "Spanish");
    EXPECT_EQ(main().EngineClass, nullptr);
    EXPECT_FALSE(child("mcExit")->visible);

    // Frame 2: the engine's start, the application listeners and the storage.
    frame();
    EXPECT_EQ(root()->currentFrame(), 2);
    EXPECT_EQ(main().EngineClass, &engine());
    EXPECT_TRUE(engine().TouchMode);
    EXPECT_EQ(engine().nLanguages(), 9);
    EXPECT_TRUE(game->appEvents().keepAwake());
    EXPECT_TRUE(engine().LocalStorageEnabled);
    EXPECT_EQ(engine().PlayerFolder, "Pexo/Player1");
    EXPECT_TRUE(storage.isFolder("Pexo/Player1"));
    EXPECT_EQ(engine().nSavedGames, 0);

    // Frame 3 has no script; frame 4 sends the root to the title screen.
    frame();
    EXPECT_EQ(root()->currentFrame(), 3);
    frame();
    EXPECT_EQ(root()->currentFrame(), 5);
    EXPECT_EQ(root()->currentLabel(), "BeginGame2");
    EXPECT_FALSE(root()->isPlaying());
    ASSERT_NE(child("mcPresentation"), nullptr);
    EXPECT_TRUE(child("mcPresentation.btnMainJugar")->visible);
    EXPECT_FALSE(child("mcPresentation.btnMainNuevoJuego")->visible);  // no saved game
    EXPECT_TRUE(child("mcSetupGame")->visible);
    EXPECT_TRUE(engine().PlayingMenuMusic);
    EXPECT_FALSE(engine().Started);

    // The title waits for the player.
    frames(10);
    EXPECT_EQ(root()->currentFrame(), 5);
    EXPECT_EQ(engine().LoadingStep, 1);

    // Frame 7: the game frame hands over the start button and the loading bar
    // and initialises the engine.
    clickNewGame();
    EXPECT_TRUE(engine().NewGame);
    EXPECT_FALSE(engine().ContinueSavedGame);
    EXPECT_EQ(root()->currentFrame(), 7);
    EXPECT_EQ(root()->currentLabel(), "BeginGame");
    EXPECT_EQ(child("mcPresentation"), nullptr);
    EXPECT_TRUE(engine().Started);
    EXPECT_EQ(engine().GameFrameRate, 25);
    EXPECT_EQ(stage.frameRate(), 250);
    ASSERT_NE(engine().DummyTask, nullptr);
    EXPECT_EQ(engine().DummyTask->Index, 1);
    EXPECT_EQ(engine().Tasks[1], engine().DummyTask);
    EXPECT_FALSE(engine().SceneFadeEnabled);
    EXPECT_EQ(engine().StartButton(), child("mcComenzar"));
    EXPECT_FALSE(child("mcComenzar")->visible);
    EXPECT_EQ(engine().StageLoader(), child("mcStageLoader"));
    EXPECT_TRUE(child("mcStageLoader")->visible);
    EXPECT_EQ(child("mcStageLoader.mcBar")->width(), 0);
    EXPECT_GT(engine().LoaderBarWidth, 0);
    EXPECT_EQ(engine().curDelayTexto, engine().curDelay + 1);
    EXPECT_EQ(engine().curLanguageIndex, 1);
    EXPECT_EQ(engine().curLanguageLetter, "S");

    // The first loop frame creates the dialogue runner and runs loading step 1.
    frame();
    EXPECT_NE(engine().DialogManager, nullptr);
    EXPECT_TRUE(traced(traces.back(), "NewBlockAdmin"));
    EXPECT_TRUE(traced(traces.back(), "LoadingStep 1"));
    EXPECT_EQ(engine().LoadingStep, 2);
}

TEST_F(GameTest, TheDetectionSoundLetsOtherSoundsPlayOnceItHasEnded) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    toGameFrame();
    EXPECT_FALSE(engine().AudioDetected);
    EXPECT_EQ(engine().PlaySound("fondo_celda"), nullptr);  // refused until detected
    EXPECT_NE(engine().PlaySound("fondo_celda", 1, true), nullptr);  // a forced sound plays
    frames(60);  // 200 ms at 250 frames per second, and more
    EXPECT_TRUE(engine().AudioDetected);
    EXPECT_NE(engine().PlaySound("fondo_celda"), nullptr);
    EXPECT_EQ(engine().PlaySound("no_such_sound"), nullptr);
    EXPECT_TRUE(logged("No se ha definido el sonido: no_such_sound debe incluirlo con el comando EditSounds"));
}

// Play may stop every sound before the probe ends (the first ambience, a
// continued game's start, a pause); the probe runs on, or the run would be
// without effects from then on.
TEST_F(GameTest, StoppingEverySoundDoesNotCutTheDetectionShort) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    toGameFrame();
    ASSERT_FALSE(engine().AudioDetected);
    engine().StopAllSounds();
    game->sound().stopAll();
    frames(60);
    EXPECT_TRUE(engine().AudioDetected);
    EXPECT_NE(engine().PlaySound("cartoon_sorprende", 1, false, 0, true), nullptr);
}

TEST_F(GameTest, TheLanguageInForceFollowsTheDevice) {
    struct Case {
        const char* locale;
        const char* device;  // DeviceLanguage
        const char* inForce; // Language after the storage set-up
        int index;           // curLanguageIndex once the engine runs
    };
    const Case cases[] = {
        {"es_AR.UTF-8", "Spanish", "Spanish", 1}, {"en_GB", "English", "English", 2},
        {"pt_BR.UTF-8", "Portugues", "Portugues", 3}, {"fr_FR", "Frances", "Frances", 4},
        {"de_DE", "Aleman", "Aleman", 5}, {"it_IT", "Italiano", "Italiano", 6}, {"ru_RU", "Ruso", "Ruso", 7},
        {"ja_JP.UTF-8", "English", "English", 2}, {"zh_CN", "English", "English", 2}, {"C", "English", "English", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        game.reset();
        storage = platform::MemoryStorage();  // a first run: no settings of the run before
        language = c.locale;
        start(emptyScenes({"CUARTO_DORMITORIO"}));
        EXPECT_EQ(main().DeviceLanguage, c.device);
        EXPECT_EQ(main().Language, "Spanish");  // the first frame's default
        frame();
        EXPECT_EQ(main().Language, c.inForce);
        toGameFrame();
        EXPECT_EQ(engine().curLanguageIndex, c.index);
    }
}

TEST(DeviceLanguage, MapsTwoLetterCodesToLanguageNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"es", "Spanish"}, {"en", "English"}, {"pt", "Portugues"}, {"de", "Aleman"}, {"fr", "Frances"},
        {"it", "Italiano"}, {"ru", "Ruso"}, {"ja", "English"}, {"zh", "English"}, {"", "English"}, {"ES", "English"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(engine_text::deviceLanguageName(code), name) << code;
}

TEST(LanguageCode, GivesTheTwoLetterCodeOfEveryLanguageOfTheTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"Spanish", "es"}, {"English", "en"}, {"Portugues", "pt"}, {"Frances", "fr"}, {"Aleman", "de"},
        {"Italiano", "it"}, {"Ruso", "ru"}, {"Chino", "zh"}, {"Japones", "ja"}, {"Klingon", "en"}, {"spanish", "en"},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(Main::LanguageCode(name), code) << name;
}

TEST(GameVersion, IsTheMajorNumberOfTheApplicationVersion) {
    struct Case {
        const char* text;
        int version;
        bool warns;
    };
    const Case cases[] = {
        {"3.1.7", 3, false}, {"1.0.0", 1, false}, {"0.9", 0, false}, {"12.0", 12, false},
        {"12", 12, false},  // no "." at all: the whole number
        {" 4.2", 4, false}, {"", 0, true}, {"abc", 0, true}, {"v2.1", 0, true}, {".5", 0, true}, {"3a.1", 0, true},
    };
    for (const Case& c : cases) {
        engine_text::GameVersionResult r = engine_text::gameVersionOf(c.text);
        EXPECT_EQ(r.version, c.version) << c.text;
        EXPECT_EQ(!r.warning.empty(), c.warns) << c.text;
    }
}

TEST_F(GameTest, TheLanguageTableHoldsNineLanguagesInTheFixedOrder) {
    start(emptyScenes({}));
    frame();
    const char* names[] = {"Spanish", "English", "Portugues", "Frances", "Aleman",
                           "Italiano", "Ruso", "Chino", "Japones"};
    const char* letters[] = {"S", "E", "P", "F", "A", "I", "R", "C", "J"};
    const char* iso[] = {"es", "en", "pt", "fr", "de", "it", "ru", "zh", "ja"};
    ASSERT_EQ(engine().nLanguages(), 9);
    for (int i = 1; i <= 9; ++i) {
        LanguageRecord* r = engine().Languages[i];
        EXPECT_EQ(r->Name, names[i - 1]);
        EXPECT_EQ(r->Letter, letters[i - 1]);
        EXPECT_EQ(r->IsoCode, iso[i - 1]);
        EXPECT_EQ(r->Number, i);
        EXPECT_EQ(engine().FindLanguage(names[i - 1]), r);
    }
    EXPECT_EQ(engine().FindLanguage("Klingon"), nullptr);
}

TEST_F(GameTest, TheSettingsMenuBeforePlayRestoresTheRateItInterrupted) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    toTitle();
    ASSERT_EQ(stage.frameRate(), 250);
    // Opening: the menu shows at once, the rate drops to 1 a frame later.
    engine().HandleBackPressed();
    frame();
    EXPECT_TRUE(child("mcExit")->visible);
    EXPECT_FALSE(engine().MenuMusicChannel);  // the title music stops under the menu
    EXPECT_EQ(stage.frameRate(), 250);
    frame();
    EXPECT_EQ(stage.frameRate(), 1);
    // Closing before the engine has a rate of play: the start-up's rate comes
    // back in the frame of the request, and the menu closes a frame later.
    engine().HandleBackPressed();
    EXPECT_EQ(stage.frameRate(), 250);
    frame();
    EXPECT_FALSE(child("mcExit")->visible);
    EXPECT_TRUE(engine().MenuMusicChannel);
    EXPECT_EQ(stage.frameRate(), 250);
}

TEST_F(GameTest, ASecondRequestWhileTheMenuOpensIsDropped) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    toTitle();
    engine().HandleBackPressed();
    frame();  // the menu is opening (BackPausing)
    engine().HandleBackPressed();
    EXPECT_TRUE(logged("sale de HandleBackPressed por  1"));
    frame();
    EXPECT_EQ(stage.frameRate(), 1);
    EXPECT_TRUE(child("mcExit")->visible);
}

TEST_F(GameTest, LoadingWaitsWhileTheSettingsMenuIsOpenBeforePlay) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    toGameFrame();
    frame();  // loading step 1
    ASSERT_EQ(engine().LoadingStep, 2);
    engine().HandleBackPressed();
    frames(4);
    EXPECT_TRUE(child("mcExit")->visible);
    EXPECT_EQ(engine().LoadingStep, 2);
    engine().HandleBackPressed();
    EXPECT_EQ(stage.frameRate(), 25);  // the rate of play, as every close of the menu gives
    frames(2);
    EXPECT_FALSE(child("mcExit")->visible);
    EXPECT_GT(engine().LoadingStep, 2);
}

TEST_F(GameTest, TheEndScreenOffersTheStoreAndTheExit) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    toGameFrame();
    ASSERT_TRUE(root()->gotoAndStop("Ganaste", "Scene 2"));
    EXPECT_EQ(root()->currentFrame(), 13);
    EXPECT_TRUE(child("mcGooglePlay")->visible);
    EXPECT_FALSE(child("mcBotonMoreGames")->visible);
    EXPECT_TRUE(child("mcExit")->visible);
    EXPECT_EQ(main().objSound, nullptr);  // the detection sound has not ended yet: no music
    ASSERT_TRUE(main().openStorePage);
    main().openStorePage();
    auto& links = static_cast<platform::RecordingLinkOpener&>(game->links());
    EXPECT_EQ(links.openCount(), 1);
    EXPECT_EQ(links.lastAddress(), main().settings().storePageAddress);
    EXPECT_TRUE(game->appEvents().exitRequested());
    EXPECT_EQ(game->appEvents().exitCode(), 0);
}

TEST_F(GameTest, TheGamesWebPagesFollowTheLanguage) {
    start(emptyScenes({}));
    const std::string fr = main().gamePageUrl("Frances");
    EXPECT_TRUE(fr.ends_with(main().PageName + "_fr.html")) << fr;
    const std::string es = main().gamePageUrl("Spanish", true);
    EXPECT_TRUE(es.ends_with(main().SpanishPageName + "_es.html")) << es;
    EXPECT_TRUE(es.starts_with(main().settings().secureSiteAddress)) << es;
    EXPECT_EQ(main().LanguageFromUrl("http://x/juegos/p.html"), "Spanish");
    EXPECT_EQ(main().LanguageFromUrl("http://x/games/p.html"), "English");
    main().AddLanguageHost("pexo.es");
    EXPECT_EQ(main().LanguageFromUrl("http://pexo.es/p.html"), "Spanish");
}

}  // namespace

namespace {

using engine_test::GameTest;

void click(platform::Clip* c) {
    platform::PointerEvent e;
    e.type = platform::PointerEventType::Click;
    e.target = c;
    c->dispatch(e);
}

TEST_F(GameTest, TheTestBuildsPanelAndTestingButtonsShowAndSwitchTheirModes) {
    MainSettings settings;
    settings.TestVersion = true;
    start(emptyScenes({"CUARTO_DORMITORIO"}), settings);
    toTitle();
    platform::Clip* r = root();
    for (const char* name : {"btnFastPanel", "btnNormalPanel", "btnFastTesting", "btnNormalTesting", "btnAbortFlow"})
        r->addChild(platform::Clip::create(name, &stage.runtime()));
    clickNewGame();
    // The panel pair shows the mode in force, the testing pair the mode a click switches to.
    EXPECT_FALSE(child("btnFastPanel")->visible);
    EXPECT_TRUE(child("btnNormalPanel")->visible);
    EXPECT_TRUE(child("btnFastTesting")->visible);
    EXPECT_FALSE(child("btnNormalTesting")->visible);
    click(child("btnNormalPanel"));
    EXPECT_TRUE(engine().FastPanel);
    EXPECT_TRUE(child("btnFastPanel")->visible);
    EXPECT_FALSE(child("btnNormalPanel")->visible);
    click(child("btnFastTesting"));
    EXPECT_TRUE(main().FastTesting);
    EXPECT_TRUE(engine().FastTestingUsed);
    click(child("btnNormalTesting"));
    EXPECT_FALSE(main().FastTesting);
    EXPECT_TRUE(engine().FastTestingUsed);  // stays set once used
    click(child("btnAbortFlow"));
    EXPECT_TRUE(engine().AbortFlowRequested);
    EXPECT_TRUE(logged("Cambiamos a Fast Panel"));
}

TEST_F(GameTest, OutsideTheTestBuildTheDevelopmentButtonsAreHidden) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    toTitle();
    for (const char* name : {"btnFastPanel", "btnNormalPanel", "btnFPS1", "btnShowMap"})
        root()->addChild(platform::Clip::create(name, &stage.runtime()));
    clickNewGame();
    for (const char* name : {"btnFastPanel", "btnNormalPanel", "btnFPS1", "btnShowMap"})
        EXPECT_FALSE(child(name)->visible) << name;
}

TEST_F(GameTest, ALanguageFrameMissingFromAClipFallsBackToEnglish) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    platform::Symbol s;
    s.name = "Caption";
    s.frameCount = 3;
    s.labels = {{"Spanish", 1}, {"English", 2}, {"Frances", 3}};
    library.add(s);
    platform::Clip* caption = root()->addChild(library.instantiate("Caption", "mcCaption", stage.runtime()));
    main().Language = "Frances";
    main().showLanguageFrame(caption, "test");
    EXPECT_EQ(caption->currentFrame(), 3);
    EXPECT_FALSE(caption->isPlaying());
    main().Language = "Ruso";
    main().showLanguageFrame(caption, "test");
    EXPECT_EQ(caption->currentFrame(), 2);
    EXPECT_TRUE(logged("FATAL ERROR: No se pudo encontrar la etiqueta: Ruso en el movie: mcCaption SOURCE: test"));
    EXPECT_TRUE(logged("Mov.parent.name=root"));
}

TEST_F(GameTest, TheFrameRateButtonsOfTheTestBuildSetTheRateOfPlay) {
    MainSettings settings;
    settings.TestVersion = true;
    start(emptyScenes({"CUARTO_DORMITORIO"}), settings);
    main().onFpsClick(50);
    EXPECT_EQ(stage.frameRate(), 50);
    EXPECT_EQ(engine().GameFrameRate, 50);
    EXPECT_TRUE(logged("Se cambia frame de 250 a 50"));
    main().onFpsClick(1);
    EXPECT_TRUE(logged("Se cambia FPS de 50 a 1"));
}

TEST_F(GameTest, TheCountdownButtonsEndPauseAndContinueTheRunningCountdown) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    toGameFrame();
    for (const char* name : {"btnTimerAlcanzar", "btnTimerPausar", "btnTimerContinuar"})
        click(child(name));  // no countdown runs: nothing happens
    EXPECT_TRUE(engine().Actions.empty());

    Task timer("RELOJ", "TIMER", "", "", nullptr, "");
    timer.TimerState = "P";
    timer.TimerCounter = 40;
    timer.PauseAction = "RELOJ_PAUSADO";
    timer.EnableAction = "RELOJ_SIGUE";
    engine().TimerTask = &timer;
    click(child("btnTimerAlcanzar"));
    EXPECT_EQ(timer.TimerState, "E");
    EXPECT_EQ(timer.TimerCounter, 0);
    click(child("btnTimerPausar"));
    EXPECT_TRUE(engine().HasAction("RELOJ_PAUSADO"));
    EXPECT_FALSE(engine().HasAction("RELOJ_SIGUE"));
    child("btnTimerContinuar")->visible = true;
    click(child("btnTimerContinuar"));
    EXPECT_TRUE(engine().HasAction("RELOJ_SIGUE"));
    EXPECT_TRUE(child("btnTimerPausar")->visible);
    EXPECT_FALSE(child("btnTimerContinuar")->visible);
    engine().TimerTask = nullptr;
}

TEST_F(GameTest, TheTestBuildsPauseButtonsPauseWithoutThePauseScreenAndResume) {
    MainSettings settings;
    settings.TestVersion = true;
    start(emptyScenes({"CUARTO_DORMITORIO"}), settings);
    toTitle();
    for (const char* name : {"btnPauseGame", "btnContinueGame"})
        root()->addChild(platform::Clip::create(name, &stage.runtime()));
    clickNewGame();
    ASSERT_GT(untilPlaying(), 0);
    EXPECT_TRUE(child("btnPauseGame")->visible);
    EXPECT_FALSE(child("btnContinueGame")->visible);

    click(child("btnPauseGame"));
    EXPECT_TRUE(logged("Entra a OnPauseGameClick"));
    EXPECT_EQ(engine().GameState, Engine::StatePaused);
    EXPECT_FALSE(child("mcExit")->visible);
    EXPECT_FALSE(child("btnPauseGame")->visible);
    EXPECT_TRUE(child("btnContinueGame")->visible);
    click(child("btnContinueGame"));
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_TRUE(child("btnPauseGame")->visible);
    EXPECT_FALSE(child("btnContinueGame")->visible);
    EXPECT_FALSE(engine().PausingFromDebugButton);
}

TEST_F(GameTest, TheSaveAndLoadButtonsWorkOnlyInTheTestBuild) {
    for (bool test : {false, true}) {
        SCOPED_TRACE(test);
        game.reset();
        storage = platform::MemoryStorage();
        MainSettings settings;
        settings.TestVersion = test;
        start(emptyScenes({"CUARTO_DORMITORIO"}), settings);
        for (const char* name : {"btnScan", "btnRead"})
            root()->addChild(platform::Clip::create(name, &stage.runtime()));
        toGameFrame();
        ASSERT_GT(untilPlaying(), 0);
        engine().LocalStorageEnabled = true;
        click(child("btnScan"));
        EXPECT_EQ(logged("OnSaveButtonClick"), test);
        click(child("btnRead"));
        EXPECT_EQ(logged("OnLoadButtonClick"), test);
        if (test) {
            EXPECT_FALSE(logged("No se pudo guardar la partida"));
            EXPECT_FALSE(logged("No se pudo cargar la partida"));
        }
    }
}

TEST_F(GameTest, TheLogWindowShowsTheLoaderLogDecodedAboveTheGameLog) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    platform::Clip* window = child("txtLog");
    ASSERT_NE(window, nullptr);
    window->textField()->def.multiline = false;
    main().onAddedToStage();  // the document hides the window and makes it multi-line
    EXPECT_FALSE(window->visible);
    EXPECT_TRUE(window->textField()->def.multiline);

    main().logger.GameLog = "juego\r\n";
    main().LoaderLog = "Cargando%20el%20juego%3A%20l%EDnea%u00A0%u2014%ZZ%";
    main().ShowLogWindow();
    EXPECT_EQ(main().logger.GameLog,
              "Cargando el juego: línea\u00A0—%ZZ%\n-------------------------------------\njuego\r\n");
    EXPECT_TRUE(main().LoaderLog.empty());
    EXPECT_TRUE(window->visible);
}

TEST_F(GameTest, TheTimeMonitoringWritesItsLinesOnlyWhileLoggingIsOn) {
    start(emptyScenes({"CUARTO_DORMITORIO"}));
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        stage.log().clear();
        main().LogEnabled = enabled;
        main().SetTimeMonitoring(true);
        EXPECT_TRUE(main().logger.TimeMonitoring());
        EXPECT_EQ(logged("Empieza monitoreo por tiempo"), enabled);
        EXPECT_EQ(logged("Se inicio el monitoreo de tiempo"), enabled);
        main().SetTimeMonitoring(false);
        EXPECT_FALSE(main().logger.TimeMonitoring());
    }
}

}  // namespace
