// The engine's start: its initialisation on the game frame, the start button
// and the loading bar it is handed, the frame rate of play, the version
// number, the audio detection and the title music.
#include "engine/main_document.h"
#include "engine/engine.h"
#include "engine/utilities.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "script/task.h"
#include "ui/block_admin.h"
#include "ui/message.h"

namespace {

// The test build's buttons that the engine initialisation sets up.
constexpr const char* kDebugListButtons[] = {"btnShowActions", "btnShowMap", "btnShowVis"};

std::string rateText(double rate) {
    if (rate == double(long(rate))) return std::to_string(long(rate));
    return std::to_string(rate);
}

}  // namespace

// The order matters: the dialog window is set before its help page is turned to the language, and
// the frame listeners and Started come last, once the dummy task, the blank message and the text
// widths exist. Without a main the build counts as no test build. Each clip looked up here is
// tested before use, so art that lacks one just skips that step.
void Engine::InitEngine() {
    trace("InitEngine");
    RestPointer();
    const bool test = main && main->TestVersion;
    GameFrameRate = main ? main->InitialFrameRate : services.stage.frameRate();
    if (main) main->PreciseBounds = false;  // the root sets no PreciseBounds property
    if (SaveGameEnabled && main && main->SkipTitleScreen) LocalStorageEnabled = true;
    if (Clip* c = RootChild("mcXFiles")) c->visible = false;

    for (const char* name : kDebugListButtons)
        if (Clip* c = RootChild(name); c && !test) c->visible = false;
    Clip* pause = RootChild("btnPauseGame");
    Clip* cont = RootChild("btnContinueGame");
    // Set up as a pair: if either clip is missing, neither is touched. Both clicks reach the same
    // handler.
    if (pause && cont) {
        pause->visible = test;
        cont->visible = false;
        if (test)
            for (Clip* b : {pause, cont})
                b->addListener(platform::PointerEventType::Click, "Engine.OnPauseGameClick",
                               [this](platform::PointerEvent&) { OnPauseGameClick(); });
    }
    Clip* fastPanel = RootChild("btnFastPanel");
    Clip* normalPanel = RootChild("btnNormalPanel");
    if (fastPanel) fastPanel->visible = test && FastPanel;
    if (normalPanel) normalPanel->visible = test && !FastPanel;
    const bool fastTesting = main && main->FastTesting;
    // The panel buttons above show the mode in force, but each testing button shows while the
    // other mode is on: in the test build with FastTesting false, btnFastTesting is visible and
    // btnNormalTesting is hidden.
    if (Clip* c = RootChild("btnFastTesting")) c->visible = test && !fastTesting;
    if (Clip* c = RootChild("btnNormalTesting")) c->visible = test && fastTesting;
    for (const char* name : {"btnFPS1", "btnAbortFlow"})
        if (Clip* c = RootChild(name); c && !test) c->visible = false;
    attachDevelopmentControls();

    SetDialogWindow(RootChild("mcDialogWindow"));

    ownedDummyTask_ = std::make_unique<Task>("NULL_TASK", "NULL_TASK", "", "", nullptr, "");
    // ownedDummyTask_ keeps the task alive; DummyTask only borrows it, so it must not be deleted
    // through this pointer.
    DummyTask = ownedDummyTask_.get();
    DummyTask->Index = Tasks.add(DummyTask);

    if (DialogWindow && main)
        if (Clip* help = DialogWindow->child("mcDialogHelp")) help->gotoAndStop(main->Language);
    if (Clip* c = RootChild("mcCuartoTemplate")) c->visible = false;
    // With sound disabled the probe is not started here, so no completion can turn AudioDetected
    // true later.
    if (main && main->SoundDisabled) AudioDetected = false;
    else DetectAudio();
    ApplyLanguage();
    Key.install(services.stage);

    auto textWidth = [this](std::string_view balloon) {
        Clip* b = RootChild(balloon);
        Clip* t = b ? b->child("txtPopUp") : nullptr;
        return t ? t->width() : 0.0;
    };
    PopUpTextWidth = textWidth("mcPopUp");
    PopUp2TextWidth = textWidth("mcPopUp2");
    ownedBlankMessage_ = std::make_unique<Message>("", "", "");  // nothing to say, no face, no stance
    BlankMessage = ownedBlankMessage_.get();

    AddMouseListeners();
    if (Clip* c = RootChild("mcGlobalDrag")) c->visible = false;
    curDelayTexto = curDelay + 1;
    curDelayTextoFreeFlow = curDelayFreeFlow + 1;

    // The listeners hold the bare engine pointer, so the engine must outlive every frame the stage
    // still runs with them.
    services.stage.addEnterFrameListener("OnMainEnterFrame", [this] { OnMainEnterFrame(); });
    services.stage.addExitFrameListener("OnMainExitFrame", [this] { OnMainExitFrame(); });
    services.stage.runtime().host = this;
    Started = true;
}

void Engine::OnSaveButtonClick() {
    writeLog("OnSaveButtonClick");
    // Only the answer 2 is logged as a failure. LoadFailure carries the reason for saving as well
    // as for loading.
    if (SaveGame(SaveSlotName) == 2) writeLog("No se pudo guardar la partida: " + LoadFailure);
}

void Engine::OnLoadButtonClick() {
    writeLog("OnLoadButtonClick");
    if (LoadGame(SaveSlotName) == 2) writeLog("No se pudo cargar la partida: " + LoadFailure);
}

// Names the art lacks are skipped. The handlers run after this method has returned, so they
// capture show by copy, and the engine must still exist at the click.
void Engine::attachDevelopmentControls() {
    auto onClick = [this](const char* name, std::function<void()> handler) {
        if (Clip* b = RootChild(name))
            b->addListener(platform::PointerEventType::Click, std::string("Engine.") + name,
                           [handler = std::move(handler)](platform::PointerEvent&) { handler(); });
    };
    auto show = [this](const char* name, bool visible) {
        if (Clip* c = RootChild(name)) c->visible = visible;
    };
    // The rate of play is kept, so leaving a pause goes back to it.
    onClick("btnFPS1", [this] { services.stage.setFrameRate(1); });
    // The click only raises a flag; nothing is aborted inside the handler.
    onClick("btnAbortFlow", [this] { AbortFlowRequested = true; });
    onClick("btnFastTesting", [this, show] {
        writeLog("Cambiamos a Fast Testing Mode");
        if (main) main->FastTesting = true;
        show("btnFastTesting", false);
        show("btnNormalTesting", true);
        // Stays set when the normal mode is chosen again: the handler below does not clear it.
        FastTestingUsed = true;
    });
    onClick("btnNormalTesting", [this, show] {
        writeLog("Cambiamos a Normal Testing Mode");
        if (main) main->FastTesting = false;
        show("btnFastTesting", true);
        show("btnNormalTesting", false);
    });
    // The panel buttons show the mode in force; the one showing switches to the other.
    onClick("btnNormalPanel", [this, show] {
        writeLog("Cambiamos a Fast Panel");
        FastPanel = true;
        show("btnFastPanel", true);
        show("btnNormalPanel", false);
    });
    onClick("btnFastPanel", [this, show] {
        writeLog("Cambiamos a Normal Panel");
        FastPanel = false;
        show("btnFastPanel", false);
        show("btnNormalPanel", true);
    });
}

// A null window is accepted: no buttons are wired and DialogWindow becomes null, which is why
// InitEngine tests it before it looks for the help page.
void Engine::SetDialogWindow(Clip* window) {
    if (window) {
        for (const char* name : {"btnQuitDialogEnglish", "btnQuitDialogSpanish"})
            if (Clip* b = window->child(name))
                b->addListener(platform::PointerEventType::Click, "Engine.CancelDialog",
                               [this](platform::PointerEvent&) { CancelDialog(); });
    }
    DialogWindow = window;
}

void Engine::CancelDialog() {
    if (!DialogsLocked && DialogTask) CancelRunningDialog();
}

void Engine::SetStartButton(Clip* clip) {
    if (!clip) return;
    clip->visible = false;
    StartButtonMovie = clip;
    clip->addListener(platform::PointerEventType::Click, "Engine.onStartButtonClick",
                      [this](platform::PointerEvent&) { onStartButtonClick(); });
}

void Engine::onStartButtonClick() {
    StopMenuMusic();
    BeginPlay();
}

void Engine::SetStageLoader(Clip* clip) {
    if (!clip) return;
    if (Clip* bar = clip->child("mcBar")) {
        // The full width must be read before the bar is emptied: a bar 200 wide leaves
        // LoaderBarWidth at 200, while the other order would store 0 and lose the full width.
        LoaderBarWidth = bar->width();
        bar->setWidth(0);
    }
    clip->visible = true;
    LoaderMovie = clip;
}

void Engine::InitNativeApp() {
    platform::AppEvents& events = services.appEvents;
    events.setKeepAwake(true);
    LastBackKeyTime = services.clock.monotonicMs();
    // The ids are kept because removeListener needs them; the handlers capture the engine and must
    // not be called after it is gone.
    appListeners_.push_back(events.onActivate([this](platform::AppEvent& e) { onApplicationActivate(e); }));
    appListeners_.push_back(events.onDeactivate([this](platform::AppEvent& e) { onApplicationDeactivate(e); }));
    appListeners_.push_back(events.onExiting([this](platform::AppEvent& e) { onApplicationExiting(e); }));
    appListeners_.push_back(events.onBackKeyDown([this](platform::AppEvent& e) { onBackKeyDown(e); }));
    appListeners_.push_back(events.onBackKeyUp([this](platform::AppEvent& e) { onBackKeyUp(e); }));
}

void Engine::SetGameFrameRate(double rate) {
    GameFrameRate = rate;
    writeLog("2.Cambiamos frameRate a " + rateText(rate));
    services.stage.setFrameRate(rate);
}

void Engine::ReadAppVersion() {
    if (!main) return;
    main->AppVersionText = main->settings().appVersionText;
    // "3.1.7" gives GameVersion 3 and shows "3" in the version field. A text with no leading
    // number gives 0, and the warning goes to the log.
    engine_text::GameVersionResult v = engine_text::gameVersionOf(main->AppVersionText);
    if (!v.warning.empty()) writeLog(v.warning);
    main->GameVersion = v.version;
    if (Clip* t = RootChild("txtVersion"); t && t->isTextField()) t->setText(std::to_string(v.version));
}

// Plays a probe sound and waits for its end. AudioDetected is not set here but in
// onDetectAudioComplete, so merely getting a channel does not count as detection; without a
// channel the flag keeps its value.
void Engine::DetectAudio() {
    AudioDetectChannel = PlaySound("detect_audio", 1);
    if (!AudioDetectChannel) return;
    // Every stop of all sounds (the first ambience, a continued game's start,
    // a pause) would otherwise cut the probe short, and without its end no
    // effect would play for the rest of the run.
    AudioDetectChannel->keepThroughStopAll();
    AudioDetectChannel->onComplete([this] { onDetectAudioComplete(); });
}

void Engine::onDetectAudioComplete() {
    // Set before anything is resumed, since music and sounds are refused while it is false.
    AudioDetected = true;
    // Play may have begun while the probe ran (a continued game resumes its
    // music and sounds at once): what was refused until now starts.
    if (GameState != StatePlaying || GameOver) return;
    ResumeMusic();
    ResumeSoundTasks();
}

// Acts once for a document: the first call sets MenuMusicStarted, and later calls return before
// StopAllSounds, so they cannot cut off sounds already playing.
void Engine::StartMenuMusic() {
    if (!main || main->MenuMusicStarted) return;
    main->MenuMusicStarted = true;
    StopAllSounds();
    if (MusicOn) MenuMusicChannel = PlaySound(main->MenuMusicName, 9999999, true);
    PlayingMenuMusic = true;
}

void Engine::StopMenuMusic() {
    if (!MenuMusicChannel) return;
    MenuMusicChannel->stop();
    // Dropping the channel makes a second call return at the test above, so stopping twice does no
    // harm.
    MenuMusicChannel.reset();
    PlayingMenuMusic = false;
}

void Engine::OnKeyDown(int keyCode) { writeLog("Presiona la tecla: " + std::to_string(keyCode)); }
