// A scene's own operations on its walk grid: sizing it, decoding the walk
// area's stored mask, the walkability tests of points and cells, opening a
// blocked target's row and column for one path search, the block-walk shapes
// and a text picture of the grid for the log.
#include <cmath>

#include "engine/engine.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "scene/terrain_runs.h"

namespace {

// Without a main object, fast testing counts as off.
bool fastTesting(const Engine& engine) { return engine.main && engine.main->FastTesting; }

constexpr int MaxNumberedBlockWalks = 50;

}  // namespace

// Sizes set on the scene replace the derived ones only when both are positive. Grid sizing and
// point lookups both go through here, which keeps them on the same cells.
CellGeometry Escena::Geometry() const
{
    CellGeometry g = CellGeometry::ForBounds(BoundsTerreno, FineGrid);
    if (CellWidth > 0 && CellHeight > 0) {
        g.CellWidth = CellWidth;
        g.CellHeight = CellHeight;
    }
    return g;
}

// Both grids are replaced, so LoadTerrainMask has to run after this and again after any later
// call. With empty bounds nothing changes and Mapped keeps its value.
void Escena::InitMap()
{
    if (BoundsTerreno.isEmpty) {
        scene_hooks::log(engine, "WARNING!!! Entro a InitMap de la escena: " + Name +
                                     " BoundsTerreno=undefined .... la unica posiblidad es que WalkRange no existe");
        return;
    }
    const GridSize size = Geometry().SizeFor(BoundsTerreno);
    nRows = size.nRows;
    nCols = size.nCols;
    TerrainMap = WalkGrid(nRows, nCols);
    TerrainMask = WalkGrid(nRows, nCols);
    Mapped = true;
}

void Escena::LoadTerrainMask() { DecodeRunList(TerrainMaskRuns, TerrainMask); }

std::vector<Clip*> Escena::BlockWalkShapes() const
{
    std::vector<Clip*> shapes;
    if (!Movie) return shapes;
    if (Clip* first = Movie->child("mcBlockWalk")) shapes.push_back(first);
    // Numbering must have no gaps: with mcBlockWalk1 and mcBlockWalk3 but no 2, the search ends
    // after the first. The unnumbered shape is optional.
    for (int k = 1; k <= MaxNumberedBlockWalks; ++k) {
        Clip* shape = Movie->child("mcBlockWalk" + std::to_string(k));
        if (!shape) break;
        shapes.push_back(shape);
    }
    return shapes;
}

// Takes stage coordinates and tests block-walk shapes, then item bases, then the terrain grid; the
// first obstacle decides. An unset useBlockWalk is refused with false, even in fast testing, while
// false skips only the shapes. warn affects nothing but the log.
bool Escena::PointIsWalkable(double stageX, double stageY, std::optional<bool> useBlockWalk, bool warn)
{
    if (!useBlockWalk) {
        scene_hooks::log(engine,
                         "El parametro : UseBlockWalk de la funcion : PointIsWalkable no puede ser undefined!!!!!!!");
        return false;
    }
    if (fastTesting(engine)) return true;
    if (!Movie) return false;
    if (*useBlockWalk) {
        for (Clip* shape : BlockWalkShapes()) {
            if (!shape->visible || !shape->hitTestPoint(stageX, stageY, true)) continue;
            if (warn) {
                if (shape->name() == "mcBlockWalk")
                    scene_hooks::log(engine, "¡¡¡WARNING!!! El BlockWalk contiene el punto deseado, no es caminable");
                else
                    scene_hooks::log(engine, "¡¡¡WARNING!!! El BlockWalk=" + shape->name() +
                                                 " contiene el punto deseado, no es caminable");
            }
            return false;
        }
    }
    for (objItem* item : Items) {
        // An item blocks only with its clip visible and both BaseBlocked and BlockWalkOnBase set.
        // The current character is left out, or its own base would block the spot it stands on.
        if (item->ID == CurCharacter || !item->mc || !item->BaseBlocked || !item->mc->visible ||
            item->AlwaysWalkable || !item->BlockWalkOnBase)
            continue;
        Clip* base = item->mc->child("mcBase");
        if (!base || !base->hitTestPoint(stageX, stageY, true)) continue;
        if (warn)
            engine.writeLog("¡¡¡WARNING!!! El item =" + item->ID + " tiene su base en el punto deseado, no es caminable",
                            false, true);
        return false;
    }
    // The hit tests above work on the stage, but cells are measured in the scene clip's own
    // coordinates.
    const platform::Point local = Movie->globalToLocal({stageX, stageY});
    const GridCell cell = Geometry().PointToCell(local);
    if (!engine.CellIsWalkable(TerrainMap, cell.row, cell.col)) {
        if (warn) scene_hooks::log(engine, "¡¡¡WARNING!!! El punto no es caminable según el arreglo de terreno");
        return false;
    }
    return true;
}

// Takes scene coordinates, not stage ones, and looks at the terrain grid alone, without block-walk
// shapes or item bases.
bool Escena::IsCellBlocked(double x, double y) const
{
    const GridCell cell = Geometry().PointToCell(x, y);
    return !engine.CellIsWalkable(TerrainMap, cell.row, cell.col);
}

// Opens the target's whole row and column, running on past cells that stay blocked. It returns
// false when there is nothing to do: fast testing, a target off the grid or one already walkable.
// After true, call CloseCellLines before opening another target, since the lists of opened cells
// are cleared here.
bool Escena::OpenCellLines(double x, double y)
{
    if (fastTesting(engine)) return false;
    const GridCell cell = Geometry().PointToCell(x, y);
    if (!TerrainMap.Contains(cell.row, cell.col)) return false;
    if (TerrainMap.IsWalkable(cell.row, cell.col)) return false;
    OpenedRows.clear();
    OpenedCols.clear();
    auto open = [this](int row, int col) {
        // Only cells blocked in TerrainMap but walkable in TerrainMask are opened and recorded, so
        // closing never blocks a cell that was walkable before.
        if (TerrainMap.IsWalkable(row, col) || !TerrainMask.IsWalkable(row, col)) return;
        TerrainMap.SetWalkable(row, col);
        OpenedRows.insert(OpenedRows.begin(), row);
        OpenedCols.insert(OpenedCols.begin(), col);
    };
    open(cell.row, cell.col);
    for (int r = cell.row + 1; r < TerrainMap.nRows(); ++r) open(r, cell.col);
    for (int r = cell.row - 1; r >= 0; --r) open(r, cell.col);
    for (int c = cell.col + 1; c < TerrainMap.nCols(); ++c) open(cell.row, c);
    for (int c = cell.col - 1; c >= 0; --c) open(cell.row, c);
    return true;
}

// Undoes OpenCellLines from its lists. A second call finds them empty and does nothing.
void Escena::CloseCellLines()
{
    if (OpenedRows.empty()) return;
    for (size_t k = 0; k < OpenedRows.size() && k < OpenedCols.size(); ++k)
        TerrainMap.SetBlocked(OpenedRows[k], OpenedCols[k]);
    OpenedRows.clear();
    OpenedCols.clear();
}

void Escena::HideBlockWalks()
{
    if (scene_hooks::debugMapShown(engine)) return;
    for (Clip* shape : BlockWalkShapes()) {
        // Alpha is used rather than visible because PointIsWalkable skips invisible shapes, and
        // these would then stop blocking.
        shape->alpha = 0;
        shape->mouseEnabled = false;
        shape->mouseChildren = false;
    }
}

std::string Escena::DumpMap(std::optional<platform::Point> scenePoint) const
{
    const CellGeometry g = Geometry();
    std::optional<GridCell> own, target;
    if (Personaje) own = g.PointToCell(Personaje->x, Personaje->y);
    if (scenePoint) target = g.PointToCell(*scenePoint);
    std::string text;
    for (int row = 0; row < TerrainMap.nRows(); ++row) {
        for (int col = 0; col < TerrainMap.nCols(); ++col) {
            const bool walkable = TerrainMap.IsWalkable(row, col);
            const GridCell here{row, col};
            // Marks are added before the cell's own character, not in its place, so a row with
            // marks is longer. A walkable cell holding both the character and the target prints
            // "▒O1".
            if (own && *own == here) text += walkable ? "▒" : "■";
            if (target && *target == here) text += walkable ? "O" : "Ø";
            text += walkable ? "1" : "X";
        }
        text += '\r';
    }
    return text;
}

// --- the engine's view of the current scene's cells -------------------------------------------------

GridCell Engine::PointToCell(double x, double y) const
{
    // Row and column -1 stand for no current scene.
    if (!curScene) return {-1, -1};
    return curScene->Geometry().PointToCell(x, y);
}

bool Engine::CellIsWalkable(const WalkGrid& grid, int row, int col) const
{
    // IgnoreTerrain and fast testing are passed along here, so callers that read the grid
    // directly, as OpenCellLines does, bypass both.
    return ::CellIsWalkable(grid, row, col, IgnoreTerrain, main && main->FastTesting);
}
