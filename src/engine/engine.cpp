/*
 * Builds and tears down the engine object, and holds its small helpers for finding clips under the
 * root, logging, and answering the clip runtime's calls. The constructor registers the screens'
 * steps; the destructor withdraws the engine from the stage, the application's events and the
 * runtime. Log text goes through main, so it is dropped while main is unset.
 */
#include "engine/engine.h"

#include "engine/main_document.h"
#include "platform/stage.h"
#include "platform/storage.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block_admin.h"
#include "ui/language_record.h"
#include "ui/message.h"
#include "ui/pool_counter.h"
#include "ui/tip_admin.h"
#include "ui/voice.h"

Engine::Engine(EngineServices s) : services(s) {
    ownedPoolCounter_ = std::make_unique<PoolCounter>();
    // A borrowed pointer: ownedPoolCounter_ keeps the object alive as long as the engine.
    PoolCounterRef = ownedPoolCounter_.get();
    RegisterMapScreenSteps();
    RegisterSmallScreenSteps();
    RegisterSmallClipSteps();
    RegisterSharePanelSteps();
    RegisterPauseMenuSteps();
}

Engine::~Engine() {
    // Nothing of the stage may call into the engine once it is gone.
    removeLoopHooks();
    platform::Stage& stage = services.stage;
    stage.removeEnterFrameListener("OnPreGameEnterFrame");
    stage.removeExitFrameListener("OnPreGameExitFrame");
    stage.removeKeyListener(true, "OnKeyDown");
    Key.uninstall();
    for (platform::ListenerId id : appListeners_) services.appEvents.removeListener(id);
    // Another engine may have become the host meanwhile, so only this one's own entry is cleared.
    if (stage.runtime().host == this) stage.runtime().host = nullptr;
}

void Engine::removeLoopHooks() {
    services.stage.removeEnterFrameListener("OnMainEnterFrame");
    services.stage.removeExitFrameListener("OnMainExitFrame");
}

Clip* Engine::RootChild(std::string_view name) const {
    // Without a document root the search falls back to the stage's root.
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    return root ? root->child(name) : nullptr;
}

bool Engine::RootChildShows(std::string_view name) const {
    Clip* c = RootChild(name);
    return c && c->visible;
}

void Engine::writeLog(std::string_view text, bool addDate, bool skipRepeat) {
    if (main) main->writeLog(text, addDate, skipRepeat);
}

void Engine::SaveLog() {
    if (!main || !main->SaveLog) return;
    platform::Storage& storage = services.storage;
    const std::string logFile = GameFolder + "/log.txt";
    // The log already on disk is copied to log_2.txt once, before log.txt is written below. The
    // flag drops even with storage disabled, so the copy is not tried later; an unreadable log
    // gives an empty log_2.txt.
    if (FirstLogSave) {
        FirstLogSave = false;
        std::string previous;
        if (LocalStorageEnabled) {
            platform::ReadResult r = storage.readFile(logFile);
            if (r.ok()) previous.assign(r.bytes.begin(), r.bytes.end());
        }
        if (LocalStorageEnabled) storage.writeText(GameFolder + "/log_2.txt", previous);
    }
    // With no player folder the copy above is still made, but log.txt stays untouched.
    if (!LocalStorageEnabled || PlayerFolder.empty()) return;
    storage.writeText(logFile, main->logger.PreGameLog + "\r\n" + main->logger.GameLog);
}

void Engine::finishWaitingTask(Clip& clip) {
    if (clip.links.WaitingTask) FinishTask(*clip.links.WaitingTask);
}

void Engine::restartWalk(Clip& clip, std::string_view view) {
    PlayWalkCycle(clip, view);
}
