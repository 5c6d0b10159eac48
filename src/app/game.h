#pragma once
// The game: the platform services, the document class Main on the root
// timeline "Main" of the art library, and the engine; one frame per tick.
//
// A tick runs the stage's frame (the clips, then the engine's main loop at
// the frame's end), then moves the sound, the timers and the ad network on by
// the frame's time and delivers their events, between frames.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/ad_network.h"
#include "platform/app_events.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/library.h"
#include "platform/link_opener.h"
#include "platform/random_source.h"
#include "platform/room_registry.h"
#include "platform/sound.h"
#include "platform/stage.h"
#include "platform/storage.h"
#include "platform/timer.h"

namespace platform {
class SimulatedAdNetwork;
}

namespace app {

struct GameConfig {
    std::filesystem::path assetsDir = PEXO_ASSETS_DIR;
    // Headless: the clock is the frames' virtual time, and web pages are
    // recorded, not opened.
    bool headless = true;
    // --log: the log reaches the logger's buffers and is written to log.txt.
    bool log = false;
    // The frame rate of play (the build's InitialFrameRate).
    double playFrameRate = 25;
    // The ad network's behaviour: unsupported, succeed, fail, timeout, late
    // ($PEXO_ADS names another).
    std::string adsSetting = "unsupported";
    platform::EnvLookup env = platform::processEnvironment();
    // Where the game's files go; none: kept in memory for the run.
    platform::Storage* storage = nullptr;
    // False when the storage is a stand-in held in memory for a data folder
    // that cannot be used: the game then tells the player nothing is kept.
    bool storageReachesDisk = true;
    // The application's events (the window reports to them); none: the game's own.
    platform::AppEvents* appEvents = nullptr;
    // The room builders; none: the ones the room files registered.
    const platform::RoomRegistry* rooms = nullptr;
    // Loading step 1's scene table; empty: the game's 21 scenes.
    std::function<void(Engine&)> sceneTable;
    // Where sounds are heard; none: they run silently on the frame clock.
    std::unique_ptr<platform::AudioOutput> audio;
    std::optional<std::uint64_t> randomSeed;  // none: unpredictable
    // Product settings and switches of the document (the log switches and
    // the device's language are filled in from the fields above).
    MainSettings main;
};

// The game's own files that were damaged or missing when a game was made,
// each problem as the log tells it.
struct OwnDataProblems {
    std::vector<std::string> library;   // the art library (assets/library)
    std::vector<std::string> sounds;    // the sound manifest
    std::vector<std::string> walkData;  // the stored walk data (assets/terrain)
    bool any() const { return !library.empty() || !sounds.empty() || !walkData.empty(); }
    // One short line naming how many problems each part has; empty when none.
    std::string summary() const;
};

class Game {
public:
    static constexpr const char* RootSymbol = "Main";

    struct Created {
        std::unique_ptr<Game> game;
        std::string error;  // why there is no game
    };
    // Loads the art library into library (unless it has the root symbol
    // already), puts a new root of "Main" on the stage and starts the
    // document on its first frame.
    static Created create(platform::Stage& stage, platform::Library& library, GameConfig config);

    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame of the game, frameMs long.
    void tick(double frameMs);
    // The frame length at the stage's current rate.
    double frameMs() const { return 1000.0 / stage_.frameRate(); }
    // Headless helper: count ticks at the current rate each.
    void runFrames(int count);

    // The application is closing: the exiting event runs (the log is saved).
    void shutdown();

    Engine& engine() { return *engine_; }
    Main& main() { return *main_; }
    platform::Stage& stage() { return stage_; }
    platform::AppEvents& appEvents() { return *appEvents_; }
    platform::SoundSystem& sound() { return *sound_; }
    platform::Storage& storage() { return *storage_; }
    platform::AdNetwork& ads() { return *ads_; }
    platform::LinkOpener& links() { return *links_; }
    platform::Clip* root() const { return root_.get(); }
    bool stopped() const { return engine_->GameOver; }
    // What of the game's own data did not load (the library only when this
    // game loaded it).
    const OwnDataProblems& dataProblems() const { return dataProblems_; }

private:
    Game(platform::Stage& stage, platform::Library& library, GameConfig& config);

    platform::Stage& stage_;
    platform::Library& library_;
    platform::Clip::Ptr root_;
    std::unique_ptr<platform::SoundSystem> sound_;
    std::unique_ptr<platform::Storage> ownedStorage_;
    platform::Storage* storage_ = nullptr;
    platform::AppEvents ownedAppEvents_;
    platform::AppEvents* appEvents_ = &ownedAppEvents_;
    std::unique_ptr<platform::AdNetwork> ads_;
    platform::SimulatedAdNetwork* simulatedAds_ = nullptr;
    // The simulated network's full-screen placeholder over the game while an
    // ad shows (mcSimulatedAd; a click on it closes the ad).
    void syncAdCover();
    std::unique_ptr<platform::LinkOpener> links_;
    platform::TimerService timers_;
    std::unique_ptr<platform::Clock> clock_;
    platform::ManualClock* manualClock_ = nullptr;
    platform::RandomSource random_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Main> main_;
    bool shutDown_ = false;
    OwnDataProblems dataProblems_;
};

}  // namespace app
