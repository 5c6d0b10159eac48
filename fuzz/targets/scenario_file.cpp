// Scenario files: the text of a .scenario file split into command lines as
// the runner reads it, and the words of each line read as the runner's
// commands read their arguments.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "scenario/arguments.h"
#include "scenario/scenario_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    const scenario::Script script = scenario::parseScript(text, "fuzz.scenario");
    for (const scenario::Line& line : script.lines) {
        FUZZ_CHECK(!line.words.empty());  // a command line always names its command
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
