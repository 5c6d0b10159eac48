// Placeholders until saving and restoring are built: the storage set-up
// without the save files, saving and loading that are not available yet,
// and the application events that write the log.
#include "app/main_document.h"
#include "engine/engine.h"
#include "platform/storage.h"

// The save system fills this in: it also detects the saved game and reads
// the version and settings files. Until then no save or settings file is
// ever written, so the set-up is the one of a first run: the folders, no
// saved game, the music setting of the configuration and the device's
// language (English when it is not offered).
void Engine::InitStorage() {
    if (!main) return;
    platform::Storage& storage = services.storage;
    GameFolder = main->GameFolderName;
    const std::string player = GameFolder + "/" + SaveSlotName;
    platform::StorageStatus made = storage.createFolder(player);
    LocalStorageEnabled = bool(made);
    if (made) PlayerFolder = player;
    else writeLog("No se pudo preparar el almacenamiento: " + made.error);
    nSavedGames = 0;
    SavedGameVersion = "-1";
    MusicOn = main->DefaultAmbientalSound;
    std::string language = main->DeviceLanguage;
    const std::string offered = ";" + main->OtherLanguages + ";";
    if (language != "Spanish" && language != "English" && offered.find(";" + language + ";") == std::string::npos)
        language = "English";
    main->DefaultLanguage = main->InitialLanguage = main->Language = language;
    main->FromPage = false;
}

// The save system fills these in.
int Engine::SaveGame(std::string_view) {
    writeLog("SaveGame: guardar partidas aun no está disponible");
    return 2;
}

int Engine::LoadGame(std::string_view) {
    writeLog("LoadGame: cargar partidas aun no está disponible");
    return 2;
}

void Engine::AbortLoadAndExit() {
    if (main) main->LoadAborted = true;
    FatalError("No se pudo cargar la partida guardada");
}

void Engine::SaveSettings() {}

// The save system fills this in: the end of the game empties the save slot.
void Engine::GlobalSaveFinishGame() {}

// The application events of the save system (the pause keeps its own part).
void Engine::onApplicationActivate(platform::AppEvent&) {
    if (!PauseOnActivate) return;
    PauseOnActivate = false;
    HandleBackPressed();
}

void Engine::onApplicationDeactivate(platform::AppEvent&) {
    if (Clip* exit = RootChild("mcExit"); exit && !exit->visible) {
        DeactivatePausePending = true;
        HandleBackPressed();
    }
    SaveLog();
}

void Engine::onApplicationExiting(platform::AppEvent& event) {
    writeLog("onApplicationExiting!!!!!!!!!!!!!", true);
    SaveLog();
    event.preventDefault();
    event.stopPropagation();
}
