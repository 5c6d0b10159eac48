// The pause, exit and settings menu mcExit, pressed on the stage as a player
// presses it: the form it takes in play and on the title screen, what each
// button and setting does, and the saves its buttons ask of the pause machine
// (which fail for now: the player is told, or asked before a quit without it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/stage.h"

namespace {

using engine_test::GameTest;

class MenuTest : public GameTest {
protected:
    platform::Clip* menu() { return child("mcExit"); }
    platform::Clip* part(std::string_view path) { return menu() ? menu()->findPath(path) : nullptr; }
    bool shows(std::string_view path) {
        for (platform::Clip* c = part(path); c; c = c->parent())
            if (!c->visible) return false;
        return part(path) != nullptr;
    }
    // A press and a release at the middle of what the control draws; the
    // pointer there must reach the control (not a caption or a cover).
    void press(std::string_view path) {
        platform::Clip* c = part(path);
        ASSERT_NE(c, nullptr) << path;
        ASSERT_TRUE(shows(path)) << path << " is hidden";
        const platform::Rect box = c->visibleBounds(nullptr);
        const platform::Point p{box.x + box.width / 2, box.y + box.height / 2};
        platform::Clip* target = stage.hitTarget(p);
        ASSERT_TRUE(target && c->contains(target)) << path << " is covered by " << (target ? target->name() : "nothing");
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    int count(std::string_view fragment) {
        int n = 0;
        for (const std::string& line : stage.log().lines()) n += line.find(fragment) != std::string::npos;
        return n;
    }
    bool quitting() { return game->appEvents().exitRequested(); }
};

// In play, after the pause is complete.
class PauseMenuInPlay : public MenuTest {
protected:
    void SetUp() override {
        start(engine_test::emptyScenes({"CUARTO_DORMITORIO", "CUARTO_INICIO"}));
        toGameFrame();
        ASSERT_GT(untilPlaying(), 0);
        frames(2);
    }
    void openPause() {
        engine().HandleBackPressed();
        frames(4);
        ASSERT_EQ(engine().PauseStage, 3);
        ASSERT_TRUE(menu()->visible);
    }
};

// On the title screen, opened by the settings button's request.
class PauseMenuOnTitle : public MenuTest {
protected:
    void SetUp() override {
        start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
        toTitle();
        engine().HandleBackPressed();
        frames(2);
        ASSERT_TRUE(menu()->visible);
    }
};

const std::vector<std::string> kPlayControls = {"mcContinue",       "mcExit",         "btnMainComoJugar",
                                                "mcTextoComoJugar", "mcTextoJuegoPausa"};
const std::vector<std::string> kSettings = {"mcEfectoSonido",   "mcSonidoAmbiental",   "mcShortTimeCheck",
                                            "mcNormalTimeCheck", "mcLongTimeCheck",     "mcSoundEffectsLabel",
                                            "mcAmbMusicLabel",   "mcReadingTimeLabel",  "mcBordeSetupOptions"};

TEST_F(PauseMenuInPlay, ShowsEveryControlAndSavesOnlyWithStorageAndSavingAllowed) {
    struct Case {
        bool storage, saving, saveControls;
    };
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "storage " << c.storage << ", saving " << c.saving);
        engine().LocalStorageEnabled = c.storage;
        engine().SaveGameEnabled = c.saving;
        openPause();
        for (const std::string& name : kPlayControls) EXPECT_TRUE(shows(name)) << name;
        for (const std::string& name : kSettings) EXPECT_TRUE(shows(name)) << name;
        for (const char* name : {"mcSave", "mcSaveExit", "mcAutoSave", "mcAutoSaveLabel"})
            EXPECT_EQ(shows(name), c.saveControls) << name;
        for (const char* name : {"mcSaving", "mcMovieConfirmMusic", "mcInstrucciones2"}) EXPECT_FALSE(shows(name)) << name;
        EXPECT_DOUBLE_EQ(part("mcContinue")->y, 191);  // where the art put it
        press("mcContinue");
        frame();
        EXPECT_EQ(engine().GameState, Engine::StatePlaying);
        EXPECT_FALSE(menu()->visible);
        EXPECT_DOUBLE_EQ(stage.frameRate(), 25);
        frames(2);
    }
}

TEST_F(PauseMenuInPlay, SaveShowsOnlyTheNoticeThenTheFailedSaveIsToldAndPlayResumes) {
    storage.failWrites = true;  // a full disk: the save fails
    openPause();
    ASSERT_DOUBLE_EQ(stage.frameRate(), 1);
    press("mcSave");
    EXPECT_TRUE(engine().SaveRequested);
    EXPECT_FALSE(engine().ExitAfterSave);
    EXPECT_DOUBLE_EQ(stage.frameRate(), main().InitialFrameRate);  // the save does not wait at 1 fps
    EXPECT_TRUE(shows("mcSaving"));
    for (const char* name : {"mcContinue", "mcSave", "mcSaveExit", "mcExit", "btnMainComoJugar", "mcEfectoSonido",
                             "mcAutoSave"})
        EXPECT_FALSE(shows(name)) << name;  // nothing can be pressed while saving
    EXPECT_TRUE(shows("movBotonAudio"));     // the audio toggle stays, but takes no press
    press("movBotonAudio");
    EXPECT_EQ(part("movBotonAudio")->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(engine().PrevVolume, 1);
    EXPECT_FALSE(part("mcContinue")->hasListener(platform::PointerEventType::Click, "mcExit.onContinueClick"));

    frame();
    EXPECT_EQ(count("SaveGame:"), 0);
    frame();  // the one attempt
    EXPECT_EQ(count("SaveGame:"), 1);
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
    EXPECT_FALSE(menu()->visible);
    ASSERT_NE(child("mcSaveFailed"), nullptr);
    EXPECT_TRUE(child("mcSaveFailed")->visible);
    EXPECT_FALSE(quitting());
    frames(3);
    EXPECT_FALSE(engine().SaveRequested);
    EXPECT_EQ(count("SaveGame:"), 1);
}

TEST_F(PauseMenuInPlay, EverySaveButtonDoesNothingWhileASaveIsPending) {
    openPause();
    engine().AutoSave = true;
    for (const char* name : {"mcSave", "mcSaveExit", "mcExit"}) {
        SCOPED_TRACE(name);
        engine().SaveRequested = true;  // as if a save had just been asked for
        stage.setFrameRate(1);
        press(name);
        EXPECT_FALSE(engine().ExitAfterSave);
        EXPECT_FALSE(shows("mcSaving"));
        EXPECT_TRUE(shows("mcContinue"));
        EXPECT_DOUBLE_EQ(stage.frameRate(), 1);
        EXPECT_FALSE(quitting());
        engine().SaveRequested = false;
    }
}

TEST_F(PauseMenuInPlay, ExitSavesThenQuitsWithAutoSaveOnAndQuitsAtOnceWithItOff) {
    storage.failWrites = true;  // a full disk: the save fails
    struct Case {
        bool autoSave, saves;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.autoSave);
        engine().AutoSave = c.autoSave;
        openPause();
        const int attempts = count("SaveGame:");
        press("mcExit");
        EXPECT_TRUE(logged(std::string("onExitClick AutoSave=") + (c.autoSave ? "true" : "false")));
        EXPECT_TRUE(logged("onExitClick Main.currentFrame=7"));
        EXPECT_EQ(engine().SaveRequested, c.saves);
        EXPECT_EQ(engine().ExitAfterSave, c.saves);
        EXPECT_EQ(quitting(), !c.saves);
        if (!c.saves) {
            EXPECT_EQ(game->appEvents().exitCode(), 0);
            frames(2);
            EXPECT_EQ(count("SaveGame:"), attempts);
            break;  // the application is leaving
        }
        // The save that comes first fails: the player is asked whether to
        // quit without it; "no" goes on playing.
        frames(2);
        EXPECT_EQ(count("SaveGame:"), attempts + 1);
        EXPECT_FALSE(quitting());
        EXPECT_EQ(menu()->currentFrame(), 2);
        EXPECT_TRUE(shows("mcYes"));
        EXPECT_TRUE(shows("mcNo"));
        EXPECT_FALSE(engine().SaveRequested);
        frames(3);  // the question stands; nothing is tried again
        EXPECT_EQ(count("SaveGame:"), attempts + 1);
        EXPECT_EQ(engine().GameState, Engine::StatePaused);
        press("mcNo");
        frame();
        EXPECT_EQ(engine().GameState, Engine::StatePlaying);
        EXPECT_FALSE(menu()->visible);
        frames(2);
    }
}

TEST_F(PauseMenuInPlay, ExitWithAutoSaveButNowhereToSaveQuitsAtOnce) {
    engine().AutoSave = true;
    engine().LocalStorageEnabled = false;  // no storage: a save could never be written
    openPause();
    press("mcExit");
    EXPECT_FALSE(engine().SaveRequested);
    EXPECT_TRUE(quitting());
}

TEST_F(PauseMenuInPlay, SaveAndQuitAsksAfterAFailedSaveAndQuitsOnYes) {
    storage.failWrites = true;  // a full disk: the save fails
    openPause();
    press("mcSaveExit");
    EXPECT_TRUE(engine().SaveRequested);
    EXPECT_TRUE(engine().ExitAfterSave);
    EXPECT_DOUBLE_EQ(stage.frameRate(), 1);  // the quit that follows needs no rate of play
    frames(2);
    EXPECT_FALSE(quitting());
    press("mcYes");
    EXPECT_TRUE(quitting());
    EXPECT_EQ(game->appEvents().exitCode(), 0);
}

TEST_F(PauseMenuInPlay, TheAutoSaveShowsOnlyTheSavingNotice) {
    engine().NewVersionSaved = 0;
    engine().NewVersion = 300 * 20;
    frames(5);  // the request, the pause, its three stages
    ASSERT_TRUE(engine().SaveRequested);
    EXPECT_TRUE(shows("mcSaving"));
    for (const std::string& name : kPlayControls) EXPECT_FALSE(shows(name)) << name;
    for (const std::string& name : kSettings) EXPECT_FALSE(shows(name)) << name;
    for (const char* name : {"mcSave", "mcSaveExit", "mcAutoSave"}) EXPECT_FALSE(shows(name)) << name;
}

TEST_F(PauseMenuInPlay, SettingsChangeAtOnceAndMusicAsksBeforeItComesOn) {
    engine().ReadingTime = 7;  // a damaged value: shown, and timed, as normal
    openPause();
    auto frameOf = [this](const char* name) { return part(name)->currentFrame(); };
    EXPECT_EQ(frameOf("mcShortTimeCheck") + frameOf("mcNormalTimeCheck") + frameOf("mcLongTimeCheck"), 4);
    EXPECT_EQ(frameOf("mcNormalTimeCheck"), 2);

    press("mcEfectoSonido");
    EXPECT_FALSE(engine().SoundEffectsOn);
    EXPECT_EQ(frameOf("mcEfectoSonido"), 1);
    EXPECT_DOUBLE_EQ(engine().RootVolume, 0);
    press("mcEfectoSonido");
    EXPECT_TRUE(engine().SoundEffectsOn);
    EXPECT_DOUBLE_EQ(engine().RootVolume, 1);

    ASSERT_TRUE(engine().MusicOn);
    press("mcSonidoAmbiental");  // off at once, without a question
    EXPECT_FALSE(engine().MusicOn);
    EXPECT_FALSE(shows("mcMovieConfirmMusic"));
    press("mcSonidoAmbiental");  // on asks first
    EXPECT_TRUE(shows("mcMovieConfirmMusic"));
    EXPECT_FALSE(engine().MusicOn);
    press("mcMovieConfirmMusic.mcNoActivate");
    EXPECT_TRUE(logged("CONFIRMACION DE MUSICA AMBIENTAL - NO ACTIVAR!!!!"));
    EXPECT_FALSE(shows("mcMovieConfirmMusic"));
    EXPECT_FALSE(engine().MusicOn);
    EXPECT_EQ(frameOf("mcSonidoAmbiental"), 1);
    press("mcSonidoAmbiental");
    press("mcMovieConfirmMusic.mcActivate");
    EXPECT_TRUE(logged("CONFIRMACION DE MUSICA AMBIENTAL - ACTIVAR!!!!"));
    EXPECT_TRUE(engine().MusicOn);
    EXPECT_EQ(frameOf("mcSonidoAmbiental"), 2);

    const std::vector<const char*> times = {"mcShortTimeCheck", "mcNormalTimeCheck", "mcLongTimeCheck"};
    for (int k : {2, 0, 1}) {
        press(times[size_t(k)]);
        EXPECT_EQ(engine().ReadingTime, k);
        for (int other = 0; other < 3; ++other) EXPECT_EQ(frameOf(times[size_t(other)]), other == k ? 2 : 1);
    }

    ASSERT_TRUE(engine().AutoSave);
    press("mcAutoSave");
    EXPECT_FALSE(engine().AutoSave);
    EXPECT_EQ(frameOf("mcAutoSave"), 1);
    press("mcAutoSave");
    EXPECT_TRUE(engine().AutoSave);

    press("btnMainComoJugar");
    EXPECT_TRUE(shows("mcInstrucciones2"));
    press("mcInstrucciones2.mcBotonCerrar");
    EXPECT_FALSE(shows("mcInstrucciones2"));
}

TEST_F(PauseMenuInPlay, TheAudioToggleSetsTheVolumePlayResumesWith) {
    openPause();
    ASSERT_DOUBLE_EQ(engine().PrevVolume, 1);
    EXPECT_EQ(part("movBotonAudio")->currentFrame(), 1);
    press("movBotonAudio");
    EXPECT_EQ(part("movBotonAudio")->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(engine().PrevVolume, 0);
    EXPECT_DOUBLE_EQ(game->sound().masterVolume(), 0);  // silent while paused either way
    press("mcContinue");
    frame();
    EXPECT_DOUBLE_EQ(game->sound().masterVolume(), 0);

    frames(2);
    openPause();
    EXPECT_EQ(part("movBotonAudio")->currentFrame(), 2);  // anything but full volume
    press("movBotonAudio");
    EXPECT_EQ(part("movBotonAudio")->currentFrame(), 1);
    press("mcContinue");
    frame();
    EXPECT_DOUBLE_EQ(game->sound().masterVolume(), 1);
}

TEST_F(PauseMenuOnTitle, ShowsExitContinueAt91AndTheSettingsButNoSaves) {
    for (const char* name : {"mcExit", "mcContinue"}) EXPECT_TRUE(shows(name)) << name;
    for (const std::string& name : kSettings) EXPECT_TRUE(shows(name)) << name;
    EXPECT_TRUE(shows("mcAutoSave"));
    for (const char* name : {"mcSave", "mcSaveExit", "mcTextoJuegoPausa", "mcSaving"}) EXPECT_FALSE(shows(name)) << name;
    EXPECT_DOUBLE_EQ(part("mcContinue")->y, 91);
    EXPECT_FALSE(part("mcExitMovieBackground")->hasListener(platform::PointerEventType::Click, "mcExit.onBackgroundClick"));

    press("mcAutoSave");  // the settings work in this form too
    EXPECT_FALSE(engine().AutoSave);
    press("movBotonAudio");  // not paused: the live volume
    EXPECT_DOUBLE_EQ(game->sound().masterVolume(), 0);
    press("movBotonAudio");
    EXPECT_DOUBLE_EQ(game->sound().masterVolume(), 1);

    press("mcContinue");
    frames(2);
    EXPECT_FALSE(menu()->visible);
    EXPECT_FALSE(quitting());
}

TEST_F(PauseMenuOnTitle, ExitQuitsAtOnceWithoutSaving) {
    ASSERT_TRUE(engine().AutoSave);
    press("mcExit");
    EXPECT_TRUE(quitting());
    EXPECT_EQ(game->appEvents().exitCode(), 0);
    EXPECT_FALSE(engine().SaveRequested);
}

TEST_F(PauseMenuOnTitle, TheLanguageChoicePutsEveryCaptionOnTheLanguage) {
    struct Case {
        const char* language;
        const char* label;  // a language the captions lack shows English
    };
    for (Case c : {Case{"English", "English"}, Case{"Ruso", "Ruso"}, Case{"Chino", "English"}}) {
        SCOPED_TRACE(c.language);
        main().Language = c.language;
        EXPECT_TRUE(engine().CallClipFunction(menu(), "ChangeLanguage"));  // as the title screen's language page calls it
        for (const char* path : {"mcSaving", "mcContinue.mcTexto", "mcExit.mcTexto", "mcSave.mcTexto", "mcAutoSaveLabel",
                                 "mcTextoJuegoPausa", "mcInstrucciones2.mcInstrucciones",
                                 "mcMovieConfirmMusic.mcActivate.mcTexto", "mcMovieConfirmMusic.mcTituloBateria"})
            EXPECT_EQ(part(path)->currentLabel(), c.label) << path;
    }
    // A menu shown after a language change shows it in every caption.
    press("mcContinue");
    frames(2);
    main().Language = "Italiano";
    engine().HandleBackPressed();
    frames(2);
    ASSERT_TRUE(menu()->visible);
    for (const char* path : {"mcContinue.mcTexto", "mcExit.mcTexto", "mcSoundEffectsLabel", "mcAutoSaveLabel"})
        EXPECT_EQ(part(path)->currentLabel(), "Italiano") << path;
}

}  // namespace
