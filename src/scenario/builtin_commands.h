#pragma once
// The runner's own commands: load, click, press, release, move, key, wait,
// until, expect, snapshot, log (tests/scenarios/README.md describes them).
#include <optional>
#include <span>
#include <string>

namespace scenario {

class Runner;

void addBuiltinCommands(Runner& runner);

// Checks that words from i on are exactly one target (a path, "x,y" or two
// numbers) followed by `after` more words; why not, or nothing.
std::optional<std::string> validateTarget(std::span<const std::string> args, size_t i, size_t after = 0);

}  // namespace scenario
