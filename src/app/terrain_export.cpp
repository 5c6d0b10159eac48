/*
 * Plays a new game without a window until its walk grids are computed, then collects their texts
 * and the data fingerprint. ComputeTerrainExport works in memory and returns either the files or
 * an error text; ExportTerrain calls it and writes the outcome to a folder. The order matters:
 * title screen, two clicks, stored tables switched off, then frames until the engine reports its
 * export stage.
 */
#include "app/terrain_export.h"

#include <ostream>

#include "app/game.h"
#include "platform/library.h"
#include "platform/memory_storage.h"
#include "platform/stage.h"
#include "save/slot_container.h"

namespace app {

namespace {

// Frames enough for loading and scanning every base of every scene.
constexpr int FrameLimit = 200000;

bool clickButton(platform::Stage& stage, std::string_view path)
{
    platform::Clip* button = stage.find(path);
    if (!button) return false;
    platform::PointerEvent e;
    e.type = platform::PointerEventType::Click;
    e.target = button;
    button->dispatch(e);
    return true;
}

}  // namespace

TerrainExportResult ComputeTerrainExport(const std::filesystem::path& assetsDir, const platform::RoomRegistry* rooms)
{
    TerrainExportResult result;
    platform::Stage stage;
    platform::Library library;
    platform::MemoryStorage storage;
    // Broken art must never become stored walk data: with a file of the
    // library missing its scenes would simply not be exported.
    const platform::LoadReport art = library.loadDirectory(assetsDir / "library");
    // One failed art file ends the export, and the error lists all the load errors, one to a line.
    if (!art.ok()) {
        result.error = "the art library does not load:";
        for (const std::string& e : art.errors) result.error += "\n  " + e;
        return result;
    }
    GameConfig config;
    config.assetsDir = assetsDir;
    config.headless = true;
    config.storage = &storage;
    config.rooms = rooms;
    // The fixed seed and language and the storage in memory keep the player's own settings and
    // saves out of the result.
    config.randomSeed = 1;
    config.env = platform::fixedEnvironment({{"LANG", "es_ES.UTF-8"}});
    Game::Created made = Game::create(stage, library, std::move(config));
    if (!made.game) {
        result.error = made.error;
        return result;
    }
    Game& game = *made.game;
    Engine& engine = game.engine();
    // The title screen, then a new game.
    int frames = 0;
    while (game.root()->currentFrame() != 5 && frames < 100) {
        game.tick(game.frameMs());
        ++frames;
    }
    // The second button is looked up only after the first click has been dispatched, so the first
    // click's handlers may put it on the stage.
    if (!clickButton(stage, "mcPresentation.btnMainJugar") || !clickButton(stage, "mcPresentation.btnMainContinuar")) {
        result.error = "the title screen has no play button or no instructions page";
        return result;
    }
    // Before the stored tables are read (loading step 5): scan instead.
    engine.UseStoredTerrains = false;
    // The count goes on from the title's frames, so FrameLimit bounds both loops together.
    while (engine.TerrainExportStage != 1 && !engine.GameOver && !engine.LoadingDone && frames < FrameLimit) {
        game.tick(game.frameMs());
        ++frames;
    }
    // The loop also ends on a stopped engine, on finished loading and at the frame limit; only
    // stage 1 means there are grids to hand over.
    if (engine.TerrainExportStage != 1) {
        result.error = engine.GameOver ? "the engine stopped while loading: " + engine.StopReason
                                       : "loading ended without computing the walk grids";
        return result;
    }
    result.files = engine.TerrainExportFiles();
    result.dataFingerprint = save::DataFingerprint(engine);
    return result;
}

int ExportTerrain(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir, std::ostream& out,
                  std::ostream& err)
{
    TerrainExportResult computed = ComputeTerrainExport(assetsDir);
    if (!computed.ok()) {
        err << "pexo: the walk grids could not be computed: " << computed.error << '\n';
        return 1;
    }
    int failed = 0;
    // A file that cannot be written is reported and counted, and the rest are still tried.
    for (const TerrainExportFile& file : computed.files) {
        if (auto error = WriteExportFile(outDir, file.name, file.text)) {
            err << "pexo: " << *error << '\n';
            ++failed;
        }
    }
    // Holds the error text of the write, so an empty value means the fingerprint was written. With
    // 10 files, 2 of them failed, the line below says 8 and the exit code is 1.
    const std::optional<std::string> fingerprint =
        WriteWholeFile(outDir, DataFingerprintFileName, computed.dataFingerprint);
    if (fingerprint) err << "pexo: " << *fingerprint << '\n';
    out << "wrote " << (computed.files.size() - size_t(failed)) << " walk-data files"
        << (fingerprint ? "" : " and the data fingerprint") << " into " << outDir.string() << '\n';
    return failed == 0 && !fingerprint ? 0 : 1;
}

}  // namespace app
