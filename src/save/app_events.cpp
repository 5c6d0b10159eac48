// The application events of the save system: they write the log.
// (The storage set-up and the settings are in storage_setup.cpp.)
#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/storage.h"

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
    // The log is written; the system's request to end is then let through.
    writeLog("onApplicationExiting!!!!!!!!!!!!!", true);
    SaveLog();
    event.stopPropagation();
}
