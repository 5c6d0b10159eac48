#include <gtest/gtest.h>

#include <string>

#include "app/scenario_presses.h"
#include "platform/clip.h"
#include "platform/stage.h"

using namespace platform;

namespace {

struct ScenarioPresses : ::testing::Test {
    Stage stage;
    Clip* root = nullptr;
    void SetUp() override
    {
        stage.setRoot(Clip::create("root"));
        root = stage.root();
    }
    Clip* box(const std::string& name, double x, double y, double w, double h)
    {
        Clip* c = root->addChild(Clip::create(name));
        c->x = x;
        c->y = y;
        c->shapes().push_back(ShapeDef{ShapeKind::Rect, Rect::of(0, 0, w, h)});
        return c;
    }
    bool reaches(const Clip& target, Point p)
    {
        const Clip* hit = stage.hitTarget(p);
        return hit && target.contains(hit);
    }
};

// The spot nearest the centre where the pointer goes to the clip: the
// centre itself when free, else an uncovered part; none when all is covered
// or off the stage.
TEST_F(ScenarioPresses, ASpotIsFoundWhereTheClipIsNotCovered)
{
    Clip* item = box("item", 100, 100, 90, 30);
    const Rect area = item->getBounds();
    auto free = app::findSpot(area, [&](Point p) { return reaches(*item, p); });
    ASSERT_TRUE(free);
    EXPECT_DOUBLE_EQ(free->x, 145);
    EXPECT_DOUBLE_EQ(free->y, 115);

    box("cover", 100, 100, 60, 30);  // over the left two thirds
    auto corner = app::findSpot(area, [&](Point p) { return reaches(*item, p); });
    ASSERT_TRUE(corner);
    EXPECT_GT(corner->x, 160);

    box("lid", 0, 0, 800, 480);
    EXPECT_FALSE(app::findSpot(area, [&](Point p) { return reaches(*item, p); }));
    EXPECT_FALSE(app::findSpot(Rect::of(0, -3000, 50, 50), [](Point) { return true; }));
}

// A click reaches only when press and release land on the same clip; a
// press that moves the clip away makes the release miss it.
TEST_F(ScenarioPresses, APressThatMovesItsClipAwayDoesNotReachIt)
{
    Clip* button = box("button", 10, 10, 40, 40);
    EXPECT_TRUE(app::pressReaches(stage, *button, {20, 20}, PointerEventType::Click));
    button->addListener(PointerEventType::Down, "flee", [button](PointerEvent&) { button->x = 400; });
    EXPECT_FALSE(app::pressReaches(stage, *button, {20, 20}, PointerEventType::Click));
    button->x = 10;
    EXPECT_TRUE(app::pressReaches(stage, *button, {20, 20}, PointerEventType::Down));
}

}  // namespace
