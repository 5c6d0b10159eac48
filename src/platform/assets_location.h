#pragma once
// Where the game's own data (the art library, the sounds, the stored walk
// data) is found, in this order:
//   1. the explicit folder (the --assets-dir option);
//   2. $PEXO_ASSETS_DIR;
//   3. beside the program as installed: <program folder>/../share/pexo
//      (the install's data folder relative to its program folder);
//   4. the source tree the program was built from (a run from the build tree).
// A variable naming no folder, or an installed folder without an art
// library, is passed over with a warning or silently, and the next one is used.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace platform {

struct AssetsDirResult {
    std::filesystem::path dir;
    std::string source;                 // which rule gave the folder, for the log
    std::vector<std::string> warnings;  // rules passed over for bad input
};

AssetsDirResult resolveAssetsDir(const std::optional<std::filesystem::path>& explicitDir, const EnvLookup& env,
                                 const std::optional<std::filesystem::path>& programFile);

// The running program's own file (from /proc/self/exe); nothing when unknown.
std::optional<std::filesystem::path> runningProgramFile();

}  // namespace platform
