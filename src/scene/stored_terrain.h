#pragma once
// The stored walk data of the game: for each scene the run lists of its walk
// grid and of its walk area, and for items the cells their bases block, so
// that loading lays each grid in one frame instead of scanning every base.
//
// The data is generated from the art, never written by hand: the development
// export (`pexo --export-terrain DIR`) loads the game, builds every grid by
// scanning and writes, per scene, two text files in the forms below; the
// game reads the same files from assets/terrain at loading steps 5 and 6.
//
//   <SCENE_ID>_terrain.txt     AddTerrainMap('<SCENE_ID>',[5,8,...,-1],[5,8,...,-1]);
//   <SCENE_ID>_item_base.txt   AddItemBaseCache('<ITEM_ID>','5;19;8|6;22;3');  one line per item,
//                              each ended by CR LF; ";" CR LF when no item has a cache
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StoredTerrainScene {
    std::string sceneId;
    std::string mapRuns;   // "5,8,-1"
    std::string maskRuns;
};

struct StoredItemBaseCache {
    std::string itemId;
    std::string cells;  // base-cache text
};

struct StoredTerrainTables {
    std::vector<StoredTerrainScene> scenes;  // in the order of the scene table
    std::vector<StoredItemBaseCache> caches;  // scene after scene, items in scene order
    std::vector<std::string> errors;          // files that did not read (each names the file)
    std::vector<std::string> missing;         // names of the files that are not there
    bool empty() const { return scenes.empty() && caches.empty(); }
};

// Scene and item ids that may name export files: upper-case letters, digits and "_".
bool IsExportName(std::string_view name);

// The two file texts of a scene.
std::string TerrainFileText(std::string_view sceneId, std::string_view mapRunsText, std::string_view maskRunsText);
// items: (item id, base-cache text) of the items whose caches are stored, in scene order.
std::string ItemBaseFileText(const std::vector<StoredItemBaseCache>& items);

// Reads the texts back; the reason when a text is not of that form.
struct TerrainFileParse {
    StoredTerrainScene scene;
    std::optional<std::string> error;
};
TerrainFileParse ParseTerrainFile(std::string_view text);
struct ItemBaseFileParse {
    std::vector<StoredItemBaseCache> items;
    std::optional<std::string> error;
};
ItemBaseFileParse ParseItemBaseFile(std::string_view text);

// The files of these scenes in a folder (a missing file is no entry, not an
// error: that scene then has no stored data; it is listed in missing).
StoredTerrainTables LoadStoredTerrainFolder(const std::filesystem::path& folder,
                                            const std::vector<std::string>& sceneIds);

// Writes one file into the folder (created when missing) through a temporary
// file renamed over the old one; the reason when it could not. The name must
// be an export name followed by "_terrain.txt" or "_item_base.txt".
std::optional<std::string> WriteExportFile(const std::filesystem::path& folder, std::string_view fileName,
                                           std::string_view text);
// The same write for a file of any plain name.
std::optional<std::string> WriteWholeFile(const std::filesystem::path& folder, std::string_view fileName,
                                          std::string_view text);

// One file of the export: its name and its text.
struct TerrainExportFile {
    std::string name;
    std::string text;
};
