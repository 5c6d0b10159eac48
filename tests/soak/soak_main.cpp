// pexo_soak: random play over every scene (see tests/soak/README.md).
//
//   pexo_soak [--frames N] [--seeds N] [--first-seed S] [--scene ID]... [--out DIR] [--limit FRAMES]
//
// Each seed plays each scene for N frames after the game has started. A
// failure prints the seed, the scene, the last actions and the replay file;
// the exit code is 1 when a run failed on a fault not in the known list.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "scenario/arguments.h"
#include "soak/soak.h"

namespace {

int usage(const std::string& error)
{
    std::cerr << "pexo_soak: " << error
              << "\nusage: pexo_soak [--frames N] [--seeds N] [--first-seed S] [--scene ID]... [--out DIR] [--limit FRAMES]\n";
    return 2;
}

constexpr std::size_t kLastActionsShown = 12;

}  // namespace

int main(int argc, char** argv)
{
    int frames = 300;
    int seeds = 1;
    int limit = soak::kLongestCutSceneFrames;
    std::int64_t firstSeed = 1;
    std::vector<std::string> scenes;
    std::filesystem::path out = "soak-replays";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(arg + " needs a value");
        const std::string value = argv[++i];
        const auto number = scenario::parseInteger(value);
        if (arg == "--scene") scenes.push_back(value);
        else if (arg == "--out") out = value;
        else if (!number || *number < 1) return usage(arg + " needs a whole number of 1 or more, got '" + value + "'");
        else if (arg == "--frames") frames = int(*number);
        else if (arg == "--seeds") seeds = int(*number);
        else if (arg == "--first-seed") firstSeed = *number;
        else if (arg == "--limit") limit = int(*number);
        else return usage("unknown option '" + arg + "'");
    }

    soak::Harness harness({out, nullptr});
    if (scenes.empty()) scenes = harness.scenes();
    if (scenes.empty()) {
        std::cerr << "pexo_soak: the game does not start, no scenes to play\n";
        return 1;
    }

    int failed = 0, known = 0;
    long long total = 0;
    for (int s = 0; s < seeds; ++s) {
        const std::uint64_t seed = std::uint64_t(firstSeed + s);
        for (const std::string& scene : scenes) {
            // Said first, so a crash or a sanitizer report shows which run it was.
            std::cerr << "soak: " << scene << " seed " << seed << '\n';
            const soak::Outcome o = harness.play({scene, seed, frames, limit});
            total += o.framesPlayed;
            std::cout << scene << " seed " << seed << ": " << o.framesPlayed << " frames, " << o.actions
                      << " actions, longest main flow " << o.longestMainFlow << ", longest blocked "
                      << o.longestBlocked << ": " << soak::faultName(o.fault) << (o.known ? " (known)" : "")
                      << (o.finished ? " (the game ended)" : "") << '\n';
            if (o.fault == soak::Fault::None) continue;
            if (o.known) {
                ++known;
                continue;
            }
            ++failed;
            std::cout << "  " << o.message << "\n  last actions:\n";
            const std::size_t from = o.lines.size() > kLastActionsShown ? o.lines.size() - kLastActionsShown : 0;
            for (std::size_t i = from; i < o.lines.size(); ++i) std::cout << "    " << o.lines[i] << '\n';
            std::cout << "  replay: " << (out / ("soak-" + scene + "-" + std::to_string(seed) + ".scenario")).string()
                      << '\n';
        }
    }
    std::cout << "soak: " << total << " frames of random play, " << failed << " failed, " << known << " known\n";
    return failed ? 1 : 0;
}
