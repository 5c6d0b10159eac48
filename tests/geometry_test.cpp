/*
 * Builds small clip trees and compares the bounds, sizes, coordinate mappings and hit tests they
 * give with values worked out by hand. A tree hangs either from a stage's root or from a clip with
 * no stage, and its shapes sit on child clips placed by offset. A coordinate passes through the
 * scale, rotation and offset of every clip on its way up, so the same box has different numbers in
 * each space. The table-driven tests either build a new tree for a case or only ask questions of a
 * shared one, so no case sees another's changes. Parents hold their children, so the raw clip
 * pointers serve only while the tree lives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/stage.h"

using namespace platform;

namespace {

// Loose enough for the rounding that sines and cosines leave, yet tight enough to show a wrong
// formula.
constexpr double kEps = 1e-9;

// The members not given here keep their defaults, and the visible-bounds tests count on a default
// fill that paints.
ShapeDef rectShape(double x, double y, double w, double h) { return ShapeDef{ShapeKind::Rect, Rect::of(x, y, w, h)}; }

ShapeDef ellipseShape(double x, double y, double w, double h) {
    return ShapeDef{ShapeKind::Ellipse, Rect::of(x, y, w, h)};
}

// A "U": two 10-wide arms joined by a 10-high bar along the top, so the box
// 10..20 x 10..30 between the arms is outside the shape but inside its bounds.
ShapeDef uShape() {
    ShapeDef s;
    s.kind = ShapeKind::Polygon;
    // The first point is not repeated at the end: the edge from (0, 30) back to (0, 0), the outer
    // side of the left arm, is implied.
    s.points = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    return s;
}

// The parent takes the new clip and the caller gets a plain pointer to it. The shape keeps its own
// coordinates while x and y move the clip, so a 5x5 rect at 0,0 in a clip at x 30 covers 30..35 in
// the parent.
Clip* addShaped(Clip& parent, const std::string& name, ShapeDef shape, double x = 0, double y = 0) {
    Clip* c = parent.addChild(Clip::create(name));
    c->shapes().push_back(std::move(shape));
    c->x = x;
    c->y = y;
    return c;
}

// An empty rectangle has no meaningful numbers, so it ends the comparison early. The ASSERT leaves
// only this helper, and the calling test runs on after the failure.
void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(got.isEmpty);
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
    EXPECT_NEAR(got.width, want.width, kEps);
    EXPECT_NEAR(got.height, want.height, kEps);
}

// root (the stage's) > scene (x 100, y 50, scale 2) > item (x 10, y 20)
//   item > graph: rect 0,0 10x10 ; item > base: hidden rect 0,0 5x5 at x 30
struct BoundsTree : ::testing::Test {
    Stage stage;
    Clip* scene = nullptr;
    Clip* item = nullptr;
    Clip* base = nullptr;
    // GoogleTest makes a new fixture for each test, so a test may move or hide these clips without
    // upsetting the next one.
    void SetUp() override {
        stage.setRoot(Clip::create("root"));
        scene = stage.root()->addChild(Clip::create("scene"));
        scene->x = 100;
        scene->y = 50;
        // The scale shows whether offsets are scaled by the parent: item's origin lands on the
        // stage at 100 + 2*10 = 120 and 50 + 2*20 = 90.
        scene->scaleX = scene->scaleY = 2;
        item = scene->addChild(Clip::create("item"));
        item->x = 10;
        item->y = 20;
        addShaped(*item, "graph", rectShape(0, 0, 10, 10));
        base = addShaped(*item, "base", rectShape(0, 0, 5, 5), 30, 0);
        // Plain bounds still reach out to this hidden clip, and visible bounds stop at graph. The
        // gap between the two results tells them apart.
        base->visible = false;
    }
};

TEST_F(BoundsTree, BoundsInAnyAncestorCountHiddenDescendants) {
    struct Case {
        const char* what;
        const Clip* space;
        Rect want;
    };
    // In item's space graph spans 0..10 and base 30..35, giving 35x10. Seen from scene, only
    // item's offset is added; scene's own scale comes in one level up and doubles the size to
    // 70x20. Root has no transform of its own, so its row equals the stage's, which a null space
    // stands for. Base sits 30 to the right, so from there the box starts at -30.
    const std::vector<Case> cases{
        {"own coordinates", item, Rect::of(0, 0, 35, 10)},
        {"parent (scene)", scene, Rect::of(10, 20, 35, 10)},
        {"root", stage.root(), Rect::of(120, 90, 70, 20)},
        {"stage", nullptr, Rect::of(120, 90, 70, 20)},
        {"a descendant's space", base, Rect::of(-30, 0, 35, 10)},
    };
    for (const auto& c : cases) expectRect(item->getBounds(c.space), c.want, c.what);
}

TEST_F(BoundsTree, MovingAnAncestorShowsAtOnceInBoundsAndHits) {
    // Nothing may be cached: the engine moves scene clips and tests in the same frame.
    EXPECT_TRUE(item->hitTestPoint(125, 95, true));
    // Only the ancestor changes, and item itself is untouched. Its top edge becomes -3000 + 2*20 =
    // -2960, so the old point misses and one 5 below the new edge hits.
    scene->y = -3000;
    expectRect(item->getBounds(nullptr), Rect::of(120, -2960, 70, 20), "after the move");
    EXPECT_FALSE(item->hitTestPoint(125, 95, true));
    EXPECT_TRUE(item->hitTestPoint(125, -2955, true));
}

TEST_F(BoundsTree, VisibleBoundsLeaveOutHiddenAndTransparentParts) {
    Clip* ghost = addShaped(*item, "ghost", rectShape(0, 0, 5, 5), -50, 0);
    ghost->alpha = 0;
    // A clip whose only fill is fully transparent paints nothing either.
    ShapeDef clear = rectShape(0, 0, 5, 5);
    clear.fill.a = 0;
    addShaped(*item, "hitArea", clear, 0, 60);
    // Ghost starts at x -50 and base ends at 35, a width of 85; hitArea ends at y 65. Each of the
    // three unpainted clips stretches the box on its own side or beyond graph.
    expectRect(item->getBounds(item), Rect::of(-50, 0, 85, 65), "bounds count everything");
    expectRect(item->visibleBounds(item), Rect::of(0, 0, 10, 10), "visible bounds: the graph only");
    // Graph alone is 10x10, doubled by scene and starting at item's stage origin (120, 90).
    expectRect(item->visibleBounds(nullptr), Rect::of(120, 90, 20, 20), "on the stage");
    // A hidden clip asked directly also gives an empty result, not just when its parent collects
    // its children.
    EXPECT_TRUE(base->visibleBounds(item).isEmpty);
    // Zero alpha on a clip takes its whole subtree out, though graph's own alpha has not changed.
    item->alpha = 0;
    EXPECT_TRUE(item->visibleBounds(nullptr).isEmpty);
}

// Here the choice is made shape by shape within one clip, so a painted shape must not bring its
// unpainted neighbours into the visible box.
TEST(VisibleBounds, SkipTheUnpaintedShapesOfAClipThatPaintsOthers) {
    Clip::Ptr c = Clip::create("mcGraph");
    c->shapes().push_back(rectShape(0, 0, 10, 10));
    ShapeDef hitArea = rectShape(-40, -40, 100, 100);
    hitArea.fill.a = 0;
    c->shapes().push_back(hitArea);
    ShapeDef unfilled = rectShape(200, 0, 10, 10);
    unfilled.hasFill = false;
    c->shapes().push_back(unfilled);
    // The three shapes together reach from x -40 to 210 and from y -40 to 60, hence 250x100.
    expectRect(c->getBounds(c.get()), Rect::of(-40, -40, 250, 100), "bounds");
    expectRect(c->visibleBounds(c.get()), Rect::of(0, 0, 10, 10), "visible bounds");
    // An outline paints even without a fill.
    c->shapes()[2].strokeWidth = 1;
    // The third shape now counts and carries the right edge to 210. The stroke's own thickness is
    // not added, or the edge would lie beyond 210.
    expectRect(c->visibleBounds(c.get()), Rect::of(0, 0, 210, 10), "with the outline");
}

TEST(VisibleBounds, ATextFieldPaintsItsGlyphsNotItsBox) {
    TextFieldDef def;
    def.rect = Rect::of(0, 0, 200, 20);
    def.size = 10;
    def.text = "Hello";
    Clip::Ptr t = Clip::createTextField("txtPopUp", def, nullptr);
    expectRect(t->getBounds(t.get()), Rect::of(0, 0, 200, 20), "the box");
    Rect glyphs = t->visibleBounds(t.get());
    ASSERT_FALSE(glyphs.isEmpty);
    // The exact glyph width depends on how the text is measured, so only its limits are checked:
    // more than nothing and less than the 200-wide box.
    EXPECT_GT(glyphs.width, 0);
    EXPECT_LT(glyphs.width, 200);
    EXPECT_TRUE(Rect::of(0, 0, 200, 20).contains({glyphs.x, glyphs.y}));
    // Without text there are no glyphs, so the visible result is empty although the field has a
    // box.
    t->setText("");
    EXPECT_TRUE(t->visibleBounds(t.get()).isEmpty);
}

TEST(TransformedBounds, MirroringAndRotationMapEveryCorner) {
    struct Case {
        const char* what;
        double scaleX, scaleY, rotation;
        Rect want;  // the 20x10 rect at 0,0 seen from a parent, the clip at (100, 50)
    };
    // Scale applies before rotation, and a positive angle turns x towards y, which points down. In
    // the last row, mirroring puts the rect at x -20..0, y 0..10; turning by 90 maps (x, y) to
    // (-y, x), giving x -10..0, y -20..0, and the offset moves that to (90, 30). The opposite
    // order would give (100, 50).
    const std::vector<Case> cases{
        {"identity", 1, 1, 0, Rect::of(100, 50, 20, 10)},
        {"mirrored", -1, 1, 0, Rect::of(80, 50, 20, 10)},
        {"mirrored, doubled", -2, 1, 0, Rect::of(60, 50, 40, 10)},
        {"upside down", 1, -1, 0, Rect::of(100, 40, 20, 10)},
        {"both mirrored", -1, -1, 0, Rect::of(80, 40, 20, 10)},
        {"rotated 90", 1, 1, 90, Rect::of(90, 50, 10, 20)},
        {"rotated 180", 1, 1, 180, Rect::of(80, 40, 20, 10)},
        {"rotated -90", 1, 1, -90, Rect::of(100, 30, 10, 20)},
        {"mirrored and rotated 90", -1, 1, 90, Rect::of(90, 30, 10, 20)},
    };
    for (const auto& c : cases) {
        Clip::Ptr parent = Clip::create("parent");
        Clip* clip = addShaped(*parent, "clip", rectShape(0, 0, 20, 10), 100, 50);
        clip->scaleX = c.scaleX;
        clip->scaleY = c.scaleY;
        clip->rotation = c.rotation;
        expectRect(clip->getBounds(parent.get()), c.want, c.what);
        SCOPED_TRACE(c.what);
        // Width and height are measured in the parent's space, so a 20x10 rect turned by 90
        // reports 10x20, and a mirrored one still reports a positive size.
        EXPECT_NEAR(clip->width(), c.want.width, kEps);
        EXPECT_NEAR(clip->height(), c.want.height, kEps);
    }
}

TEST(TransformedBounds, RotatedByFortyFiveTheBoxGrows) {
    Clip::Ptr parent = Clip::create("parent");
    Clip* clip = addShaped(*parent, "clip", rectShape(0, 0, 10, 10));
    clip->rotation = 45;
    // Corner (10, 10) turns to (0, 14.14), while (10, 0) and (0, 10) go to x 7.07 and -7.07. The
    // box is therefore one diagonal wide and high, centred on x 0.
    const double diag = 10 * std::sqrt(2.0);
    expectRect(clip->getBounds(parent.get()), Rect::of(-diag / 2, 0, diag, diag), "45 degrees");
}

TEST(Size, SettingWidthOrHeightRescalesAndKeepsTheSign) {
    struct Case {
        const char* what;
        double scaleX, scaleY;
        double setW, setH;
        double wantScaleX, wantScaleY;
    };
    // The clip's content is 20 x 10 (a 10x10 rect and a child rect reaching x 20).
    const std::vector<Case> cases{
        {"plain", 1, 1, 40, 5, 2, 0.5},
        {"mirrored keeps facing", -1, 1, 10, 30, -0.5, 3},
        {"mirrored twice", -3, -2, 60, 20, -3, -2},
        {"from zero", 0, 1, 20, 10, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clip::Ptr parent = Clip::create("parent");
        Clip* clip = addShaped(*parent, "clip", rectShape(0, 0, 10, 10));
        // The child is what makes the content 20 wide. If only the clip's own shape were measured,
        // every expected x scale would come out doubled.
        addShaped(*clip, "tail", rectShape(0, 0, 10, 10), 10, 0);
        clip->scaleX = c.scaleX;
        clip->scaleY = c.scaleY;
        clip->setWidth(c.setW);
        clip->setHeight(c.setH);
        EXPECT_NEAR(clip->scaleX, c.wantScaleX, kEps);
        EXPECT_NEAR(clip->scaleY, c.wantScaleY, kEps);
        EXPECT_NEAR(clip->width(), c.setW, kEps);
        EXPECT_NEAR(clip->height(), c.setH, kEps);
    }
}

// With nothing to measure there is no ratio to compute, so the scales must stay at 1 instead of
// turning infinite or NaN.
TEST(Size, AClipWithoutGeometryHasNoSizeAndIgnoresSetting) {
    Clip::Ptr c = Clip::create("empty");
    EXPECT_EQ(c->width(), 0);
    c->setWidth(50);
    c->setHeight(50);
    EXPECT_EQ(c->scaleX, 1);
    EXPECT_EQ(c->scaleY, 1);
}

TEST(Coordinates, LocalToGlobalAndBackRoundTrip) {
    Stage stage;
    stage.setRoot(Clip::create("root"));
    Clip* scene = stage.root()->addChild(Clip::create("scene"));
    scene->x = 40;
    scene->y = -3000;
    scene->scaleX = 1.5;
    scene->scaleY = 0.75;
    Clip* character = scene->addChild(Clip::create("character"));
    character->x = 300;
    character->y = 200;
    // The scene's unequal scales act on a rotated child, which shears it. Adding up angles and
    // multiplying scales would not describe that, so the round trip needs full matrices.
    character->scaleX = -0.8;  // facing left
    character->rotation = 30;
    Clip* head = character->addChild(Clip::create("head"));
    head->x = 5;
    head->y = -60;

    // A known mapping first: the scene's origin.
    Point sceneOrigin = scene->localToGlobal({0, 0});
    EXPECT_NEAR(sceneOrigin.x, 40, kEps);
    EXPECT_NEAR(sceneOrigin.y, -3000, kEps);
    // 40 + 1.5*10 = 55 and -3000 + 0.75*20 = -2985. A round trip alone could hide an error that
    // both directions share, so the forward mapping is pinned first.
    Point p = scene->localToGlobal({10, 20});
    EXPECT_NEAR(p.x, 55, kEps);
    EXPECT_NEAR(p.y, -2985, kEps);

    for (const Clip* c : {static_cast<const Clip*>(stage.root()), static_cast<const Clip*>(scene),
                          static_cast<const Clip*>(character), static_cast<const Clip*>(head)}) {
        for (Point local : {Point{0, 0}, Point{12.5, -7}, Point{-300, 410}}) {
            SCOPED_TRACE(c->name());
            Point back = c->globalToLocal(c->localToGlobal(local));
            // The tolerance is wider than for bounds because offsets in the thousands pass through
            // several matrices and back.
            EXPECT_NEAR(back.x, local.x, 1e-7);
            EXPECT_NEAR(back.y, local.y, 1e-7);
        }
    }
    // A point of the head, through the stage, into the scene.
    Point inScene = scene->globalToLocal(head->localToGlobal({0, 0}));
    // The head's origin lies at its own offset (5, -60) in the character's space, so one step
    // through the character's matrix must match the way over the stage.
    Point viaCharacter = character->localMatrix().apply(Point{5, -60});
    EXPECT_NEAR(inScene.x, viaCharacter.x, 1e-7);
    EXPECT_NEAR(inScene.y, viaCharacter.y, 1e-7);
}

TEST(Coordinates, AFlattenedClipMapsEverythingToOnePointWithoutFailing) {
    Clip::Ptr c = Clip::create("flat");
    c->scaleX = 0;
    Point p = c->globalToLocal({10, 10});
    // With a zero scale the matrix has no inverse. The answer need not be the original point, but
    // it must hold finite numbers.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    c->shapes().push_back(rectShape(0, 0, 10, 10));
    // Squashed to no width, the 10x10 rect leaves only the line x 0, so a point half a unit beside
    // it misses.
    EXPECT_FALSE(c->hitTestPoint(0.5, 5, true));
}

// hitTestPoint by box and by shape. Hidden and transparent clips answer both,
// and a scene parked far off the stage is tested through coordinate conversion.
TEST(HitTestPoint, BoxVersusExactShape) {
    enum class Look { Shown, Hidden, Transparent, HiddenParent };
    struct Case {
        const char* what;
        bool ellipse;   // else the concave "U"
        Point local;    // in the scene's coordinates
        bool inBox;
        bool inShape;
    };
    // Ellipse clip at (200, 100) with box 0,0 100x50; "U" clip at (400, 100).
    const std::vector<Case> cases{
        {"ellipse centre", true, {250, 125}, true, true},
        {"ellipse corner", true, {203, 103}, true, false},
        {"ellipse right edge", true, {299.9, 125}, true, true},
        {"outside the ellipse", true, {199, 125}, false, false},
        {"U left arm", false, {405, 120}, true, true},
        {"U bar", false, {415, 105}, true, true},
        {"U notch", false, {415, 120}, true, false},
        {"U right arm", false, {425, 125}, true, true},
        {"below the U", false, {415, 131}, false, false},
    };
    // The expected answers take no account of the look or the parking, so all combinations must
    // agree with the same table.
    for (Look look : {Look::Shown, Look::Hidden, Look::Transparent, Look::HiddenParent}) {
        for (double parkedY : {0.0, -3000.0}) {
            Stage stage;
            stage.setRoot(Clip::create("root"));
            Clip* scene = stage.root()->addChild(Clip::create("scene"));
            scene->y = parkedY;
            Clip* holder = scene->addChild(Clip::create("holder"));
            Clip* oval = addShaped(*holder, "oval", ellipseShape(0, 0, 100, 50), 200, 100);
            Clip* u = addShaped(*holder, "mcBase", uShape(), 400, 100);
            for (Clip* c : {oval, u}) {
                if (look == Look::Hidden) c->visible = false;
                if (look == Look::Transparent) c->alpha = 0;
            }
            if (look == Look::HiddenParent) holder->visible = false;
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.what) + " look " + std::to_string(int(look)) + " parked at " +
                             std::to_string(parkedY));
                const Clip* clip = c.ellipse ? oval : u;
                // The table is in scene coordinates; converting here moves the question along with
                // the scene, so a parked scene needs no second table.
                Point onStage = scene->localToGlobal(c.local);
                EXPECT_EQ(clip->hitTestPoint(onStage.x, onStage.y, false), c.inBox);
                EXPECT_EQ(clip->hitTestPoint(onStage.x, onStage.y, true), c.inShape);
                // The container answers for its children.
                EXPECT_EQ(holder->hitTestPoint(onStage.x, onStage.y, true), c.inShape);
            }
        }
    }
}

TEST(HitTestPoint, ShapesFollowTheClipsTransform) {
    Clip::Ptr parent = Clip::create("root");
    Clip* c = addShaped(*parent, "mirrored", uShape(), 100, 0);
    c->scaleX = -1;  // the U now spans x 70..100
    EXPECT_TRUE(c->hitTestPoint(95, 20, true));    // local x 5: left arm
    EXPECT_FALSE(c->hitTestPoint(85, 20, true));   // local x 15: the notch
    EXPECT_FALSE(c->hitTestPoint(105, 20, false)); // right of the mirrored box
    c->rotation = 90;  // mirrored, then turned: local (x, y) -> (100 - y, -x)
    EXPECT_TRUE(c->hitTestPoint(80, -5, true));    // local (5, 20)
    EXPECT_FALSE(c->hitTestPoint(80, -15, true));  // local (15, 20): the notch
    // The same point that missed the shape in the notch is still inside the turned box, x 70..100
    // and y -30..0.
    EXPECT_TRUE(c->hitTestPoint(80, -15, false));
}

// The shape's range starts at frame 2 and the clip has not moved from its start, so it adds
// neither a hit nor any bounds.
TEST(HitTestPoint, ShapesOnlyCountOnTheirFrames) {
    Clip::Ptr c = Clip::create("door");
    ShapeDef open = rectShape(0, 0, 10, 10);
    open.frames = {2, 0};
    c->shapes().push_back(open);
    EXPECT_FALSE(c->hitTestPoint(5, 5, true));
    EXPECT_TRUE(c->getBounds(nullptr).isEmpty);
}

TEST(HitTestObject, OverlapOfStageBoxes) {
    struct Case {
        const char* what;
        double otherX, otherY, otherScale;
        bool hidden;
        bool want;
    };
    // Both clips are 10x10 rects; the first at (0, 0) inside a scene at (50, 50).
    const std::vector<Case> cases{
        {"overlapping", 55, 55, 1, false, true},
        {"hidden still overlaps", 55, 55, 1, true, true},
        {"apart", 70, 50, 1, false, false},
        {"apart vertically", 50, 61, 1, false, false},
        {"inside", 52, 52, 0.2, false, true},
        {"mirrored into it", 65, 55, -1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        stage.setRoot(Clip::create("root"));
        Clip* scene = stage.root()->addChild(Clip::create("scene"));
        scene->x = scene->y = 50;
        Clip* a = addShaped(*scene, "a", rectShape(0, 0, 10, 10));
        Clip* b = addShaped(*stage.root(), "b", rectShape(0, 0, 10, 10), c.otherX, c.otherY);
        b->scaleX = b->scaleY = c.otherScale;
        b->visible = !c.hidden;
        EXPECT_EQ(a->hitTestObject(*b), c.want);
        // The overlap must not depend on which clip is asked, even though the two have different
        // parents.
        EXPECT_EQ(b->hitTestObject(*a), c.want);
    }
    Clip::Ptr empty = Clip::create("empty");
    Clip::Ptr box = Clip::create("box");
    box->shapes().push_back(rectShape(0, 0, 10, 10));
    EXPECT_FALSE(empty->hitTestObject(*box));
}

TEST(Shapes, ContainmentOfEachKind) {
    struct Case {
        const char* what;
        ShapeDef shape;
        Point p;
        bool want;
    };
    ShapeDef noPoints;
    noPoints.kind = ShapeKind::Polygon;
    ShapeDef triangle;
    triangle.kind = ShapeKind::Polygon;
    triangle.points = {{0, 0}, {10, 0}, {0, 10}};
    // The rect counts its far corner as inside. An ellipse of no height contains nothing, not even
    // a point on its line. The triangle's slope is x + y = 10, so (6, 6) lies in its box but
    // beyond the shape.
    const std::vector<Case> cases{
        {"rect inside", rectShape(0, 0, 10, 10), {5, 5}, true},
        {"rect edge", rectShape(0, 0, 10, 10), {10, 10}, true},
        {"rect outside", rectShape(0, 0, 10, 10), {10.1, 5}, false},
        {"flat ellipse", ellipseShape(0, 0, 10, 0), {5, 0}, false},
        {"triangle inside", triangle, {2, 2}, true},
        {"triangle beyond the slope", triangle, {6, 6}, false},
        {"polygon without points", noPoints, {0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shape.contains(c.p), c.want);
    }
    expectRect(triangle.bounds(), Rect::of(0, 0, 10, 10), "polygon bounds from its points");
    EXPECT_TRUE(noPoints.bounds().isEmpty);
}

}  // namespace
