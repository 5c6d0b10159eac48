// Drawing a busy stage with the software renderer, as snapshots and the
// headless runs do: 2,000 clips of every shape kind, some turned, mirrored,
// translucent or carrying text.
#include <benchmark/benchmark.h>


#include "bench_draw.h"
#include "backends/ttf_text_measurer.h"
#include "platform/stage.h"

using namespace platform;

namespace {

// Builds one fixed tree of clips on a stage and times drawing it. A clip's shape, place and state
// follow from its index alone, so each run draws the same picture. The tree is finished before the
// benchmark state goes to the drawing helper, which keeps the building out of the timed
// iterations.
constexpr int groups = 40;
constexpr int clipsPerGroup = 49;  // plus the group itself: 2,000 clips under the root

// The remainder of i by 4 picks the shape and i shifts the fill: i = 1 gives a rounded, stroked
// rectangle in 0x2a4b6c.
ShapeDef shapeFor(int i) {
    ShapeDef s;
    s.fill = Color::rgb(0x204060u + uint32_t(i) * 0x0a0b0cu);
    switch (i % 4) {
    case 0:
        s.kind = ShapeKind::Rect;
        s.rect = Rect::of(0, 0, 30, 20);
        break;
    case 1:
        s.kind = ShapeKind::Rect;
        s.rect = Rect::of(0, 0, 30, 20);
        s.cornerRadius = 6;
        s.stroke = Color{0, 0, 0, 255};
        s.strokeWidth = 1;
        break;
    case 2:
        s.kind = ShapeKind::Ellipse;
        s.rect = Rect::of(0, 0, 24, 24);
        break;
    default:
        s.kind = ShapeKind::Polygon;
        s.points = {{0, 0}, {30, 0}, {30, 25}, {15, 10}, {0, 25}};  // concave
        s.rect = s.bounds();
        break;
    }
    return s;
}

void buildTree(Stage& stage) {
    Clip::Ptr root = Clip::create("root", &stage.runtime());
    ShapeDef bg;
    bg.rect = Rect::of(0, 0, 800, 480);
    bg.fill = Color::rgb(0x303030);
    root->shapes().push_back(bg);
    // The root must be set before the loop, which adds each group through stage.root().
    stage.setRoot(root);
    for (int g = 0; g < groups; ++g) {
        Clip* group = stage.root()->addChild(Clip::create("mcGroup" + std::to_string(g), &stage.runtime()));
        // Eight columns and five rows of 100 x 96 tile the 800 x 480 background; group 39 lands at
        // (700, 384).
        group->x = (g % 8) * 100;
        group->y = (g / 8) * 96;
        for (int i = 0; i < clipsPerGroup; ++i) {
            Clip::Ptr c;
            // With 49 clips per group only i = 24 passes, so each group has one text field.
            if (i % 25 == 24) {
                TextFieldDef t;
                t.rect = Rect::of(0, 0, 90, 20);
                t.text = "Item " + std::to_string(i);
                t.size = 11;
                t.color = Color{255, 255, 255, 255};
                c = Clip::createTextField("txt" + std::to_string(i), t, &stage.runtime());
            } else {
                c = Clip::create("mc" + std::to_string(i), &stage.runtime());
                c->shapes().push_back(shapeFor(i));
            }
            c->x = (i % 7) * 12;
            c->y = (i / 7) * 12;
            c->rotation = (i % 5) * 15;
            // Multiples of 6 are multiples of 3 too, so a mirrored clip is also translucent.
            if (i % 6 == 0) c->scaleX = -1;
            if (i % 3 == 0) c->alpha = 0.6;
            group->addChild(c);
        }
    }
}

void BM_DrawTwoThousandClips(benchmark::State& state) {
    Stage stage;
    backends::TtfTextMeasurer text;
    // Set before the tree is built, because the text fields are created with this runtime.
    stage.runtime().measurer = &text;
    buildTree(stage);
    bench::drawEachIteration(state, stage, text);
}
BENCHMARK(BM_DrawTwoThousandClips)->Unit(benchmark::kMillisecond);

}  // namespace
