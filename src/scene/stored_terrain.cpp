/*
 * Turns stored walk data into text files and reads it back. Going out, the text builders compose
 * the calls, and WriteExportFile vets the file name before WriteWholeFile replaces the file.
 * Coming in, LoadStoredTerrainFolder reads two files per scene id, passes the text to the parsers
 * and sorts the outcomes into tables, errors and missing names. The parsers consume a string_view
 * from the front and copy what they keep, so results outlive the file text. Whether a list fits
 * its grid is not decided here.
 */
#include "scene/stored_terrain.h"

#include <fstream>
#include <system_error>

#include "platform/data_file.h"
#include "scene/terrain_runs.h"

namespace {

constexpr std::string_view CrLf = "\r\n";

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Reads `prefix` at the front of s and drops it.
bool take(std::string_view& s, std::string_view prefix)
{
    if (!s.starts_with(prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// Reads up to the delimiter and drops both.
std::optional<std::string_view> until(std::string_view& s, char delimiter)
{
    // The part is a view into the same text. With ' as delimiter, "LAKE',[5" gives LAKE and leaves
    // ",[5"; without a delimiter s stays as it was.
    const size_t at = s.find(delimiter);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view part = s.substr(0, at);
    s.remove_prefix(at + 1);
    return part;
}

// Filters characters, not form: "5,,8" and the empty text pass here, and the loader's
// ParseRunListText call refuses the former.
bool allowedRunsText(std::string_view s)
{
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == ',' || c == '-' || c == ' ')) return false;
    return true;
}

bool allowedCacheText(std::string_view s)
{
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == ';' || c == '|')) return false;
    return true;
}

// The largest walk-data file read: the lists of the largest grid take a few KB.
constexpr std::uintmax_t MaxFileBytes = 1u << 20;

}  // namespace

// An id ends up both in a file name and between single quotes in the text, so path separators,
// dots and quotes must not pass. The length must be 1 to 100.
bool IsExportName(std::string_view name)
{
    if (name.empty() || name.size() > 100) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Nothing is checked or escaped, so a quote in the id or a ] in a list would end that part early
// on reading. LAKE with "5,8,-1" and "-1" gives AddTerrainMap('LAKE',[5,8,-1],[-1]);
std::string TerrainFileText(std::string_view sceneId, std::string_view mapRunsText, std::string_view maskRunsText)
{
    return "AddTerrainMap('" + std::string(sceneId) + "',[" + std::string(mapRunsText) + "],[" +
           std::string(maskRunsText) + "]);";
}

std::string ItemBaseFileText(const std::vector<StoredItemBaseCache>& items)
{
    // A lone ; stands for a scene without caches; ParseItemBaseFile skips it, so such a file reads
    // as no items, unlike a file that is missing.
    if (items.empty()) return ";" + std::string(CrLf);
    std::string text;
    for (const StoredItemBaseCache& item : items)
        text += "AddItemBaseCache('" + item.itemId + "','" + item.cells + "');" + std::string(CrLf);
    return text;
}

TerrainFileParse ParseTerrainFile(std::string_view text)
{
    TerrainFileParse result;
    std::string_view s = trim(text);
    auto fail = [&](std::string why) {
        result.error = std::move(why);
        return result;
    };
    if (!take(s, "AddTerrainMap('")) return fail("expected AddTerrainMap('SCENE_ID',[...],[...]);");
    auto id = until(s, '\'');
    if (!id || !IsExportName(*id)) return fail("the scene id is not of A-Z, 0-9 and _");
    if (!take(s, ",[")) return fail("expected ,[ after the scene id");
    auto map = until(s, ']');
    if (!map || !allowedRunsText(*map)) return fail("the map list is not a list of numbers");
    if (!take(s, ",[")) return fail("expected ,[ before the mask list");
    auto mask = until(s, ']');
    if (!mask || !allowedRunsText(*mask)) return fail("the mask list is not a list of numbers");
    // Comparing the whole remainder, not just its front, refuses anything after the call, even a
    // second call.
    if (s != ");") return fail("expected ); at the end");
    result.scene = {std::string(*id), std::string(*map), std::string(*mask)};
    return result;
}

ItemBaseFileParse ParseItemBaseFile(std::string_view text)
{
    ItemBaseFileParse result;
    int lineNumber = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = trim(rest.substr(0, end));
        // A last line without a line end has end == npos: substr(0, npos) took all of it, and the
        // empty rest stops the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line == ";") continue;
        auto fail = [&](std::string why) {
            // One bad line discards the items already read: a file counts whole or not at all.
            result.items.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + why;
            return result;
        };
        if (!take(line, "AddItemBaseCache('")) return fail("expected AddItemBaseCache('ITEM_ID','cells');");
        auto id = until(line, '\'');
        if (!id || !IsExportName(*id)) return fail("the item id is not of A-Z, 0-9 and _");
        if (!take(line, ",'")) return fail("expected ,' after the item id");
        auto cells = until(line, '\'');
        if (!cells || !allowedCacheText(*cells)) return fail("the cells are not base-cache text");
        if (line != ");") return fail("expected ); at the end");
        result.items.push_back({std::string(*id), std::string(*cells)});
    }
    return result;
}

StoredTerrainTables LoadStoredTerrainFolder(const std::filesystem::path& folder,
                                            const std::vector<std::string>& sceneIds)
{
    StoredTerrainTables tables;
    for (const std::string& id : sceneIds) {
        if (!IsExportName(id)) continue;
        const std::string terrainName = id + "_terrain.txt";
        if (platform::DataFileRead file = platform::readDataFile(folder / terrainName, MaxFileBytes); file.missing) {
            tables.missing.push_back(terrainName);
        } else if (file.error) {
            tables.errors.push_back(terrainName + ": " + *file.error);
        } else {
            // The tests form one chain, so a file adds at most one error. The id inside must match
            // the one asked for, or a renamed file would give its lists to another scene. The run
            // lists are parsed just for their error; the tables keep the text.
            TerrainFileParse parsed = ParseTerrainFile(file.text);
            if (parsed.error)
                tables.errors.push_back(terrainName + ": " + *parsed.error);
            else if (parsed.scene.sceneId != id)
                tables.errors.push_back(terrainName + ": holds the scene " + parsed.scene.sceneId);
            else if (auto bad = ParseRunListText(parsed.scene.mapRuns).error)
                tables.errors.push_back(terrainName + ": the map list: " + *bad);
            else if (auto badMask = ParseRunListText(parsed.scene.maskRuns).error)
                tables.errors.push_back(terrainName + ": the mask list: " + *badMask);
            else
                tables.scenes.push_back(std::move(parsed.scene));
        }
        const std::string baseName = id + "_item_base.txt";
        if (platform::DataFileRead file = platform::readDataFile(folder / baseName, MaxFileBytes); file.missing) {
            tables.missing.push_back(baseName);
        } else if (file.error) {
            tables.errors.push_back(baseName + ": " + *file.error);
        } else {
            ItemBaseFileParse parsed = ParseItemBaseFile(file.text);
            if (parsed.error)
                tables.errors.push_back(baseName + ": " + *parsed.error);
            else
                for (StoredItemBaseCache& item : parsed.items) tables.caches.push_back(std::move(item));
        }
    }
    return tables;
}

std::optional<std::string> WriteExportFile(const std::filesystem::path& folder, std::string_view fileName,
                                           std::string_view text)
{
    std::string_view stem;
    for (std::string_view suffix : {std::string_view("_terrain.txt"), std::string_view("_item_base.txt")})
        if (fileName.ends_with(suffix)) stem = fileName.substr(0, fileName.size() - suffix.size());
    // The stem is empty for an unknown suffix and also for a name that is nothing but the suffix.
    if (stem.empty()) return "not an export file name: " + std::string(fileName);
    if (!IsExportName(stem)) return "the name is not of A-Z, 0-9 and _: " + std::string(fileName);
    return WriteWholeFile(folder, fileName, text);
}

std::optional<std::string> WriteWholeFile(const std::filesystem::path& folder, std::string_view fileName,
                                          std::string_view text)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories also returns false for a folder that exists, so ec is tested instead of
    // the result.
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();
    const std::filesystem::path target = folder / std::string(fileName);
    // In the same folder as the target, so the rename need not cross file systems.
    const std::filesystem::path temporary = folder / (std::string(fileName) + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        // Pushes buffered bytes out before the test below; an error first met in the destructor
        // would go unreported. The block then closes the stream before the rename, which Windows
        // can refuse for an open file.
        out.flush();
        if (!out) return "cannot write " + temporary.string();
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "cannot replace " + target.string();
    }
    return std::nullopt;
}
