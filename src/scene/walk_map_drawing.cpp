// The debug drawing of the walk grid over the current scene (blocked cells
// red, walkable ones green) and of the cells of each path found while it
// shows. The path cells sit on the scene clip's own drawing layer: a flow
// started while the map shows wipes them, and switching the map off takes
// them away with the grid.
#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"

namespace {

constexpr std::uint32_t BlockedColour = 0xCC0000;
constexpr std::uint32_t WalkableColour = 0x99FF99;
constexpr std::string_view OverlayName = "WalkMapOverlay";

}  // namespace

void Engine::DrawMap(bool force)
{
    Escena* scene = curScene;
    Clip* range = scene && scene->Movie ? scene->Movie->child("mcWalkRange") : nullptr;
    if (!range) {
        writeLog("Sale de SHOWMAP");
        return;
    }
    if (!scene->WalkMapOverlay) {
        Clip::Ptr made = Clip::create(std::string(OverlayName), &services.stage.runtime());
        made->mouseEnabled = false;
        made->mouseChildren = false;
        scene->WalkMapOverlay = scene->Movie->addChild(made);
    }
    Clip* overlay = scene->WalkMapOverlay;
    scene->Movie->bringToFront(overlay);
    overlay->graphics().clear();
    range->alpha = 0.7;
    if (!DebugMap.ShowMap && !force) {
        writeLog("Para mostrar el mapa debe usar el parámetro Force en true");
        return;
    }
    const CellGeometry g = scene->Geometry();
    platform::Graphics& graphics = overlay->graphics();
    graphics.lineStyle(0.2, 0x000000, 1);
    for (int row = 0; row < scene->TerrainMap.nRows(); ++row)
        for (int col = 0; col < scene->TerrainMap.nCols(); ++col) {
            graphics.beginFill(scene->TerrainMap.IsWalkable(row, col) ? WalkableColour : BlockedColour, 0.3);
            graphics.drawRect(g.left + col * g.CellWidth, g.top + row * g.CellHeight, g.CellWidth, g.CellHeight);
            graphics.endFill();
        }
}

void Engine::ClearWalkMapOverlay()
{
    for (Escena* scene : Scenes) {
        if (!scene->Movie) continue;
        if (scene->WalkMapOverlay) {
            scene->Movie->removeChild(scene->WalkMapOverlay);
            scene->WalkMapOverlay = nullptr;
        }
        if (Clip* range = scene->Movie->child("mcWalkRange")) range->alpha = 0;
        scene->Movie->graphics().clear();  // the path cells go with the map
    }
}

void Engine::ClearPathCells()
{
    if (curScene && curScene->Movie) curScene->Movie->graphics().clear();
}

void Engine::RedrawWalkMap()
{
    if (DebugMap.ShowMap) DrawMap(true);
}

void Engine::DrawPathCells(const std::vector<CellPosition>& cells)
{
    Escena* scene = curScene;
    if (!scene || !scene->Movie) return;
    const CellGeometry g = scene->Geometry();
    platform::Graphics& graphics = scene->Movie->graphics();
    graphics.lineStyle(0.1, 0x000000, 1);
    for (const CellPosition& cell : cells) {
        graphics.beginFill(BlockedColour, 1);
        graphics.drawRect(g.left + cell.col * g.CellWidth, g.top + cell.row * g.CellHeight, g.CellWidth, g.CellHeight);
        graphics.endFill();
    }
}

void Engine::ToggleWalkMap()
{
    SetShowMap(!DebugMap.ShowMap);
    if (DebugMap.ShowMap)
        DrawMap(true);
    else
        ClearWalkMapOverlay();
}
