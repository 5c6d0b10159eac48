#pragma once
// Main: the document class, owner of the root timeline. Its frames are the
// start-up sequence (1 configuration and the start-up ad, 2 engine start and
// storage, 4 the way to the title, 5 the title screen, 7 the game frame that
// initialises the engine, 13 the end screen), and it offers the services that
// room scripts and clips reach by name: forwarders to the engine, the log
// call, clip paths, languages and the game's web pages.
//
// The original kept most of this as static fields of the class and dynamic
// fields of the root clip; here they are plain members with the same names.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/logger.h"
#include "platform/clip.h"
#include "platform/sound.h"

class Engine;
class Escena;
class objItem;
class Flow;
class BlockAdmin;
class MovieCharacterRecord;
class MessageList;
class SceneGroup;
class AdsWrapper;

namespace platform {
class Stage;
}

// Product settings of the build: what the original fixed in code, and the
// switches the program sets from its command line.
struct MainSettings {
    bool TestVersion = false;   // development controls shown
    bool LogEnabled = false;    // lines reach the logger (--log)
    bool SaveLog = false;       // the logger keeps its buffers and writes log.txt (--log)
    bool SkipTitleScreen = false;
    std::string deviceLanguageCode = "en";  // the device's two-letter language code
    std::string appVersionText = "5.0.0";   // the application's version number
    // The scene play starts in while the character table does not name one.
    std::string StartSceneName = "CUARTO_DORMITORIO";
    // A development start: the start character begins in this scene instead of
    // the one the character table gives, and play starts there (with that
    // room's start preset). Empty: the table's.
    std::string StartCharacterScene;
    // The folder every save and setting is under: renaming it would strand
    // the players' saved games.
    std::string GameFolderName = "Pexo";
    std::string SpanishPageName = "pexo_escapa_de_grimbal";
    std::string PageName = "pexo_escape_from_grimbal";
    // The five characters the save and settings files are scrambled with;
    // every build that must read another's saves keeps the same key.
    std::string saveFileKey = "Qz7#k";
    // The product's web addresses are settings; these are stand-ins.
    std::string siteAddress = "http://pexo.example.com/";
    std::string secureSiteAddress = "https://pexo.example.com/";
    std::string spanishPagesFolder = "juegos/";
    std::string otherPagesFolder = "games/";
    std::string storePageAddress = "https://store.example.com/developer/pexo";
    // The channel page of a handle is this address followed by the handle.
    std::string channelPageAddress = "https://example.com/channel/";
    // The protagonist's channel page that the subscribe buttons open.
    std::string subscribePageAddress = "https://example.com/channel/Zarquel";
    // The maker's site: its home page for Spanish, its English-language page
    // for every other language.
    std::string makerSiteAddress = "https://maker.example.com/";
    std::string makerSiteEnglishAddress = "https://maker.example.com/en/";
    // Where a build that offers sharing fetches the base of the share address
    // from; this game fetches nothing.
    std::string shareBaseAddress = "https://pexo.example.com/share_base.txt";
    std::string AdsLibraryChoice = "NativeInterstitials";
    std::string AdsAppId = "pexo-android-app";
    std::string AdsInterstitialId = "pexo-android-interstitial";
};

class Main {
public:
    // The ad library the wrapper supports.
    static constexpr std::string_view SupportedAdsLibrary = "NativeInterstitials";
    static constexpr int GameFrame = 7;

    // The root must be on the stage. Registers the frame scripts and runs the
    // start-up work of a root that reaches the stage; start() then runs the
    // first frame.
    Main(Engine& engine, platform::Stage& stage, MainSettings settings = {});
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // Runs the script of the frame the root stands on (the first), which a
    // clip made before its scripts were registered has not run.
    void start();

    // --- static fields of the start-up --------------------------------------
    platform::Clip* Root = nullptr;
    platform::Clip* _root = nullptr;
    platform::Stage* StageInstance = nullptr;
    double InitialFrameRate = 0;  // 0: not taken yet
    bool IsInstalledApp = false;
    bool WebBuild = false;
    bool TestVersion = false;
    bool LocalRun = false;  // a development run on the authoring machine: its extra checks and log lines
    bool ShowAds = true;
    bool LogEnabled = false;
    bool SaveLog = false;
    std::string DeviceLanguage;
    std::string AppVersionText;
    bool GameLoaded = false;
    bool PlayWhenLoaded = false;
    std::string MenuMusicName;
    Engine* EngineClass = nullptr;
    AdsWrapper* AdsManager = nullptr;
    std::string AdsLibrary;
    bool PreciseBounds = false;
    Flow* TipFlow = nullptr;
    std::string LineEnd = "\r\n";

    // --- fields of the root set by the first frame (the configuration) --------
    std::string OtherLanguages;
    int GameVersion = 5;
    std::string AdsLibraryChoice, AdsAppId, AdsInterstitialId;
    bool DefaultAdjustPanelPosition = true;
    bool AdjustPanelPosition = false;
    bool NewPopUpStyle = true;
    std::string GameFolderName;
    std::string GameName;
    std::string SpanishPageName, PageName;
    bool DefaultAmbientalSound = true;
    std::string EndMusicName;
    bool SoundDisabled = false;
    bool SkipTitleScreen = false;
    std::string DefaultLanguage;
    bool FastTesting = false;
    bool SkipAnimations = false;
    std::vector<std::string> LanguageHosts;
    bool CheckLanguagePage = true;
    bool MenuMusicStarted = false;
    bool FromPage = true;
    bool PageScriptsAvailable = false;
    std::string InitialLanguage;  // "": none
    std::string Language;
    double LanguagePageMs = 0;
    int MinutesSinceLastAd = 20;

    // --- dynamic fields of the root ----------------------------------------------
    bool LoadAborted = false;
    std::function<void()> openStorePage;  // set by the end screen
    std::string LoaderLog;
    platform::ChannelHandle objSound;  // the end music
    Flow* CloseMapFlow = nullptr;
    std::string StartSceneName;  // the root's own start scene, used when the engine has none
    std::string StartCharacterScene;  // MainSettings::StartCharacterScene
    int HaltMainLoop = 0;        // 1 stops the main loop; nothing in this game sets it

    Logger logger;
    const MainSettings& settings() const { return settings_; }
    Engine& engine() const { return engine_; }
    platform::Stage& stage() const { return stage_; }

    // --- start-up --------------------------------------------------------------
    void onAddedToStage();
    void frame1();
    void frame2();
    void frame4();
    void frame5();
    void frame6() {}
    void frame7();
    void frame13();
    void StartEngine();
    void InitAds();
    void ReadAppVersion();
    void ResetExitScreen();
    void gotoBeginGame();
    void ResumeAfterAd();
    void InitNativeApp();
    // The ad wrapper and the start-up ad (engine/ad_wrapper.cpp).
    void CreateAdsManager();
    void InitAdNetwork();
    void RequestStartupAd();
    // Every failure of an ad resumes: the first frame's timeline, else the engine.
    void HandleAdError();
    void ShowAdBackground();
    void HideAdBackground();
    double AdBackgroundShownAt = 0;  // milliseconds of the platform clock
    // The root's own hooks at the start and end of play: empty in this game
    // (the engine's FinishGame ends play).
    void BeginPlay() {}
    void FinishGame() {}
    // The root's hooks of the main loop (empty in this game).
    void OnWalkingStep() {}
    void OnFrameEnd() {}

    // --- services for room scripts and clips ------------------------------------
    void writeLog(std::string_view text, bool addDate = false, bool skipRepeat = false);
    platform::Clip* eval(platform::Clip* context, std::string_view path);
    static std::string chr(int code);
    platform::Stage& MainStage() const { return stage_; }
    static std::string LanguageCode(std::string_view language);
    void showLanguageFrame(platform::Clip* clip, std::string_view source = {});
    std::string gamePageUrl(std::string_view language, bool secure = false) const;
    bool isLocal() const { return LocalRun; }
    void AddLanguageHost(std::string text) { LanguageHosts.push_back(std::move(text)); }
    std::string LanguageFromUrl(std::string_view address) const;
    void SavePageTime() {}  // no hosting page answers script calls here

    // Forwarders to the engine.
    Escena* AddScene(const std::string& id, platform::Clip* clip, const std::string& ambientSound);
    objItem* AddItem(std::string_view clipName, std::string_view id, std::string_view kind,
                     std::string_view displayName = {}, bool hideAll = false);
    Escena* FindScene(std::string_view id) const;
    Escena* curScene() const;
    void setCurScene(Escena* scene);
    const std::string& engineStartSceneName() const;
    void setEngineStartSceneName(std::string name);
    BlockAdmin* DialogManager() const;
    MovieCharacterRecord* FindMovieCharacter(std::string_view clipName) const;
    MessageList* GetMessageList(std::string_view name);
    SceneGroup* AddToSceneGroup(std::string_view groupId, std::string_view sceneName, std::string_view clipName);
    void AddTip(std::string id, std::string spanishText, std::string englishText, std::string flag,
                std::string secondFlag = {});

    // --- development controls (the test build's buttons) ------------------------
    void onFpsClick(int rate);
    void onShowLogClick();
    void onSaveLogClick();
    void RestartGame();
    void ShowLogWindow();
    void HideFrameRateMarkers();
    void ApplyDebugFrameRate();
    // The countdown's buttons, shown only in a local build.
    void btnTimerAlcanzar_Click();
    void btnTimerPausar_Click();
    void btnTimerContinuar_Click();
    // The logger's time monitoring; switching it on writes two lines (while logging is on).
    void SetTimeMonitoring(bool on);

    // A child of the root by instance name, or nullptr.
    platform::Clip* rootChild(std::string_view name) const;
    void hideChild(std::string_view name);
    void showChild(std::string_view name);

private:
    Logger::Context logContext() const;
    void registerFrameScripts();
    void makeButton(platform::Clip* clip, std::string key, std::function<void()> onClick);

    Engine& engine_;
    platform::Stage& stage_;
    MainSettings settings_;
    std::unique_ptr<AdsWrapper> ownedAdsManager_;
    bool storePageOpening_ = false;  // the store button waits to learn whether the page opened
};
