#pragma once
// The runner's own checks for `expect` and `until`: frame, label, playing,
// visible, exists, position, text, log, nolog, hit, hitbox, target, width,
// height, pixel, framerate (tests/scenarios/README.md describes them).
namespace scenario {

class Runner;

void addBuiltinChecks(Runner& runner);

}  // namespace scenario
