// The start of play on a new game, the engine's full stop, and the stop
// after a fatal data error.
#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/small_records.h"
#include "ui/notice.h"
#include "ui/screen_texts.h"

namespace {
constexpr const char* kNoticeName = "mcEngineStopped";
constexpr const char* kNoticeTextName = "txtEngineStopped";
}

int Engine::StartGame() {
    trace("StartGame");
    CheckItemRolled();
    RefreshAllDisfraces("START_GAME", true);
    if (curScene && curScene->CheckVisibilityAtStart) CheckVisibility();
    curScene = FindScene(StartSceneName);
    if (main && !main->IsInstalledApp && ShareEnabled) AddAction("ENGINE_SHOW_FACEBOOK_SHARE");
    if (!curScene) {
        // Without a scene play cannot begin; stop visibly at the rate of play
        // rather than leave the input blocked at the loading rate.
        FatalError("FATAL ERROR!!!!!!!!!! ....Startgame ... no hay StartSceneName!!!");
        if (main && main->InitialFrameRate > 0) services.stage.setFrameRate(main->InitialFrameRate);
        return -2;
    }

    SceneGroup* group = curScene->Personaje ? FindSceneGroup(curScene->Personaje->name(), curScene->Name)
                                            : FindSceneGroupByScene(curScene->Name);
    // A plain assignment: the start is no move between the group's scenes, so
    // its previous scene and the last group used stay as they were.
    if (group && group->CurrentScene != curScene->Name) group->CurrentScene = curScene->Name;

    curScene->Start(!curScene->AmbientalSound.empty());
    if (curScene->HasStartFriend) InitTasks(curScene->StartFriend);
    else MouseBlocked = false;
    writeLog("1.Cambiamos frameRate a Main.InitialFrameRate");
    if (main && main->InitialFrameRate > 0) services.stage.setFrameRate(main->InitialFrameRate);
    return 0;
}

void Engine::SetAllMouseBlocked(bool flag) {
    WalkBlocked = MenuSceneBlocked = InventoryBlocked = SceneDragBlocked = InventoryDragBlocked = flag;
    EnabledMenuItems.clear();
    DisabledMenuItems.clear();
    DraggableItems.clear();
    NotDraggableItems.clear();
    EnabledSceneDragItems.clear();
    DisabledSceneDragItems.clear();
    EnabledInventoryDragItems.clear();
    DisabledInventoryDragItems.clear();
}

void Engine::StopEngine() {
    trace("StopEngine");
    removeLoopHooks();
    RemoveMouseListeners();
    services.stage.removeKeyListener(true, "OnKeyDown");
    GameOver = true;
    SetAllMouseBlocked(true);
    showStoppedNotice();
}

void Engine::FatalError(std::string_view message) {
    if (StopReason.empty()) StopReason = std::string(message);
    writeLog(message);
    // The reason reaches the program's log even when the game's logging is off.
    if (!main || !main->LogEnabled) services.stage.log().write(message);
    StopEngine();
}

// The last picture of the world stays; a notice over it says the engine
// stopped and why: a dark panel across the stage with the reason in it.
void Engine::showStoppedNotice() {
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    if (!root) return;
    Clip* notice = RootNoticePanel(*root, services.stage.runtime(), kNoticeName, kNoticeTextName,
                                   {platform::Rect::of(0, 0, 720, 90), platform::Rect::of(12, 8, 696, 74),
                                    {60, 0, 0, 230}, {255, 210, 60, 255}, {255, 230, 120, 255}});
    notice->x = 40;
    notice->y = 150;
    root->bringToFront(notice);
    notice->visible = true;
    if (Clip* text = notice->child(kNoticeTextName))
        text->setText(std::string(TextInLanguage(EngineStoppedTexts(), DocumentLanguageNumber(*this))) +
                      (StopReason.empty() ? std::string() : "\n" + StopReason));
}
