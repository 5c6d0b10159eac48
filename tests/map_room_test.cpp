// The map refused while the protagonist looks through a peek hole (closing it
// there would show him in the room whose view he is borrowing), and opened
// again once he looks no longer. Played on the game's own rooms, begun in the
// cell with the map handed over.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game.h"
#include "platform/library.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

namespace {

struct MapInTheCell : ::testing::Test {
    platform::Stage stage;
    platform::Library library;
    std::unique_ptr<app::Game> game;

    void SetUp() override
    {
        app::GameConfig config;
        config.env = platform::fixedEnvironment({});
        config.randomSeed = 7;
        config.main.StartSceneName = config.main.StartCharacterScene = "CUARTO_INICIO";
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        ASSERT_TRUE(made.game) << made.error;
        game = std::move(made.game);
        game->runFrames(3);
        for (const char* path : {"mcPresentation.btnMainJugar", "mcPresentation.btnMainContinuar"}) tap(path);
        for (int f = 0; f < 600 && engine().GameState != 101 && !engine().GameOver; ++f) game->runFrames(1);
        ASSERT_EQ(engine().GameState, 101) << engine().StopReason;
        game->runFrames(5);
        engine().Inventory.AddItem(*engine().FindItem("MAPA"));
        game->runFrames(2);
    }
    Engine& engine() { return game->engine(); }
    void tap(const char* path)
    {
        platform::Clip* clip = stage.find(path);
        ASSERT_NE(clip, nullptr) << path;
        tapClip(*clip);
    }
    void tapClip(const platform::Clip& clip)
    {
        const platform::Rect box = clip.visibleBounds();
        stage.pointerDown({box.x + box.width / 2, box.y + box.height / 2});
        stage.pointerUp({box.x + box.width / 2, box.y + box.height / 2});
    }
    void tapMap()
    {
        const int box = engine().Inventory.FindBoxOfItem(*engine().FindItem("MAPA"));
        ASSERT_GE(box, 0);
        tapClip(*engine().Inventory.BoxClip(box));
        game->runFrames(10);
    }
};

TEST_F(MapInTheCell, IsRefusedWhileLookingThroughAHoleAndOpensAfterwards)
{
    ASSERT_EQ(engine().curScene->Name, "CUARTO_INICIO");
    for (const char* flag : {"MIRANDO_HUECO", "MIRANDO_HUECO_PAYASO"}) {
        SCOPED_TRACE(flag);
        engine().AddAction(flag);
        tapMap();
        EXPECT_EQ(engine().curScene->Name, "CUARTO_INICIO");
        engine().RemoveAction(flag);
    }
    tapMap();
    EXPECT_EQ(engine().curScene->Name, "CUARTO_MAPA");
}

}  // namespace
