#pragma once
// Plays a scenario headless on a stage: line by line, frame by frame. Every
// failing line is reported as "<file>:<line>: <message>"; a failed check lets
// the run go on (so all failures are listed), a failed action stops it; the
// last line of output is "scenario <file>: N passed, M failed".
//
// Commands and checks live in tables. The runner fills them with the
// built-in ones (see tests/scenarios/README.md); later layers register more
// with addCommand / addCheck.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/scenario_context.h"
#include "scenario/scenario_parser.h"

namespace platform {
class Library;
class Stage;
}  // namespace platform

namespace scenario {

struct Command {
    Handler run;
    std::string usage;               // "click TARGET": shown when the words are wrong
    int minArgs = 0;
    int maxArgs = -1;                // -1: no limit
    Validator validate;              // optional; runs before the scenario plays
    bool continueOnFailure = false;  // checks go on after failing; actions stop the run
};

struct Check {
    Handler test;
    std::string usage;  // "frame PATH N"
    int minArgs = 0;
    int maxArgs = -1;
    Validator validate;
};

struct RunResult {
    int passed = 0;
    int failed = 0;
    int notRun = 0;  // lines left after the run stopped (or all, when the file did not check)
    bool ok() const { return failed == 0; }
};

struct RunnerOptions {
    // Where `load` finds a relative library file.
    std::filesystem::path assetsDir = PEXO_ASSETS_DIR;
    // Where relative output files (snapshots) go; empty: the current directory.
    std::filesystem::path dataDir;
    // One frame of the main loop; empty: stage.runFrame().
    std::function<void()> runFrame;
    // Called after `load` made a root, to attach behaviour to it; a returned
    // text fails the line.
    std::function<std::optional<std::string>(const std::string& rootSymbol)> onRootLoaded;
    // How long reading a scenario from a named pipe waits for its writer.
    std::chrono::milliseconds pipeWait = DefaultPipeWait;
    std::ostream* out = nullptr;  // the summary; nullptr: std::cout
    std::ostream* err = nullptr;  // failing lines; nullptr: std::cerr
};

class Runner {
public:
    Runner(platform::Stage& stage, platform::Library& library, RunnerOptions options = {});
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // A later registration under the same name replaces the earlier one.
    void addCommand(std::string name, Command command);
    void addCommand(std::string name, Handler run) { addCommand(std::move(name), Command{std::move(run)}); }
    void addCheck(std::string name, Check check);
    void addCheck(std::string name, Handler test) { addCheck(std::move(name), Check{std::move(test)}); }
    const Command* findCommand(std::string_view name) const;
    const Check* findCheck(std::string_view name) const;

    RunResult run(const Script& script);
    RunResult runFile(const std::filesystem::path& file) { return run(readScript(file, options_.pipeWait)); }
    RunResult runText(std::string_view text, std::string name) { return run(parseScript(text, std::move(name))); }

    // --- for commands and checks ---------------------------------------------
    platform::Stage& stage() const { return stage_; }
    platform::Library& library() const { return library_; }
    const RunnerOptions& options() const { return options_; }
    // Runs frames of the main loop.
    void runFrames(int count);
    std::uint64_t framesPlayed() const { return framesPlayed_; }
    // Checks the words of a check (its name first); why they are wrong, or nothing.
    std::optional<std::string> validateCheck(std::span<const std::string> words) const;
    // Runs a check (its name first) for the line; false with the reason in failure.
    bool test(const Line& line, std::span<const std::string> words, std::string& failure);
    // A relative output path in the data folder; an absolute one as given.
    std::filesystem::path outputPath(const std::filesystem::path& file) const;
    std::filesystem::path assetPath(const std::filesystem::path& file) const;

private:
    std::optional<std::string> validateLine(const Line& line) const;
    void report(const Script& script, int line, std::string_view message) const;
    std::ostream& out() const;
    std::ostream& err() const;

    platform::Stage& stage_;
    platform::Library& library_;
    RunnerOptions options_;
    std::map<std::string, Command, std::less<>> commands_;
    std::map<std::string, Check, std::less<>> checks_;
    std::uint64_t framesPlayed_ = 0;
};

// The closest registered name within two edits of word, for "did you mean".
std::optional<std::string> closestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace scenario
