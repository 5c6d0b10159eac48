// Item bases in the walk grid: the scan that turns a base's shape into
// blocked cells (spread over frames at load time), the cache that spares
// later scans, blocking and freeing a base during play, and the neighbour
// pass that frees overlapping bases with it so that a character standing on
// another base can leave.
#include <algorithm>

#include "engine/engine.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

namespace {

bool hasWalkRange(const Escena& scene) { return scene.Movie && scene.Movie->child("mcWalkRange"); }

// Null when the item has no clip or its clip has no mcBase, so a non-null result also proves that
// item.mc is set.
Clip* baseOf(const objItem& item) { return item.mc ? item.mc->child("mcBase") : nullptr; }

}  // namespace

bool Engine::BlocksBaseAtLoad(const Escena& scene, const objItem& item) const
{
    // Terrain counts even while hidden, other items only while visible. The active character is
    // left out so that it does not block the cells it stands on.
    return item.mc && item.CanBlockBase && !item.AlwaysWalkable &&
           (item.Tipo == objItem::KindTerrain || item.mc->visible) && item.ID != scene.CurCharacter;
}

bool Engine::HitTestTerrainPoint(const Escena& scene, double dx, double dy, const Clip& clip) const
{
    if (!scene.Movie) return false;
    // dx and dy are offsets from the top left corner of BoundsTerreno in the scene clip's
    // coordinates; the hit test is given stage coordinates.
    const platform::Point stagePoint =
        scene.Movie->localToGlobal({scene.BoundsTerreno.left() + dx, scene.BoundsTerreno.top() + dy});
    return clip.hitTestPoint(stagePoint.x, stagePoint.y, true);
}

// Sets the range of cells to scan and rewinds the scan to its first row. Returns 0 when ready, 1
// without a clip and 2 without a base; in the last two cases the item's scan fields keep their old
// values.
int Engine::PrepareBaseScan(Escena& scene, objItem& item)
{
    if (!item.mc) return 1;
    const bool terrain = item.Tipo == objItem::KindTerrain;
    Clip* clip = terrain ? item.mc : baseOf(item);
    if (!clip) return 2;
    const platform::Rect rect = clip->getBounds(scene.Movie);
    const CellGeometry g = scene.Geometry();
    // The range is widened by 4 cells on each side, and the exact hit test later drops what lies
    // outside the shape. With cells 10 wide, a left edge at offset 99 gives (99 + 1) / 10 = 10, so
    // the scan starts at column 6. The start is clamped to 0 here; the end is clamped to the grid
    // in ScanBase.
    auto cellOf = [](double offset, int size) { return RoundHalfUp((offset + 1) / size); };
    item.BaseStartCol = std::max(0, cellOf(rect.left() - g.left, g.CellWidth) - 4);
    item.BaseEndCol = cellOf(rect.right() - g.left, g.CellWidth) + 4;
    item.BaseStartRow = std::max(0, cellOf(rect.top() - g.top, g.CellHeight) - 4);
    item.BaseEndRow = cellOf(rect.bottom() - g.top, g.CellHeight) + 4;
    item.curBaseRow = item.BaseStartRow;
    item.BaseMovie = clip;
    item.BaseScanPending = false;
    return 0;
}

// Scans one slice of rows and returns 0 while rows remain, 2 when the base is done or there is
// nothing to scan. PrepareBaseScan must have run before the first slice; curBaseRow carries the
// position between calls.
int Engine::ScanBase(Escena& scene, objItem& item, bool block)
{
    if (!item.BaseMovie) return 2;
    const int first = item.curBaseRow;
    // The row loop includes last, so a slice covers BaseScanRows + 1 rows. If BaseScanRows were
    // 10, rows 6 to 24 would take two calls: 6 to 16, then 17 to 24.
    int last = item.curBaseRow + BaseScanRows;
    int result = 0;
    if (last >= item.BaseEndRow) {
        last = item.BaseEndRow;
        item.BaseScanPending = false;
        result = 2;
    } else {
        item.BaseScanPending = true;
    }
    const bool terrain = item.Tipo == objItem::KindTerrain;
    const CellGeometry g = scene.Geometry();
    WalkGrid& map = scene.TerrainMap;
    WalkGrid& mask = scene.TerrainMask;
    // Only the loop is clipped to the grid. last keeps its value, so curBaseRow still advances
    // through rows below the grid and the scan comes to an end.
    const int rowEnd = std::min(last, map.nRows() - 1);
    const int colBegin = std::max(item.BaseStartCol, 0);
    const int colEnd = std::min(item.BaseEndCol, map.nCols() - 1);
    // The scene's transform once per call; the hit test itself is the clip's exact shape.
    const platform::Matrix toStage = scene.Movie ? scene.Movie->globalMatrix() : platform::Matrix{};
    for (int row = std::max(first, 0); row <= rowEnd; ++row) {
        for (int col = colBegin; col <= colEnd; ++col) {
            // Each cell is judged by its centre alone: column 3 of 10-wide cells is tested at
            // g.left + 35.
            const platform::Point p =
                toStage.apply(platform::Point{g.left + (col + 0.5) * g.CellWidth, g.top + (row + 0.5) * g.CellHeight});
            if (!item.BaseMovie->hitTestPoint(p.x, p.y, true)) continue;
            // Terrain opens cells, whatever block says, and records them in the mask as well.
            // Items change only the map, so the mask still tells which cells are ground after a
            // base has covered them.
            if (terrain) {
                if (!map.IsWalkable(row, col)) {
                    map.SetWalkable(row, col);
                    mask.SetWalkable(row, col);
                }
            } else if (block) {
                map.SetBlocked(row, col);
                if (item.PerformBaseCache) {
                    // Row and column are pushed together: entry k of both lists describes one
                    // cell.
                    item.BaseCacheRows.push_back(row);
                    item.BaseCacheCols.push_back(col);
                }
            } else if (!map.IsWalkable(row, col) && mask.IsWalkable(row, col)) {
                map.SetWalkable(row, col);
            }
        }
    }
    item.curBaseRow = last + 1;
    return result;
}

void Engine::SetBaseBlocked(Escena& scene, objItem& item, bool block, bool blockNearBases, bool skipNearBases)
{
    if (item.AlwaysWalkable || !hasWalkRange(scene)) return;
    if (main && main->FastTesting) return;
    // Repeated calls with the same state do nothing, except that ReScanBase forces a blocked base
    // to be scanned again.
    if (block && item.BaseBlocked && !item.ReScanBase) return;
    if (!block && !item.BaseBlocked) return;
    if (!baseOf(item)) return;
    if (block && item.mc->links.IsMoving) {
        writeLog("WARNING: Se quiso bloquear la base de un item en MOVE, se omite porque al finalizar el MOVE se "
                 "bloqueara!!!!!!!!!!!!!!");
        return;
    }
    if (block && item.mc->links.IsAnimating) {
        writeLog("WARNING: Se quiso bloquear la base de un item que se esta animando, se omite porque al finalizar "
                 "la animacion se bloqueara!!!!!!!!!!!!!!");
        return;
    }
    if (!block && !item.CheckingWalkItemBases) {
        // The flag is set before the neighbours are released. Their release comes back into this
        // method and searches for neighbours in turn, and flagged items are skipped, so two
        // overlapping bases cannot release each other forever.
        item.CheckingWalkItemBases = true;
        ReleaseOverlappingBases(item);
    }
    // The scan hit-tests in the scene clip's own coordinates, so a parked
    // scene needs no resuming for it.
    if (PrepareBaseScan(scene, item) == 0) {
        bool scan = true;
        if (item.PerformBaseCache) {
            if (block && item.ReScanBase) {
                item.BaseCacheRows.clear();
                item.BaseCacheCols.clear();
                item.BaseCached = false;
            }
            // A cached base is replayed from its lists without hit tests. Freeing still asks the
            // mask, as the scan does.
            if (item.BaseCached) {
                scan = false;
                const size_t n = std::min(item.BaseCacheRows.size(), item.BaseCacheCols.size());
                for (size_t k = 0; k < n; ++k) {
                    const int row = item.BaseCacheRows[k], col = item.BaseCacheCols[k];
                    if (block)
                        scene.TerrainMap.SetBlocked(row, col);
                    else if (scene.TerrainMask.IsWalkable(row, col))
                        scene.TerrainMap.SetWalkable(row, col);
                }
            } else if (block) {
                // A fresh cache: whatever the lists held (a stored cache that was
                // never marked cached) would otherwise be listed twice.
                item.BaseCacheRows.clear();
                item.BaseCacheCols.clear();
            }
        }
        if (scan) {
            // All slices run within this call, unlike at load time, where each step does one.
            while (ScanBase(scene, item, block) == 0) {
            }
            if (block && item.PerformBaseCache) {
                item.ReScanBase = false;
                item.BaseCached = true;
            }
        }
        item.BaseBlocked = block;
    }
    // Freeing also opened the cells this base shared with its neighbours, so they are blocked
    // again here. A caller that passes blockNearBases as false leaves them free until
    // BlockNearBases runs.
    if (!block && blockNearBases && !skipNearBases) BlockNearBases(&scene);
}

void Engine::ReleaseOverlappingBases(objItem& item)
{
    item.WalkItemBases.clear();
    Clip* base = baseOf(item);
    if (!base || !item.Scene) return;
    const platform::Rect bounds = base->getBounds();
    // The clip's own origin in stage coordinates. For characters, this point inside the other base
    // is enough to count as overlapping.
    const platform::Point feet = item.mc->parent() ? item.mc->parent()->localToGlobal({item.mc->x, item.mc->y})
                                                   : platform::Point{item.mc->x, item.mc->y};
    for (objItem* other : item.Scene->Items) {
        Clip* otherBase = baseOf(*other);
        if (!otherBase || other->CheckingWalkItemBases || other->ID == item.ID || !other->BaseBlocked ||
            !other->mc->visible || other->AlwaysWalkable || !other->BlockWalkOnBase)
            continue;
        const bool overlaps = (item.IsCharacter && otherBase->hitTestPoint(feet.x, feet.y, true)) ||
                              bounds.intersects(otherBase->getBounds());
        if (!overlaps) continue;
        SetBaseBlocked(other->Scene ? *other->Scene : *item.Scene, *other, false, false, true);
        // Set here too, because SetBaseBlocked can return early and leave the flag as it was.
        other->BaseBlocked = false;
        // Inserted at the front, so neighbours are blocked again in the reverse order of their
        // release.
        item.WalkItemBases.insert(item.WalkItemBases.begin(), other);
    }
}

void Engine::ReblockWalkItemBases(objItem& item)
{
    // The list is taken first: blocking a neighbour may not touch it, but a
    // copy keeps the walk safe whatever the blocking does.
    std::vector<objItem*> neighbours;
    neighbours.swap(item.WalkItemBases);
    for (objItem* other : neighbours) {
        // Without this reset, a neighbour still marked as blocked would be skipped as already
        // done.
        other->BaseBlocked = false;
        if (Escena* scene = other->Scene) SetBaseBlocked(*scene, *other, true, true);
    }
}

void Engine::BlockNearBases(Escena* scene)
{
    if (!scene) scene = curScene;
    if (!scene) return;
    // The flag marks the items whose neighbour lists are waiting. It is cleared in a second pass,
    // once all lists are handled.
    for (objItem* item : scene->Items)
        if (item->CheckingWalkItemBases) ReblockWalkItemBases(*item);
    for (objItem* item : scene->Items) item->CheckingWalkItemBases = false;
}

// --- the computed build at load time -------------------------------------------------------------

bool Engine::ScanTerrainStep(Escena& scene)
{
    // MapItemIndex carries the progress between calls: 0 prepares the grid, and later values name
    // the item being scanned.
    if (scene.MapItemIndex == 0) {
        scene.MapItemIndex = 1;
        if (!scene.Mapped) scene.InitMap();
        return false;
    }
    if (scene.MapItemIndex >= 1 && scene.MapItemIndex <= scene.nItems()) {
        objItem& item = *scene.Items[scene.MapItemIndex];
        if (hasWalkRange(scene) && BlocksBaseAtLoad(scene, item)) {
            // A pending scan continues at its next row; preparing it again would send it back to
            // the first one.
            if (!item.BaseScanPending) {
                PrepareBaseScan(scene, item);
                // A fresh scan fills the cache anew (a stored cache may have been loaded before).
                item.BaseCacheRows.clear();
                item.BaseCacheCols.clear();
                item.BaseCached = false;
            }
            if (ScanBase(scene, item, true) == 0) return false;  // rows remain: the next frame goes on
            item.BaseBlocked = true;
            if (item.PerformBaseCache && !item.BaseCacheRows.empty()) item.BaseCached = true;
        }
        // Items that block nothing are counted too, so the count follows the items passed rather
        // than the bases scanned.
        ++nTerrainItemsDone;
        ++scene.MapItemIndex;
    }
    // Tested in the same call that finishes the last item. With nItems() at 3 and bases that fit
    // one slice, the first call prepares the grid and the fourth returns true.
    if (scene.MapItemIndex > scene.nItems()) {
        scene.MapBuilt = true;
        return true;
    }
    return false;
}
