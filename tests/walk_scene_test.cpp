// A scene's walk cells, the base scans and blocking of item bases, the
// neighbour pass, and item front lines, on a small scene of 10 x 10 cells.
#include <algorithm>
#include <cmath>

#include "platform/symbol.h"
#include "scene/terrain_runs.h"
#include "walk_scene_fixture.h"

namespace {

using walk_test::WalkSceneTest;

platform::ShapeDef rectShape(platform::Rect r)
{
    platform::ShapeDef shape;
    shape.rect = r;
    return shape;
}

constexpr std::string_view ScannedGrid =
    "1111111111\n"
    "1111111111\n"
    "1111111111\n"
    "1111111111\n"
    "1111111111\n"
    "1111111111\n"
    "1111111111\n"
    "111....111\n"
    "111....111\n"
    "1111111111\n";

TEST_F(WalkSceneTest, InitMapSizesBothGridsFromTheWalkAreaAllBlocked)
{
    scene->InitMap();
    EXPECT_TRUE(scene->Mapped);
    EXPECT_EQ(scene->nRows, 10);  // round((50 + 1) / 5)
    EXPECT_EQ(scene->nCols, 10);  // round((70 + 1) / 7)
    EXPECT_EQ(scene->TerrainMap.CountWalkable(), 0);
    EXPECT_EQ(scene->TerrainMask.nCells(), 100);

    // 700 pixels make 100 columns; 3.5 columns make 4; a fine grid has 4 x 3 cells.
    struct Case {
        double w, h;
        bool fine;
        int rows, cols;
    } cases[] = {{699, 34, false, 7, 100}, {23.5, 4, false, 1, 4}, {39, 29, true, 10, 10}};
    for (const Case& c : cases) {
        CellGeometry g = CellGeometry::ForBounds(platform::Rect::of(0, 0, c.w, c.h), c.fine);
        EXPECT_EQ(g.SizeFor(platform::Rect::of(0, 0, c.w, c.h)), (GridSize{c.rows, c.cols})) << c.w << " x " << c.h;
    }
}

TEST_F(WalkSceneTest, InitMapWithoutAWalkAreaLogsAndLeavesTheGridsEmpty)
{
    Clip* clip = bare(root.get(), Engine::SceneMovieName("CUARTO_VACIO"));
    Escena* empty = engine.AddScene("CUARTO_VACIO", clip, "");
    empty->InitMap();
    EXPECT_FALSE(empty->Mapped);
    EXPECT_TRUE(logged("BoundsTerreno=undefined"));
    EXPECT_TRUE(empty->IsCellBlocked(0, 0));
    EXPECT_FALSE(empty->OpenCellLines(0, 0));
}

TEST_F(WalkSceneTest, LoadTerrainMaskDecodesTheRunList)
{
    scene->InitMap();
    scene->TerrainMaskRuns = {5, 8, -1};
    scene->LoadTerrainMask();
    EXPECT_EQ(scene->TerrainMask.CountWalkable(), 3);
    for (int col : {4, 5, 6}) EXPECT_TRUE(scene->TerrainMask.IsWalkable(0, col));
}

TEST_F(WalkSceneTest, TheScanLaysTheWalkAreaThenTheBasesSixRowsPerCall)
{
    scene->InitMap();
    // The terrain item's box: rows 0 to 14 (4 beyond each side), in calls of six rows.
    ASSERT_EQ(engine.PrepareBaseScan(*scene, *terrain), 0);
    EXPECT_EQ(terrain->BaseStartRow, 0);
    EXPECT_EQ(terrain->BaseEndRow, 14);  // round(51 / 5) + 4
    EXPECT_EQ(engine.ScanBase(*scene, *terrain, true), 0);
    EXPECT_EQ(terrain->curBaseRow, 6);
    EXPECT_TRUE(terrain->BaseScanPending);
    EXPECT_EQ(scene->TerrainMap.CountWalkable(), 60);  // rows 0 to 5
    EXPECT_EQ(engine.ScanBase(*scene, *terrain, true), 0);
    EXPECT_EQ(engine.ScanBase(*scene, *terrain, true), 2);
    EXPECT_FALSE(terrain->BaseScanPending);
    EXPECT_EQ(scene->TerrainMask.CountWalkable(), 100);
    EXPECT_TRUE(terrain->BaseCacheRows.empty());  // the walk area itself is never cached

    ASSERT_EQ(engine.PrepareBaseScan(*scene, *crate), 0);
    while (engine.ScanBase(*scene, *crate, true) == 0) {
    }
    EXPECT_EQ(picture(scene->TerrainMap), ScannedGrid);
    EXPECT_EQ(ZipBaseCache(crate->BaseCacheRows, crate->BaseCacheCols), "7;3;4|8;3;4");
}

TEST_F(WalkSceneTest, TheLoadTimeBuildScansOneCallPerFrameAndMarksTheBlockingBases)
{
    const int frames = scanScene();
    EXPECT_TRUE(scene->MapBuilt);
    EXPECT_EQ(picture(scene->TerrainMap), ScannedGrid);
    EXPECT_TRUE(crate->BaseBlocked);
    EXPECT_TRUE(crate->BaseCached);
    EXPECT_FALSE(walker->BaseBlocked);  // it does not block at load time
    // One frame to size the grid, one per item passed over (ANY and the
    // walker), three scan calls for the walk area and two for the crate.
    EXPECT_EQ(frames, 1 + 2 + 3 + 2);
}

TEST_F(WalkSceneTest, FreeingAndBlockingUseTheCacheWhichEqualsTheScan)
{
    scanScene();
    const std::vector<int> rows = crate->BaseCacheRows, cols = crate->BaseCacheCols;
    engine.SetBaseBlocked(*scene, *crate, false, true);
    EXPECT_FALSE(crate->BaseBlocked);
    EXPECT_EQ(scene->TerrainMap.CountWalkable(), 100);
    engine.SetBaseBlocked(*scene, *crate, true, true);
    EXPECT_TRUE(crate->BaseBlocked);
    EXPECT_EQ(picture(scene->TerrainMap), ScannedGrid);
    EXPECT_EQ(crate->BaseCacheRows, rows);
    EXPECT_EQ(crate->BaseCacheCols, cols);

    // Blocking again without a re-scan changes nothing; with one, the cache
    // is rebuilt from the base where it stands now (one column to the right).
    engine.SetBaseBlocked(*scene, *crate, true, true);
    EXPECT_EQ(crate->BaseCacheRows.size(), 8u);
    engine.SetBaseBlocked(*scene, *crate, false, true);
    crateClip->x += 7;
    crate->ReScanBase = true;
    engine.SetBaseBlocked(*scene, *crate, true, true);
    EXPECT_FALSE(crate->ReScanBase);
    EXPECT_EQ(crate->ZipBaseCache(), "7;4;4|8;4;4");
    EXPECT_FALSE(scene->TerrainMap.IsWalkable(7, 7));
    EXPECT_TRUE(scene->TerrainMap.IsWalkable(7, 3));
}

TEST_F(WalkSceneTest, FreeingNeverOpensACellOutsideTheWalkArea)
{
    scanScene();
    scene->TerrainMask.SetBlocked(7, 3);
    engine.SetBaseBlocked(*scene, *crate, false, true);
    EXPECT_FALSE(scene->TerrainMap.IsWalkable(7, 3));
    EXPECT_TRUE(scene->TerrainMap.IsWalkable(7, 4));
}

TEST_F(WalkSceneTest, MovingOrPlayingClipsAreNotBlockedAndRequestsThatCannotApplyDoNothing)
{
    scanScene();
    engine.SetBaseBlocked(*scene, *crate, false, true);
    crateClip->links.IsMoving = true;
    engine.SetBaseBlocked(*scene, *crate, true, true);
    EXPECT_FALSE(crate->BaseBlocked);
    EXPECT_TRUE(logged("en MOVE"));
    crateClip->links.IsMoving = false;
    crateClip->links.IsAnimating = true;
    engine.SetBaseBlocked(*scene, *crate, true, true);
    EXPECT_FALSE(crate->BaseBlocked);
    crateClip->links.IsAnimating = false;

    crate->AlwaysWalkable = true;
    engine.SetBaseBlocked(*scene, *crate, true, true);
    EXPECT_FALSE(crate->BaseBlocked);
    crate->AlwaysWalkable = false;
    main.FastTesting = true;
    engine.SetBaseBlocked(*scene, *crate, true, true);
    EXPECT_FALSE(crate->BaseBlocked);
    main.FastTesting = false;
    engine.SetBaseBlocked(*scene, *crate, true, true);
    EXPECT_TRUE(crate->BaseBlocked);
    EXPECT_EQ(picture(scene->TerrainMap), ScannedGrid);
}

TEST_F(WalkSceneTest, FreeingABaseFreesItsOverlappingNeighboursUntilBlockNearBases)
{
    Clip* tableClip = place(scene->Movie, "WalkTable", "mcTable", 135, 220);  // overlaps columns 5 to 8
    objItem* table = engine.AddItem(tableClip, "MESA", "W");
    scanScene();
    ASSERT_TRUE(table->BaseBlocked);
    const std::string blocked = picture(scene->TerrainMap);
    EXPECT_EQ(blocked.substr(7 * 11, 10), "111......1");

    // Without blocking the near bases: both are free, the table listed.
    engine.SetBaseBlocked(*scene, *crate, false, false);
    EXPECT_FALSE(table->BaseBlocked);
    ASSERT_EQ(crate->WalkItemBases.size(), 1u);
    EXPECT_EQ(crate->WalkItemBases[0], table);
    EXPECT_TRUE(crate->CheckingWalkItemBases && table->CheckingWalkItemBases);
    EXPECT_EQ(scene->TerrainMap.CountWalkable(), 100);

    // BlockNearBases puts the table back, and with it the shared cells.
    engine.curScene = scene;
    engine.BlockNearBases();
    EXPECT_TRUE(table->BaseBlocked);
    EXPECT_FALSE(crate->BaseBlocked);
    EXPECT_TRUE(crate->WalkItemBases.empty());
    EXPECT_FALSE(crate->CheckingWalkItemBases || table->CheckingWalkItemBases);
    EXPECT_EQ(picture(scene->TerrainMap).substr(7 * 11, 10), "11111....1");

    // Freeing with blockNearBases does both at once.
    engine.SetBaseBlocked(*scene, *crate, true, true);
    engine.SetBaseBlocked(*scene, *crate, false, true);
    EXPECT_TRUE(table->BaseBlocked);
    EXPECT_EQ(picture(scene->TerrainMap).substr(7 * 11, 10), "11111....1");
}

TEST_F(WalkSceneTest, OpenCellLinesThenCloseCellLinesGivesBackTheGrid)
{
    scanScene();
    scene->TerrainMask.SetBlocked(8, 3);  // one base cell outside the walk area stays shut
    const WalkGrid before = scene->TerrainMap;
    // A walkable cell: nothing to open.
    EXPECT_FALSE(scene->OpenCellLines(103.5, 202.5));
    EXPECT_TRUE(scene->OpenedRows.empty());
    // The crate's cell (7, 4): its row and column open, within the walk area.
    EXPECT_TRUE(scene->OpenCellLines(100 + 4.5 * 7, 200 + 7.5 * 5));
    EXPECT_EQ(scene->OpenedRows.size(), 5u);  // (7,4), (8,4), (7,5), (7,6), (7,3)
    EXPECT_TRUE(scene->TerrainMap.IsWalkable(7, 4));
    EXPECT_TRUE(scene->TerrainMap.IsWalkable(8, 4));
    EXPECT_TRUE(scene->TerrainMap.IsWalkable(7, 3));
    EXPECT_FALSE(scene->TerrainMap.IsWalkable(8, 3));
    EXPECT_FALSE(scene->TerrainMap.IsWalkable(8, 5));
    // Newest first: the last opened is the row's westward cell (7, 3).
    EXPECT_EQ(scene->OpenedRows.front(), 7);
    EXPECT_EQ(scene->OpenedCols.front(), 3);
    scene->CloseCellLines();
    EXPECT_EQ(scene->TerrainMap, before);
    EXPECT_TRUE(scene->OpenedRows.empty());
    scene->CloseCellLines();  // nothing recorded: nothing happens
    EXPECT_EQ(scene->TerrainMap, before);
}

TEST_F(WalkSceneTest, PointIsWalkableTestsBlockWalksBasesAndTheGrid)
{
    Clip* blockWalk = place(scene->Movie, "WalkBlock", "mcBlockWalk", 100, 200);  // cells (0..1, 0..1)
    place(scene->Movie, "WalkBlock", "mcBlockWalk1", 156, 200);
    place(scene->Movie, "WalkBlock", "mcBlockWalk3", 156, 240);  // after a gap: ignored
    scanScene();
    const platform::Point corner = stagePoint(103.5, 202.5);
    const platform::Point onCrate = stagePoint(131.5, 240);
    const platform::Point free = stagePoint(131.5, 212.5);
    const platform::Point afterGap = stagePoint(160, 245);

    EXPECT_FALSE(scene->PointIsWalkable(free.x, free.y, std::nullopt));
    EXPECT_TRUE(logged("no puede ser undefined"));
    EXPECT_TRUE(scene->PointIsWalkable(free.x, free.y, true));
    EXPECT_FALSE(scene->PointIsWalkable(corner.x, corner.y, true));
    EXPECT_TRUE(logged("El BlockWalk contiene el punto deseado"));
    EXPECT_TRUE(scene->PointIsWalkable(corner.x, corner.y, false));
    const platform::Point second = stagePoint(160, 205);
    EXPECT_FALSE(scene->PointIsWalkable(second.x, second.y, true));
    EXPECT_TRUE(logged("El BlockWalk=mcBlockWalk1"));
    EXPECT_TRUE(scene->PointIsWalkable(afterGap.x, afterGap.y, true));

    // A transparent block walk still forbids; a hidden one no longer does.
    scene->HideBlockWalks();
    EXPECT_EQ(blockWalk->alpha, 0);
    EXPECT_FALSE(scene->PointIsWalkable(corner.x, corner.y, true));
    blockWalk->visible = false;
    EXPECT_TRUE(scene->PointIsWalkable(corner.x, corner.y, true));

    // The crate's base: by its shape while blocked, by the grid anyway.
    EXPECT_FALSE(scene->PointIsWalkable(onCrate.x, onCrate.y, false));
    EXPECT_TRUE(logged("El item =CAJA tiene su base"));
    crateClip->visible = false;
    EXPECT_FALSE(scene->PointIsWalkable(onCrate.x, onCrate.y, false));
    EXPECT_TRUE(logged("según el arreglo de terreno"));
    main.FastTesting = true;
    EXPECT_TRUE(scene->PointIsWalkable(onCrate.x, onCrate.y, false));
}

TEST_F(WalkSceneTest, IsCellBlockedAndDumpMap)
{
    scanScene();
    EXPECT_FALSE(scene->IsCellBlocked(103.5, 202.5));
    EXPECT_TRUE(scene->IsCellBlocked(131.5, 240));
    EXPECT_TRUE(scene->IsCellBlocked(50, 50));  // outside the grid
    engine.IgnoreTerrain = true;
    EXPECT_FALSE(scene->IsCellBlocked(131.5, 240));
    engine.IgnoreTerrain = false;

    scene->Personaje = figure;  // on cell (0, 0)
    const std::string dump = scene->DumpMap(platform::Point{131.5, 240});
    const std::string firstLine = dump.substr(0, dump.find('\r'));
    EXPECT_EQ(firstLine, "▒1111111111");
    EXPECT_NE(dump.find("111XØXXX111"), std::string::npos);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\r'), 10);
}

TEST_F(WalkSceneTest, TheDebugMapDrawsEveryCellOnTopAndGoesAwayAgain)
{
    scanScene();
    engine.curScene = scene;
    engine.DrawMap(false);  // the map is off: an empty overlay and a note
    ASSERT_NE(scene->WalkMapOverlay, nullptr);
    EXPECT_TRUE(scene->WalkMapOverlay->graphics().empty());
    EXPECT_TRUE(logged("debe usar el parámetro Force"));

    engine.ToggleWalkMap();
    EXPECT_TRUE(engine.DebugMap.ShowMap);
    Clip* overlay = scene->WalkMapOverlay;
    EXPECT_EQ(scene->Movie->childIndex(overlay), scene->Movie->numChildren() - 1);
    EXPECT_FALSE(overlay->mouseEnabled);
    ASSERT_EQ(overlay->graphics().primitives().size(), 100u);
    int red = 0;
    for (const auto& p : overlay->graphics().primitives()) red += p.fill.r == 0xCC;
    EXPECT_EQ(red, 8);  // the crate's cells
    EXPECT_DOUBLE_EQ(walkRange->alpha, 0.7);

    // While it shows, a path found is painted on the scene clip.
    engine.StartRow = engine.StartCol = 0;
    engine.EndRow = 0;
    engine.EndCol = 3;
    ASSERT_TRUE(engine.BuildWalkPath(*record));
    EXPECT_EQ(scene->Movie->graphics().primitives().size(), 4u);

    // A slow walk paints its half cells as well: 4 cells and 3 between them.
    scene->Movie->graphics().clear();
    Task* slow = clickFlow()->AddTask("W", "WALK", "TARGET", "", "");
    slow->WalkSpeed = "SLOW";
    record->WalkTask = slow;
    ASSERT_TRUE(engine.BuildWalkPath(*record));
    record->WalkTask = nullptr;
    const auto& marks = scene->Movie->graphics().primitives();
    ASSERT_EQ(marks.size(), 7u);
    std::vector<double> lefts;
    for (const auto& p : marks) lefts.push_back(p.rect.x);
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(lefts, (std::vector<double>{100, 103.5, 107, 110.5, 114, 117.5, 121}));

    engine.ToggleWalkMap();
    EXPECT_EQ(scene->WalkMapOverlay, nullptr);
    EXPECT_EQ(scene->Movie->child("WalkMapOverlay"), nullptr);
    EXPECT_DOUBLE_EQ(walkRange->alpha, 0);
    EXPECT_TRUE(scene->Movie->graphics().empty());  // the path cells went with the map
}

TEST_F(WalkSceneTest, AFlowStartedWhileTheDebugMapShowsWipesThePathCells)
{
    scanScene();
    engine.curScene = scene;
    Flow* flow = clickFlow();
    const std::vector<CellPosition> path = {{0, 0}, {0, 0.5}};

    // With the map off a start leaves the scene's drawing alone.
    engine.DrawPathCells(path);
    engine.InitTasks(flow, nullptr, nullptr, true);
    EXPECT_EQ(scene->Movie->graphics().primitives().size(), 2u);
    engine.FinishFlow(flow);

    engine.SetShowMap(true);
    engine.InitTasks(flow, nullptr, nullptr, true);
    EXPECT_TRUE(scene->Movie->graphics().empty());
}

TEST_F(WalkSceneTest, ATaskThatFreesABaseRedrawsTheDebugMap)
{
    struct Case {
        const char* command;
        const char* sub;
        const char* value;
        bool mapOn;
        int redCells;  // blocked cells on the overlay after the task
    };
    const Case cases[] = {
        {"ITEM", "VISIBLE", "false", true, 0},
        {"MOVE", "ITEM", "", true, 0},
        {"ITEM", "VISIBLE", "false", false, 8},  // the map off: the overlay stays as drawn
    };
    scanScene();
    engine.curScene = scene;
    Flow* flow = clickFlow();
    auto redCells = [&] {
        int red = 0;
        for (const auto& p : scene->WalkMapOverlay->graphics().primitives()) red += p.fill.r == 0xCC;
        return red;
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " map " + (c.mapOn ? "on" : "off"));
        crateClip->visible = true;
        crateClip->x = 121;
        engine.SetBaseBlocked(*scene, *crate, true, true);
        engine.DrawMap(true);
        ASSERT_EQ(redCells(), 8);
        engine.SetShowMap(c.mapOn);
        Task* task = flow->AddTask("T" + std::to_string(n++), c.command, c.sub, c.value, "");
        task->ItemName = "CAJA";
        task->MoveMode = "DIRECT";
        task->DistanceX = 300;  // a move far off the walk area
        task->Perform();
        EXPECT_EQ(redCells(), c.redCells);
    }
}

// --- front lines ---------------------------------------------------------------------------------

class FrontLineTest : public WalkSceneTest {
protected:
    // An item whose mcFront holds blocks with these bottom-right corners (each 10 x 10).
    objItem* itemWithFront(std::vector<platform::Point> corners)
    {
        Clip* clip = bare(scene->Movie, "mcMueble");
        Clip* front = bare(clip, "mcFront");
        int k = 0;
        for (platform::Point p : corners) {
            Clip* block = bare(front, "mcFront" + std::to_string(++k));
            block->shapes().push_back(rectShape(platform::Rect::of(p.x - 10, p.y - 10, 10, 10)));
        }
        engine.curScene = scene;
        objItem* item = engine.AddItem(clip, "MUEBLE", "W");
        item->CollectFrontBlocks();
        return item;
    }
    // A character's foot box at (x, y) of the scene clip.
    Clip* probeAt(double x, double y)
    {
        Clip* character = bare(scene->Movie, "mcProbe" + std::to_string(++probes));
        character->x = x;
        character->y = y;
        Clip* foot = bare(character, "mcBlock");
        foot->shapes().push_back(rectShape(platform::Rect::of(-2, -2, 4, 4)));
        return foot;
    }
    int probes = 0;
};

TEST_F(FrontLineTest, TwoBlocksFitTheLineAndTheLineDecidesBetweenThem)
{
    objItem* item = itemWithFront({{100, 300}, {200, 200}});
    ASSERT_EQ(item->nFrontBlocks(), 2);
    EXPECT_DOUBLE_EQ(item->Front_m, -1);
    EXPECT_DOUBLE_EQ(item->Front_b, 400);
    EXPECT_EQ(item->ComplexFront_Type, "SLASH");
    EXPECT_DOUBLE_EQ(item->Front_xMin, 90);
    EXPECT_DOUBLE_EQ(item->Front_xMax, 200);
    EXPECT_DOUBLE_EQ(item->Front_yMin, 190);
    EXPECT_DOUBLE_EQ(item->Front_yMax, 300);
    item->RectMovieRef = platform::Rect::of(90, 190, 110, 150);
    Clip* front = probeAt(150, 260);
    Clip* behind = probeAt(150, 240);
    EXPECT_TRUE(item->IsInFront(front, front->getBounds(scene->Movie)));
    EXPECT_FALSE(item->IsInFront(behind, behind->getBounds(scene->Movie)));
    EXPECT_FALSE(item->IsInFront(front, front->getBounds(scene->Movie), true));  // no line
    // Touching a block decides before the line.
    Clip* onBlock = probeAt(95, 295);
    EXPECT_TRUE(item->HitFrontBlocks(onBlock));
    EXPECT_TRUE(item->IsInFront(onBlock, onBlock->getBounds(scene->Movie), true));
}

TEST_F(FrontLineTest, OneBlockComparesTheFootWithItsTopAndEqualRightEdgesGiveNoLine)
{
    objItem* one = itemWithFront({{100, 300}});
    ASSERT_EQ(one->nFrontBlocks(), 1);
    EXPECT_EQ(one->FrontBlocks[1]->name(), "mcFront");  // one child: mcFront itself
    Clip* atTop = probeAt(50, 288);  // bottom 290: the block's top
    Clip* above = probeAt(50, 287);
    EXPECT_TRUE(one->IsInFront(atTop, atTop->getBounds(scene->Movie)));
    EXPECT_FALSE(one->IsInFront(above, above->getBounds(scene->Movie)));

    Clip* clip = bare(scene->Movie, "mcColumna");
    Clip* frontClip = bare(clip, "mcFront");
    for (int k = 1; k <= 2; ++k)
        bare(frontClip, "b" + std::to_string(k))
            ->shapes()
            .push_back(rectShape(platform::Rect::of(90, 100.0 * k, 10, 10)));
    objItem* column = engine.AddItem(clip, "COLUMNA", "W");
    column->CollectFrontBlocks();
    EXPECT_TRUE(std::isnan(column->Front_m));
    column->RectMovieRef = platform::Rect::of(90, 100, 10, 110);
    Clip* probe = probeAt(50, 150);
    EXPECT_FALSE(column->IsInFront(probe, probe->getBounds(scene->Movie)));
}

TEST_F(FrontLineTest, BaseCacheTextRoundTripsThroughTheItem)
{
    crate->BaseCacheRows = {4, 4, 5};
    crate->BaseCacheCols = {10, 11, 12};
    EXPECT_EQ(crate->ZipBaseCache(), "");  // not cached yet
    crate->BaseCached = true;
    EXPECT_EQ(crate->ZipBaseCache(), "4;10;2|5;12;1");
    crate->UnzipBaseCache("");
    EXPECT_EQ(crate->BaseCacheRows.size(), 3u);
    crate->UnzipBaseCache("5;19;8|6;22;3");
    EXPECT_EQ(crate->BaseCacheRows.size(), 11u);
    crate->UnzipBaseCache("5;x");
    EXPECT_EQ(crate->BaseCacheRows.size(), 11u);
    EXPECT_TRUE(logged("no se puede leer"));
}

}  // namespace
