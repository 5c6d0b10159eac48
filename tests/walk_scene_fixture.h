#pragma once
// A small scene with a walk area of 10 x 10 cells of 7 x 5 pixels placed at
// (100, 200) of its clip, the terrain item over it, a crate whose base covers
// rows 7-8, columns 3-6, and a walking character, for the walk-grid, base,
// stored-grid and walking tests.
#include <string>

#include "scene/movie_character_record.h"
#include "scene_fixture.h"

namespace walk_test {

inline constexpr std::string_view WalkArt = R"({"symbols": [
  {"name": "WalkArea", "shapes": [{"rect": [0, 0, 70, 50], "fill": "#40A040"}]},
  {"name": "WalkBlock", "shapes": [{"rect": [0, 0, 14, 10], "fill": "#C04040"}]},
  {"template": "prop", "name": "WalkCrate", "w": 28, "h": 20, "base": [0, 15, 28, 10]},
  {"template": "prop", "name": "WalkTable", "w": 28, "h": 20, "base": [0, 15, 28, 10]},
  {"template": "character", "name": "WalkFigure", "frames": 30,
   "walk": {"Front": 2, "Lateral": 10, "Back": 18}, "stand": {"Front": 1, "Lateral": 26, "Back": 27},
   "restarts": {"9": "Front", "17": "Lateral", "25": "Back"}}
]})";

class WalkSceneTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        loadSymbols(WalkArt);
        Clip* clip = bare(root.get(), Engine::SceneMovieName("CUARTO_PRUEBA"));
        walkRange = place(clip, "WalkArea", "mcWalkRange", 100, 200);
        crateClip = place(clip, "WalkCrate", "mcCrate", 121, 220);
        figure = place(clip, "WalkFigure", "mcFigure", 103.5, 202.5);
        scene = engine.AddScene("CUARTO_PRUEBA", clip, "");
        scene->CellWidth = 7;
        scene->CellHeight = 5;
        terrain = engine.AddItem(walkRange, "TERRENO", "T");
        crate = engine.AddItem(crateClip, "CAJA", "W");
        walker = engine.AddItem(figure, "FIGURA", "W");
        walker->CanBlockBase = false;  // the walker stands on the grid, it does not block it
        record = engine.LinkMovieCharacter(*walker);
        record->CurItem = walker;
        record->CurMovie = figure;
        record->CurrentScene = scene;
    }

    // The grid built the way loading computes it: one scan call per frame.
    int scanScene()
    {
        int frames = 1;
        while (!engine.ScanTerrainStep(*scene) && frames < 1000) ++frames;
        return frames;
    }

    // The crate's click flow with a START task, linked as loading links it.
    Flow* clickFlow()
    {
        engine.AddItem(nullptr, "MouseCuartoPrueba", "M");
        Flow* flow = crate->AddFriend("MOUSE");
        flow->AddTask("S", "DUMMY", "", "", "START");
        engine.BuildItemIndex();
        for (objItem* item : engine.Items) item->PrepareFriends();
        for (objItem* item : engine.Items) item->LinkFriends();
        for (objItem* item : engine.Items) EXPECT_EQ(item->LinkFriendTasks(), 0);
        return flow;
    }

    // The grid as rows of '1' and '.'.
    static std::string picture(const WalkGrid& grid)
    {
        std::string text;
        for (int r = 0; r < grid.nRows(); ++r) {
            for (int c = 0; c < grid.nCols(); ++c) text += grid.IsWalkable(r, c) ? '1' : '.';
            text += '\n';
        }
        return text;
    }

    // The stage point of a scene point.
    platform::Point stagePoint(double x, double y) const { return scene->Movie->localToGlobal({x, y}); }

    Escena* scene = nullptr;
    Clip* walkRange = nullptr;
    Clip* crateClip = nullptr;
    Clip* figure = nullptr;
    objItem* terrain = nullptr;
    objItem* crate = nullptr;
    objItem* walker = nullptr;
    MovieCharacterRecord* record = nullptr;
};

}  // namespace walk_test
