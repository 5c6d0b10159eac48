// Perspective scaling: the factor between the proximity lines (the worked
// example of a 15 % band from y = 200 to y = 400), and what the engine does
// with it on a character clip.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "scene/movie_character_record.h"
#include "scene/perspective.h"
#include "scene_fixture.h"

TEST(PerspectiveFactor, TheWorkedExampleOfTheBand)
{
    struct Case {
        double startY, y;
        bool force;
        std::optional<double> factor;
    };
    const Case cases[] = {
        // Drawn in front of the front line: shrinks going up.
        {450, 450, false, 1.0}, {450, 400, false, 1.0}, {450, 300, false, 0.925}, {450, 200, false, 0.85},
        {450, 150, false, std::nullopt}, {450, 150, true, 0.85},
        // Drawn behind it: grows coming down.
        {250, 150, false, 1.0}, {250, 200, false, 1.0}, {250, 300, false, 1.075}, {250, 400, false, 1.15},
        {250, 450, false, std::nullopt}, {250, 450, true, 1.15},
        // Drawn exactly on the front line counts as behind it.
        {400, 300, false, 1.075},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.startY) + " y " + std::to_string(c.y));
        const std::optional<double> k = perspective::LineFactor(c.y, c.startY, 400, 200, 15, c.force);
        ASSERT_EQ(k.has_value(), c.factor.has_value());
        if (k) {
            EXPECT_NEAR(*k, *c.factor, 1e-12);
        }
    }
}

namespace {

constexpr const char* kArt = R"({"symbols": [
  {"template": "character", "name": "movUno"},
  {"name": "mcLinea", "shapes": [{"rect": [0, 0, 800, 2]}]}
]})";

struct PerspectiveTest : scene_test::SceneTest {
    PerspectiveTest()
    {
        loadSymbols(kArt);
        Clip* sceneClipBefore = bare(root.get(), "mcCuartoPrueba");
        place(sceneClipBefore, "mcLinea", "mcProximityLineFront", 0, 400);
        place(sceneClipBefore, "mcLinea", "mcProximityLineBottom", 0, 200);
        scene = engine.AddScene("CUARTO_PRUEBA", sceneClipBefore, "");
        Clip* c = place(sceneClip(), "movUno", "mcUno", 300, 450);
        c->scaleX = -2;  // drawn twice the size, facing the other way
        c->scaleY = 2;
        item = engine.AddItem(c, "UNO", "W");
        clip = item->mc;
    }
    Escena* scene = nullptr;
    objItem* item = nullptr;
    Clip* clip = nullptr;
};

}  // namespace

TEST_F(PerspectiveTest, TheCharacterKeepsItsFacingAndItsSizeScales)
{
    ASSERT_TRUE(scene->HasProximityLines);
    clip->y = 300;
    engine.ProcessProximity(clip);
    EXPECT_NEAR(clip->scaleX, -2 * 0.925, 1e-12);
    EXPECT_NEAR(clip->scaleY, 2 * 0.925, 1e-12);

    clip->y = 150;  // beyond the band: unchanged, or the extreme with force
    engine.ProcessProximity(clip);
    EXPECT_NEAR(clip->scaleY, 2 * 0.925, 1e-12);
    engine.ProcessProximity(clip, true);
    EXPECT_NEAR(clip->scaleY, 2 * 0.85, 1e-12);
    EXPECT_LT(clip->scaleX, 0);

    clip->scaleX = 0;  // a zero scale counts as facing the other way
    clip->y = 300;
    engine.ProcessProximity(clip);
    EXPECT_NEAR(clip->scaleX, -2 * 0.925, 1e-12);
}

TEST_F(PerspectiveTest, WithoutAClipTheActiveCharacterScales)
{
    engine.BuildItemIndex();
    scene->ChangeCharacter("UNO", true, false);
    clip->y = 200;
    engine.ProcessProximity();
    EXPECT_NEAR(clip->scaleY, 2 * 0.85, 1e-12);
}

TEST_F(PerspectiveTest, TheSwitchesAndAMissingLineLeaveTheScaleAlone)
{
    clip->y = 300;
    engine.CheckProximity = false;
    engine.ProcessProximity(clip, true);
    EXPECT_EQ(clip->scaleY, 2);
    engine.CheckProximity = true;
    item->MovieCharacter->ProcessProximity = false;
    engine.ProcessProximity(clip, true);
    EXPECT_EQ(clip->scaleY, 2);
    item->MovieCharacter->ProcessProximity = true;
    scene->ProximityLineFront = nullptr;
    engine.ProcessProximity(clip, true);
    EXPECT_EQ(clip->scaleY, 2);
}

TEST_F(PerspectiveTest, LinesOnOneHeightGiveTheSizeOnOneSideAndTheExtremeOnTheOtherWithForce)
{
    scene->ProximityLineBottom->y = 400;  // both lines at y = 400; the clip was drawn in front (450)
    struct Case {
        double y;
        bool force;
        double scaleY;
    };
    const Case cases[] = {
        {420, false, 2}, {400, false, 2}, {380, false, 1.5}, {380, true, 2 * 0.85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + (c.force ? " forced" : ""));
        clip->scaleY = 1.5;
        clip->y = c.y;
        engine.ProcessProximity(clip, c.force);
        EXPECT_NEAR(clip->scaleY, c.scaleY, 1e-12);
    }
}

TEST_F(PerspectiveTest, MarkerClipsTakePrecedenceOverTheLines)
{
    Clip* near = place(sceneClip(), "mcLinea", "mcProximityCerca", 0, 440);
    Clip* far = place(sceneClip(), "mcLinea", "mcProximityLejos", 0, 240);
    near->scaleX = near->scaleY = 1.5;
    far->scaleX = far->scaleY = 0.5;
    item->SetProximityMovies("mcProximityCerca;mcProximityLejos");
    clip->y = 340;  // half way
    engine.ProcessProximity(clip);
    EXPECT_NEAR(clip->scaleX, -1.0, 1e-12);
    EXPECT_NEAR(clip->scaleY, 1.0, 1e-12);
    clip->y = 100;
    engine.ProcessProximity(clip);
    EXPECT_NEAR(clip->scaleX, -0.5, 1e-12);
    EXPECT_NEAR(clip->scaleY, 0.5, 1e-12);
}
