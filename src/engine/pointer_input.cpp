// The pointer on the root as a whole: a press first shortens the text being
// shown (a dialogue line, a panel text), then goes to the inventory; a
// release hides the hover labels. Also the closing of the two text panels
// and the test build's map and sort buttons.
#include <string_view>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/voice.h"

namespace {

constexpr const char* kDownKey = "Engine.OnMouseDown";
constexpr const char* kUpKey = "Engine.OnMouseUp";
constexpr const char* kMoveKey = "Engine.OnMouseMove";

// The test build's buttons whose presses are theirs alone.
constexpr const char* kDebugButtons[] = {
    "btnPauseGame", "btnContinueGame", "btnNormalTesting", "btnFastTesting", "btnShowMap",
    "btnShowVis",   "btn1FPS",         "btn5FPS",          "btn10FPS",       "btn25FPS",
    "btn50FPS",     "btn150FPS",       "btnShowActions",   "btnAbortFlow",
};

}  // namespace

void Engine::AddMouseListeners() {
    auto click = [this](const char* name, void (Engine::*handler)()) {
        if (Clip* b = RootChild(name))
            b->addListener(platform::PointerEventType::Click, std::string("Engine.") + name,
                           [this, handler](platform::PointerEvent&) { (this->*handler)(); });
    };
    click("btnShowMap", &Engine::onShowMapClick);
    click("btnShowActions", &Engine::onShowActionsClick);
    click("btnShowVis", &Engine::onShowVisClick);
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    if (!root) return;
    // A continued game gets its press listener when play begins.
    if (!ContinueSavedGame)
        root->addListener(platform::PointerEventType::Down, kDownKey,
                          [this](platform::PointerEvent& e) { OnMouseDown(&e); });
    root->addListener(platform::PointerEventType::Up, kUpKey, [this](platform::PointerEvent& e) { OnMouseUp(e); });
    root->addListener(platform::PointerEventType::Move, kMoveKey,
                      [this](platform::PointerEvent& e) { OnMouseMove(e); });
}

void Engine::RemoveMouseListeners() {
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    if (!root) return;
    root->removeListener(platform::PointerEventType::Down, kDownKey);
    root->removeListener(platform::PointerEventType::Up, kUpKey);
    root->removeListener(platform::PointerEventType::Move, kMoveKey);
}

void Engine::OnMouseDown(const platform::PointerEvent* event) {
    if (RootChildShows("mcExit")) return;
    auto onShape = [this, event](const char* name) {
        Clip* c = RootChild(name);
        return event && c && c->hitTestPoint(event->stage.x, event->stage.y, true);
    };
    if (onShape("mcSetupGame")) return;  // its own handler takes the press
    if (main && main->TestVersion)
        for (const char* name : kDebugButtons)
            if (onShape(name)) return;

    const bool fast = FastPanel || (main && main->FastTesting);
    if (DialogTask) {
        // The line being spoken may end now when its balloon shows: the
        // first for a main flow's conversation, the second for a free flow's.
        const bool freeFlow = DialogTask->OwnerFlow && DialogTask->OwnerFlow->FreeFlow;
        const bool balloon = freeFlow ? RootChildShows("mcPopUp2") : RootChildShows("mcPopUp");
        if (balloon) SkipDialogLine(fast);
    }
    auto mayClose = [fast](const Task& t) { return !t.SkipLocked && (t.CanSkip || fast); };
    if (PanelTask && curFlowFriend && curFlowFriend->PassedFrames > 2 && mayClose(*PanelTask))
        ClosePanel(PanelTask->CancelEndsFlow);
    if (PanelTaskFreeFlow && PanelTaskFreeFlow->OwnerFlow && PanelTaskFreeFlow->OwnerFlow->PassedFrames > 2 &&
        mayClose(*PanelTaskFreeFlow))
        ClosePanelFreeFlow(PanelTaskFreeFlow->CancelEndsFlow);
    OnStagePress();
}

void Engine::SkipDialogLine(bool fast) {
    Block* block = DialogManager ? DialogManager->curBlock : nullptr;
    if (!block || block->BlockType != "B" || block->SkipLocked) return;
    if (!((block->CanSkip && DialogTask->CanSkip) || fast)) return;
    // The runner moves on once both delays have run out.
    block->curTalkDelay = block->TalkDelay;
    block->curAditionalDelay = block->AditionalDelay;
    if (block->Voice && block->Voice->CurDialog) block->Voice->CancelDialog();
}

void Engine::OnMouseUp(const platform::PointerEvent&) {
    if (RootChildShows("mcExit")) return;
    LastReleaseFrame = NewVersion;
    HideInventoryLabelsOnRelease();
}

// Drawing follows every frame here, so a move needs no redraw of its own.
void Engine::OnMouseMove(const platform::PointerEvent&) {}

void Engine::ClosePanel(bool endFlow) {
    Task* task = PanelTask;
    if (!task) return;
    Flow* flow = task->OwnerFlow;
    task->Finish();
    HideTaskBalloon(1);
    curDelayTexto = curDelay + 1;  // the text counts as expired
    if (endFlow && flow) FinishFlow(flow);
    PanelTask = nullptr;
}

void Engine::ClosePanelFreeFlow(bool endFlow) {
    Task* task = PanelTaskFreeFlow;
    if (!task) return;
    Flow* flow = task->OwnerFlow;
    task->Finish();
    HideTaskBalloon(2);
    curDelayTextoFreeFlow = curDelayFreeFlow + 1;
    if (endFlow && flow) FinishFlow(flow);
    PanelTaskFreeFlow = nullptr;
}

void Engine::onShowMapClick() {
    if (!DebugMapShown) {
        DrawMap(true);
        DebugMapShown = true;
    } else {
        ClearWalkMapOverlay();
        DebugMapShown = false;
    }
}

void Engine::onShowVisClick() {
    LogSortSlots = LogVisibility = true;
    CheckVisibility();
    LogSortSlots = LogVisibility = false;
}
