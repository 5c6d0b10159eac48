#pragma once
// Random play over the game's rooms: a new game begun in a scene through its
// start preset, then random but plausible input (taps on items, exits,
// inventory boxes and free floor, inventory items used on items, drags from
// the boxes, dialogue options, a screen's buttons, the pause menu, the back
// key, the language, waits) with a fixed seed. Every
// action is a scenario line played by the scenario runner, so a failure is
// written as a scenario that replays it.
//
// What counts as a failure: a fatal engine stop, and two softlocks -- one
// main flow running on while the player can do nothing, or the input
// blocked, each for longer than the longest cut-scene of the game with no
// screen, dialogue window, pause menu or ad to close. Crashes and sanitizer
// reports end the process; the replay file then holds the lines up to the
// last action (it is written as the run goes).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RoomRegistry;
}

namespace soak {

// How long a cut-scene may keep the player out, in frames at the game's 25
// frames per second. The longest cut-scene of the game is the ending in the
// finale room: from the doll's appearance in the window through his closing
// speech, which cannot be skipped, to the end screen, 790 frames (under 32 s)
// in every language. In 17.8 million frames of random play the other rooms
// kept the player out for at most 619 frames (under 25 s) in one go. 40 s
// leaves room for the ending's timing to grow a little and still finds a
// hang in a run of a minute a scene.
inline constexpr int kLongestCutSceneFrames = 40 * 25;

enum class Fault { None, StartFailed, EngineStopped, MainFlowHang, InputBlocked };
std::string_view faultName(Fault fault);

// What one frame of play shows the watch.
struct FrameView {
    const void* mainFlow = nullptr;  // the main flow running now
    std::string mainFlowName;
    bool inputBlocked = false;
    // A screen, the dialogue window, the pause menu or an ad is open: the
    // player has something to press.
    bool playerCanAct = false;
    bool stopped = false;  // the engine stopped on a fatal error
    std::string stopReason;
    bool finished = false;  // the game reached its end (the engine stopped, no error)
};

// The softlock and fatal-stop detectors, fed one frame at a time.
class Watch {
public:
    explicit Watch(int limitFrames = kLongestCutSceneFrames) : limit_(limitFrames) {}
    void observe(const FrameView& view);
    Fault fault() const { return fault_; }
    const std::string& message() const { return message_; }
    int longestMainFlow() const { return longestMainFlow_; }
    int longestBlocked() const { return longestBlocked_; }

private:
    void raise(Fault fault, std::string message);

    int limit_;
    Fault fault_ = Fault::None;
    std::string message_;
    const void* flow_ = nullptr;
    int flowFrames_ = 0;
    int blockedFrames_ = 0;
    int longestMainFlow_ = 0;
    int longestBlocked_ = 0;
};

struct RunPlan {
    std::string scene;          // the scene the new game begins in
    std::uint64_t seed = 1;
    int frames = 300;           // frames of random play after the game starts
    int limitFrames = kLongestCutSceneFrames;
};

struct Outcome {
    Fault fault = Fault::None;
    std::string message;
    int framesPlayed = 0;     // of random play, after the start
    int actions = 0;          // lines played after the start
    int longestMainFlow = 0;  // frames
    int longestBlocked = 0;   // frames
    std::vector<std::string> lines;  // every line played, the start first
    std::string replay;       // the scenario text that replays a failure (empty when none)
    bool known = false;       // listed among the known room faults
    bool finished = false;    // the game reached its end before the frames were played
};

struct HarnessOptions {
    // Where replay files of runs in progress go; empty: none written.
    std::filesystem::path replayDir;
    // Play the room sandbox built from these rooms instead of the game's
    // rooms (for testing the soak on rooms made to hang).
    const platform::RoomRegistry* sandboxRooms = nullptr;
};

// One stage and art library, on which each run starts a new game.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Outcome play(const RunPlan& plan);
    // Plays one scenario line on the current game; false with the reason in error.
    bool playLine(const std::string& line, std::string& error);
    // The game's scenes, in the scene table's order.
    std::vector<std::string> scenes();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A room fault the soak knows of and does not fail on (rooms are still being
// written by others); a short list, each entry with its reason.
struct KnownFault {
    std::string_view scene;
    Fault fault;
    std::string_view why;
};
const KnownFault* knownFault(std::string_view scene, Fault fault);

}  // namespace soak
