/*
 * Builds small stages in code, draws them and compares pixels, text measures, triangles, pixel
 * runs, PNG files and window events with values worked out by hand. RendererTest owns the stage,
 * the symbol library and the text measurer, and its render() turns the current stage into an
 * image. Tests that need the renderer's own statistics, its recordings or another output size draw
 * into a SoftwareTarget, and each Renderer there is destroyed before the target it draws on.
 * WindowTest works the other way round: it pushes SDL events into the queue, polls the window and
 * looks at what reached the stage or the callbacks.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>

#include "backends/renderer.h"
#include "backends/sdl_window.h"
#include "backends/snapshot.h"
#include "backends/tessellate.h"
#include "backends/ttf_text_measurer.h"
#include "platform/library.h"
#include "platform/stage.h"

using namespace platform;
using backends::Image;

namespace {

const Color kBackground{0, 0, 255, 255};  // pure blue, so blends are easy to predict
const Color kRed{255, 0, 0, 255};
const Color kWhite{255, 255, 255, 255};

ShapeDef rectShape(Rect r, Color fill) {
    ShapeDef s;
    s.kind = ShapeKind::Rect;
    s.rect = r;
    s.fill = fill;
    return s;
}

ShapeDef polygonShape(std::vector<Point> pts, Color fill) {
    ShapeDef s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(pts);
    // The bounds are taken from the shape as it stands, so kind and points have to be set before
    // this line.
    s.rect = s.bounds();
    s.fill = fill;
    return s;
}

// Compares red, green and blue, each within the tolerance and including it. Alpha is left out, so
// two colours that differ only in alpha count as near.
bool near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string show(Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

// The box of pixels that differ from the background colour, or an empty rect.
Rect inkBox(const Image& img, Color background, Rect within = Rect::of(0, 0, 800, 480)) {
    Rect box;
    for (int y = int(within.y); y < int(within.bottom()); ++y)
        for (int x = int(within.x); x < int(within.right()); ++x)
            if (!near(img.at(x, y), background, 8)) box.include({double(x), double(y)});
    // Ink in columns 10 to 12 spans 2 between its outermost points but covers 3 pixels, hence the
    // 1 added to each side length. An empty box stays empty, which is how callers learn that
    // nothing was painted.
    if (!box.isEmpty) box = Rect::of(box.x, box.y, box.width + 1, box.height + 1);  // pixel cells, not centres
    return box;
}

// A software renderer over a surface of its own, for draws a snapshot does not show.
struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    // The surface is declared first and therefore made first, so the renderer's initialiser can
    // use it. If either step fails the renderer is null, and the tests assert on that before they
    // draw.
    SoftwareTarget(int width = 800, int height = 480)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    // The renderer draws into the surface, so it has to go first.
    ~SoftwareTarget() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    // The destructor frees both pointers, so a copy would free them a second time.
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    // SDL_PIXELFORMAT_RGBA32 puts the bytes in the order red, green, blue, alpha on every machine.
    // Rows are a pitch apart, not necessarily width times 4: with a pitch of 3200, pixel (2, 1)
    // starts at byte 3208. The coordinates are not checked against the surface.
    Color at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch) + size_t(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// A stage with a blue full-stage background, built in code.
struct RendererTest : ::testing::Test {
    Stage stage;
    Library library;
    backends::TtfTextMeasurer text;

    void SetUp() override {
        ASSERT_TRUE(text.ok()) << text.error();
        library.attach(stage.runtime());
        // Clips ask the runtime's measurer for their text bounds. Giving it the same object that
        // render() draws with makes measured and drawn text comparable.
        stage.runtime().measurer = &text;
        Symbol root;
        root.name = "Root";
        // This background is shape 0 of the root clip itself, not a child. Text tests recolour it
        // through shapes()[0], and child indices on the stage start with the first clip a test
        // adds.
        root.shapes.push_back(rectShape(Rect::of(0, 0, 800, 480), kBackground));
        library.add(root);
        stage.setRoot(library.instantiate("Root", "root", stage.runtime()));
        ASSERT_NE(stage.root(), nullptr);
    }

    // The rectangle lies in the clip's own coordinates and the clip stays at the origin, so for a
    // child of the root both are stage coordinates until a test moves the clip. The tree keeps the
    // clip alive; the returned pointer is only a handle to it.
    Clip* addRect(const std::string& name, Rect r, Color fill, Clip* parent = nullptr) {
        Clip::Ptr c = Clip::create(name, &stage.runtime());
        c->shapes().push_back(rectShape(r, fill));
        return (parent ? parent : stage.root())->addChild(c);
    }

    Clip* addTextField(const std::string& name, TextFieldDef def) {
        return stage.root()->addChild(Clip::createTextField(name, def, &stage.runtime()));
    }

    // A drawing that fails is recorded as a test failure without ending the test, and the caller
    // then gets an empty Image.
    Image render(bool overlay = false) {
        backends::SnapshotOptions options;
        options.text = &text;
        options.overlay = overlay;
        std::string error;
        std::optional<Image> img = backends::renderStageImage(stage, options, error);
        EXPECT_TRUE(img.has_value()) << error;
        return img ? *img : Image{};
    }
};

// --- shapes, transforms, alpha -------------------------------------------------

TEST_F(RendererTest, BackgroundFillsTheStage) {
    Image img = render();
    ASSERT_EQ(img.width, 800);
    ASSERT_EQ(img.height, 480);
    for (Point p : {Point{0, 0}, Point{799, 0}, Point{400, 240}, Point{0, 479}, Point{799, 479}})
        EXPECT_TRUE(near(img.at(int(p.x), int(p.y)), kBackground)) << p.x << "," << p.y << " " << show(img.at(int(p.x), int(p.y)));
}

TEST_F(RendererTest, AlphaMultipliesDownTheTreeAndBlends) {
    struct Case {
        double parentAlpha, childAlpha;
        Color expected;  // red over blue
    };
    // The alphas multiply to one share of red over the blue: 0.5 * 0.5 = 0.25 gives 255 * 0.25,
    // about 64, of red and leaves 191 of blue.
    const Case cases[] = {
        {1.0, 1.0, {255, 0, 0, 255}},
        {1.0, 0.5, {128, 0, 127, 255}},
        {0.5, 0.5, {64, 0, 191, 255}},
    };
    for (const Case& c : cases) {
        Clip* parent = stage.root()->addChild(Clip::create("mcParent", &stage.runtime()));
        parent->alpha = c.parentAlpha;
        Clip* child = addRect("mcChild", Rect::of(100, 100, 100, 100), kRed, parent);
        child->alpha = c.childAlpha;
        Image img = render();
        // The centre and a point on the rectangle's diagonal, where its two triangles meet.
        for (Point p : {Point{150, 150}, Point{120, 120}, Point{180, 180}})
            EXPECT_TRUE(near(img.at(int(p.x), int(p.y)), c.expected, 3))
                << "alpha " << c.parentAlpha << "*" << c.childAlpha << " at " << p.x << "," << p.y << ": "
                << show(img.at(int(p.x), int(p.y)));
        EXPECT_TRUE(near(img.at(250, 150), kBackground));
        // The next case draws at the same place, so this one has to be gone by then.
        stage.root()->removeChild(parent);
    }
}

TEST_F(RendererTest, HigherChildIndexPaintsOver) {
    addRect("mcUnder", Rect::of(100, 100, 100, 100), kRed);
    addRect("mcOver", Rect::of(150, 100, 100, 100), Color{0, 255, 0, 255});
    Image img = render();
    EXPECT_TRUE(near(img.at(125, 150), kRed));
    EXPECT_TRUE(near(img.at(175, 150), Color{0, 255, 0, 255}));  // overlap: the later child
    // The two rectangles are the root's only children, at indices 0 and 1. Swapping them turns the
    // paint order round, and the overlap changes from green to red.
    stage.root()->swapChildrenAt(0, 1);
    img = render();
    EXPECT_TRUE(near(img.at(175, 150), kRed));
}

TEST_F(RendererTest, NegativeScaleMirrorsAnAsymmetricShape) {
    // An "L": a tall bar on the left and a foot to the right along the bottom.
    Clip* c = stage.root()->addChild(Clip::create("mcL", &stage.runtime()));
    // Six points with an inward corner at (20, 80), so filling it as if it were convex would paint
    // the notch too.
    c->shapes().push_back(polygonShape({{0, 0}, {20, 0}, {20, 80}, {60, 80}, {60, 100}, {0, 100}}, kRed));
    c->x = 400;
    c->y = 100;
    Image plain = render();
    EXPECT_TRUE(near(plain.at(410, 120), kRed));         // the bar, right of the origin
    EXPECT_TRUE(near(plain.at(450, 190), kRed));         // the foot
    EXPECT_TRUE(near(plain.at(450, 120), kBackground));  // the notch of the L (concave part)
    EXPECT_TRUE(near(plain.at(350, 190), kBackground));

    // Mirroring happens about the clip's origin at x = 400. The foot's point 50 to the right, at
    // 450, moves to 350, and the bar's point at 410 moves to 390, so each check below is the
    // reflection of one above.
    c->scaleX = -1;
    Image mirrored = render();
    EXPECT_TRUE(near(mirrored.at(390, 120), kRed));
    EXPECT_TRUE(near(mirrored.at(350, 190), kRed));
    EXPECT_TRUE(near(mirrored.at(350, 120), kBackground));
    EXPECT_TRUE(near(mirrored.at(450, 190), kBackground));
    EXPECT_TRUE(near(mirrored.at(410, 120), kBackground));
}

TEST_F(RendererTest, RotationAndScaleApplyToShapes) {
    // A 100 x 10 bar turned 90 degrees about its clip's origin points down.
    Clip* c = addRect("mcBar", Rect::of(0, 0, 100, 10), kRed);
    c->x = 300;
    c->y = 100;
    c->rotation = 90;
    // The scale applies along the bar's own axes, before the turn: 10 high becomes 20, and the
    // quarter turn then lays the bar over x 280 to 300 and y 100 to 200. The points checked are
    // one inside, one to the right, one where the unturned bar would be and one just past the end.
    c->scaleY = 2;  // 20 wide once turned (extends to the left of x)
    Image img = render();
    EXPECT_TRUE(near(img.at(290, 190), kRed)) << show(img.at(290, 190));
    EXPECT_TRUE(near(img.at(310, 150), kBackground));
    EXPECT_TRUE(near(img.at(350, 105), kBackground));
    EXPECT_TRUE(near(img.at(290, 205), kBackground));
}

TEST_F(RendererTest, HiddenAndParkedClipsPaintNothing) {
    Clip* hidden = addRect("mcHidden", Rect::of(100, 100, 100, 100), kRed);
    hidden->visible = false;
    Clip* parent = stage.root()->addChild(Clip::create("mcHiddenParent", &stage.runtime()));
    parent->visible = false;
    // The child is visible in its own right, so the empty picture also proves that a hidden parent
    // hides what is below it.
    addRect("mcChildOfHidden", Rect::of(300, 100, 100, 100), kRed, parent);
    Clip* transparent = addRect("mcZeroAlpha", Rect::of(500, 100, 100, 100), kRed);
    transparent->alpha = 0;
    Clip* parked = addRect("mcParked", Rect::of(0, 0, 100, 100), kRed);
    parked->x = 100;
    // Far above the stage but still visible and opaque: it must leave no ink because of its place
    // alone.
    parked->y = -3000;
    Image img = render();
    EXPECT_TRUE(inkBox(img, kBackground).isEmpty) << "something painted";
}

TEST_F(RendererTest, EllipseCoversItsCentreButNotItsBoxCorners) {
    Clip* c = stage.root()->addChild(Clip::create("mcEllipse", &stage.runtime()));
    // The box gives a centre of (300, 150) and radii of 100 and 50. The point (205, 150) is 0.95
    // of the radius away and inside; for the corner (203, 103) the squares 0.97² + 0.94² add up to
    // 1.82, well outside.
    ShapeDef e = rectShape(Rect::of(200, 100, 200, 100), kRed);
    e.kind = ShapeKind::Ellipse;
    c->shapes().push_back(e);
    Image img = render();
    EXPECT_TRUE(near(img.at(300, 150), kRed));
    EXPECT_TRUE(near(img.at(205, 150), kRed));  // the ends of the long axis
    EXPECT_TRUE(near(img.at(300, 104), kRed));
    for (Point corner : {Point{203, 103}, Point{396, 103}, Point{203, 196}, Point{396, 196}})
        EXPECT_TRUE(near(img.at(int(corner.x), int(corner.y)), kBackground)) << corner.x << "," << corner.y;
}

TEST_F(RendererTest, RoundedCornersAndStrokes) {
    Clip* c = stage.root()->addChild(Clip::create("mcRound", &stage.runtime()));
    ShapeDef r = rectShape(Rect::of(100, 100, 200, 100), kRed);
    // The corner's arc is centred on (130, 130). The point (105, 105) lies about 35 from it, past
    // the radius of 30 and half the stroke's 6, so it must still show the background.
    r.cornerRadius = 30;
    r.stroke = Color{0, 255, 0, 255};
    r.strokeWidth = 6;
    c->shapes().push_back(r);
    Image img = render();
    EXPECT_TRUE(near(img.at(200, 150), kRed));
    EXPECT_TRUE(near(img.at(105, 105), kBackground)) << "corner rounded off";
    EXPECT_TRUE(near(img.at(200, 100), Color{0, 255, 0, 255})) << "stroke on the top edge " << show(img.at(200, 100));
    // The rectangle ends at x = 300, so this column is the first one outside it: the stroke has to
    // reach over the edge and not only lie within it.
    EXPECT_TRUE(near(img.at(300, 150), Color{0, 255, 0, 255})) << "stroke on the right edge";
    EXPECT_TRUE(near(img.at(200, 110), kRed)) << "stroke is only 6 wide";
}

TEST_F(RendererTest, UprightShapesCoverWhatTheirTrianglesCover) {
    // A square shape turned a quarter about its centre lies where it lay:
    // turned it is drawn as triangles, upright as runs of pixels, and the two
    // pictures may differ only in a few pixels along the curved edges.
    struct Case {
        const char* name;
        ShapeKind kind;
        double corner, strokeWidth;
        Color fill;
        int allowed;  // pixels that may differ
    };
    // Straight edges on whole pixels leave no room for a difference, hence 0. Only the curved
    // outlines get an allowance.
    const Case cases[] = {
        {"rectangle with a stroke", ShapeKind::Rect, 0, 1, kRed, 0},
        {"rectangle with a wide stroke", ShapeKind::Rect, 0, 5, kRed, 0},
        {"translucent rectangle", ShapeKind::Rect, 0, 0, Color{255, 0, 0, 128}, 0},
        {"rounded rectangle", ShapeKind::Rect, 20, 2, kRed, 80},
        {"circle with a stroke", ShapeKind::Ellipse, 0, 1, kRed, 150},
        {"translucent circle", ShapeKind::Ellipse, 0, 0, Color{255, 0, 0, 128}, 150},
    };
    for (const Case& c : cases) {
        Clip* clip = stage.root()->addChild(Clip::create("mcSquare", &stage.runtime()));
        // Centred on the clip's origin, so a quarter turn about that origin maps the square from
        // -60 to 60 onto itself.
        ShapeDef shape = rectShape(Rect::of(-60, -60, 120, 120), c.fill);
        shape.kind = c.kind;
        shape.cornerRadius = c.corner;
        shape.stroke = Color{0, 255, 0, 255};
        shape.strokeWidth = c.strokeWidth;
        clip->shapes().push_back(shape);
        clip->x = 400;
        clip->y = 240;
        const Image upright = render();
        clip->rotation = 90;
        const Image turned = render();
        int differ = 0;
        // The shape covers x 340 to 460 and y 180 to 300. The window adds 20 pixels on each side,
        // so paint spilled outside the shape is counted as well.
        for (int y = 160; y < 320; ++y)
            for (int x = 320; x < 480; ++x) differ += !near(upright.at(x, y), turned.at(x, y), 8);
        EXPECT_LE(differ, c.allowed) << c.name;
        // The centre is held to the tighter default tolerance: a translucent shape that blended
        // twice in one of the two ways would show here.
        EXPECT_TRUE(near(upright.at(400, 240), turned.at(400, 240))) << c.name;
        stage.root()->removeChild(clip);
    }
}

TEST_F(RendererTest, AScaledOutputGetsWholeRowsWithoutGaps) {
    // One and a half output pixels per stage unit: every output row inside a
    // shape is filled, and the shape ends where its scaled edges are.
    Clip* c = stage.root()->addChild(Clip::create("mcShapes", &stage.runtime()));
    ShapeDef ellipse = rectShape(Rect::of(100, 100, 100, 60), kRed);
    ellipse.kind = ShapeKind::Ellipse;
    ShapeDef rounded = rectShape(Rect::of(300, 101, 101, 61), kRed);
    rounded.cornerRadius = 10;
    rounded.stroke = kWhite;
    rounded.strokeWidth = 1;
    c->shapes() = {ellipse, rounded};
    // 1200 by 720 is the 800 by 480 stage at 1.5 times its size, matching the render scale set
    // below.
    SoftwareTarget target(1200, 720);
    ASSERT_NE(target.sdl, nullptr);
    SDL_RenderSetScale(target.sdl, 1.5f, 1.5f);
    {
        backends::Renderer renderer(target.sdl, &text);
        renderer.draw(stage);
        // SDL may hold draw calls back in a batch, so they are flushed before the surface's bytes
        // are read.
        SDL_RenderFlush(target.sdl);
    }
    auto pixel = [&target](int x, int y) { return target.at(x, y); };
    // In output pixels the ellipse runs from y = 150 to 240 and the rounded rectangle from 151.5
    // to 243, so every row in this range crosses both. The columns 225 and 525 are their middles,
    // at stage x 150 and 350.
    for (int y = 160; y < 230; ++y) {
        EXPECT_TRUE(near(pixel(225, y), kRed)) << "ellipse row " << y << " " << show(pixel(225, y));
        EXPECT_TRUE(near(pixel(525, y), kRed)) << "rounded rectangle row " << y;
    }
    EXPECT_TRUE(near(pixel(225, 147), kBackground)) << "above the ellipse";
    EXPECT_TRUE(near(pixel(225, 243), kBackground)) << "below the ellipse";
    EXPECT_TRUE(near(pixel(525, 150), kWhite)) << "the stroke on the top edge, an output pixel thick at least";
    EXPECT_TRUE(near(pixel(525, 153), kRed));
}

TEST_F(RendererTest, OnlyShapesOfTheCurrentFrameAreDrawn) {
    Symbol s;
    s.name = "Blink";
    s.frameCount = 2;
    s.frameSteps[1] = {{StepKind::Stop}};
    ShapeDef first = rectShape(Rect::of(0, 0, 50, 50), kRed);
    // The first and the last frame the shape is drawn in. The other shape starts at frame 2, and
    // the 0 as its end does not hide it there.
    first.frames = {1, 1};
    ShapeDef second = rectShape(Rect::of(100, 0, 50, 50), Color{0, 255, 0, 255});
    second.frames = {2, 0};
    s.shapes = {first, second};
    // Instances are made by the symbol's name, so the symbol has to be in the library before the
    // next line.
    library.add(s);
    Clip* c = stage.root()->addChild(library.instantiate("Blink", "mcBlink", stage.runtime()));
    c->y = 200;
    Image one = render();
    EXPECT_TRUE(near(one.at(25, 225), kRed));
    EXPECT_TRUE(near(one.at(125, 225), kBackground));
    ASSERT_TRUE(c->gotoAndStop(2));
    Image two = render();
    EXPECT_TRUE(near(two.at(25, 225), kBackground));
    EXPECT_TRUE(near(two.at(125, 225), Color{0, 255, 0, 255}));
}

TEST_F(RendererTest, VectorGraphicsRectsRoundRectsAndLines) {
    Clip* c = stage.root()->addChild(Clip::create("mcDrawn", &stage.runtime()));
    Graphics& g = c->graphics();
    g.beginFill(0xFF0000);
    g.drawRect(10, 10, 50, 50);
    g.drawRoundRect(100, 10, 80, 50, 40);
    g.endFill();
    // The line has no fill and is 4 wide about y = 30, so it covers roughly 28 to 32: y = 30 is
    // green and y = 36 is background again.
    g.lineStyle(4, 0x00FF00);
    g.moveTo(200, 30);
    g.lineTo(300, 30);
    Image img = render();
    EXPECT_TRUE(near(img.at(35, 35), kRed));
    EXPECT_TRUE(near(img.at(140, 35), kRed));
    EXPECT_TRUE(near(img.at(101, 11), kBackground)) << "round corner";
    EXPECT_TRUE(near(img.at(250, 30), Color{0, 255, 0, 255})) << show(img.at(250, 30));
    EXPECT_TRUE(near(img.at(250, 36), kBackground));
}

// --- text --------------------------------------------------------------------------

struct TextCase {
    // Also becomes the end of the generated test's name, once its spaces are replaced.
    const char* name;
    TextAlign align;
    bool wordWrap;
    const char* text;
};

// RendererTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TextDrawingTest : public RendererTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextDrawingTest, DrawnTextLiesWithinItsMeasuredBounds) {
    const TextCase& tc = GetParam();
    // White background so the ink is easy to find.
    stage.root()->shapes()[0].fill = kWhite;
    TextFieldDef def;
    def.rect = Rect::of(100, 100, 300, 120);
    def.text = tc.text;
    def.size = 20;
    def.color = Color{0, 0, 0, 255};
    def.align = tc.align;
    def.wordWrap = tc.wordWrap;
    def.multiline = tc.wordWrap;
    Clip* field = addTextField("txtCase", def);
    // Moves the field off the origin, so its own coordinates differ from the stage's. The measured
    // bounds have to pass through the global matrix before they can be compared with ink: a left
    // edge at 100 in the field is at 130 on the stage.
    field->x = 30;
    field->y = 40;

    Rect measured = field->textBounds();  // through the stage's measurer: ours
    Rect onStage = field->globalMatrix().apply(measured);
    Image img = render();
    Rect ink = inkBox(img, kWhite);
    ASSERT_FALSE(ink.isEmpty) << "no text drawn";
    // One pixel of leeway on each side, since measured bounds may be fractional while the ink box
    // counts whole pixels.
    EXPECT_GE(ink.left(), onStage.left() - 1) << tc.name;
    EXPECT_LE(ink.right(), onStage.right() + 1) << tc.name;
    EXPECT_GE(ink.top(), onStage.top() - 1) << tc.name;
    EXPECT_LE(ink.bottom(), onStage.bottom() + 1) << tc.name;
    // The ink fills the measured width (glyph side bearings aside): nothing is
    // measured much wider than it is drawn.
    EXPECT_GE(ink.width, measured.width - 4) << tc.name;
    auto size = text.measure(def, def.text, def.wordWrap ? def.rect.width - 4 : 0);
    EXPECT_DOUBLE_EQ(measured.width, size.width);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextDrawingTest,
    ::testing::Values(TextCase{"left", TextAlign::Left, false, "Hello, world"},
                      TextCase{"centre", TextAlign::Center, false, "Hello, world"},
                      TextCase{"right", TextAlign::Right, false, "Hello, world"},
                      TextCase{"cyrillic", TextAlign::Left, false, "Привет, мир"},
                      TextCase{"two lines", TextAlign::Center, false, "First line\nand the second one"},
                      TextCase{"wrapped", TextAlign::Left, true,
                               "A longer sentence that cannot fit on one line of this field and wraps"}),
    [](const ::testing::TestParamInfo<TextCase>& param) {
        std::string n = param.param.name;
        // gtest takes only letters, digits and underscores in these names, so "two lines" becomes
        // "two_lines".
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(RendererTest, AlignmentPlacesTheInk) {
    stage.root()->shapes()[0].fill = kWhite;
    std::vector<double> centres;
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        TextFieldDef def;
        // The field runs from x = 100 to 700 with its middle at 400. The short text's centre must
        // lie near the left end, at the middle and near the right end in turn.
        def.rect = Rect::of(100, 100, 600, 40);
        def.text = "Align me";
        def.size = 20;
        def.align = align;
        Clip* field = addTextField("txtAlign", def);
        Rect ink = inkBox(render(), kWhite);
        centres.push_back(ink.x + ink.width / 2);
        // Without this the ink box of the next alignment would take in this text too.
        stage.root()->removeChild(field);
    }
    EXPECT_LT(centres[0], 200);
    EXPECT_NEAR(centres[1], 400, 3);
    EXPECT_GT(centres[2], 600);
}

TEST_F(RendererTest, TextInAMirroredClipIsDrawnReadableInTheSameBox) {
    stage.root()->shapes()[0].fill = kWhite;
    TextFieldDef def;
    def.rect = Rect::of(0, 0, 120, 30);
    def.text = "Pexo";
    def.size = 18;
    def.color = Color{0, 0, 0, 255};
    // Unmirrored at x 100; mirrored (scaleX -1) with its box over the same place.
    Clip* field = addTextField("txtName", def);
    field->x = 100;
    const Image plain = render();
    stage.root()->removeChild(field);
    Clip::Ptr facing = Clip::create("mcFacingRight", &stage.runtime());
    // With the scale of -1 the field's 0 to 120 runs from 220 back to 100, the very box the
    // unmirrored field covered.
    facing->x = 220;
    facing->scaleX = -1;
    facing->addChild(Clip::createTextField("txtName", def, &stage.runtime()));
    stage.root()->addChild(facing);
    const Image mirrored = render();
    ASSERT_EQ(plain.rgba.size(), mirrored.rgba.size());
    // Every byte has to match, with no tolerance: the mirrored clip may change neither the glyphs'
    // shape nor their position, not even by part of a pixel.
    EXPECT_TRUE(plain.rgba == mirrored.rgba) << "the name is drawn mirrored or elsewhere";
}

TEST_F(RendererTest, DevelopersCaptionsShowOnlyInTheOverlay) {
    stage.root()->shapes()[0].fill = kWhite;
    struct Case {
        const char* name;
        bool debugOnly;
        bool playerSees;
    };
    // A scene's id, a character's frame label, a placeholder's id caption; a caption of the art.
    const Case cases[] = {{"txtSceneName", false, false}, {"txtPose", false, false},
                          {"txtName", true, false},       {"txtName", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.debugOnly ? " (debug)" : ""));
        TextFieldDef def;
        def.rect = Rect::of(10, 10, 300, 30);
        def.text = "CUARTO_DORMITORIO";
        def.size = 18;
        def.color = Color{0, 0, 0, 255};
        def.debugOnly = c.debugOnly;
        Clip* field = addTextField(c.name, def);
        EXPECT_EQ(inkBox(render(), kWhite).isEmpty, !c.playerSees);
        // Beyond where the overlay writes the instance name: the text itself.
        EXPECT_FALSE(inkBox(render(true), kWhite, Rect::of(150, 10, 200, 40)).isEmpty);
        stage.root()->removeChild(field);
    }
}

TEST_F(RendererTest, TextTooLongForItsBoxIsDrawnInsideIt) {
    stage.root()->shapes()[0].fill = kWhite;
    struct Case {
        const char* text;
        bool wordWrap;
        Rect box;
    };
    // All three start at size 18, which is too large for their box, so each has to be shrunk by
    // whichever side it overflows.
    const Case cases[] = {
        {"Пропустить вступление", false, Rect::of(100, 100, 140, 30)},  // one line shrinks to the width
        {"Intro überspringen und weiter", true, Rect::of(100, 100, 120, 44)},  // wraps, then shrinks to the height
        {"Unüberspringbar", true, Rect::of(100, 100, 80, 60)},  // a single word is never broken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextFieldDef def;
        def.rect = c.box;
        def.text = c.text;
        def.size = 18;
        def.wordWrap = c.wordWrap;
        def.multiline = c.wordWrap;
        def.color = Color{0, 0, 0, 255};
        Clip* field = addTextField("txtCaption", def);
        const Image drawn = render();
        const Rect ink = inkBox(drawn, kWhite);
        ASSERT_FALSE(ink.isEmpty);
        // No tolerance here: the ink itself may not leave the box by a single pixel.
        EXPECT_GE(ink.x, c.box.x);
        EXPECT_LE(ink.right(), c.box.right());
        EXPECT_GE(ink.y, c.box.y);
        EXPECT_LE(ink.bottom(), c.box.bottom());
        // What the clip reports is what is drawn, and it lies in the box too.
        const Rect reported = field->textBounds();
        // The field sits at the stage's origin, so its own coordinates can be compared with the
        // box directly.
        EXPECT_LE(reported.right(), c.box.right());
        EXPECT_LE(reported.bottom(), c.box.bottom() + 1);
        // Shows that the text was made smaller. Ink inside the box alone could also come from
        // cutting off the overflow.
        EXPECT_LT(field->textField()->fittedSize(text), 18);
        stage.root()->removeChild(field);
    }
}

TEST_F(RendererTest, TextColourAndGlow) {
    stage.root()->shapes()[0].fill = kWhite;
    TextFieldDef def;
    def.rect = Rect::of(100, 100, 400, 60);
    // Thick upright strokes, large and bold, leave pixels wholly inside a letter. Those carry the
    // pure text colour, while the edges are blends that the narrow tolerance would miss.
    def.text = "IIII";
    def.size = 40;
    def.bold = true;
    def.color = Color{255, 0, 0, 255};
    Clip* field = addTextField("txtGlow", def);
    Image plain = render();
    bool sawRed = false, sawGreen = false;
    for (int y = 100; y < 160; ++y)
        for (int x = 100; x < 500; ++x) {
            sawRed |= near(plain.at(x, y), kRed, 10);
            sawGreen |= near(plain.at(x, y), Color{0, 255, 0, 255}, 10);
        }
    EXPECT_TRUE(sawRed);
    EXPECT_FALSE(sawGreen);

    // The glow is set on a field that was drawn before, so the second picture must not reuse the
    // text as it was drawn without it.
    field->textField()->def.glow = Glow{Color{0, 255, 0, 255}, 8, 2};
    Image glowing = render();
    sawRed = sawGreen = false;
    for (int y = 100; y < 160; ++y)
        for (int x = 100; x < 500; ++x) {
            sawRed |= near(glowing.at(x, y), kRed, 10);
            sawGreen |= near(glowing.at(x, y), Color{0, 255, 0, 255}, 10);
        }
    EXPECT_TRUE(sawRed) << "the text stays on top of its glow";
    EXPECT_TRUE(sawGreen);
}

TEST_F(RendererTest, AGlowingLineIsDrawnOnceAndFadesAsAWhole) {
    stage.root()->shapes()[0].fill = kWhite;
    TextFieldDef def;
    def.rect = Rect::of(100, 100, 400, 60);
    def.text = "Glow";
    def.size = 30;
    def.color = Color{255, 0, 0, 255};
    def.glow = Glow{Color{0, 160, 0, 255}, 8, 2};
    Clip* field = addTextField("txtGlow", def);
    const Image full = render();
    field->alpha = 0.5;
    const Image half = render();
    // Half of the whole picture over the white stage: the glow does not show
    // through the faded text.
    int inked = 0;
    for (int y = 100; y < 160; ++y)
        for (int x = 100; x < 500; ++x) {
            const Color f = full.at(x, y), h = half.at(x, y);
            inked += !near(f, kWhite, 8);
            // Half of the colour over white, rounded: the glow's (0, 160, 0) becomes (128, 208,
            // 128). If glow and text were faded one by one, the glow would shine through the
            // letters and those pixels would miss this value.
            const Color expected{uint8_t((f.r + 255 + 1) / 2), uint8_t((f.g + 255 + 1) / 2), uint8_t((f.b + 255 + 1) / 2), 255};
            // Ends the test at the first wrong pixel; an EXPECT could report each of the 24000.
            ASSERT_TRUE(near(h, expected, 3)) << x << "," << y << ": " << show(h) << " for " << show(expected);
        }
    // Two blank pictures would pass the comparison above, so a fair amount of ink is required as
    // well.
    EXPECT_GT(inked, 200);

    SoftwareTarget target;
    ASSERT_NE(target.sdl, nullptr);
    // The statistics belong to a Renderer, and render() hands back only the picture, so the stage
    // is drawn once more here.
    backends::Renderer renderer(target.sdl, &text);
    renderer.draw(stage);
    EXPECT_EQ(renderer.lastStats().textRuns, 1) << "the glow is in the line's texture";
}

// A glow looks as its eight translucent copies of the text drawn one over
// the other would, with the text itself on top.
TEST_F(RendererTest, AGlowLooksLikeItsCopiesDrawnOneOverTheOther) {
    stage.root()->shapes()[0].fill = kWhite;
    TextFieldDef def;
    def.rect = Rect::of(100, 100, 400, 60);
    def.text = "Glow 42";
    def.size = 30;
    def.bold = true;
    def.color = Color{255, 0, 0, 255};
    def.glow = Glow{Color{0, 160, 0, 255}, 8, 1};  // a reach of 2 pixels, each copy half opaque
    Clip* glowing = addTextField("txtGlow", def);
    const Image baked = render();
    glowing->removeFromParent();

    def.glow.reset();
    const Color ink = def.color;
    // The glow's colour with an alpha of 128, about half of 255.
    def.color = Color{0, 160, 0, 128};
    for (int i = 0; i < 8; ++i) {
        // Eight directions, 45 degrees apart. With the reach of 2 and rounding to whole pixels,
        // step 0 is shifted by (2, 0), step 1 by (1, 1) and step 2 by (0, 2).
        const double t = i * 3.14159265358979323846 / 4;
        TextFieldDef copy = def;
        copy.rect.x += std::round(std::cos(t) * 2);
        copy.rect.y += std::round(std::sin(t) * 2);
        addTextField("txtCopy" + std::to_string(i), copy);
    }
    def.color = ink;
    // Added after the copies, so it has the highest index and is painted over them.
    addTextField("txtText", def);
    const Image copies = render();

    int worst = 0, inked = 0;
    // Reaches 10 pixels beyond the field on every side, since the glow spreads past the text.
    for (int y = 90; y < 170; ++y)
        for (int x = 90; x < 510; ++x) {
            const Color a = baked.at(x, y), b = copies.at(x, y);
            // Keeps the largest difference of any one channel, so a single pixel that is off
            // counts as much as many.
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            inked += !near(b, kWhite, 8);
        }
    EXPECT_GT(inked, 200);
    EXPECT_LE(worst, 6) << "no more than the rounding of eight blends of 8-bit colours apart";
}

// A window draws a picture again only when it would differ: the recording of
// a stage tells whether anything drawn changed since the last replay.
TEST_F(RendererTest, ARecordingTellsWhetherThePictureChangedSinceTheLastDrawing) {
    SoftwareTarget target;
    ASSERT_NE(target.sdl, nullptr);
    {
        backends::Renderer renderer(target.sdl, &text);
        Clip* box = addRect("mcBox", Rect::of(10, 10, 50, 50), kRed);
        TextFieldDef def;
        def.rect = Rect::of(100, 100, 300, 40);
        def.text = "Hola";
        def.size = 20;
        def.color = kWhite;
        Clip* caption = addTextField("txtCaption", def);
        struct Case {
            std::string what;
            std::function<void()> change;
            bool changed;
        };
        // The cases build on each other and their order matters: each change stays in place for
        // the ones after it, and the answer is always about the step from the picture before.
        // "Nothing" follows a change both times, to show that the change is reported once.
        const std::vector<Case> cases = {
            {"the first picture", [] {}, true},
            {"nothing", [] {}, false},
            {"a clip moved", [&] { box->x += 1; }, true},
            {"a clip moved back and forth", [&] { box->x += 1; box->x -= 1; }, false},
            {"rounded corners", [&] { box->shapes()[0].cornerRadius = 10; }, true},
            {"a text changed", [&] { caption->setText("Adios"); }, true},
            {"a glow", [&] { caption->textField()->def.glow = Glow{Color{0, 255, 0, 255}, 8, 2}; }, true},
            {"a fainter clip", [&] { box->alpha = 0.5; }, true},
            {"a mask", [&] { box->setMask(caption); }, true},
            {"nothing again", [] {}, false},
        };
        for (const Case& c : cases) {
            c.change();
            EXPECT_EQ(renderer.record(stage), c.changed) << c.what;
            // Replaying makes this recording the picture drawn last, the one the next record() is
            // compared with.
            renderer.replay();
        }
        EXPECT_FALSE(renderer.record(stage)) << "recorded but not drawn: still the picture drawn last";
        box->visible = false;
        // Hiding the box differs from the picture drawn. It is not replayed, so showing the box
        // again brings the stage back to that picture, and the next recording reports no change.
        EXPECT_TRUE(renderer.record(stage));
        box->visible = true;
        EXPECT_FALSE(renderer.record(stage)) << "compared with the picture drawn, not the one recorded";
    }
}

TEST_F(RendererTest, OverlayWritesNamesNearBounds) {
    Clip* c = addRect("mcLabelled", Rect::of(300, 200, 100, 100), kRed);
    (void)c;
    Image without = render(false);
    Image with = render(true);
    // The label sits at the clip's top-left corner, over the red.
    Rect area = Rect::of(300, 200, 60, 12);
    // Red serves as the background here, so any pixel that is not red counts as ink. Without the
    // overlay the area is plain red; with it, only the label can have changed it.
    EXPECT_TRUE(inkBox(without, kRed, area).isEmpty);
    EXPECT_FALSE(inkBox(with, kRed, area).isEmpty);
}

// --- measuring and line breaking -------------------------------------------------

TEST(TextMeasuring, CyrillicIsMeasuredByGlyphsNotBytes) {
    backends::TtfTextMeasurer text;
    ASSERT_TRUE(text.ok()) << text.error();
    TextFieldDef def;
    def.size = 16;
    double cyrillic = text.measure(def, "Привет", 0).width;  // 6 letters, 12 bytes
    double latin = text.measure(def, "Privet", 0).width;
    EXPECT_GT(cyrillic, 0);
    // Counting bytes would make the Cyrillic word about twice as wide as the Latin one, outside
    // this range. The two words need not be equal, as the letters differ in width.
    EXPECT_LT(cyrillic, latin * 1.5);
    EXPECT_GT(cyrillic, latin * 0.7);
}

TEST(TextMeasuring, LinesAndWrappingGrowTheHeight) {
    backends::TtfTextMeasurer text;
    ASSERT_TRUE(text.ok()) << text.error();
    TextFieldDef def;
    def.size = 14;
    auto one = text.measure(def, "word", 0);
    EXPECT_GT(one.height, 0);
    // All three line ends count as one break. Taking "\r\n" as two would give three lines and a
    // height of 3 instead of 2.
    for (const char* breaks : {"word\nword", "word\rword", "word\r\nword"})
        EXPECT_DOUBLE_EQ(text.measure(def, breaks, 0).height, 2 * one.height) << breaks;
    auto wide = text.measure(def, "one two three four five six", 0);
    // Half the unwrapped width forces at least one break, and each single word is narrower than
    // that, so every line can keep within it.
    auto wrapped = text.measure(def, "one two three four five six", wide.width / 2);
    EXPECT_LE(wrapped.width, wide.width / 2);
    EXPECT_GE(wrapped.height, 2 * one.height);
    auto bold = text.measure(TextFieldDef{.size = 14, .bold = true}, "word", 0);
    EXPECT_GT(bold.width, one.width);
}

TEST(TextMeasuring, AMissingFontFallsBackToTheApproximation) {
    // A path that cannot exist, so the font fails to load while the object itself is still made.
    backends::TtfTextMeasurer text("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(text.ok());
    EXPECT_NE(text.error().find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << text.error();
    TextFieldDef def;
    def.size = 10;
    auto got = text.measure(def, "Привет\nmir", 0);
    // The sample has Cyrillic letters and a line break, so both have to match the approximation.
    // Callers must still check for a font: asking for one returns null.
    auto expected = ApproximateTextMeasurer{}.measure(def, "Привет\nmir", 0);
    EXPECT_DOUBLE_EQ(got.width, expected.width);
    EXPECT_DOUBLE_EQ(got.height, expected.height);
    EXPECT_EQ(text.font(12, false), nullptr);
}

TEST(LineBreaking, BreaksAndWraps) {
    // One unit per code point, so widths are easy to reason about.
    auto width = [](std::string_view s) {
        return double(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    struct Case {
        const char* text;
        double wrap;
        std::vector<std::string> lines;
    };
    // A wrap width of 0 means no limit, and a line exactly as wide as the limit still fits: "the
    // cat" is 7 wide and stays whole at 7, but breaks at 6.
    const Case cases[] = {
        {"", 0, {""}},
        {"one line", 0, {"one line"}},
        {"a\nb", 0, {"a", "b"}},
        {"a\rb", 0, {"a", "b"}},
        {"a\r\nb", 0, {"a", "b"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"a\n", 0, {"a", ""}},
        {"the cat sat", 7, {"the cat", "sat"}},
        {"the cat sat", 6, {"the", "cat", "sat"}},
        {"the  cat", 4, {"the", "cat"}},                 // the break swallows every space
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},       // a word wider than the line is cut
        {"ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
        {"ПриветМир", 4, {"Прив", "етМи", "р"}},         // cut between letters, never inside one
        {"кот и пёс", 5, {"кот и", "пёс"}},
        {"x", 0.5, {"x"}},                               // narrower than one letter still moves on
        {"wrap\nand break", 5, {"wrap", "and", "break"}},
    };
    for (const Case& c : cases) EXPECT_EQ(backends::breakLines(c.text, c.wrap, width), c.lines) << c.text << " @" << c.wrap;
}

TEST(LineBreaking, DrawnAndMeasuredLayoutAreTheSame) {
    backends::TtfTextMeasurer text;
    ASSERT_TRUE(text.ok()) << text.error();
    TextFieldDef def;
    def.size = 18;
    const char* sample = "Съешь же ещё этих мягких французских булок, да выпей чаю";
    backends::TextLayout layout = text.layout(def, sample, 200);
    auto size = text.measure(def, sample, 200);
    // Makes sure the sample really wraps; otherwise the comparisons would hold for one line
    // without testing the breaks.
    EXPECT_GT(layout.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(size.width, layout.width);
    EXPECT_DOUBLE_EQ(size.height, layout.height);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, 200) << line.text;
}

// --- tessellation -----------------------------------------------------------------

double triangleArea(const std::vector<Point>& p, const std::vector<int>& idx) {
    double sum = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Point &a = p[size_t(idx[i])], &b = p[size_t(idx[i + 1])], &c = p[size_t(idx[i + 2])];
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

TEST(Tessellation, EarClippingCoversConcavePolygonsExactly) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        double area;
    };
    // The expected areas come from splitting the shapes: the L is a bar of 1600 and a foot of
    // 1200, the U a square of 900 less a notch of 200. The star's 0 is filled in below.
    std::vector<Case> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"L", {{0, 0}, {20, 0}, {20, 80}, {60, 80}, {60, 100}, {0, 100}}, 20 * 80 + 60 * 20},
        {"U", {{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 0}, {30, 0}, {30, 30}, {0, 30}}, 30 * 30 - 10 * 20},
        {"star", {{50, 0}, {61, 35}, {98, 35}, {68, 57}, {79, 91}, {50, 70}, {21, 91}, {32, 57}, {2, 35}, {39, 35}}, 0},
        {"collinear points", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, 100},
    };
    // The star's area by the shoelace formula.
    auto shoelace = [](const std::vector<Point>& p) {
        double s = 0;
        // The second index trails one behind the first and starts at the last point, so the edge
        // that closes the polygon is included.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) s += p[j].x * p[i].y - p[i].x * p[j].y;
        return std::abs(s) / 2;
    };
    // Picks the star by its position, so a case put in before it would have to move this index
    // too.
    cases[3].area = shoelace(cases[3].points);
    for (auto& c : cases) {
        for (bool reversed : {false, true}) {
            std::vector<Point> pts = c.points;
            // Points may come clockwise or counter-clockwise, and the covered area must be the
            // same both ways.
            if (reversed) std::reverse(pts.begin(), pts.end());
            std::vector<int> idx = backends::triangulate(pts);
            EXPECT_EQ(idx.size() % 3, 0u);
            EXPECT_NEAR(triangleArea(pts, idx), c.area, 1e-6) << c.name << (reversed ? " reversed" : "");
        }
    }
}

TEST(Tessellation, DegenerateInputIsHarmless) {
    EXPECT_TRUE(backends::triangulate({}).empty());
    EXPECT_TRUE(backends::triangulate({{0, 0}, {1, 1}}).empty());
    // Three points, but on one line: with no area to cover there is no triangle either.
    EXPECT_TRUE(backends::triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
    // A bow tie is not simple; it still comes back as whole triangles.
    std::vector<int> bowtie = backends::triangulate({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    EXPECT_EQ(bowtie.size() % 3, 0u);
    // A stroke needs at least two points, even when it is closed, and a width above 0. The ellipse
    // below has a box without width, so it gets no outline.
    EXPECT_TRUE(backends::strokeTriangles({{0, 0}}, 2, true).empty());
    EXPECT_TRUE(backends::strokeTriangles({{0, 0}, {10, 0}}, 0, false).empty());
    EXPECT_TRUE(backends::ellipseOutline(Rect::of(0, 0, 0, 10), 16).empty());
}

// Paints runs into a grid of that size: how often each pixel was painted.
std::vector<int> paintRuns(const std::vector<backends::PixelRun>& runs, int width, int height) {
    // Row by row: pixel (x, y) is cell y * width + x. Each cell counts instead of being a flag, so
    // overlapping runs show up as 2. Pixels outside the grid are dropped.
    std::vector<int> grid(size_t(width) * size_t(height), 0);
    for (const auto& r : runs)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height) ++grid[size_t(y) * size_t(width) + size_t(x)];
    return grid;
}

TEST(PixelRuns, CoverEachPixelOfTheShapeOnce) {
    using backends::RoundedBox;
    struct Case {
        const char* name;
        RoundedBox outer;
        std::optional<RoundedBox> hole;
        size_t runs;   // 0: not checked
        int pixels;    // -1: near the area of the shape
        double area;
    };
    // A box is given with its corner radii; radii of half its sides make it an ellipse, as 40 and
    // 20 do for 80 by 40. The frame has 100 - 64 = 36 pixels in 4 runs. The half-pixel box starts
    // at 10.5 and is 3 wide, and still covers 3 columns by 2 rows.
    const Case cases[] = {
        // Whole-pixel sides cover exactly the pixels inside: one run.
        {"rectangle", {Rect::of(10, 20, 30, 5)}, std::nullopt, 1, 150, 0},
        // Corners cut down to whole pixels, as the software triangles do.
        {"half-pixel rectangle", {Rect::of(10.5, 20.5, 3, 2)}, std::nullopt, 1, 6, 0},
        {"frame", {Rect::of(0, 0, 10, 10)}, RoundedBox{Rect::of(1, 1, 8, 8)}, 4, 36, 0},
        {"ellipse", {Rect::of(10, 10, 80, 40), 40, 20}, std::nullopt, 0, -1, 3.14159265 * 40 * 20},
        {"rounded rectangle", {Rect::of(10, 10, 80, 40), 10, 10}, std::nullopt, 0, -1, 80 * 40 - (4 - 3.14159265) * 100},
        {"ring", {Rect::of(10, 10, 60, 60), 30, 30}, RoundedBox{Rect::of(20, 20, 40, 40), 20, 20}, 0, -1,
         3.14159265 * (900 - 400)},
        {"outside the limits", {Rect::of(-50, -50, 40, 40)}, std::nullopt, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<backends::PixelRun> runs;
        backends::appendPixelRuns(c.outer, c.hole ? &*c.hole : nullptr, 100, 100, runs);
        std::vector<int> grid = paintRuns(runs, 100, 100);
        // A pixel covered twice would be blended twice, and a translucent shape would show a
        // darker seam there.
        EXPECT_LE(*std::max_element(grid.begin(), grid.end()), 1) << c.name << ": a pixel painted twice";
        const int painted = std::accumulate(grid.begin(), grid.end(), 0);
        if (c.pixels >= 0) {
            EXPECT_EQ(painted, c.pixels) << c.name;
        } else {
            // Whole pixels only approximate a curved edge, so the count may be 3 % off the exact
            // area.
            EXPECT_NEAR(painted, c.area, c.area * 0.03) << c.name;
        }
        if (c.runs) {
            EXPECT_EQ(runs.size(), c.runs) << c.name;
        }
        for (const auto& r : runs) EXPECT_TRUE(r.width > 0 && r.height > 0) << c.name;
    }
    // A shape over the edge of the limits is cut there.
    std::vector<backends::PixelRun> runs;
    // The box spans x -5 to 15 and y 90 to 110. Cut to 0..100 both ways, 15 columns and 10 rows
    // are left in a single run.
    backends::appendPixelRuns({Rect::of(-5, 90, 20, 20)}, nullptr, 100, 100, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].x, 0);
    EXPECT_EQ(runs[0].width, 15);
    EXPECT_EQ(runs[0].height, 10);
}

// --- the renderer's cache ------------------------------------------------------------

TEST_F(RendererTest, TextTexturesAreMadeOnceAndReused) {
    TextFieldDef def;
    def.rect = Rect::of(10, 10, 300, 30);
    def.text = "Cached";
    def.size = 16;
    addTextField("txtCached", def);
    SoftwareTarget target;
    ASSERT_NE(target.sdl, nullptr);
    {
        backends::Renderer renderer(target.sdl, &text);
        renderer.draw(stage);
        // The statistics are those of the latest draw only: the second draw below reports 0
        // textures made, though one is still held.
        EXPECT_EQ(renderer.lastStats().texturesCreated, 1);
        EXPECT_EQ(renderer.lastStats().textRuns, 1);
        renderer.draw(stage);
        EXPECT_EQ(renderer.lastStats().texturesCreated, 0);
        EXPECT_EQ(renderer.cachedTextures(), 1u);
        stage.root()->child("txtCached")->setText("Changed");
        // The old text is no longer drawn, so its texture is released once it has gone unused for
        // the lifetime. The 40 extra draws leave room for a clean-up that does not run on every
        // draw.
        for (uint64_t i = 0; i < backends::Renderer::textureLifetime + 40; ++i) renderer.draw(stage);
        EXPECT_EQ(renderer.cachedTextures(), 1u) << "the old text's texture is released";
    }
}

// --- PNG files -----------------------------------------------------------------------

struct PngTest : RendererTest {
    std::filesystem::path dir;
    void SetUp() override {
        // This SetUp replaces the base one, so it has to call it; without the call there would be
        // no stage to save.
        RendererTest::SetUp();
        // Process id and test name together keep test programs that run side by side out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("pexo-render-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PngTest, WrittenFileReadsBackWithTheSizeAndPixels) {
    addRect("mcMark", Rect::of(10, 20, 30, 40), kRed);
    std::filesystem::path file = dir / "frame.png";
    std::string error;
    ASSERT_TRUE(backends::saveStagePng(stage, file, {}, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "frame.png.tmp"));

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // libpng's simple reader works in two steps. This one reads the header and with it the size;
    // the wanted format is set next, because the buffer size on the line after it depends on both.
    // The second step then fills the buffer.
    ASSERT_TRUE(png_image_begin_read_from_file(&png, file.c_str())) << png.message;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) << png.message;
    EXPECT_EQ(png.width, 800u);
    EXPECT_EQ(png.height, 480u);
    auto at = [&](int x, int y) {
        // Four bytes a pixel and 800 pixels a row: (20, 30) starts at byte (30 * 800 + 20) * 4 =
        // 96080.
        size_t i = (size_t(y) * 800 + size_t(x)) * 4;
        return Color{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    };
    EXPECT_EQ(at(20, 30), kRed);
    EXPECT_EQ(at(100, 100), kBackground);
    png_image_free(&png);
}

TEST_F(PngTest, AMissingFolderFailsAndLeavesNothing) {
    std::filesystem::path file = dir / "no-such-folder" / "frame.png";
    std::string error;
    EXPECT_FALSE(backends::saveStagePng(stage, file, {}, error));
    EXPECT_NE(error.find("frame.png"), std::string::npos) << error;
    // Saving does not make the missing folder, and the check below shows that nothing was left in
    // the parent either.
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(PngTest, ReplacingAFileLeavesOnlyTheNewOne) {
    std::filesystem::path file = dir / "frame.png";
    std::string error;
    ASSERT_TRUE(backends::saveStagePng(stage, file, {}, error)) << error;
    // Covers the whole stage, so any pixel, here the first one, tells the new picture from the
    // old.
    addRect("mcMark", Rect::of(0, 0, 800, 480), kRed);
    ASSERT_TRUE(backends::saveStagePng(stage, file, {}, error)) << error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, file.c_str()));
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ((Color{pixels[0], pixels[1], pixels[2], pixels[3]}), kRed);
    png_image_free(&png);
}

TEST(PngWriting, AnEmptyPictureIsRefused) {
    std::string error;
    std::filesystem::path file = std::filesystem::temp_directory_path() / "pexo-empty-picture.png";
    EXPECT_FALSE(backends::writePng(Image{}, file, error));
    EXPECT_FALSE(error.empty());
    // The name is fixed and lies in the shared temporary folder, so a file of that name left by
    // something else would make this check fail.
    EXPECT_FALSE(std::filesystem::exists(file));
}

// --- the window, under SDL's dummy video driver ---------------------------------------

TEST(KeyCodes, BrowserCodesOfSdlKeys) {
    struct Case {
        SDL_Keycode key;
        int code;
    };
    // The codes are those of a browser's keyCode: letters use their capital, so SDLK_a is 65. Keys
    // that exist twice share a code, such as both Enter keys with 13, but keypad digits have their
    // own, 96 to 105. A key with no code in the table gives 0.
    const Case cases[] = {
        {SDLK_a, 65},       {SDLK_z, 90},        {SDLK_0, 48},     {SDLK_9, 57},     {SDLK_F1, 112},
        {SDLK_F12, 123},    {SDLK_LEFT, 37},     {SDLK_UP, 38},    {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},
        {SDLK_ESCAPE, 27},  {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32}, {SDLK_BACKSPACE, 8},
        {SDLK_TAB, 9},      {SDLK_LSHIFT, 16},   {SDLK_RCTRL, 17}, {SDLK_DELETE, 46}, {SDLK_KP_0, 96},
        {SDLK_KP_9, 105},   {SDLK_COMMA, 188},   {SDLK_MENU, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(backends::browserKeyCode(c.key), c.code) << SDL_GetKeyName(c.key);
}

struct WindowTest : ::testing::Test {
    Stage stage;
    backends::TtfTextMeasurer text;
    // The names of the callbacks in the order they came, so tests can compare the order as well as
    // the calls.
    std::vector<std::string> calls;
    bool closes = true;  // what the close callback answers
    std::unique_ptr<backends::SdlWindow> window;

    // Opens the window over a stage of 800 by 480. With another size the stage no longer fills the
    // window, which the pointer test uses.
    void open(int width = 800, int height = 480) {
        backends::WindowOptions options;
        options.width = width;
        options.height = height;
        backends::WindowCallbacks cb;
        cb.activate = [this] { calls.push_back("activate"); };
        cb.deactivate = [this] { calls.push_back("deactivate"); };
        cb.backDown = [this] { calls.push_back("backDown"); };
        cb.backUp = [this] { calls.push_back("backUp"); };
        cb.closeRequested = [this] {
            calls.push_back("close");
            return closes;
        };
        auto opened = backends::SdlWindow::open(stage, &text, options, cb);
        if (!opened.window) GTEST_SKIP() << "SDL's dummy video driver is missing: " << opened.error;
        window = std::move(opened.window);
        // Opening a window queues events of its own. Dropping them, and any calls made so far,
        // leaves each test with only what it pushes itself.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        calls.clear();
    }
    void SetUp() override {
        // These tests are about our event handling, so they always use SDL's
        // headless driver, whatever display the tests happen to run under.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        Clip::Ptr root = Clip::create("root", &stage.runtime());
        root->shapes().push_back(rectShape(Rect::of(0, 0, 800, 480), kBackground));
        stage.setRoot(root);
    }
    void TearDown() override {
        // The window goes first, so that events caused by closing it are flushed too and cannot
        // reach the next test.
        window.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // Only queues the event; nothing is delivered until the window polls. The window id ties the
    // event to the window under test.
    void key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        SDL_PushEvent(&e);
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowTest, KeysGoToTheStageAndBackGoesToTheCallback) {
    open();
    std::vector<int> downs;
    stage.addKeyListener(true, "t", [&](KeyEvent& e) { downs.push_back(e.keyCode); });
    key(SDLK_a, true);
    key(SDLK_ESCAPE, true);
    key(SDLK_BACKSPACE, true);
    key(SDLK_BACKSPACE, true, true);  // auto-repeat of the back key is not a second press
    key(SDLK_BACKSPACE, false);
    key(SDLK_AC_BACK, true);
    key(SDLK_AC_BACK, false);
    ASSERT_TRUE(window->pollEvents());
    // Only A and Escape reached the stage. Backspace and the platform's back key went to the
    // callbacks instead, one down and one up for each press.
    EXPECT_EQ(downs, (std::vector<int>{65, 27}));
    EXPECT_TRUE(stage.isKeyDown(65));
    EXPECT_EQ(calls, (std::vector<std::string>{"backDown", "backUp", "backDown", "backUp"}));

    // Losing the focus releases held keys, so none stays stuck down.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->pollEvents());
    EXPECT_FALSE(stage.isKeyDown(65));
    EXPECT_FALSE(stage.isKeyDown(27));
    EXPECT_EQ(calls.back(), "activate");
    EXPECT_EQ(calls[calls.size() - 2], "deactivate");
}

TEST_F(WindowTest, F3TogglesTheOverlayWithoutReachingTheGame) {
    open();
    std::vector<int> downs;
    stage.addKeyListener(true, "t", [&](KeyEvent& e) { downs.push_back(e.keyCode); });
    EXPECT_FALSE(window->overlay());
    key(SDLK_F3, true);
    // The release is sent too: neither half of the key may reach the game, nor may the release
    // switch the overlay back.
    key(SDLK_F3, false);
    ASSERT_TRUE(window->pollEvents());
    EXPECT_TRUE(window->overlay());
    EXPECT_TRUE(downs.empty());
}

TEST_F(WindowTest, TouchAndMouseArriveInStageCoordinatesThroughTheLetterbox) {
    // The height fits exactly, so the stage is drawn at its own size, and half of the 1600 less
    // 800 stays free on each side.
    open(1600, 480);  // bars of 400 pixels left and right of the stage
    Clip* root = stage.root();
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        // Records the stage's pointer as it is when the listener runs, so it also checks that the
        // position was updated before the listener was called.
        return [&seen, what, this](PointerEvent&) {
            seen.push_back(std::string(what) + " " + std::to_string(int(std::lround(stage.pointer().x))) + "," +
                           std::to_string(int(std::lround(stage.pointer().y))));
        };
    };
    root->addListener(PointerEventType::Down, "t", record("down"));
    root->addListener(PointerEventType::Up, "t", record("up"));

    // SDL maps the position onto the viewport inside SDL_PushEvent, in place,
    // so every event is built afresh.
    auto finger = [](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event f{};
        f.type = type;
        f.tfinger.touchId = 7;
        f.tfinger.fingerId = id;
        // Touch positions are shares of the window, from 0 to 1: 0.375 * 1600 = 600, less the bar
        // of 400, is 200, and 0.5 * 480 is 240.
        f.tfinger.x = x;
        f.tfinger.y = 0.5f;
        SDL_PushEvent(&f);
    };
    finger(SDL_FINGERDOWN, 1, 0.375f);  // window x 600: 200 into the stage
    finger(SDL_FINGERDOWN, 2, 0.6f);    // a second finger while the first is down is ignored
    // The second finger's release is ignored as well; it must not end the first finger's press.
    finger(SDL_FINGERUP, 2, 0.6f);
    finger(SDL_FINGERUP, 1, 0.375f);

    // The mouse SDL makes up from a touch is not delivered a second time.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    // This id is how SDL marks such an event. It has the same place as the touch, so if it got
    // through there would be a second "down 200,240" in the list.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    synthetic.button.windowID = SDL_GetWindowID(window->sdlWindow());
    synthetic.button.x = 600;
    synthetic.button.y = 240;
    SDL_PushEvent(&synthetic);

    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = 0;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.windowID = SDL_GetWindowID(window->sdlWindow());
    mouse.button.x = 1000;  // window x 1000: 600 into the stage
    mouse.button.y = 120;
    SDL_PushEvent(&mouse);
    ASSERT_TRUE(window->pollEvents());
    EXPECT_EQ(seen, (std::vector<std::string>{"down 200,240", "up 200,240", "down 600,120"}));
}

TEST_F(WindowTest, TheLoopEndsWhenTheTickSaysSoOrTheWindowCloses) {
    open();
    // A frame every 4 ms keeps the test short, since the loop runs in real time.
    stage.setFrameRate(250);
    int frames = 0;
    // The tick that answers false is still counted, so the loop ends with 3, and ending it this
    // way does not mark the window as closed.
    window->run([&] { return ++frames < 3; });
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(window->closed());

    frames = 0;
    window->run([&] {
        if (++frames == 2) {
            // Pushed during the second tick and handled before a third one can start, so the count
            // stays at 2 although the tick would go on to 100.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return frames < 100;
    });
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(window->closed());
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
}

// An application that ends later (a game saving first) keeps the window and
// its frames running until its tick says so.
TEST_F(WindowTest, AWindowWhoseApplicationEndsLaterStaysUntilTheTickSaysSo) {
    // The callback reads this when it is called, so the answer to the close request is no.
    closes = false;
    open();
    stage.setFrameRate(250);
    int frames = 0;
    window->run([&] {
        // True on one tick only, so there is a single request to close and a single "close" in the
        // list.
        if (++frames == 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return frames < 6;
    });
    // The refused request did not stop the frames: the loop ran on until the tick itself answered
    // false at 6.
    EXPECT_EQ(frames, 6);
    EXPECT_FALSE(window->closed());
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
}

}  // namespace
