// Scenario files: the text of a .scenario file split into command lines as
// the runner reads it, the words of each line read as the runner's commands
// read their arguments, and each line of a known command with the right
// count of words checked as the runner checks it before anything is played
// (the game's and the rooms' commands registered, with no game to play).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/game_scenario_commands.h"
#include "app/room_scenario_commands.h"
#include "fuzz_support.h"
#include "platform/library.h"
#include "platform/stage.h"
#include "scenario/arguments.h"
#include "scenario/scenario_parser.h"
#include "scenario/scenario_runner.h"

namespace {

struct Checker {
    Checker() {
        app::addGameScenarioCommands(runner, {});
        app::addRoomScenarioCommands(runner, {});
    }
    platform::Stage stage;
    platform::Library library;
    scenario::Runner runner{stage, library};
};

void validate(const scenario::Line& line) {
    static Checker checker;
    const scenario::Command* command = checker.runner.findCommand(line.words[0]);
    if (!command || !command->validate) return;
    const std::span<const std::string> args(line.words.data() + 1, line.words.size() - 1);
    if (int(args.size()) < command->minArgs || (command->maxArgs >= 0 && int(args.size()) > command->maxArgs)) return;
    command->validate(args);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    const scenario::Script script = scenario::parseScript(text, "fuzz.scenario");
    for (const scenario::Line& line : script.lines) {
        FUZZ_CHECK(!line.words.empty());  // a command line always names its command
        validate(line);
        for (std::size_t i = 0; i < line.words.size(); ++i) {
            const std::string& word = line.words[i];
            scenario::parseInteger(word);
            if (auto number = scenario::parseNumber(word)) scenario::numberText(*number);
            scenario::parseBool(word);
            scenario::parseCompare(word);
            scenario::parsePoint(line.words, i);
            scenario::inQuotes(word);
        }
    }
    return 0;
}
