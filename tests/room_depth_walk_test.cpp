// The protagonist walked over the floor of every room as built: wherever he
// stands, no item whose front line lies above his feet may be drawn over him
// (unless the room keeps that item in front of every character on purpose).
// The front line is the one the depth sort judges by: the top of a single
// front block, the line fitted through several, and for an item without a
// front the bottom of its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "scene/escena.h"
#include "scene/obj_item.h"
#include "support/new_game.h"

namespace {

// Pixels of slack: a foot exactly on the line may go either way.
constexpr double kSlack = 2;

// The y of the item's front line below the stage point x, in the scene's coordinates.
double frontLineY(objItem& item, double x)
{
    const double pictureBottom = item.RectMovieRef.isEmpty ? 1e9 : item.RectMovieRef.bottom();
    const int n = item.nFrontBlocks();
    if (n == 0) return pictureBottom;
    if (n == 1) return item.Front_yMin;
    const double line = item.Front_m * x + item.Front_b;
    return std::min(std::isfinite(line) ? line : item.Front_yMax, pictureBottom);
}

struct Cover {
    int cells = 0;
    double x = 0, y = 0;  // the first spot where it happened
    double front = 0;
};

TEST(RoomDepthWalk, NoItemWhoseFrontLineIsAboveHisFeetIsDrawnOverTheProtagonist)
{
    NewGame game;
    ASSERT_TRUE(game.inPlay());
    Engine& engine = game.engine();
    ASSERT_EQ(engine.nWalkingMovieCharacters(), 0);

    int scenesWalked = 0;
    std::map<std::string, Cover> covers;  // "SCENE item" -> where
    for (Escena* scene : engine.Scenes) {
        Clip* container = scene->Movie;
        Clip* hero = scene->Personaje;
        if (!container || !hero || scene->BoundsTerreno.isEmpty || scene->TerrainMap.empty()) continue;
        if (container->childIndex(hero) < 0) continue;
        ++scenesWalked;
        engine.curScene = scene;
        hero->visible = true;
        const CellGeometry cells = scene->Geometry();
        for (int row = 0; row < scene->TerrainMap.nRows(); ++row)
            for (int col = 0; col < scene->TerrainMap.nCols(); ++col) {
                if (!scene->TerrainMap.IsWalkable(row, col)) continue;
                hero->x = cells.left + (col + 0.5) * cells.CellWidth;
                hero->y = cells.top + (row + 0.5) * cells.CellHeight;
                engine.ProcessProximity(hero, true);
                engine.CheckVisibility();
                const platform::Rect body = hero->visibleBounds(container);
                const int heroIndex = container->childIndex(hero);
                for (objItem* item : scene->GraphItems) {
                    if (!item->mc || item->mc == hero || !item->mc->visible || item->AlwaysForward) continue;
                    if (container->childIndex(item->mc) < heroIndex) continue;
                    if (!item->mc->visibleBounds(container).intersects(body)) continue;
                    item->UpdateRectMovieRef();
                    const double front = frontLineY(*item, hero->x);
                    if (front >= hero->y - kSlack) continue;
                    Cover& cover = covers[scene->Name + " " + item->ID];
                    if (cover.cells++ == 0) cover = {1, hero->x, hero->y, front};
                }
            }
    }
    EXPECT_GE(scenesWalked, 18);
    for (const auto& [where, cover] : covers)
        ADD_FAILURE() << where << " is drawn over the protagonist on " << cover.cells << " cells, first with his feet at "
                      << cover.x << "," << cover.y << " below its front line at y " << cover.front;
}

}  // namespace
