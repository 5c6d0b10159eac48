// Placeholders until saving and restoring are built: saving and loading
// that are not available yet, and the application events that write the log.
// (The storage set-up and the settings are in storage_setup.cpp.)
#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/storage.h"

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
