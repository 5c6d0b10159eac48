// Every screen speaks the player's language: a first start on a device of
// each offered language shows the title screen, its instructions, the
// settings button, the words painted into the rooms' pictures (the map, the
// caption scene, the television, the channel button), the game-over screen
// and the save notice in that language, as a player would meet them.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "app/game.h"
#include "engine/main_document.h"
#include "platform/library.h"
#include "platform/memory_storage.h"
#include "platform/stage.h"
#include "save/save_files.h"
#include "save/slot_container.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

struct Expected {
    const char* locale;     // the device's
    const char* title;
    const char* play;       // the title screen's play caption
    const char* languages;  // its languages button
    const char* menu;       // the settings button
    const char* instructionsStart;  // of the title's instructions and of the pause menu's how to play
    const char* gesture;            // both tell how an inventory item is used: tap it, then where
    const char* proceed;    // the instructions page's continue button
    const char* lost;       // the game-over heading
    const char* spider;     // the death's text of "Arana"
    const char* retry;      // the return button
    const char* saveFailed;
    const char* mapClose;     // the map's close button
    const char* cellOnMap;    // the map's name of the cell
    const char* nextMorning;  // the caption scene's picture
    const char* pet;          // the television's picture of the pet
    const char* channel;      // the channel button
    const char* notKept;     // the title's notice when nothing reaches the disk
    const char* damaged;     // the incompatible page for a slot that does not read
    const char* loadFailed;  // the notice of a saved game that could not be loaded
};

const Expected kLanguages[] = {
    {"es_ES.UTF-8", "Pexo y el laberinto de Grimbal",
     "Jugar", "Idiomas", "Menú", "Toca el suelo para caminar", "tócalo en la barra", "Continuar", "Perdiste",
     "La araña te atrapó", "Volver a intentarlo", "No se pudo guardar la partida",
     "Cerrar", "La celda", "A la mañana siguiente...", "Tu mascota", "Canal de Zarquel",
     "La carpeta de datos no se puede usar", "La partida guardada está dañada", "No se pudo cargar la partida guardada"},
    {"en_GB.UTF-8", "Pexo and Grimbal's labyrinth",
     "Play", "Languages", "Menu", "Tap the floor to walk", "tap it in the bar", "Continue", "You lost",
     "The spider caught you", "Try again", "The game could not be saved",
     "Close", "The cell", "The next morning...", "Your pet", "Zarquel's channel",
     "The data folder cannot be used", "The saved game is damaged", "The saved game could not be loaded"},
    {"pt_BR.UTF-8", "Pexo e o labirinto de Grimbal",
     "Jogar", "Idiomas", "Menu", "Toque no chão para andar", "toque nele na barra", "Continuar", "Você perdeu",
     "A aranha te pegou", "Tentar de novo", "Não foi possível salvar o jogo",
     "Fechar", "A cela", "Na manhã seguinte...", "Seu bichinho", "Canal do Zarquel",
     "A pasta de dados não pode ser usada", "O jogo salvo está danificado", "Não foi possível carregar o jogo salvo"},
    {"fr_FR.UTF-8", "Pexo et le labyrinthe de Grimbal",
     "Jouer", "Langues", "Menu", "Touche le sol pour marcher", "touche-le dans la barre", "Continuer", "Tu as perdu",
     "L'araignée t'a attrapé", "Réessayer", "La partie n'a pas pu être sauvegardée",
     "Fermer", "La cellule", "Le lendemain matin...", "Ton animal", "Chaîne de Zarquel",
     "Le dossier de données est inutilisable", "La partie sauvegardée est endommagée",
     "La partie sauvegardée n'a pas pu être chargée"},
    {"de_DE.UTF-8", "Pexo und Grimbals Labyrinth",
     "Spielen", "Sprachen", "Menü", "Tippe auf den Boden", "in der Leiste unten an", "Weiter", "Verloren",
     "Die Spinne hat dich erwischt", "Noch einmal", "Das Spiel konnte nicht gespeichert werden",
     "Schließen", "Die Zelle", "Am nächsten Morgen...", "Dein Haustier", "Zarquels Kanal",
     "Der Datenordner ist nicht nutzbar", "Das gespeicherte Spiel ist beschädigt",
     "Das gespeicherte Spiel konnte nicht geladen werden"},
    {"it_IT.UTF-8", "Pexo e il labirinto di Grimbal",
     "Gioca", "Lingue", "Menu", "Tocca il pavimento per camminare", "toccalo nella barra", "Continua", "Hai perso",
     "Il ragno ti ha preso", "Riprova", "Non è stato possibile salvare la partita",
     "Chiudi", "La cella", "La mattina dopo...", "Il tuo animaletto", "Canale di Zarquel",
     "La cartella dei dati non si può usare", "La partita salvata è danneggiata",
     "Non è stato possibile caricare la partita salvata"},
    {"ru_RU.UTF-8", "Пексо и лабиринт Гримбала",
     "Играть", "Языки", "Меню", "Коснись пола, чтобы идти", "коснись его на панели", "Продолжить", "Ты проиграл",
     "Паук поймал тебя", "Попробовать снова", "Не удалось сохранить игру",
     "Закрыть", "Камера", "На следующее утро...", "Твой питомец", "Канал Zarquel",
     "Папку данных нельзя использовать", "Сохранённая игра повреждена", "Не удалось загрузить сохранённую игру"},
};

class ScreenLanguages : public ::testing::TestWithParam<Expected> {
protected:
    void SetUp() override {
        library.attach(stage.runtime());
        app::GameConfig config;
        config.env = platform::fixedEnvironment({{"LANG", GetParam().locale}});
        config.randomSeed = 5;
        config.storage = &storage;
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        ASSERT_TRUE(made.game) << made.error;
        game = std::move(made.game);
    }
    void TearDown() override { game.reset(); }

    platform::MemoryStorage storage;
    std::string text(const char* path) {
        platform::Clip* field = stage.find(path);
        return field ? field->text() : "<no " + std::string(path) + ">";
    }
    void click(const char* path) {
        platform::Clip* clip = stage.find(path);
        ASSERT_NE(clip, nullptr) << path;
        const platform::Rect box = clip->visibleBounds();
        const platform::Point centre{box.x + box.width / 2, box.y + box.height / 2};
        stage.pointerDown(centre);
        stage.pointerUp(centre);
    }

    platform::Stage stage;
    platform::Library library;
    std::unique_ptr<app::Game> game;
};

TEST_P(ScreenLanguages, EveryScreenShowsTheDevicesLanguageOnAFirstStart) {
    const Expected& want = GetParam();
    Engine& engine = game->engine();
    game->runFrames(3);
    EXPECT_EQ(text("mcPresentation.mcTextoBotonJugar"), want.play);
    EXPECT_EQ(text("mcPresentation.mcIdiomas.txtCaption"), want.languages);
    EXPECT_EQ(text("mcSetupGame.txtCaption"), want.menu);
    EXPECT_EQ(text("mcPresentation.txtTitle"), want.title);

    click("mcPresentation.btnMainJugar");
    EXPECT_EQ(text("mcPresentation.txtInstrucciones").rfind(want.instructionsStart, 0), 0u)
        << text("mcPresentation.txtInstrucciones");
    EXPECT_NE(text("mcPresentation.txtInstrucciones").find(want.gesture), std::string::npos);
    EXPECT_EQ(text("mcPresentation.btnMainContinuar.txtCaption"), want.proceed);
    click("mcPresentation.btnMainContinuar");
    for (int frame = 0; frame < 600 && engine.GameState != Engine::StatePlaying && !engine.GameOver; ++frame)
        game->runFrames(1);
    ASSERT_EQ(engine.GameState, Engine::StatePlaying) << engine.StopReason;
    EXPECT_EQ(text("mcSetupGame.txtCaption"), want.menu);
    EXPECT_EQ(text("mcCuartoMapa.btnCerrar.txtCaption"), want.mapClose);
    EXPECT_EQ(text("mcCuartoMapa.txtNombreInicio"), want.cellOnMap);
    EXPECT_EQ(text("mcCuartoLeyenda.mcLeyenda.txtLeyenda"), want.nextMorning);
    EXPECT_EQ(text("mcCuartoInicio.mcGallinaScreen.txtName"), want.pet);
    EXPECT_EQ(text("mcCuartoInicio.mcBotonPexoInicio.txtCanal"), want.channel);

    // A death, as the room data opens it.
    objItem* holder = engine.AddItem(nullptr, "DELAY_PRUEBA_IDIOMA", "D");
    Task* screen = holder->AddFriend("DELAY_PIERDE")->AddTask("SCREEN_PERDISTE", "SCREEN", "", "", "");
    screen->MovieName = "mcPerdiste";
    screen->FrameLabel = "Arana";
    screen->State = Task::Running;
    screen->Perform();
    EXPECT_EQ(text("mcPerdiste.txtTitle"), want.lost);
    EXPECT_EQ(text("mcPerdiste.txtMuerte"), want.spider);
    EXPECT_EQ(text("mcPerdiste.mcVolverJuegoGameOver.btnCerrarSpanish.txtCaption"), want.retry);
    click("mcPerdiste.mcVolverJuegoGameOver.btnCerrarSpanish");
    game->runFrames(2);

    // A save from the pause menu that cannot be written.
    storage.failWrites = true;  // a full disk
    click("mcSetupGame");
    game->runFrames(4);
    const std::string howToPlay = text("mcExit.mcInstrucciones2.mcInstrucciones.txtCaption");
    EXPECT_EQ(howToPlay.rfind(want.instructionsStart, 0), 0u) << howToPlay;
    EXPECT_NE(howToPlay.find(want.gesture), std::string::npos) << howToPlay;
    click("mcExit.mcSave");
    game->runFrames(3);
    EXPECT_EQ(text("mcSaveFailed.txtSaveFailed"), want.saveFailed);
}

// What became of the saved game, in the device's language: storage that does
// not reach the disk is told once on the title screen, a slot that does not
// read is told as damaged, and a load that fails has its own notice.
TEST_P(ScreenLanguages, TheNoticesOfTheSavedGameSpeakTheDevicesLanguage) {
    const Expected& want = GetParam();
    Engine& engine = game->engine();
    engine.StorageKept = false;  // as when the data folder cannot be used
    storage.writeText("Pexo/Player1/slot1.txt", "not a stored slot");
    game->runFrames(3);
    auto starts = [](const std::string& text, const char* start) { return text.rfind(start, 0) == 0; };
    EXPECT_TRUE(starts(text("mcSaveFailed.txtSaveFailed"), want.notKept)) << text("mcSaveFailed.txtSaveFailed");
    click("mcPresentation.btnMainJugar");
    EXPECT_TRUE(starts(text("mcPresentation.txtIncompatible"), want.damaged)) << text("mcPresentation.txtIncompatible");
    click("mcPresentation.btnMainContinuar");  // kept aside, a new game
    click("mcPresentation.btnMainContinuar");
    for (int frame = 0; frame < 600 && engine.GameState != Engine::StatePlaying && !engine.GameOver; ++frame)
        game->runFrames(1);
    ASSERT_EQ(engine.GameState, Engine::StatePlaying) << engine.StopReason;

    // A slot of this build that lacks its records fails to load.
    const std::string header = save::WriteHeader(
        {save::SaveFormatVersion, engine.main->GameVersion, save::DataFingerprint(engine)});
    const save::PackResult slot = save::PackSlot({{std::string(save::HeaderFileName), header}});
    ASSERT_TRUE(save::EngineFiles(engine).WriteFile(engine.PlayerFolder, save::SlotFileName, slot.text));
    ASSERT_EQ(engine.LoadGame(engine.SaveSlotName), 2);
    engine.AbortLoadAndExit();
    EXPECT_TRUE(starts(text("mcSaveFailed.txtSaveFailed"), want.loadFailed)) << text("mcSaveFailed.txtSaveFailed");
}

TEST_P(ScreenLanguages, ALanguageChosenOnTheTitleScreenTakesOverItsTextsAtOnce) {
    // From the device's language to the next one in the table (Russian to Spanish).
    const Expected& next = kLanguages[(size_t(&GetParam() - kLanguages) + 1) % std::size(kLanguages)];
    static const char* const kButtons[] = {"btnSpanish", "btnEnglish", "btnPortugues", "btnFrances",
                                           "btnAleman",  "btnItaliano", "btnRuso"};
    game->runFrames(3);
    click("mcPresentation.mcIdiomas");
    click((std::string("mcPresentation.") + kButtons[size_t(&next - kLanguages)]).c_str());
    EXPECT_EQ(text("mcPresentation.txtTitle"), next.title);
    EXPECT_EQ(text("mcPresentation.mcTextoBotonJugar"), next.play);
    EXPECT_EQ(text("mcSetupGame.txtCaption"), next.menu);
}

INSTANTIATE_TEST_SUITE_P(SevenLanguages, ScreenLanguages, ::testing::ValuesIn(kLanguages),
                         [](const auto& test) { return std::string(test.param.locale).substr(0, 2); });

}  // namespace
