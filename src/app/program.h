#pragma once
// The pexo program: its command line, and one run of it (a window, a
// headless run of some frames, or a scenario), returning the exit code.
//
// Exit codes: 0 ok; 1 the run failed (a scenario line failed, the art is
// missing, a snapshot could not be written); 2 a bad command line.
#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/environment.h"
#include "scenario/scenario_parser.h"

namespace app {

// What a run played, for a caller that measures it (the benchmarks).
struct RunReport {
    long frames = 0;        // frames run, in play or not
    double gameMs = 0;      // their summed length on the game's clock
};

struct ProgramOptions {
    bool headless = false;
    std::optional<int> frames;                        // run this many frames, then exit
    std::optional<std::filesystem::path> snapshot;    // draw the last frame into this PNG
    std::optional<std::filesystem::path> dataDir;     // the storage root
    std::optional<std::filesystem::path> scenario;    // play this scenario (always headless)
    bool log = false;                                 // echo the log to standard error
    bool fullscreen = false;
    bool sandbox = false;                             // show the sandbox room, whatever the default root
    bool roomSandbox = false;                         // play the room sandbox's two scenes instead of the game
    std::optional<std::filesystem::path> exportTerrain;  // write the computed walk data there, then exit
    bool help = false;
    bool version = false;
    // Where the art library, the sounds and the walk data are (--assets-dir);
    // empty: looked up (platform::resolveAssetsDir).
    std::filesystem::path assetsDir;
    // How long a scenario read from a named pipe waits for its writer (not a
    // command-line option; tests shorten it).
    std::chrono::milliseconds scenarioPipeWait = scenario::DefaultPipeWait;
    // Not a command-line option either: when set, filled in as frames run.
    RunReport* report = nullptr;
};

struct OptionsResult {
    ProgramOptions options;
    std::string error;  // set when the command line is wrong
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program's name. Values follow their option
// as the next word or after '=' (--frames 10, --frames=10).
OptionsResult parseOptions(std::span<const std::string> args);
std::string usageText();

// One run of the program with parsed options.
int runProgram(const ProgramOptions& options, std::ostream& out, std::ostream& err,
               const platform::EnvLookup& env = platform::processEnvironment());
// The whole of main: parse, then run.
int runProgram(std::span<const std::string> args, std::ostream& out, std::ostream& err,
               const platform::EnvLookup& env = platform::processEnvironment());

}  // namespace app
