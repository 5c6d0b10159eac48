#pragma once
// Scenario files as text: one command per line, words separated by spaces,
// "quoted words" that may hold spaces (\" and \\ inside them), '#' at the
// start of a word begins a comment, blank lines are skipped. The parser only
// splits; which commands exist is the runner's business.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// One command line of a scenario.
struct Line {
    int number = 0;                  // 1-based line in the file
    std::vector<std::string> words;  // the command's name first, never empty
    std::string source;              // the line as written, trimmed
};

struct ParseError {
    int line = 0;  // 0: the file as a whole (could not be read)
    std::string message;
};

struct Script {
    std::string name;  // the file's name, used in every message
    std::vector<Line> lines;
    std::vector<ParseError> errors;
    bool ok() const { return errors.empty(); }
};

struct SplitResult {
    std::vector<std::string> words;
    std::string error;  // set when the line does not split
    bool ok() const { return error.empty(); }
};

// Splits one line into words. Inside quotes: \" is a quote, \\ a backslash,
// \n a new line, \t a tab; any other backslash stays as written. A quote must
// start a word and its closing quote must end it ("a"b is an error).
SplitResult splitWords(std::string_view line);

// Splits every line of a scenario text; lines that do not split are listed
// in errors and left out of lines.
Script parseScript(std::string_view text, std::string name);

// The largest scenario file read; scenarios are a few KB.
inline constexpr size_t MaxScenarioBytes = 1u << 20;

// How long reading a named pipe waits for its writer's next bytes.
inline constexpr std::chrono::milliseconds DefaultPipeWait{10000};

// Reads and parses a file; a file that cannot be read (missing, a folder,
// larger than MaxScenarioBytes, a pipe that stays silent for pipeWait) gives
// one error at line 0.
Script readScript(const std::filesystem::path& file, std::chrono::milliseconds pipeWait = DefaultPipeWait);

}  // namespace scenario
