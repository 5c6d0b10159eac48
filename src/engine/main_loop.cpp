// The main loop: all of the engine's regular work, once per frame at its
// end, after the clips have advanced and run their frame scripts. It first
// drives loading, then play.
#include "engine/main_document.h"
#include "engine/engine.h"
#include "script/flow.h"
#include "ui/block_admin.h"

// Pairs with OnMainExitFrame, which clears the flag when it starts work, so the loop body runs at
// most once for each enter-frame event however many exit events follow.
void Engine::OnMainEnterFrame() { CanProcessExitFrame = true; }

void Engine::OnMainExitFrame() {
    if (main && main->HaltMainLoop == 1) return;
    if (!CanProcessExitFrame) return;
    CanProcessExitFrame = false;
    ProcessingExitFrame = true;
    auto leave = [this] { ProcessingExitFrame = false; };

    // Loading stands still while the settings screen is open before play.
    if (GameState == StateNotStarted && RootChildShows("mcExit")) return leave();
    if (StartButtonMovie && StartButtonMovie->visible) return leave();
    trace("CheckDeactivatePause");
    CheckDeactivatePause();

    // Continuing a saved game skips both the wait for DialogWindow and the pause controls, so the
    // loop can reach ContinueSavedGameFrame without them.
    if (!ContinueSavedGame) {
        if (!DialogWindow) return leave();
        if (GameState != StateNotStarted) {
            BeginCloseSave();
            trace("ControlBackPressedMobile");
            // A frame of the pause, save or exit control leaves the loop marked
            // as running: it stays so through the pause screen's frames.
            switch (ControlBackPressedMobile()) {
            case PauseControl::SaveFailed: writeLog("3.b"); return;
            case PauseControl::Quitting:
            case PauseControl::FrameTaken: return;
            case PauseControl::GoOn: break;
            }
        }
        if (FriendToLunch && curFramesDelay < TotalFramesDelay) ++curFramesDelay;
    }

    // One-time setup on the first frame that gets past the gates above. DialogManager is a plain
    // pointer into ownedDialogManager_, so the two must be replaced together.
    if (FirstLoopFrame) {
        FirstLoopFrame = false;
        trace("NewBlockAdmin");
        ownedDialogManager_ = NewBlockAdmin(DialogWindow);
        DialogManager = ownedDialogManager_.get();
        if (main) SetAdjustPanelPosition(main->DefaultAdjustPanelPosition);
        SetOptionFrames();
    }

    // The comparison is inclusive: with nLoadingSteps at 10, step 10 is still processed and play
    // waits until LoadingStep reads 11. One call is made per frame.
    if (LoadingStep <= nLoadingSteps) {
        ProcessLoadingStep();
        return leave();
    }
    if (ContinueSavedGame) {
        ContinueSavedGameFrame();
        return leave();
    }
    if (TerrainStageHasWork()) {
        if (ProcessTerrainStage()) return leave();
    }

    if (Key.isDown(KeyTable::ESCAPE) && !DialogsLocked && DialogTask) {
        trace("CancelDialog");
        CancelRunningDialog();
    }
    // DialogTask is read again here because the cancel above may have changed it. The pop-up
    // delays count only while no dialog task runs, and each stops at its limit.
    if (DialogTask) {
        trace("TickDialogTimer");
        TickDialogTimer();
    } else {
        if (RootChildShows("mcPopUp") && PanelTask && curDelayTexto < curDelay) ++curDelayTexto;
        if (RootChildShows("mcPopUp2") && PanelTaskFreeFlow && curDelayTextoFreeFlow < curDelayFreeFlow)
            ++curDelayTextoFreeFlow;
    }

    if (!AutoSaveSetupPending && LocalStorageEnabled && AutoSave && SaveGameEnabled && !AutoSavePending) {
        const bool installed = main && main->IsInstalledApp;
        // NewVersion rises by one on each frame that reaches the increment below, so the
        // difference is a number of frames and the divisor turns it into seconds: 500 frames give
        // 25 for an installed app and 20 otherwise. The cast keeps the fraction.
        SecondsSinceLastSave = double(NewVersion - NewVersionSaved) / (installed ? 20 : 25);
        if (SecondsSinceLastSave >= SecondsAutoSave && !RootChildShows("mcFacebookShare")) {
            const double overdue = SecondsSinceLastSave - SecondsAutoSave;
            // A running timer or free flow always postpones the save. A friend flow does so just
            // until the tolerance is used up: with SecondsAutoSave 60 and a tolerance of 30, it is
            // overridden once more than 90 seconds have passed.
            if (!TimerRunning && nFreeFlows() == 0 && (!curFlowFriend || overdue > AutoSaveToleranciaSeconds)) {
                trace("AutoSave");
                // Set before the call so that this block cannot start a second save while one is
                // pending. The return skips leave(), so ProcessingExitFrame stays set, as on the
                // pause exits.
                AutoSavePending = true;
                HandleBackPressed();
                return;
            }
        }
    }

    ++NewVersion;
    if (ProcessScoreTimer) ++NewVersion2;

    // In this mode walking, flows, dialogs and tips stand still, but NewVersion has already
    // advanced, so the time towards the next autosave keeps running.
    if (JustProcessMiniGames) {
        trace("ProcessMinigames");
        ProcessMinigames();
        return leave();
    }
    trace("ProcessWalkingCharacters");
    ProcessWalkingCharacters();
    trace("OnWalkingStep");
    if (main) main->OnWalkingStep();
    trace("ProcessDragAndHover");
    ProcessDragAndHover();
    trace("ProcessFlows");
    ProcessFlows();
    // Tested straight after the flows, so once the game is over no dialog, tip or visibility work
    // follows in this frame.
    if (GameOver) return leave();
    trace("ProcessDialog");
    ProcessDialog();
    trace("ProcessPanelDelays");
    ProcessPanelDelays();
    trace("ProcessTips");
    ProcessTips();
    trace("RefreshHeadExpressions");
    RefreshHeadExpressions();
    trace("RefreshAllDisfraces");
    RefreshAllDisfraces("AFTER_PERFORM", false);
    if (CheckVisibilityEnterFrame) {
        trace("CheckVisibility");
        CheckVisibility();
        CheckVisibilityEnterFrame = false;
    }
    trace("ProcessMinigames");
    ProcessMinigames();
    trace("OnFrameEnd");
    if (main) main->OnFrameEnd();
    trace("RefreshSetupButton");
    RefreshSetupButton();
    leave();
}
