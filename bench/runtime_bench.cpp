// The clip runtime under a scene-sized load: the frame cycle over a tree of
// about 2,000 clips, and pointer hit tests against that tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/library.h"
#include "platform/stage.h"

using namespace platform;

namespace {

struct CountingHost : ScriptHost {
    long finished = 0;
    void finishWaitingTask(Clip&) override { ++finished; }
    void restartWalk(Clip&, std::string_view) override {}
    bool restoring() const override { return false; }
};

ChildPlacement place(std::string name, std::string symbol, double x, double y, bool visible = true) {
    ChildPlacement p;
    p.instanceName = std::move(name);
    p.symbol = std::move(symbol);
    p.x = x;
    p.y = y;
    p.visible = visible;
    return p;
}

ShapeDef rect(double x, double y, double w, double h) { return ShapeDef{ShapeKind::Rect, Rect::of(x, y, w, h)}; }

// A base outline with a notch, like the feet of a prop.
ShapeDef baseOutline() {
    ShapeDef s;
    s.kind = ShapeKind::Polygon;
    s.points = {{-30, -8}, {30, -8}, {34, 0}, {30, 8}, {6, 8}, {0, 2}, {-6, 8}, {-30, 8}, {-34, 0}};
    s.fill.a = 0;
    return s;
}

// Per item: the item clip, mcGraph (looping), its head (looping), a hidden
// base, and six still parts: 10 clips. 20 scenes x 10 items + root and scenes
// = 2,021 clips; the walkers' three timelines play, the props' stop.
struct RuntimeTree {
    static constexpr int kScenes = 20;
    static constexpr int kItemsPerScene = 10;

    Stage stage;
    Library library;
    CountingHost host;
    std::vector<Clip*> items;
    std::vector<Clip*> bases;
    int clips = 0;

    RuntimeTree() {
        library.attach(stage.runtime());
        stage.runtime().host = &host;

        Symbol part{.name = "Part"};
        part.shapes = {rect(-5, -5, 10, 10)};
        library.add(part);

        Symbol base{.name = "Base"};
        base.shapes = {baseOutline()};
        library.add(base);

        Symbol head{.name = "Head", .frameCount = 4};
        head.shapes = {ShapeDef{ShapeKind::Ellipse, Rect::of(-8, -8, 16, 16)}};
        library.add(head);

        Symbol graph{.name = "Graph", .frameCount = 8};
        graph.shapes = {rect(-20, -80, 40, 80)};
        graph.children = {place("mcHead", "Head", 0, -90)};
        for (int i = 0; i < 6; ++i) graph.children.push_back(place("mcPart" + std::to_string(i), "Part", -15 + 6 * i, -40));
        library.add(graph);

        // A walker plays a 30-frame segment with end markers; the start rule
        // lets it play because a task is attached.
        auto item = [&](std::string name, bool walker) {
            Symbol s{.name = std::move(name), .frameCount = 30};
            s.labels = {{"Walk_Front", 1}, {"Walk_Lateral", 11}, {"Stand", 21}};
            s.frameSteps = {{1, {{StepKind::StartRule}}},
                            {10, {{StepKind::EndMarker}}},
                            {20, {{StepKind::EndMarker}}},
                            {30, {{walker ? StepKind::EndMarker : StepKind::EndMarkerThenStop}}}};
            s.children = {place("mcGraph", "Graph", 0, 0), place("mcBase", "Base", 0, 0, false)};
            return s;
        };
        library.add(item("Walker", true));
        library.add(item("Prop", false));

        Symbol scene{.name = "Scene"};
        scene.shapes = {rect(0, 0, 800, 480)};
        library.add(scene);
        library.add(Symbol{.name = "Main"});

        stage.setRoot(library.instantiate("Main", "root", stage.runtime()));
        for (int s = 0; s < kScenes; ++s) {
            Clip* sc = stage.root()->addChild(library.instantiate("Scene", "mcScene" + std::to_string(s), stage.runtime()));
            // One scene on the stage, the others parked above it.
            sc->y = s == 0 ? 0 : -3000;
            for (int i = 0; i < kItemsPerScene; ++i) {
                bool walker = i % 2 == 0;
                Clip::Ptr made = library.instantiate(walker ? "Walker" : "Prop", "mcItem" + std::to_string(i), stage.runtime());
                made->x = 60 + 70 * i;
                made->y = 200 + 25 * (i % 4);
                if (i % 3 == 0) made->scaleX = -1;  // facing left
                if (walker) made->links.WaitingTask = reinterpret_cast<Task*>(this);
                Clip* it = sc->addChild(std::move(made));
                if (walker) it->gotoAndPlay(1 + (i * 7) % 30);
                items.push_back(it);
                bases.push_back(it->child("mcBase"));
            }
        }
        clips = 1;
        stage.root()->forEachDescendant([&](Clip&) { ++clips; });
    }
    int playing() {
        int n = stage.root()->isPlaying() ? 1 : 0;
        stage.root()->forEachDescendant([&](Clip& c) { n += c.isPlaying() ? 1 : 0; });
        return n;
    }
};

void BM_FrameCycle(benchmark::State& state) {
    RuntimeTree tree;
    for (int i = 0; i < 30; ++i) tree.stage.runFrame();  // settle: props have stopped
    for (auto _ : state) tree.stage.runFrame();
    state.SetItemsProcessed(state.iterations() * tree.clips);
    state.counters["clips"] = tree.clips;
    state.counters["playing"] = tree.playing();
}
BENCHMARK(BM_FrameCycle);

// The points a pointer visits: over items, over the scene's floor, off the stage.
std::vector<Point> pointerPath() {
    std::vector<Point> pts;
    for (int i = 0; i < 64; ++i) pts.push_back({double(i * 13 % 800), double(120 + i * 7 % 200)});
    pts.push_back({-50, -50});
    return pts;
}

void BM_StageHitTarget(benchmark::State& state) {
    RuntimeTree tree;
    auto pts = pointerPath();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.stage.hitTarget(pts[k]));
        k = (k + 1) % pts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StageHitTarget);

// The whole tree against a point by exact shape: on the stage the scene's
// floor answers at once; off it, every clip is visited (the worst case).
void BM_RootHitTestPointShape(benchmark::State& state) {
    RuntimeTree tree;
    const bool miss = state.range(0) != 0;
    auto pts = miss ? std::vector<Point>{{-50, -50}} : pointerPath();
    pts.erase(std::remove_if(pts.begin(), pts.end(), [&](Point p) { return !miss && p.x < 0; }), pts.end());
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.stage.root()->hitTestPoint(pts[k].x, pts[k].y, true));
        k = (k + 1) % pts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RootHitTestPointShape)->ArgName("miss")->Arg(0)->Arg(1);

// A base scan: every cell centre of a 60 x 30 grid (5 px cells) around one
// item, converted from the parked scene to the stage and tested against the
// item's hidden base by shape and by box.
void BM_BaseScan(benchmark::State& state) {
    RuntimeTree tree;
    const bool shape = state.range(0) != 0;
    Clip* item = tree.items[tree.items.size() - 3];  // in a parked scene
    Clip* scene = item->parent();
    const Clip* base = item->child("mcBase");
    long hits = 0;
    for (auto _ : state) {
        for (int row = 0; row < 30; ++row)
            for (int col = 0; col < 60; ++col) {
                Point p = scene->localToGlobal({item->x - 150 + col * 5 + 2.5, item->y - 75 + row * 5 + 2.5});
                hits += base->hitTestPoint(p.x, p.y, shape);
            }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1800);
}
BENCHMARK(BM_BaseScan)->ArgName("shape")->Arg(1)->Arg(0);

// One item's clip (graph, head, parts, base) by shape, as the item hover check does.
void BM_ItemHitTestPointShape(benchmark::State& state) {
    RuntimeTree tree;
    Clip* item = tree.items[4];
    auto pts = pointerPath();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(item->hitTestPoint(pts[k].x, pts[k].y, true));
        k = (k + 1) % pts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemHitTestPointShape);

}  // namespace
