/*
 * Assembles a running game around a stage and library owned by the caller, then drives it one tick
 * at a time. Creation makes sure the art library holds the root symbol, after which the
 * constructor builds the services, the engine that refers to them, the root clip and finally the
 * document, whose start comes last. Problems in the game's own data files are logged and collected
 * for a summary instead of stopping the start. Each tick runs a stage frame and then moves sound,
 * timers, ads and links on. Teardown goes the other way: document first, then engine, while the
 * services still exist.
 */
#include "app/game.h"

#include "app/terrain_export.h"
#include "backends/file_storage.h"
#include "backends/posix_link_opener.h"
#include "platform/data_file.h"
#include "platform/device.h"
#include "platform/memory_storage.h"
#include "platform/simulated_ad_network.h"
#include "platform/sound_manifest.h"
#include "scene/scene_table.h"

namespace app {

namespace {

// The optional is tested, not the number, so a seed of 0 is still a fixed seed.
platform::RandomSource makeRandom(const std::optional<std::uint64_t>& seed) {
    return seed ? platform::RandomSource(*seed) : platform::RandomSource::unpredictable();
}

}  // namespace

// Fails only when the root symbol is still absent after loading; other load errors are logged and
// kept for the summary. A library that already holds the symbol is not loaded again. The config is
// taken by value because the constructor moves parts out of it.
Game::Created Game::create(platform::Stage& stage, platform::Library& library, GameConfig config) {
    library.attach(stage.runtime());
    std::vector<std::string> libraryErrors;
    if (!library.contains(RootSymbol)) {
        const std::filesystem::path dir = config.assetsDir / "library";
        platform::LoadReport report = library.loadDirectory(dir);
        for (const std::string& e : report.errors) stage.log().write(e);
        if (!library.contains(RootSymbol))
            return {nullptr, "the art library has no symbol '" + std::string(RootSymbol) + "' (" +
                                 std::to_string(library.size()) + " symbols loaded from " + dir.string() + ")"};
        libraryErrors = std::move(report.errors);
    }
    std::unique_ptr<Game> game(new Game(stage, library, config));
    game->dataProblems_.library = std::move(libraryErrors);
    return {std::move(game), {}};
}

// Two library errors and one walk data error give "art library: 2, walk data: 1" inside the
// sentence; kinds without problems are left out, and no problems at all give an empty string.
std::string OwnDataProblems::summary() const {
    std::string parts;
    const auto add = [&parts](const std::vector<std::string>& problems, const char* what) {
        if (problems.empty()) return;
        if (!parts.empty()) parts += ", ";
        parts += std::string(what) + ": " + std::to_string(problems.size());
    };
    add(library, "art library");
    add(sounds, "sound manifest");
    add(walkData, "walk data");
    if (parts.empty()) return {};
    return "some of the game's own files are damaged or missing (" + parts +
           "); the game goes on without them, --log tells each problem";
}

Game::Game(platform::Stage& stage, platform::Library& library, GameConfig& config)
    : stage_(stage), library_(library), random_(makeRandom(config.randomSeed)) {
    platform::SoundManifest::Result manifest = platform::SoundManifest::load(config.assetsDir / "sounds" / "manifest.json");
    for (const std::string& e : manifest.errors) stage_.log().write(e);
    dataProblems_.sounds = manifest.errors;
    sound_ = std::make_unique<platform::SoundSystem>(std::move(manifest.manifest), std::move(config.audio));

    bool fileAccess = true;
    if (config.main.TestVersion) {
        // A test build keeps its files on the desktop, whatever the data folder.
        const platform::DataRootResult desktop = platform::resolveDesktopFolder(config.env);
        // Without a desktop folder the game still starts: it falls through to the storage choice
        // below, with file access marked as not granted.
        if (desktop.root.empty()) {
            stage_.log().write("Test build without storage: " + desktop.error);
            fileAccess = false;
        } else {
            ownedStorage_ = std::make_unique<backends::FileStorage>(desktop.root);
            config.storageReachesDisk = true;
            stage_.log().write("Test build: storage on the desktop " + desktop.root.string() + " (" + desktop.source +
                               ")");
        }
    }
    // Order of preference: the desktop storage of a test build, the caller's storage, then one in
    // memory. Only the first and last are owned here.
    if (ownedStorage_) {
        storage_ = ownedStorage_.get();
    } else if (config.storage) {
        storage_ = config.storage;
    } else {
        ownedStorage_ = std::make_unique<platform::MemoryStorage>();
        storage_ = ownedStorage_.get();
    }

    if (config.appEvents) appEvents_ = config.appEvents;

    platform::AdModeChoice ads = platform::chooseAdMode(config.adsSetting, config.env);
    if (!ads.warning.empty()) stage_.log().write(ads.warning);
    auto simulated = std::make_unique<platform::SimulatedAdNetwork>(ads.mode);
    // The plain pointer is taken before ownership moves to ads_, since the cover needs calls of
    // the simulated network itself.
    simulatedAds_ = simulated.get();
    ads_ = std::move(simulated);

    if (config.headless) links_ = std::make_unique<platform::RecordingLinkOpener>();
    else links_ = std::make_unique<backends::PosixLinkOpener>(config.env);

    if (config.headless) {
        // A headless clock moves only by the milliseconds given to tick, so a run does not depend
        // on real time.
        auto manual = std::make_unique<platform::ManualClock>();
        manualClock_ = manual.get();
        clock_ = std::move(manual);
    } else {
        clock_ = std::make_unique<platform::SystemClock>();
    }

    const platform::RoomRegistry& rooms = config.rooms ? *config.rooms : platform::RoomRegistry::rooms();
    engine_ = std::make_unique<Engine>(EngineServices{stage_, library_, *sound_, *storage_, *appEvents_, *ads_,
                                                      *links_, timers_, *clock_, random_, rooms});
    engine_->StorageKept = config.storageReachesDisk;
    engine_->FileAccessGranted = fileAccess;
    // Must be worked out before the scene table is moved out of the config just below.
    const bool ownRooms = !config.rooms && !config.sceneTable;
    if (config.sceneTable) {
        engine_->SceneTable = std::move(config.sceneTable);
    } else {
        // The document does not exist yet at this point, so the root is looked up when the table
        // is called, not here.
        engine_->SceneTable = [](Engine& engine) {
            if (engine.main && engine.main->Root) InitScenes(engine, *engine.main->Root);
        };
    }
    {
        // The stored walk data that the export made from the art (assets/terrain).
        std::vector<std::string> sceneIds;
        for (const SceneTableEntry& entry : SceneTable) sceneIds.emplace_back(entry.id);
        engine_->StoredTerrains = LoadStoredTerrainFolder(config.assetsDir / "terrain", sceneIds);
        // Told at start, as the other files of the game's own data are.
        dataProblems_.walkData = engine_->StoredTerrains.errors;
        for (const std::string& error : engine_->StoredTerrains.errors)
            stage_.log().write("Stored walk data damaged: " + error + " (computed from the art instead)");
        for (const std::string& name : engine_->StoredTerrains.missing) {
            stage_.log().write("Stored walk data missing: " + name + " (the scene's grid is scanned instead)");
            dataProblems_.walkData.push_back(name + ": missing");
        }
    }
    if (ownRooms) {
        // The game's own rooms: the fingerprint the export stored with their walk data. It is
        // read as the walk data are (a regular file of bounded size only), so a pipe or a
        // device in its place neither holds the start nor fills the memory.
        const platform::DataFileRead file =
            platform::readDataFile(config.assetsDir / "terrain" / DataFingerprintFileName, MaxDataFingerprintBytes);
        // Only the first line counts: "abc\nxyz" gives "abc", and a text without a line break is
        // taken whole.
        engine_->StoredDataFingerprint = file.error ? std::string() : file.text.substr(0, file.text.find('\n'));
        if (file.error) {
            const std::string problem = std::string(DataFingerprintFileName) + ": " + *file.error;
            stage_.log().write("Stored data fingerprint unusable: " + problem +
                               " (saved games of other room data are refused only when loading)");
            // An unreadable file counts as a data problem in the summary; an empty first line is
            // only logged.
            dataProblems_.walkData.push_back(problem);
        } else if (engine_->StoredDataFingerprint.empty()) {
            stage_.log().write(std::string("Stored data fingerprint missing: ") + DataFingerprintFileName +
                               " (saved games of other room data are refused only when loading)");
        }
    }
    for (const std::string& name : rooms.duplicates())
        stage_.log().write("Room builder registered twice: " + name + " (the first is kept)");

    stage_.setFrameRate(config.playFrameRate);
    root_ = library_.instantiate(RootSymbol, "root", stage_.runtime());
    stage_.setRoot(root_);
    stage_.runtime().host = engine_.get();

    MainSettings settings = config.main;
    // The log option can switch logging on but never off.
    settings.LogEnabled = settings.LogEnabled || config.log;
    settings.SaveLog = settings.SaveLog || config.log;
    settings.deviceLanguageCode = platform::deviceLanguage(config.env);
    settings.appVersionText = platform::applicationVersion();
    main_ = std::make_unique<Main>(*engine_, stage_, std::move(settings));
    main_->start();
}

// The root is taken off the stage only if it is still this game's, so a root set since then stays.
Game::~Game() {
    // The document's scripts and the engine's listeners go with the root.
    if (stage_.root() == root_.get()) stage_.setRoot(nullptr);
    main_.reset();
    engine_.reset();
}

// The cover is synced after the ad events, so an ad that opens or closes shows in the same tick.
// The manual clock moves last: with ticks of 40 ms, everything in the third tick still reads 80 ms
// past the start.
void Game::tick(double ms) {
    stage_.runFrame();
    sound_->advance(ms);
    timers_.advance(ms);
    ads_->advance(ms);
    ads_->dispatchEvents();
    links_->poll();
    syncAdCover();
    if (manualClock_) manualClock_->advance(ms);
}

// The cover is made at the first ad, found again by its name, and afterwards hidden rather than
// removed.
void Game::syncAdCover() {
    constexpr const char* kCover = "mcSimulatedAd";
    platform::Clip* root = root_.get();
    if (!root || !simulatedAds_) return;
    platform::Clip* cover = root->child(kCover);
    if (!simulatedAds_->isShowing()) {
        if (cover) cover->visible = false;
        return;
    }
    if (!cover) {
        platform::ClipRuntime* runtime = &stage_.runtime();
        cover = root->addChild(platform::Clip::create(kCover, runtime));
        platform::ShapeDef panel;
        panel.rect = platform::Rect::of(0, 0, 800, 480);
        panel.fill = {20, 40, 70, 255};
        cover->shapes().push_back(panel);
        platform::TextFieldDef def;
        // Centred on the 800 by 480 panel: 40 free on the left and right, 220 above and below.
        def.rect = platform::Rect::of(40, 220, 720, 40);
        def.size = 18;
        def.color = {255, 255, 255, 255};
        cover->addChild(platform::Clip::createTextField("txtCaption", def, runtime))->mouseEnabled = false;
        cover->addListener(platform::PointerEventType::Click, "Game.closeAd",
                           [this](platform::PointerEvent& e) {
                               simulatedAds_->closeByPlayer();
                               // Keeps the closing click from going on to the root's own
                               // listeners.
                               e.stopPropagation();
                           });
    }
    // Repeated every tick while an ad shows, as clips added meanwhile could lie above the cover.
    root->bringToFront(cover);
    cover->visible = true;
    if (platform::Clip* text = cover->child("txtCaption")) text->setText(simulatedAds_->caption());
}

void Game::runFrames(int count) {
    for (int i = 0; i < count; ++i) tick(frameMs());
}

void Game::shutdown() {
    if (shutDown_) return;
    // Set before the event goes out, so a listener that calls shutdown again returns at once.
    shutDown_ = true;
    appEvents_->exiting();
}

}  // namespace app
