// The pause machine of play: entering the pause over several frames (the
// world frozen, every clip's frame recorded), the auto-save's saving form,
// one attempt at the save, and leaving the pause. Also the master volume and
// the test build's pause button.
#include <cmath>
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "ui/screen_texts.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

constexpr const char* kBalloons[] = {"mcPopUp", "mcPopUp2"};
constexpr int kExitQuestionFrame = 2;         // the pause menu's "quit anyway?" after a failed save
constexpr int kCloseSaveWaitFrames = 50;      // the frames a close waits for a pause to let its save begin

void setPointerInput(Clip* clip, bool on) {
    if (!clip) return;
    clip->mouseEnabled = on;
    clip->mouseChildren = on;
}

std::string numberText(double v) {
    if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::trunc(v)) return std::to_string(long(v));
    return std::to_string(v);
}

}  // namespace

Engine::PauseControl Engine::ControlBackPressedMobile() {
    Clip* exit = RootChild("mcExit");
    const bool exitShows = exit && exit->visible;

    if (exitShows && SaveRequested) {
        if (SaveFrameCounter != 1) {
            ++SaveFrameCounter;
            return PauseControl::FrameTaken;
        }
        // One attempt. A failed save leaves the previous one as it was: the
        // player is told, and play resumes (a quit that wanted the save asks
        // first whether to quit without it).
        const int result = SaveGame(SaveSlotName);
        AutoSavePending = false;
        if (result == 2) {
            const bool wantedQuit = ExitAfterSave;
            ExitAfterSave = false;
            if (GameOver) return PauseControl::SaveFailed;
            SaveFailedNotice = SaveFailedText;
            writeLog(SaveFailedNotice);
            if (wantedQuit) {
                // A quit is never taken unsaved without asking: the menu asks
                // whether to quit anyway or go on playing (which resumes play).
                SaveRequested = false;
                ShowExitConfirmation(*exit);
                services.stage.setFrameRate(1);
                return PauseControl::SaveFailed;
            }
            RestartGame();
            if (Clip* saving = exit->child("mcSaving")) saving->visible = false;
            exit->visible = false;
            ShowNotice(SaveFailedTexts());
            return PauseControl::SaveFailed;
        }
        SaveFailedNotice.clear();
        if (ExitAfterSave) {
            removeLoopHooks();
            SaveLog();
            services.appEvents.requestExit(0);
            return PauseControl::Quitting;
        }
        RestartGame();
        if (Clip* saving = exit->child("mcSaving")) saving->visible = false;
        exit->visible = false;
        return PauseControl::FrameTaken;
    }

    if (!exitShows && SaveRequested) {
        SaveRequested = false;  // the frame after a save that resumed play
        return PauseControl::GoOn;
    }

    if (BackPressed) {
        if (GameState == StatePaused) {
            RestartGame();
        } else {
            writeLog("1.BackPausing=true");
            BackPausing = true;
            PauseGame();
        }
        BackPressed = false;
        RefreshAllDisfraces("PAUSING", true);
        return PauseControl::FrameTaken;
    }

    if (GameState == StatePaused) {
        if (PauseStage == 2) {
            writeLog("-----------JUEGO PAUSADO!!!!!!!!!!!!!!!!!!!!!!!!!!");
            if (AutoSavePending) {
                // The saving form: no buttons, the notice, the save two frames later.
                if (exit) {
                    ShowPauseControls(*exit, false);
                    RemoveMenuListeners(*exit);
                    if (Clip* saving = exit->child("mcSaving")) saving->visible = true;
                }
                SaveFrameCounter = 0;
                SaveRequested = true;
            } else {
                setPointerInput(exit, true);
                services.stage.setFrameRate(1);
            }
            BackPausing = false;
            PauseStage = 3;
            if (PauseFreezesScene) RefreshAllDisfraces("PAUSING", true);
        } else if (PauseFreezesScene && PauseStage == 1) {
            RefreshAllDisfraces("PAUSING", true);
            PlayingMovies.clear();
            PlayingMoviesFrame.clear();
            SnapshotSceneClips(2);
            RefreshAllDisfraces("PAUSING", true);
            RemoveMouseListeners();
            PauseStage = 2;
        } else if (PauseFreezesScene && PauseStage == 0) {
            PauseStage = 1;
            RefreshAllDisfraces("PAUSING", true);
        } else if (!PauseFreezesScene && PauseStage == 0) {
            RemoveMouseListeners();
            PauseStage = 2;
        }
        return PauseControl::FrameTaken;  // a standing pause takes every frame
    }

    CountDownNotice();
    return PauseControl::GoOn;
}

bool Engine::RequestCloseSaving() {
    const bool inPlay = GameState != StateNotStarted && !GameOver && !RootChildShows("mcComenzar");
    if (!inPlay || !LocalStorageEnabled || !SaveGameEnabled) return true;
    Clip* exit = RootChild("mcExit");
    // The question after a failed save: a close now is the answer to quit.
    if (exit && exit->visible && exit->currentFrame() == kExitQuestionFrame) return true;
    if (CloseSavePending || ExitAfterSave) return false;  // a quit after a save is on its way already
    writeLog("Se cierra la ventana durante el juego: se guarda antes de salir");
    CloseSavePending = true;
    BeginCloseSave();
    return false;
}

bool Engine::CloseSaveUnderWay() const { return CloseSavePending || ExitAfterSave; }

void Engine::BeginCloseSave() {
    if (!CloseSavePending || ShowingAd) return;
    Clip* exit = RootChild("mcExit");
    const bool menuShows = exit && exit->visible;
    if (SaveRequested) {
        ExitAfterSave = true;  // a save under way: the quit follows it
    } else if (GameState == StatePaused && PauseStage == 3 && menuShows && !BackPressed && !BackResuming) {
        onExitMenuSaveClick(true);
    } else if (GameState == StatePlaying && !menuShows && !BackPressed && !BackPausing && !BackResuming) {
        // The pause's saving form, as the auto-save takes it, then the quit.
        AutoSavePending = true;
        ExitAfterSave = true;
        HandleBackPressed();
    } else if (++CloseSaveWaitFrames < kCloseSaveWaitFrames) {
        return;  // a pause on its way in or out: tried again on the next frame
    } else {
        // A close is never held for good: a pause that never lets the save begin ends unsaved.
        writeLog("El cierre no pudo esperar a guardar la partida");
        SaveLog();
        services.appEvents.requestExit(0);
    }
    CloseSavePending = false;
    CloseSaveWaitFrames = 0;
}

void Engine::PauseGame() {
    Clip* exit = RootChild("mcExit");
    if (!PausingFromDebugButton) {
        if (exit) exit->visible = true;
        for (const char* name : kBalloons)
            if (Clip* b = RootChild(name); b && b->visible) b->alpha = 0;
    }
    HideNotice();
    AutoSaveAtPause = AutoSave;
    PauseFreezesScene = RootChild("mcGameLoader") != nullptr;

    if (exit) {
        exit->gotoAndStop(1);
        InitExitMenu(*exit);
        AddMenuListeners(*exit);
        setPointerInput(exit, false);  // until the pause is complete
        // The saving form shows the notice instead of the buttons.
        if (Clip* saving = exit->child("mcSaving")) saving->visible = false;
        ShowPauseControls(*exit, !AutoSavePending);
    }
    GameState = StatePaused;
    PauseStage = 0;
    if (exit) exit->alpha = 1;
    if (PauseFreezesScene && curScene) setPointerInput(curScene->Movie, false);

    PrevVolume = services.sound.masterVolume();
    writeLog("PauseGame ... PrevVolume=" + numberText(PrevVolume));
    services.sound.setMasterVolume(0);
    // Every sound stops; which music belongs to the phase is kept for the
    // resume. A stopped channel keeps its position, so a frozen scene's sound
    // tasks still know where they had got to when they are paused below.
    services.sound.stopAll();
    StopMusic();

    if (!PauseFreezesScene) return;
    PauseVoices();
    PauseSoundTasks();
    for (int k = 1; k <= nWalkingMovieCharacters(); ++k)
        if (MovieCharacterRecord* r = WalkingMovieCharacters[k]; r && r->CurMovie) r->CurMovie->stop();
    if (curFlowFriend) curFlowFriend->PauseAnimations(true);
    for (int k = 1; k <= nFreeFlows(); ++k)
        if (Flow* f = FreeFlows[k]) f->PauseAnimations(true);
    PauseMinigames();
    SnapshotSceneClips(1);
    for (int k = 1; k <= nWalkingMovieCharacters(); ++k)
        if (MovieCharacterRecord* r = WalkingMovieCharacters[k]) r->FlattenPath();
    CloseOpenMenus();
    StoreTimerDisplay();
}

void Engine::RestartGame() {
    writeLog("/////EMPIEZA RESTARTGAME*****");
    GameState = StatePlaying;
    RestPointer();
    if (PauseFreezesScene) {
        AddMouseListeners();
        if (curScene) setPointerInput(curScene->Movie, true);
    }
    if (PrevVolume >= 0) services.sound.setMasterVolume(PrevVolume);
    ResumeMusic();
    if (PauseFreezesScene) {
        for (int k = 1; k <= nWalkingMovieCharacters(); ++k)
            if (MovieCharacterRecord* r = WalkingMovieCharacters[k]; r && r->CurMovie) r->CurMovie->play();
        if (curFlowFriend) curFlowFriend->PauseAnimations(false);
        for (int k = 1; k <= nFreeFlows(); ++k)
            if (Flow* f = FreeFlows[k]) f->PauseAnimations(false);
        ResumePlayingMovies();
        RestartVoices();
        ResumeSoundTasks();
        RestartMinigames();
    }
    writeLog("Engine.GameFrameRate=" + numberText(GameFrameRate));
    if (GameFrameRate > 0) services.stage.setFrameRate(GameFrameRate);
    if (Clip* exit = RootChild("mcExit")) exit->visible = false;
    for (const char* name : kBalloons)
        if (Clip* b = RootChild(name)) b->alpha = 1;
    NewVersionSaved = NewVersion;  // the auto-save counts its interval afresh
    if (main && main->TestVersion) main->ApplyDebugFrameRate();
    writeLog("/////TERMINO RESTARTGAME*****");
}

namespace {

// Every clip below the container, children from the last to the first, each
// before its own children.
template <class F> void walkClips(Clip& container, F&& visit) {
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        Clip* c = container.childAt(i);
        if (!c || c->isTextField()) continue;
        visit(*c);
        walkClips(*c, visit);
    }
}

}  // namespace

void Engine::SnapshotSceneClips(int mode) {
    nSnapshotClips = 0;
    if (mode == 1) PausedClipFrames.clear();
    if (mode == 2) LaterClipFrames.clear();
    for (Escena* scene : Scenes) {
        if (!scene || !scene->Movie) continue;
        walkClips(*scene->Movie, [&](Clip& clip) {
            ++nSnapshotClips;
            const int frame = clip.currentFrame();
            if (mode == 1) {
                PausedClipFrames.push_back(frame);
                return;
            }
            LaterClipFrames.push_back(frame);
            const size_t at = size_t(nSnapshotClips - 1);
            // The trees must not change between the two walks; a clip beyond
            // the first walk has nothing to compare with.
            if (at >= PausedClipFrames.size()) return;
            const int paused = PausedClipFrames[at];
            if (paused == frame) return;
            clip.gotoAndStop(paused);
            PlayingMovies.add(&clip);
            PlayingMoviesFrame.add(paused);
        });
    }
}

void Engine::ResumePlayingMovies() {
    for (int k = 1; k <= nPlayingMovies(); ++k)
        if (Clip* c = PlayingMovies[k]) c->gotoAndPlay(PlayingMoviesFrame[k]);
}

void Engine::StoreTimerDisplay() {
    auto shows = [this](const char* name) { return RootChildShows(name); };
    auto timerText = [this](const char* name) {
        Clip* timer = RootChild(name);
        Clip* text = timer ? timer->child("txtTimer") : nullptr;
        return text ? text->text() : std::string();
    };
    mcTimerVisible = shows("mcTimer");
    mcTimerVisible2 = shows("mcTimer2");
    btnContinuarVisible = shows("btnTimerContinuar");
    btnAlcanzarVisible = shows("btnTimerAlcanzar");
    btnPausarVisible = shows("btnTimerPausar");
    mcTimerText = timerText("mcTimer");
    mcTimerText2 = timerText("mcTimer2");
}

void Engine::CloseOpenMenus() {
    if (Clip* menu = RootChild("mcMenuScene"); menu && menu->visible && menu->links.WaitingTask)
        menu->links.WaitingTask->Finish();
    if (Clip* menu = RootChild("mcMenuInv"); menu && menu->visible && menu->links.WaitingTask)
        menu->links.WaitingTask->Finish();
}

void Engine::SetMasterVolume(double volume) {
    services.sound.setMasterVolume(volume);
    if (GameOver) return;
    SaveSettings();
    if (volume == 0) StopMusic();
    else ResumeMusic();
}

void Engine::OnPauseGameClick() {
    writeLog("Entra a OnPauseGameClick");
    PausingFromDebugButton = true;
    Clip* pause = RootChild("btnPauseGame");
    Clip* cont = RootChild("btnContinueGame");
    if (GameState == StatePaused) {
        if (!RootChildShows("mcExit")) {
            RestartGame();
            if (main) main->ApplyDebugFrameRate();
            if (pause) pause->visible = true;
            if (cont) cont->visible = false;
        }
    } else {
        PauseGame();
        if (pause) pause->visible = false;
        if (cont) cont->visible = true;
    }
    PausingFromDebugButton = false;
}

void Engine::AutoSaveSetupCallBack(int code) {
    if (code == 0) {
        writeLog("Engine.LocalStorageEnabled=true; desde AutoSaveSetupCallBack");
        LocalStorageEnabled = true;
    } else {
        writeLog("1 Engine.LocalStorageEnabled=false;");
        LocalStorageEnabled = false;
    }
    AutoSaveSetupHandle = 0;
    AutoSaveSetupPending = false;
}

