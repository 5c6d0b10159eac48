#pragma once
// The development export of the walk data: a new game played headless to the
// start of play with every walk grid computed by scanning the item bases,
// whose grids and base caches become the stored tables of assets/terrain
// (`pexo --export-terrain DIR`), with the fingerprint of the rooms' data. The
// stored tables are made this way only.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "scene/stored_terrain.h"

namespace platform {
class RoomRegistry;
}

namespace app {

// Beside the tables: the fingerprint of the rooms' data (save::DataFingerprint)
// as a new game has it, so that the title screen can tell a saved game of other
// room data before the rooms are built.
inline constexpr const char* DataFingerprintFileName = "data_fingerprint.txt";
// Far above the fingerprint of the built rooms (a few hundred bytes).
inline constexpr std::uintmax_t MaxDataFingerprintBytes = 64u << 10;

struct TerrainExportResult {
    std::vector<TerrainExportFile> files;  // two per scene: <ID>_terrain.txt, <ID>_item_base.txt
    std::string dataFingerprint;
    std::string error;                     // why there are none
    bool ok() const { return error.empty(); }
};

// Computes the files in memory from the art under assetsDir and the rooms
// (none: the registered room files).
TerrainExportResult ComputeTerrainExport(const std::filesystem::path& assetsDir,
                                         const platform::RoomRegistry* rooms = nullptr);

// Computes and writes the files into outDir; the exit code of the program.
int ExportTerrain(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir, std::ostream& out,
                  std::ostream& err);

}  // namespace app
