// The pause and settings screen before play: the one request that opens and
// closes it, the small machine that runs it on the pre-play frame hooks, the
// settings button, and the music that goes with it.
#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/stage.h"

void Engine::HandleBackPressed() {
    if (BackPausing || BackResuming || SaveRequested) {
        writeLog("sale de HandleBackPressed por  1");
        return;
    }
    if (Started) {
        BackPressed = true;
    } else {
        if (BackPressed) return;
        BackPressed = true;
        BackFrameCounter = 0;
        BackResuming = false;
        BackPausing = false;
    }
    if (RootChildShows("mcExit")) {
        // The closing frames must not run at the menu's rate of 1: they run at
        // the rate of play. Before the engine has one (the title's menu), the
        // rate the menu interrupted comes back.
        if (GameFrameRate > 0) services.stage.setFrameRate(GameFrameRate);
        else if (PrePlayMenuFrameRate > 0) services.stage.setFrameRate(PrePlayMenuFrameRate);
    }
}

void Engine::CheckDeactivatePause() {
    if (!DeactivatePausePending || BackPausing || BackResuming || SaveRequested) return;
    if (!RootChildShows("mcExit")) HandleBackPressed();
    DeactivatePausePending = false;
}

bool Engine::ControlBackPressedPreGame() {
    if (!BackPressed) return false;
    if (BackFrameCounter == 0) {
        if (RootChildShows("mcExit")) BackResuming = true;
        else BackPausing = true;
    }
    if (BackPausing) {
        if (BackFrameCounter == 0) {
            ShowExitMenu();
            StopMusic();
        } else if (BackFrameCounter == 1) {
            PrePlayMenuFrameRate = services.stage.frameRate();
            services.stage.setFrameRate(1);
            BackPressed = false;
            BackFrameCounter = 0;
            BackPausing = false;
            return true;
        }
    }
    if (BackResuming) {
        if (Clip* exit = RootChild("mcExit")) {
            RemoveMenuListeners(*exit);
            exit->visible = false;
        }
        PrePlayMenuFrameRate = 0;
        ResumeMusic();
        BackPressed = false;
        BackFrameCounter = 0;
        BackResuming = false;
        return true;
    }
    ++BackFrameCounter;
    return true;
}

void Engine::OnPreGameEnterFrame() { CanProcessExitFrame3 = true; }

void Engine::OnPreGameExitFrame() {
    if (!CanProcessExitFrame3) return;
    CanProcessExitFrame3 = false;
    ControlBackPressedPreGame();
    CheckDeactivatePause();
}

void Engine::ShowExitMenu() {
    Clip* exit = RootChild("mcExit");
    if (!exit) return;
    if (!exit->visible) {
        ShowExitMenuScreen(*exit);
    } else {
        RemoveMenuListeners(*exit);
        exit->visible = false;
    }
}

namespace {
bool beforePlay(const Engine& e) {
    return e.GameState == Engine::StateNotStarted || (e.StartButtonMovie && e.StartButtonMovie->visible);
}
}  // namespace

void Engine::StopMusic() {
    if (!beforePlay(*this)) {
        if (PlayingSceneMusic && MusicOn && AmbSoundChannel) {
            AmbSoundChannel->stop();
            AmbSoundChannel.reset();
        }
    } else if (PlayingMenuMusic && MusicOn && MenuMusicChannel) {
        MenuMusicChannel->stop();
        MenuMusicChannel.reset();
    }
}

void Engine::ResumeMusic() {
    if (!beforePlay(*this)) {
        if (PlayingSceneMusic && MusicOn && !AmbSoundChannel) AmbSoundChannel = PlaySound(PrevAmbSound, 9999);
    } else if (PlayingMenuMusic && MusicOn && !MenuMusicChannel && main) {
        MenuMusicChannel = PlaySound(main->MenuMusicName, 9999999, true);
    }
}

void Engine::OnSetupGameMouseDown(platform::PointerEvent& event) {
    if (ShowingAd) return;
    Clip* button = RootChild("mcSetupGame");
    if (button && button->hitTestPoint(event.stage.x, event.stage.y, true)) {
        HandleBackPressed();
        event.stopPropagation();
    }
}
