// The stored walk data at loading (steps 5 and 6 and the terrain stage): the
// tables handed to the scenes and items, a stored grid laid in one frame
// after its lists are checked against the scene's grid, and the export of
// grids computed by scanning into the files the tables are read from.
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "scene/stored_terrain.h"
#include "scene/terrain_runs.h"

// The files that did not read were told when the program read them, at start.
void Engine::InitTerrainMaps()
{
    for (const StoredTerrainScene& scene : StoredTerrains.scenes)
        AddTerrainMap(scene.sceneId, scene.mapRuns, scene.maskRuns);
}

void Engine::InitItemBaseCaches()
{
    if (!UseStoredTerrains) return;
    for (const StoredItemBaseCache& cache : StoredTerrains.caches) AddItemBaseCache(cache.itemId, cache.cells);
}

void Engine::AddTerrainMap(std::string_view sceneId, std::string_view mapRuns, std::string_view maskRuns)
{
    Escena* scene = nullptr;
    for (Escena* s : Scenes)
        if (s->Name == sceneId) scene = s;
    if (!scene) return;  // the tables may name scenes this build has not
    RunListParse map = ParseRunListText(mapRuns);
    RunListParse mask = ParseRunListText(maskRuns);
    if (!map.ok() || !mask.ok()) {
        writeLog("AddTerrainMap " + std::string(sceneId) + ": " + map.error.value_or(mask.error.value_or("")));
        return;
    }
    scene->TerrainMapRuns = std::move(map.runs);
    scene->TerrainMaskRuns = std::move(mask.runs);
}

void Engine::AddItemBaseCache(std::string_view itemId, std::string_view cells)
{
    const int index = FindItemIndex(itemId);
    if (index <= 0) return;  // unknown ids are ignored
    Items[index]->UnzipBaseCache(cells);
}

// The one-time preparation of the first scene: nothing to do in this game.
void Engine::PrepareMap(Escena&) {}

bool Engine::LayStoredTerrain(Escena& scene)
{
    if (!scene.Mapped) scene.InitMap();
    // A scene without a walk area has no grid: nothing to lay or check.
    if (scene.Mapped) {
        if (scene.TerrainMapRuns.empty() && scene.TerrainMaskRuns.empty()) {
            // Nothing was stored for this scene (a scene the export never saw,
            // such as the room sandbox's): not a mismatch, only a scan.
            writeLog("La escena " + scene.Name + " no tiene mapas guardados: se calcula escaneando las bases");
            scene.ScanTerrainInstead = true;
            return false;
        }
        auto mapError = CheckRunList(scene.TerrainMapRuns, scene.TerrainMap.nRows(), scene.TerrainMap.nCols());
        auto maskError = CheckRunList(scene.TerrainMaskRuns, scene.TerrainMask.nRows(), scene.TerrainMask.nCols());
        if (mapError || maskError) {
            // A list made for another grid (the art changed since the tables
            // were made) would decode into a wrong grid: build it by scanning.
            writeLog("Los mapas guardados de la escena " + scene.Name + " no sirven para su terreno de " +
                     std::to_string(scene.nRows) + " x " + std::to_string(scene.nCols) + " (" +
                     mapError.value_or(maskError.value_or("")) + "): se calcula escaneando las bases");
            scene.ScanTerrainInstead = true;
            return false;
        }
        for (objItem* item : scene.Items)
            if (auto error = CheckBaseCache(item->BaseCacheRows, item->BaseCacheCols, scene.nRows, scene.nCols)) {
                writeLog("El cache de la base del item " + item->ID + " no sirve para su escena: " + *error +
                         "; se escaneará");
                item->BaseCacheRows.clear();
                item->BaseCacheCols.clear();
            }
        DecodeRunList(scene.TerrainMapRuns, scene.TerrainMap);
        scene.LoadTerrainMask();
    }
    for (objItem* item : scene.Items) {
        if (!BlocksBaseAtLoad(scene, *item)) continue;
        item->BaseBlocked = true;
        if (item->PerformBaseCache && !item->BaseCacheCols.empty()) item->BaseCached = true;
    }
    scene.MapBuilt = true;
    return true;
}

void Engine::LayNoTerrain(Escena& scene)
{
    scene.MapItemIndex = scene.nItems();
    scene.MapBuilt = true;
    scene.InitMap();
    for (objItem* item : scene.Items) item->AlwaysWalkable = true;
}

// --- the export of computed grids ------------------------------------------------------------------

std::vector<TerrainExportFile> Engine::TerrainExportFiles() const
{
    std::vector<TerrainExportFile> files;
    for (Escena* scene : Scenes) {
        if (!IsExportName(scene->Name)) continue;
        files.push_back({scene->Name + "_terrain.txt",
                         TerrainFileText(scene->Name, RunListText(EncodeRunList(scene->TerrainMap)),
                                         RunListText(EncodeRunList(scene->TerrainMask)))});
        std::vector<StoredItemBaseCache> caches;
        for (objItem* item : scene->Items) {
            if (!item->PerformBaseCache || !item->BaseCached || item->Tipo == objItem::KindTerrain) continue;
            const std::string cells = item->ZipBaseCache();
            if (cells.empty() || !IsExportName(item->ID)) continue;
            caches.push_back({item->ID, cells});
        }
        files.push_back({scene->Name + "_item_base.txt", ItemBaseFileText(caches)});
    }
    return files;
}

void Engine::ExportTerrainData()
{
    TerrainExportStage = ItemBaseExportStage = 2;
    TerrainExportScene = ItemBaseExportScene = nScenes() + 1;
    if (TerrainExportDir.empty()) {
        writeLog("Los mapas calculados no se graban: no se eligió una carpeta de exportación");
        return;
    }
    int written = 0;
    for (const TerrainExportFile& file : TerrainExportFiles()) {
        if (auto error = WriteExportFile(TerrainExportDir, file.name, file.text))
            writeLog("No se pudo grabar el terreno: " + *error);
        else
            ++written;
    }
    TerrainFilesWritten = written;
    writeLog("TERMINO DE GRABAR ITEM BASE CACHE!!!! (" + std::to_string(written) + " archivos en " +
             TerrainExportDir.string() + ")");
}
