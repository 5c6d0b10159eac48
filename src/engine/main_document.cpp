/*
 * Runs the game's root timeline from start-up to the end screen. The constructor registers a
 * handler per scripted frame; a handler prepares the clips of its frame and passes the real work
 * to the Engine. Frame 1 fills in the settings and language and goes on through ResumeAfterAd,
 * frame 2 starts the engine, frame 4 jumps to a label chosen by SkipTitleScreen, frame 7 readies
 * the game frame and frame 13 the end screen. The rest is logging, development buttons and
 * forwarding to the engine. The clip helpers depend on Root, which onAddedToStage sets, and skip
 * clips that are absent.
 */
#include "engine/main_document.h"

#include "engine/ad_wrapper.h"
#include "engine/engine.h"
#include "engine/path_resolver.h"
#include "engine/utilities.h"
#include "platform/app_events.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/stage.h"
#include "platform/utf8.h"
#include "ui/screen_texts.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/game_over_screen.h"
#include "ui/preloader.h"
#include "ui/title_screen.h"

namespace {

// Runs parallel to kFrameRates: index 3 pairs btn25FPS with 25. The set-up loop takes its length
// from this array, so a button added here needs its rate at the same index there.
constexpr const char* kFrameRateButtons[] = {"btn1FPS", "btn5FPS", "btn10FPS", "btn25FPS", "btn50FPS", "btn150FPS"};
constexpr int kFrameRates[] = {1, 5, 10, 25, 50, 150};

std::string boolText(bool b) { return b ? "true" : "false"; }

}  // namespace

Main::Main(Engine& engine, platform::Stage& stage, MainSettings settings)
    : engine_(engine), stage_(stage), settings_(std::move(settings)) {
    engine_.main = this;
    // These copies come before onAddedToStage, which already writes to the log and decides by
    // TestVersion which buttons to show.
    TestVersion = settings_.TestVersion;
    LogEnabled = settings_.LogEnabled;
    SaveLog = settings_.SaveLog;
    registerFrameScripts();
    // The root is on the stage already when the document is made.
    if (stage_.root()) onAddedToStage();
    InitPreloader(*this);
    RegisterGameOverScreen(engine_);
}

Main::~Main() {
    // The engine may point to another document by now; its pointer is cleared only while it still
    // leads here.
    if (engine_.main == this) engine_.main = nullptr;
}

void Main::registerFrameScripts() {
    // Asks the stage directly, because Root is still unset when the constructor calls this.
    platform::Clip* root = stage_.root();
    if (!root) return;
    root->addFrameScript(1, [this](platform::Clip&) { frame1(); });
    root->addFrameScript(2, [this](platform::Clip&) { frame2(); });
    root->addFrameScript(4, [this](platform::Clip&) { frame4(); });
    root->addFrameScript(5, [this](platform::Clip&) { frame5(); });
    root->addFrameScript(6, [this](platform::Clip&) { frame6(); });
    root->addFrameScript(7, [this](platform::Clip&) { frame7(); });
    root->addFrameScript(13, [this](platform::Clip&) { frame13(); });
}

// Calls the handler of the frame the root stands on now. Without a root nothing runs, which
// matters because handlers such as frame1 use Root unchecked.
void Main::start() {
    if (!Root) return;
    switch (Root->currentFrame()) {
    case 1: frame1(); break;
    case 2: frame2(); break;
    case 4: frame4(); break;
    case 5: frame5(); break;
    case 7: frame7(); break;
    case 13: frame13(); break;
    default: break;
    }
}

// --- children of the root --------------------------------------------------------

platform::Clip* Main::rootChild(std::string_view name) const { return Root ? Root->child(name) : nullptr; }

void Main::hideChild(std::string_view name) {
    if (platform::Clip* c = rootChild(name)) c->visible = false;
}

void Main::showChild(std::string_view name) {
    if (platform::Clip* c = rootChild(name)) c->visible = true;
}

// Wraps a plain function in a click listener that drops the pointer event. A null clip is accepted
// and skipped, so callers can pass the result of rootChild straight in.
void Main::makeButton(platform::Clip* clip, std::string key, std::function<void()> onClick) {
    if (!clip) return;
    clip->buttonMode = true;
    clip->addListener(platform::PointerEventType::Click, std::move(key),
                      [onClick = std::move(onClick)](platform::PointerEvent&) { onClick(); });
}

// --- start-up ----------------------------------------------------------------------

void Main::onAddedToStage() {
    IsInstalledApp = platform::runsAsInstalledApplication();
    StageInstance = &stage_;
    // Read before the next line overwrites it with the loading rate.
    InitialFrameRate = stage_.frameRate();
    stage_.setFrameRate(250);  // the rate of the whole start-up and loading
    // hideChild, showChild and rootChild work from here on; before this assignment they find
    // nothing and silently do nothing.
    Root = _root = stage_.root();
    if (WebBuild) hideChild("mcAdBackground");
    if (platform::Clip* log = rootChild("txtLog")) {
        log->visible = false;
        if (platform::TextField* field = log->textField()) field->def.multiline = true;
    }
    hideChild("mcAdBackground");
    // The installed application is wholly loaded when it starts: it shows no
    // preloader, and nothing is left for one to wait for.
    hideChild("mcPreloader");
    hideChild("mcPreloaderTitles");
    // Must be true before frame 1 resumes: ResumeAfterAd then plays on at once instead of showing
    // the preloader.
    GameLoaded = true;
    DeviceLanguage = engine_text::deviceLanguageName(settings_.deviceLanguageCode);
    writeLog("Se detectó DeviceLanguage=" + DeviceLanguage);
    hideChild("mcExit");
    hideChild("mcMsgInvBorde");

    for (size_t i = 0; i < std::size(kFrameRateButtons); ++i) {
        platform::Clip* b = rootChild(kFrameRateButtons[i]);
        if (!b) continue;
        b->visible = TestVersion;
        // The rate is captured by value, so each button keeps its own: the first asks for 1, the
        // last for 150.
        if (TestVersion) makeButton(b, "Main.fps", [this, rate = kFrameRates[i]] { onFpsClick(rate); });
    }
    if (platform::Clip* b = rootChild("btnShowLog")) {
        b->visible = TestVersion;
        if (TestVersion) makeButton(b, "Main.showLog", [this] { onShowLogClick(); });
    }
    if (platform::Clip* b = rootChild("btnSaveLog")) {
        b->visible = TestVersion;
        if (TestVersion) makeButton(b, "Main.saveLog", [this] { onSaveLogClick(); });
    }
    if (platform::Clip* b = rootChild("btnRestartGame")) {
        if (TestVersion) makeButton(b, "Main.restart", [this] { RestartGame(); });
        else writeLog("TestVersion=" + boolText(TestVersion));
        b->visible = false;
    }
    HideFrameRateMarkers();
    // The visible marker is also state: ApplyDebugFrameRate reads it and sets the engine's rate
    // from it. A test build whose root has marker 10 therefore starts out asking for 25.
    if (TestVersion) showChild("mcFastTestingBorder25");
}

// Stops the root on frame 1 and fills in the game's settings. The timeline moves on only when
// ResumeAfterAd plays it, either directly from here or once a start-up ad is over.
void Main::frame1() {
    Root->stop();
    OtherLanguages = "";
    GameVersion = 5;
    ReadAppVersion();
    AdsLibraryChoice = settings_.AdsLibraryChoice;
    AdsAppId = settings_.AdsAppId;
    AdsInterstitialId = settings_.AdsInterstitialId;
    // Needs AdsLibraryChoice from the settings above, and may clear ShowAds, which decides the ad
    // branch at the end of this method.
    InitAds();

    OtherLanguages = "Portugues;Frances;Aleman;Italiano;Ruso";
    DefaultAdjustPanelPosition = true;
    AdjustPanelPosition = false;
    NewPopUpStyle = true;
    GameFolderName = settings_.GameFolderName;
    GameName = "Pexo";
    SpanishPageName = settings_.SpanishPageName;
    PageName = settings_.PageName;
    MenuMusicName = "grimbal_music";
    DefaultAmbientalSound = true;
    EndMusicName = "pexo_pato_gallina";
    SoundDisabled = false;
    SkipTitleScreen = settings_.SkipTitleScreen;
    DefaultLanguage = "Spanish";
    FastTesting = false;
    SkipAnimations = false;
    LanguageHosts.clear();
    StartSceneName = settings_.StartSceneName;
    StartCharacterScene = settings_.StartCharacterScene;
    CheckLanguagePage = true;
    MenuMusicStarted = false;
    FromPage = true;
    PageScriptsAvailable = false;

    // No hosting page and no load parameter answer here: no language is requested.
    InitialLanguage = "";
    if (FastTesting) {
        InitialLanguage = Language = "Spanish";
        FromPage = false;
    } else {
        engine_.StopAllSounds();
        FromPage = true;
        // An installed application and a local run both take DefaultLanguage, Spanish here, but
        // the local run also clears FromPage. The installed application keeps it true, which
        // together with ShowAds opens the ad branch below.
        if (IsInstalledApp) Language = DefaultLanguage;
        else if (isLocal()) {
            Language = DefaultLanguage;
            FromPage = false;
        } else if (InitialLanguage.empty()) {
            FromPage = false;
            Language = LanguageFromUrl("");
        } else {
            Language = InitialLanguage;
        }
    }

    Root->stop();
    PlayWhenLoaded = false;
    LanguagePageMs = 0;
    writeLog("Main.Root.FromPage=" + boolText(FromPage));
    writeLog("isLocal()=" + boolText(isLocal()));
    writeLog("Main.ShowAds=" + boolText(ShowAds));

    if ((FromPage || isLocal()) && ShowAds) {
        MinutesSinceLastAd = 20;
        writeLog(PageScriptsAvailable ? "SI soporta scripts MINUTOS=20" : "No soporta scripts MINUTOS=20");
        writeLog("Ya pasaron mas de 2 minutos segun logica");
        InitAdNetwork();
        // ShowAds is tested again after InitAdNetwork. If it is off by then, the game resumes from
        // here; with neither call the root would stay stopped on frame 1.
        if (ShowAds) RequestStartupAd();
        else ResumeAfterAd();
    } else {
        ResumeAfterAd();
    }
}

// Outside an installed application ads are switched off altogether, so frame1 goes straight to
// ResumeAfterAd.
void Main::InitAds() {
    if (!IsInstalledApp) {
        ShowAds = false;
        return;
    }
    AdsLibrary = AdsLibraryChoice;
    if (AdsLibrary == SupportedAdsLibrary) CreateAdsManager();
    else writeLog("ERROR: la libreria de anuncios " + AdsLibrary + " no está soportada");
}

void Main::ReadAppVersion() {
    if (platform::Clip* t = rootChild("txtVersion")) {
        t->mouseEnabled = false;
        t->mouseChildren = false;
    }
    engine_.ReadAppVersion();
}

void Main::frame2() {
    StartEngine();
    InitNativeApp();
    engine_.InitStorage();
}

// Connects the engine to the stage: stopwatch, key presses, the test build's save and load buttons
// and, if the root has mcMain2, the per-frame work that runs until play begins.
void Main::StartEngine() {
    EngineClass = &engine_;
    engine_.StopwatchStart = engine_.services.clock.monotonicMs();
    engine_.TouchMode = true;
    stage_.addKeyListener(true, "OnKeyDown", [this](platform::KeyEvent& e) { engine_.OnKeyDown(e.keyCode); });
    // The development save and load of the slot, for the test build's buttons.
    if (TestVersion) {
        makeButton(rootChild("btnScan"), "Engine.OnSaveButtonClick", [this] { engine_.OnSaveButtonClick(); });
        makeButton(rootChild("btnRead"), "Engine.OnLoadButtonClick", [this] { engine_.OnLoadButtonClick(); });
    }
    if (rootChild("mcMain2")) {
        // BeginPlay removes this listener and the next by these exact names. Renaming one here
        // alone would leave its pre-game work running during play.
        stage_.addEnterFrameListener("OnPreGameEnterFrame", [this] { engine_.OnPreGameEnterFrame(); });
        stage_.addExitFrameListener("OnPreGameExitFrame", [this] { engine_.OnPreGameExitFrame(); });
        engine_.InitLanguages();
    }
}

void Main::InitNativeApp() { engine_.InitNativeApp(); }

void Main::frame4() {
    // gotoBeginGame jumps to this same label, so the direct start and the later one arrive at the
    // same place.
    if (SkipTitleScreen) Root->gotoAndStop("BeginGame");
    else Root->gotoAndStop("BeginGame2");
}

void Main::frame5() {
    hideChild("mcSetupGame");
    ResetExitScreen();
    Root->stop();
    if (platform::Clip* setup = rootChild("mcSetupGame")) {
        setup->buttonMode = true;
        setup->addListener(platform::PointerEventType::Down, "Engine.OnSetupGameMouseDown",
                           [this](platform::PointerEvent& e) { engine_.OnSetupGameMouseDown(e); });
    }
    InitTitleScreen(*this, engine_);
}

// Shared by frames 5 and 7. Frame 13 makes mcExit visible, and this hides it again along with its
// black backdrop, and puts the log window back at 10, 30.
void Main::ResetExitScreen() {
    if (platform::Clip* log = rootChild("txtLog")) {
        log->x = 10;
        log->y = 30;
    }
    if (platform::Clip* exit = rootChild("mcExit")) {
        exit->visible = false;
        if (platform::Clip* black = exit->child("mcFondoNegro2")) black->visible = false;
    }
    engine_.ResetExitScreenButtons();
}

// Has two meanings. On frame 1 it starts the game's timeline; on any other frame, or without a
// root, the ad interrupted something else and the engine does the resuming.
void Main::ResumeAfterAd() {
    if (!Root || Root->currentFrame() != 1) {
        engine_.ResumeAfterAd();
        return;
    }
    hideChild("mcAdBackground");
    if (GameLoaded) {
        writeLog("Juego ya cargado hace rato ... termina anuncio ... play");
        Root->play();
    } else {
        writeLog("Juego aun no carga ... anuncio listo ... esperamos al loader");
        // The root stays on frame 1 with the preloader showing; this flag records that the ad is
        // over and only the loading is still awaited.
        PlayWhenLoaded = true;
        showChild("mcPreloader");
    }
}

void Main::gotoBeginGame() {
    if (Root) Root->gotoAndStop("BeginGame");
}

// Prepares the game frame: first the clips and their listeners, then the engine's switches, then
// the texts, and last the engine's own initialization.
void Main::frame7() {
    ResetExitScreen();
    if (platform::Clip* setup = rootChild("mcSetupGame")) {
        setup->buttonMode = true;
        setup->addListener(platform::PointerEventType::Down, "Engine.OnSetupGameMouseDown",
                           [this](platform::PointerEvent& e) { engine_.OnSetupGameMouseDown(e); });
    }
    engine_.SetStartButton(rootChild("mcComenzar"));
    engine_.SetStageLoader(rootChild("mcStageLoader"));
    engine_.SceneFadeEnabled = false;
    for (const char* name : {"mcTimer", "mcTimer2", "btnTimerAlcanzar", "btnTimerPausar", "btnTimerContinuar"})
        hideChild(name);
    makeButton(rootChild("btnTimerAlcanzar"), "Main.btnTimerAlcanzar_Click", [this] { btnTimerAlcanzar_Click(); });
    makeButton(rootChild("btnTimerPausar"), "Main.btnTimerPausar_Click", [this] { btnTimerPausar_Click(); });
    makeButton(rootChild("btnTimerContinuar"), "Main.btnTimerContinuar_Click", [this] { btnTimerContinuar_Click(); });
    SetTimeMonitoring(false);
    engine_.SetShowMap(false);
    // With these two values the terrain stage lays the stored walk grids, scanning only a scene
    // that asks for it or whose lists do not fit. IgnoreTerrain set to true would bypass both and
    // lay no terrain.
    engine_.UseStoredTerrains = true;
    engine_.IgnoreTerrain = false;
    if (platform::Clip* skip = rootChild("mcSkipIntroText")) {
        skip->buttonMode = true;
        skip->visible = false;
        skip->addListener(platform::PointerEventType::Click, "Engine.OnSkipIntroClick",
                          [this](platform::PointerEvent& e) { engine_.OnSkipIntroClick(e); });
    }
    hideChild("mcXFiles");
    if (platform::Clip* cross = rootChild("mcCruzTest")) {
        cross->mouseEnabled = false;
        cross->mouseChildren = false;
    }
    hideChild("mcIngresoCodigo");
    hideChild("mcPerdiste");
    hideChild("mcScreen");
    // The game frame's own buttons and loader speak the chosen language.
    PutDocumentLanguage(*Root, DocumentLanguageNumber(engine_));
    // Kept last, so the engine starts with its start button, loader clip, terrain switches and
    // translated texts already in place.
    engine_.InitEngine();
}

void Main::frame13() {
    // The end screen replaces the stopped world, and its notice with it.
    hideChild("mcEngineStopped");
    PutDocumentLanguage(*Root, DocumentLanguageNumber(engine_));
    // The score the finished game earned, under the victory.
    if (platform::Clip* score = Root->findPath("mcEndScreen.txtPuntaje"); score && score->isTextField())
        score->setText(ScoreText(engine_.Puntaje, DocumentLanguageNumber(engine_)));
    hideChild("mcGooglePlay");
    hideChild("mcBotonMoreGames");
    showChild("mcGooglePlay");
    if (platform::Clip* exit = rootChild("mcExit")) {
        exit->visible = true;
        if (platform::Clip* caption = exit->child("mcTexto")) {
            caption->mouseEnabled = false;
            caption->mouseChildren = false;
        }
        makeButton(exit, "Main.onExitClick", [this] { engine_.services.appEvents.requestExit(0); });
    }
    // Has to come before the end music starts, or it would silence that as well.
    engine_.StopAllSounds();
    objSound = engine_.PlaySound(EndMusicName, 99999, false, 0, true);
    // Only a page that opened ends the game: when nothing can open it the
    // end screen stays and the notice says so.
    openStorePage = [this] {
        // Further clicks are ignored while an opening is pending. The callback lowers the flag
        // before it looks at the result, so after a failed opening the button can be tried again.
        if (storePageOpening_) return;
        storePageOpening_ = true;
        engine_.OpenLink(settings_.storePageAddress, [this](bool opened) {
            storePageOpening_ = false;
            if (opened) engine_.services.appEvents.requestExit(0);
        });
    };
    // The handler looks openStorePage up at each click instead of copying it, so a function
    // assigned later takes effect without a new listener, and an emptied one does nothing.
    makeButton(rootChild("mcGooglePlay"), "Main.openStorePage", [this] {
        if (openStorePage) openStorePage();
    });
}

// --- services ----------------------------------------------------------------------

Logger::Context Main::logContext() const {
    Logger::Context c;
    c.onGameFrame = Root && Root->currentFrame() == GameFrame;
    c.frameCounter = engine_.NewVersion;
    // Left empty when no main flow runs; the logger then falls back to the engine's frame counter
    // even with LogFrameCounter off.
    if (engine_.curFlowFriend) c.mainFlowPassedFrames = engine_.curFlowFriend->PassedFrames;
    c.dateText = engine_.services.clock.dateTimeText();
    c.nowMs = engine_.services.clock.monotonicMs();
    c.keepLines = TestVersion || SaveLog;
    c.window = rootChild("txtLog");
    return c;
}

void Main::writeLog(std::string_view text, bool addDate, bool skipRepeat) {
    // Returns before the logger is touched, so a text written while logging is off neither enters
    // a buffer nor counts as the last line for repeat skipping.
    if (!LogEnabled) return;
    if (auto line = logger.writeLog(text, addDate, skipRepeat, logContext())) stage_.log().write(*line);
}

platform::Clip* Main::eval(platform::Clip* context, std::string_view path) { return engine_.eval(context, path); }

std::string Main::chr(int code) {
    std::string out;
    // The unsigned cast lets one test reject both ends: -1 becomes a huge value and yields empty
    // text, as does 0x110000, the first value past Unicode, while 65 yields "A".
    if (const auto c = static_cast<unsigned>(code); c < 0x110000) platform::appendUtf8(out, c);
    return out;
}

std::string Main::LanguageCode(std::string_view language) { return engine_text::languageCode(language); }

// Moves the clip to the frame labelled with the current language. If the jump fails, it logs the
// clip with its parent and grandparent, so the faulty clip can be located, and shows the English
// frame instead; source just tells the log who asked.
void Main::showLanguageFrame(platform::Clip* clip, std::string_view source) {
    if (!clip) return;
    if (clip->gotoAndStop(Language)) return;
    auto nameOf = [](const platform::Clip* c) { return c ? c->name() : std::string("null"); };
    writeLog("FATAL ERROR: No se pudo encontrar la etiqueta: " + Language + " en el movie: " + clip->name() +
             " SOURCE: " + std::string(source) + " !!!!!!!!!!!!!!!!!!!!");
    writeLog("Mov.parent.name=" + nameOf(clip->parent()));
    writeLog("Mov.parent.parent.name=" + nameOf(clip->parent() ? clip->parent()->parent() : nullptr));
    clip->gotoAndStop("English");
}

// Spanish has its own folder and page name and a fixed ending: page name X gives X_es.html. Any
// other language takes PageName and the code from LanguageCode.
std::string Main::gamePageUrl(std::string_view language, bool secure) const {
    std::string url = secure ? settings_.secureSiteAddress : settings_.siteAddress;
    if (language == "Spanish") return url + settings_.spanishPagesFolder + SpanishPageName + "_es.html";
    return url + settings_.otherPagesFolder + PageName + "_" + LanguageCode(language) + ".html";
}

std::string Main::LanguageFromUrl(std::string_view address) const {
    if (isLocal() || address.find("juego") != std::string_view::npos) return "Spanish";
    // Empty entries are skipped because an empty string is found in every address, so a single one
    // would turn all addresses Spanish.
    for (const auto& host : LanguageHosts)
        if (!host.empty() && address.find(host) != std::string_view::npos) return "Spanish";
    return "English";
}

// This and the following forwarders let code that holds the document reach the engine, which owns
// the lists; nothing is stored here.
Escena* Main::AddScene(const std::string& id, platform::Clip* clip, const std::string& ambientSound) {
    return engine_.AddScene(id, clip, ambientSound);
}

objItem* Main::AddItem(std::string_view clipName, std::string_view id, std::string_view kind,
                       std::string_view displayName, bool hideAll) {
    return engine_.AddItem(clipName, id, kind, displayName, hideAll);
}

Escena* Main::FindScene(std::string_view id) const { return engine_.FindScene(id); }
Escena* Main::curScene() const { return engine_.curScene; }
void Main::setCurScene(Escena* scene) { engine_.curScene = scene; }
// Not the document's own StartSceneName: the loader looks for the start scene by the engine's name
// and uses the document's only when the engine's is empty.
const std::string& Main::engineStartSceneName() const { return engine_.StartSceneName; }
void Main::setEngineStartSceneName(std::string name) { engine_.StartSceneName = std::move(name); }
BlockAdmin* Main::DialogManager() const { return engine_.DialogManager; }
MovieCharacterRecord* Main::FindMovieCharacter(std::string_view clipName) const {
    return engine_.FindMovieCharacter(clipName);
}
MessageList* Main::GetMessageList(std::string_view name) { return engine_.GetMessageList(name); }
SceneGroup* Main::AddToSceneGroup(std::string_view groupId, std::string_view sceneName, std::string_view clipName) {
    return engine_.AddToSceneGroup(groupId, sceneName, clipName);
}
void Main::AddTip(std::string id, std::string spanishText, std::string englishText, std::string flag,
                  std::string secondFlag) {
    engine_.AddTip(std::move(id), std::move(spanishText), std::move(englishText), std::move(flag),
                   std::move(secondFlag));
}

// --- development controls ------------------------------------------------------------

void Main::onFpsClick(int rate) {
    // The old rate is read here, before it is replaced, so the finished line names both: going
    // from 25 to 50 logs "Se cambia frame de 25 a 50". The int casts drop any fraction.
    std::string text = (rate == 1 ? "Se cambia FPS de " : "Se cambia frame de ") +
                       std::to_string(int(stage_.frameRate()));
    HideFrameRateMarkers();
    showChild("mcFastTestingBorder" + std::to_string(rate));
    stage_.setFrameRate(rate);
    // The engine keeps its own copy of the rate, so both are changed together.
    engine_.GameFrameRate = rate;
    writeLog(text + " a " + std::to_string(int(stage_.frameRate())));
}

void Main::onShowLogClick() { ShowLogWindow(); }
void Main::onSaveLogClick() { engine_.SaveLog(); }

// Only logs. The RestartGame that BeginPlay calls for a continued game is the engine's own method.
void Main::RestartGame() { writeLog("RestartGame: this build cannot reload itself"); }

void Main::btnTimerAlcanzar_Click() {
    // The countdown runs on with no time left.
    if (Task* timer = engine_.TimerTask) {
        timer->TimerState = "E";
        timer->TimerCounter = 0;
    }
}

void Main::btnTimerPausar_Click() {
    // Pausing goes through the game flags: AddAction hands the name to an event task waiting for
    // it, or stores it if none is.
    if (Task* timer = engine_.TimerTask) engine_.AddAction(timer->PauseAction);
}

void Main::btnTimerContinuar_Click() {
    showChild("btnTimerPausar");
    hideChild("btnTimerContinuar");
    if (Task* timer = engine_.TimerTask) engine_.AddAction(timer->EnableAction);
}

void Main::SetTimeMonitoring(bool on) {
    if (!on) {
        logger.stopTimeMonitoring();
        return;
    }
    // Logged before the clock starts, so this line carries no elapsed time, while the closing
    // message, if written on the game frame with frame counters on, shows a value near 0.
    writeLog("Empieza monitoreo por tiempo");
    logger.startTimeMonitoring(engine_.services.clock.monotonicMs());
    writeLog("Se inicio el monitoreo de tiempo");
}

void Main::ShowLogWindow() {
    if (!LoaderLog.empty()) {
        // Puts the loader's text ahead of the game lines, divided by a row of 37 dashes. Clearing
        // LoaderLog afterwards keeps the next opening from adding it twice.
        logger.GameLog = engine_text::unescapeText(LoaderLog) + "\n" + std::string(37, '-') + "\n" + logger.GameLog;
        LoaderLog.clear();
    }
    logger.showLog(rootChild("txtLog"));
}

void Main::HideFrameRateMarkers() {
    hideChild("mcFastTestingBorder1");
    hideChild("mcFastTestingBorder5");
    hideChild("mcFastTestingBorder150");
    // Marker 10 stands for the group of 10, 25 and 50. Without it the other two are left as they
    // are, and ApplyDebugFrameRate skips them by the same test.
    if (rootChild("mcFastTestingBorder10")) {
        hideChild("mcFastTestingBorder10");
        hideChild("mcFastTestingBorder25");
        hideChild("mcFastTestingBorder50");
    }
}

// Turns the visible development controls into engine state: the shown marker sets the frame rate,
// and the pause and continue buttons are made to agree with GameState.
void Main::ApplyDebugFrameRate() {
    if (!TestVersion) return;
    auto shows = [this](const std::string& n) {
        platform::Clip* c = rootChild(n);
        return c && c->visible;
    };
    const bool hasTen = rootChild("mcFastTestingBorder10") != nullptr;
    // There is no early exit, so if several markers show, the later in this order has the last
    // word: with 1 and 50 both visible, 50 is set last.
    for (int rate : {1, 5, 150, 10, 25, 50}) {
        if ((rate == 25 || rate == 50) && !hasTen) continue;
        if (shows("mcFastTestingBorder" + std::to_string(rate))) engine_.SetGameFrameRate(rate);
    }
    platform::Clip* pause = rootChild("btnPauseGame");
    platform::Clip* cont = rootChild("btnContinueGame");
    if (!pause || !cont) return;
    // Swaps the buttons only when the one showing contradicts the state. If both are hidden,
    // neither branch applies and they stay hidden.
    if (engine_.GameState == Engine::StatePaused && pause->visible) {
        pause->visible = false;
        cont->visible = true;
    } else if (engine_.GameState != Engine::StatePaused && cont->visible) {
        cont->visible = false;
        pause->visible = true;
    }
}
