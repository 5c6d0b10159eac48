// The engine's side of the in-game advertisements: the REQUEST_AD and
// SHOW_AD steps, the time-out of a request, and the resume after an ad
// (which also gives the auto-save its time back and releases a pause).
#include <algorithm>

#include "engine/ad_wrapper.h"
#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "script/task.h"

void Engine::RequestMidRollAd() {
    if (!main) return;
    main->InitAdNetwork();
    writeLog("[Anuncios] Se pide un anuncio durante el juego");
    if (main->AdsManager && main->ShowAds) main->AdsManager->RequestInGameInterstitial();
    else ResumeAfterAd();
}

bool Engine::ShowAd() {
    // Every sound stops; the music of the phase comes back with the resume.
    services.sound.stopAll();
    StopMusic();
    if (main && main->AdsManager) return main->AdsManager->ShowInterstitial();
    ResumeAfterAd();
    return false;
}

void Engine::ResumeAfterAd() {
    writeLog("[Anuncios] Termina el anuncio: sigue el juego");
    if (main) main->HideAdBackground();
    // After an ad the next auto-save comes up to 30 seconds later, unless it
    // is already more than 10 seconds overdue.
    if (SecondsSinceLastSave - SecondsAutoSave <= 10) {
        SecondsSinceLastSave = std::max(SecondsSinceLastSave - 30, 1.0);
        const int framesPerSecond = main && main->IsInstalledApp ? 20 : 25;
        NewVersionSaved = std::min(NewVersionSaved + 30 * framesPerSecond, NewVersion);
    }
    // The slots are cleared before the tasks finish, so that a finish that
    // comes back here finds nothing to finish twice.
    Task* show = ShowAdTask;
    Task* request = RequestAdTask;
    ShowAdTask = RequestAdTask = nullptr;
    if (show) FinishTask(*show);
    if (request) FinishTask(*request);
    ResumeMusic();
    ShowingAd = false;
    if (GameState == StatePaused) HandleBackPressed();
}

void Engine::StartAdTimeout() {
    writeLog("Se agregan los eventos enterframe para anuncios");
    if (AdTimeoutTimer) AdTimeoutTimer->onComplete({});
    AdTimeoutTimer = services.timers.createOneShot(AdTimeoutSeconds * 1000.0);
    AdTimeoutTimer->onComplete([this] { TimerAdcompleteHandler(); });
    AdTimeoutTimer->start();
}

void Engine::StopAdTimeout() {
    if (!AdTimeoutTimer) return;
    AdTimeoutTimer->stop();
    AdTimeoutTimer->reset();
    writeLog("Se quitan los eventos enterframe de anuncios");
    AdTimeoutTimer->onComplete({});
}

void Engine::TimerAdcompleteHandler() {
    writeLog("Se alcanzó TimerAdcompleteHandler");
    if (main && main->AdsManager) main->AdsManager->OnAdTimeout();
}

void Engine::PerformRequestAd(Task& task) {
    writeLog("Empieza la tarea: PerformRequestAd");
    RemoveAction("ADS_RETURNED");
    if (main && main->IsInstalledApp && main->ShowAds && main->AdsManager) {
        RequestAdTask = &task;
        RequestMidRollAd();
        return;
    }
    writeLog(
        "Ha pasado menos de 10 minutos o no está en la página de Velto games ni tampoco en el IDE... o no se han "
        "activado los anuncios NO  mostramos nada");
    FinishTask(task);
}

void Engine::PerformShowAd(Task& task) {
    if (main && main->ShowAds) {
        writeLog("Empieza la tarea: PerformShowAd");
        ShowingAd = true;
        ShowAdTask = &task;
        // A show that failed has already resumed play, which finished the step.
        if (!ShowAd()) writeLog("Anuncio falló");
        return;
    }
    writeLog("Anuncio no mostrado porque no ShowAds=false");
    FinishTask(task);
}
