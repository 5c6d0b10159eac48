// The title screen played through pointer presses on the real art: the first
// run, a saved game to continue or to replace, a saved game of another
// version, the language page and the instructions; and the preloader's
// percent and its hand-over to the root's second frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine_fixture.h"
#include "platform/link_opener.h"
#include "save/save_files.h"
#include "save/slot_container.h"
#include "support/engine_world.h"
#include "ui/preloader.h"
#include "ui/screen_texts.h"
#include "ui/title_screen.h"

namespace {

constexpr const char* kSlot = "Pexo/Player1/slot1.txt";

class TitleScreenTest : public engine_test::GameTest {
protected:
    // The title screen, with the saved game the storage step found (none: a
    // first run) of that version (none: the running one) and save format
    // (none: this build's).
    void toTitleWith(int savedGames = 0, std::optional<std::string> version = std::nullopt,
                     int format = save::SaveFormatVersion) {
        start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
        frame();  // frame 2: the storage
        engine().nSavedGames = savedGames;
        engine().SavedGameVersion = version ? *version : std::to_string(main().GameVersion);
        engine().SavedGameFormat = format;
        if (savedGames > 0) storage.writeText(kSlot, "partida");
        frames(2);
        ASSERT_EQ(root()->currentLabel(), "BeginGame2");
    }
    platform::Clip* title() { return child("mcPresentation"); }
    std::string page() { return title() ? title()->currentLabel() : "none"; }
    bool shows(std::string_view name) {
        platform::Clip* c = title() ? title()->findPath(name) : nullptr;
        return c && c->visible;
    }
    // A press and release at the middle of the title's control, as a player's tap.
    void press(std::string_view name) {
        platform::Clip* c = title() ? title()->findPath(name) : nullptr;
        ASSERT_NE(c, nullptr) << name;
        ASSERT_TRUE(c->visible) << name;
        const platform::Rect box = c->visibleBounds();
        const platform::Point centre{box.x + box.width / 2, box.y + box.height / 2};
        stage.pointerDown(centre);
        stage.pointerUp(centre);
    }
    std::string slotText() {
        platform::ReadResult r = storage.readFile(kSlot);
        return r.ok() ? std::string(r.bytes.begin(), r.bytes.end()) : "(missing)";
    }
};

TEST_F(TitleScreenTest, AFirstRunOffersPlayOnlyAndPlayLeadsToTheInstructionsAndANewGame) {
    toTitleWith();
    EXPECT_EQ(page(), "Intro");
    EXPECT_TRUE(shows("btnMainJugar"));
    EXPECT_TRUE(shows("mcTextoBotonJugar"));
    EXPECT_FALSE(shows("mcTextoBotonContinuarJuego"));
    EXPECT_FALSE(shows("btnMainNuevoJuego"));
    EXPECT_FALSE(shows("mcTextoNuevoJuego"));
    EXPECT_TRUE(child("mcSetupGame")->visible);
    EXPECT_TRUE(engine().PlayingMenuMusic);

    press("btnMainJugar");
    EXPECT_EQ(page(), "Instructions");
    EXPECT_TRUE(engine().NewGame);
    EXPECT_FALSE(engine().ContinueSavedGame);
    EXPECT_EQ(root()->currentLabel(), "BeginGame2");  // the instructions wait for the player

    press("btnMainContinuar");
    EXPECT_EQ(root()->currentLabel(), "BeginGame");
    EXPECT_EQ(title(), nullptr);
    EXPECT_TRUE(engine().Started);
}

TEST_F(TitleScreenTest, ASavedGameIsContinuedByThePlayButton) {
    toTitleWith(1);
    EXPECT_FALSE(shows("mcTextoBotonJugar"));
    EXPECT_TRUE(shows("mcTextoBotonContinuarJuego"));
    EXPECT_TRUE(shows("btnMainNuevoJuego"));
    EXPECT_TRUE(shows("mcTextoNuevoJuego"));

    press("btnMainJugar");
    EXPECT_EQ(page(), "Instructions");
    EXPECT_TRUE(engine().ContinueSavedGame);
    EXPECT_FALSE(engine().NewGame);
    EXPECT_EQ(slotText(), "partida");
}

TEST_F(TitleScreenTest, ANewGameOverASavedOneAsksAndYesEmptiesTheSave) {
    toTitleWith(1);
    const platform::ChannelHandle music = engine().MenuMusicChannel;
    ASSERT_TRUE(music);

    press("btnMainNuevoJuego");
    EXPECT_EQ(page(), "Confirmacion");
    press("mcConfirmacionNO");
    EXPECT_EQ(page(), "Intro");
    EXPECT_TRUE(shows("btnMainNuevoJuego"));  // the first page is set up again ...
    EXPECT_EQ(engine().MenuMusicChannel, music);  // ... without restarting the music
    EXPECT_TRUE(music->playing());
    EXPECT_EQ(slotText(), "partida");

    press("btnMainNuevoJuego");
    press("mcConfirmacionSI");
    EXPECT_EQ(page(), "Instructions");
    EXPECT_EQ(engine().nSavedGames, 0);
    EXPECT_TRUE(engine().NewGame);
    EXPECT_FALSE(engine().ContinueSavedGame);
    EXPECT_EQ(slotText(), "");
}

TEST_F(TitleScreenTest, ASavedGameOfAnotherVersionIsRefusedAndKeptAside) {
    start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
    const std::string running = std::to_string(main().GameVersion);
    const std::string next = std::to_string(main().GameVersion + 1);
    struct Case {
        std::string version;
        int format;  // of the slot's header
        bool refused;
    };
    // "game_version.txt" missing or empty reads as -1; a slot of another save
    // format would be misread, whatever its version.
    const int format = save::SaveFormatVersion;
    const Case cases[] = {{std::to_string(main().GameVersion - 1), format, true}, {"-1", format, true},
                          {"", format, true},           {running + "x", format, true},
                          {running, format + 1, true},  {running, format - 1, true},
                          {" " + running + "\n", format, false}, {next, format, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version '" + c.version + "' format " + std::to_string(c.format));
        storage.deleteFolder("Pexo");
        toTitleWith(1, c.version, c.format);
        press("btnMainJugar");
        if (!c.refused) {
            EXPECT_EQ(page(), "Instructions");
            EXPECT_TRUE(engine().ContinueSavedGame);
            continue;
        }
        EXPECT_EQ(page(), "Incompatible");
        EXPECT_EQ(title()->child("txtIncompatible")->text(), SavedGameIncompatibleTexts()[0]);
        EXPECT_FALSE(engine().ContinueSavedGame);
        press("btnMainContinuar");
        EXPECT_EQ(page(), "Instructions");
        EXPECT_TRUE(engine().NewGame);
        EXPECT_FALSE(engine().ContinueSavedGame);
        EXPECT_EQ(engine().nSavedGames, 0);
        EXPECT_FALSE(storage.exists(kSlot));
        EXPECT_FALSE(game->appEvents().exitRequested());
    }
    // The last refused game is kept under a name of its own, not deleted.
    platform::ReadResult aside = storage.readFile("Pexo/Player1/slot1_version" + next + ".txt");
    ASSERT_TRUE(aside.ok());
    EXPECT_EQ(std::string(aside.bytes.begin(), aside.bytes.end()), "partida");
}

// A slot that does not read at start is told as damaged, not as another
// version's, and is set aside as damage.
TEST_F(TitleScreenTest, ADamagedSlotIsToldAsDamagedAndKeptAside) {
    start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
    storage.writeText(kSlot, "not a stored slot");
    frames(3);
    ASSERT_EQ(engine().nSavedGames, 1);
    EXPECT_TRUE(engine().SavedGameDamaged);
    press("btnMainJugar");
    EXPECT_EQ(page(), "Incompatible");
    EXPECT_EQ(title()->child("txtIncompatible")->text(), SavedGameDamagedTexts()[0]);
    EXPECT_TRUE(logged("La partida guardada esta danada y no hay copia anterior que sirva"));
    EXPECT_FALSE(logged("La partida guardada es de la version"));
    press("btnMainContinuar");
    EXPECT_EQ(page(), "Instructions");
    EXPECT_TRUE(engine().NewGame);
    EXPECT_FALSE(storage.exists(kSlot));
    EXPECT_TRUE(logged("La partida danada se aparto en Pexo/Player1/slot1.txt.bad"));
    platform::ReadResult aside = storage.readFile("Pexo/Player1/slot1.txt.bad");
    ASSERT_TRUE(aside.ok());
    EXPECT_EQ(std::string(aside.bytes.begin(), aside.bytes.end()), "not a stored slot");
}

// The rooms are built after the title screen: the fingerprint the build
// stored with its walk data tells a slot made over other room data at once.
// The stored file is read as its fingerprint (a line-ending conversion adds
// a carriage return); one that is no fingerprint counts as none stored.
TEST_F(TitleScreenTest, ASlotOfOtherRoomDataIsRefusedBeforeAnythingLoads) {
    const std::string ours = "1,0,|CUARTO_DORMITORIO;|0123456789abcdef";
    const std::string other = "1,0,|CUARTO_OTRO;|fedcba9876543210";
    struct Case {
        std::string stored;  // the stored fingerprint file's text
        std::string made;    // the room data the slot names
        bool otherData;
    };
    const Case cases[] = {
        {ours, ours, false},
        {ours, other, true},
        {ours + "\r", ours, false},
        {ours + "\r\n", ours, false},
        {ours + "\r\n", other, true},
        {"  " + ours + " \t\r\n", ours, false},
        {"no es una huella", ours, false},
        {ours.substr(0, 20), ours, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + " / " + c.made);
        storage.deleteFolder("Pexo");
        start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
        engine().StoredDataFingerprint = c.stored;
        const save::PackResult slot = save::PackSlot({{std::string(save::HeaderFileName),
                                                       save::WriteHeader({save::SaveFormatVersion, main().GameVersion, c.made})}});
        const save::SaveFiles files(storage, true, true, MainSettings{}.saveFileKey);  // as the game stores it
        ASSERT_TRUE(files.WriteFile("Pexo/Player1", save::SlotFileName, slot.text));
        frames(3);
        ASSERT_EQ(engine().nSavedGames, 1);
        EXPECT_FALSE(engine().SavedGameDamaged);
        press("btnMainJugar");
        EXPECT_EQ(engine().SavedGameOfOtherData, c.otherData);
        EXPECT_EQ(page(), c.otherData ? "Incompatible" : "Instructions");
        EXPECT_EQ(engine().ContinueSavedGame, !c.otherData);
    }
}

TEST_F(TitleScreenTest, AfterAFailedLoadTheIncompatiblePageOnlyQuits) {
    start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
    frame();
    engine().nSavedGames = 1;
    engine().SavedGameVersion = std::to_string(main().GameVersion);
    main().LoadAborted = true;
    frames(2);
    EXPECT_EQ(page(), "Incompatible");
    press("btnMainContinuar");
    EXPECT_TRUE(game->appEvents().exitRequested());
    EXPECT_EQ(game->appEvents().exitCode(), 0);
    EXPECT_EQ(page(), "Incompatible");
}

TEST_F(TitleScreenTest, TheLanguagePageOffersSevenLanguagesAndStoresTheChoice) {
    toTitleWith();
    ASSERT_EQ(main().Language, "Spanish");
    press("mcIdiomas");
    EXPECT_EQ(page(), "Language");
    EXPECT_EQ(title()->child("mcLanguages")->currentFrame(), 1);
    for (const char* name : {"Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"}) {
        EXPECT_TRUE(shows(std::string("btn") + name)) << name;
        EXPECT_TRUE(shows(std::string("mcLanguages.mcLangText") + name)) << name;
    }
    for (const char* name : {"Chino", "Japones"}) {
        EXPECT_FALSE(shows(std::string("btn") + name)) << name;
        EXPECT_FALSE(shows(std::string("mcLanguages.mcLangText") + name)) << name;
    }

    press("btnFrances");
    EXPECT_EQ(main().Language, "Frances");
    EXPECT_EQ(engine().curLanguageIndex, 4);
    EXPECT_TRUE(logged("Language page="));
    EXPECT_EQ(page(), "Intro");
    if (platform::Clip* caption = child("mcExit.mcAmbMusicLabel")) {  // the pause menu follows
        EXPECT_EQ(caption->currentLabel(), "Frances");
    }

    // The page marks the current language; choosing it again still returns.
    press("mcIdiomas");
    EXPECT_EQ(title()->child("mcLanguages")->currentFrame(), 4);
    press("btnFrances");
    EXPECT_EQ(main().Language, "Frances");
    EXPECT_EQ(page(), "Intro");
}

TEST_F(TitleScreenTest, OnlyNamesOfTheLanguageTableAreOffered) {
    toTitleWith();
    main().OtherLanguages = "Portugues;frances;;Ruso";
    press("mcIdiomas");
    EXPECT_TRUE(shows("btnPortugues"));
    EXPECT_TRUE(shows("btnRuso"));
    EXPECT_FALSE(shows("btnFrances"));
    EXPECT_FALSE(shows("btnAleman"));
    EXPECT_TRUE(logged("Idioma desconocido en OtherLanguages: frances"));
}

TEST_F(TitleScreenTest, ABrowserBuildInEnglishShowsTheLanguagePageFirstOnce) {
    language = "en_US.UTF-8";
    start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
    frame();
    main().WebBuild = true;
    main().IsInstalledApp = false;
    main().FromPage = true;  // the game runs inside its web page
    frames(2);
    ASSERT_EQ(main().Language, "English");
    EXPECT_EQ(page(), "Language");
    EXPECT_TRUE(logged("MINUTOS DESDE LA ULTIMA CARGA DEL ULTIMO IDIOMA=20"));
    EXPECT_TRUE(logged("Mandamos a Language!!!!!"));
    EXPECT_FALSE(main().CheckLanguagePage);
    auto* links = dynamic_cast<platform::RecordingLinkOpener*>(&game->links());
    ASSERT_NE(links, nullptr);
    // Another language: the web page of that language reloads the game.
    press("btnFrances");
    EXPECT_EQ(links->openCount(), 1);
    EXPECT_EQ(links->lastAddress(), main().gamePageUrl("Frances"));
    EXPECT_EQ(main().Language, "English");
    // The same language: the first page follows.
    press("btnEnglish");
    EXPECT_EQ(page(), "Intro");
    EXPECT_EQ(links->openCount(), 1);
}

// --- the preloader -----------------------------------------------------------------------

class FakeLoad : public LoadProgress {
public:
    double bytesLoaded() const override { return loaded; }
    double bytesTotal() const override { return total; }
    void onComplete(std::function<void()> callback) override {
        ++listeners;
        complete = std::move(callback);
    }
    double loaded = 0, total = 0;
    int listeners = 0;
    std::function<void()> complete;
};

class PreloaderTest : public ::testing::Test, public EngineWorld {
protected:
    PreloaderTest() : EngineWorld({}, logging()) {
        const std::filesystem::path art = std::filesystem::path(PEXO_ASSETS_DIR) / "library";
        for (const char* file : {"templates.json", "root.json"})
            for (const std::string& e : library.loadFile(art / file).errors) ADD_FAILURE() << e;
        for (const std::string& e :
             library.loadText(R"({"symbols": [{"name": "Raiz", "frames": 3, "steps": {"1": ["stop"]}}]})", "t.json")
                 .errors)
            ADD_FAILURE() << e;
        timeline = library.instantiate("Raiz", "raiz", stage.runtime());
        main.Root = timeline.get();
        clip = root->addChild(library.instantiate("PreloaderScreen", "mcPreloader", stage.runtime()));
        preloader = Preloader::attach(main, *clip, load);
    }
    static MainSettings logging() {
        MainSettings s;
        s.LogEnabled = true;
        return s;
    }
    bool logged(std::string_view text) { return stage.log().contains(text); }
        std::string percent() {
        platform::Clip* t = clip->findPath("mcLoader.txtPorcentaje");
        return t && t->visible ? t->text() : "hidden";
    }
    // Both frames of the looping clip: an update and a check.
    void cycle(int n = 1) {
        for (int i = 0; i < 2 * n; ++i) stage.runFrame();
    }

    std::shared_ptr<FakeLoad> load = std::make_shared<FakeLoad>();
    platform::Clip::Ptr timeline;
    platform::Clip* clip = nullptr;
    std::shared_ptr<Preloader> preloader;
};

TEST_F(PreloaderTest, AnUnknownSizeCreepsOnePercentEveryFiftyUpdatesUpTo99) {
    cycle();
    EXPECT_EQ(percent(), "0 %");
    EXPECT_EQ(load->listeners, 1);
    cycle(Preloader::FakeStepFrames - 2);
    EXPECT_EQ(percent(), "0 %");
    cycle();
    EXPECT_EQ(percent(), "1 %");
    for (int i = 0; i < 120 * Preloader::FakeStepFrames; ++i) preloader->UpdateProgress();
    EXPECT_EQ(percent(), "99 %");
    EXPECT_EQ(load->listeners, 1);  // registered once
    EXPECT_FALSE(main.GameLoaded);

    main.PlayWhenLoaded = true;
    load->complete();
    EXPECT_TRUE(logged("Termino de cargar!!!!!!"));
    EXPECT_EQ(percent(), "hidden");
    cycle();
    EXPECT_TRUE(main.GameLoaded);
    EXPECT_EQ(timeline->currentFrame(), 2);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(PreloaderTest, AKnownSizeIsRoundedUpAndReaches100OnlyWhenAllIsLoaded) {
    struct Case {
        double loaded, total;
        const char* shown;
    };
    const Case cases[] = {{0, 200, "0 %"}, {1, 200, "1 %"}, {30, 200, "15 %"}, {199, 200, "99 %"}, {199.9, 200, "99 %"}};
    load->total = 200;
    for (const Case& c : cases) {
        load->loaded = c.loaded;
        load->total = c.total;
        cycle();
        EXPECT_EQ(percent(), c.shown) << c.loaded;
        EXPECT_FALSE(main.GameLoaded) << c.loaded;
    }
    // Loaded without PlayWhenLoaded: the root is left where it is.
    load->loaded = 200;
    cycle();
    EXPECT_EQ(percent(), "hidden");
    stage.runFrame();  // the check follows the update
    EXPECT_TRUE(main.GameLoaded);
    EXPECT_EQ(timeline->currentFrame(), 1);
    EXPECT_EQ(load->listeners, 0);
}

TEST_F(PreloaderTest, NothingHappensOnceTheGameIsLoaded) {
    main.GameLoaded = true;
    main.PlayWhenLoaded = true;
    load->total = 10;
    load->loaded = 10;
    cycle(3);
    EXPECT_FALSE(preloader->loadPercent.has_value());
    EXPECT_EQ(timeline->currentFrame(), 1);
}

}  // namespace
