/*
 * Plays pointer and key input into a Stage and checks which clip takes each event, in what order
 * listeners hear it, and how sibling order decides the hit. InputTest supplies a stage with an
 * empty root, helpers that hang rectangles on it, and listeners that append a line per delivery to
 * a journal. Most tests follow that path: build clips, attach the recorders, drive the stage, then
 * compare the whole journal, so a missing, extra or misplaced event fails alike. Journals build up
 * until cleared, and the stage remembers the pointer between calls, so the order of calls within a
 * test matters. DepthTest stacks four clips on one spot to tie drawing order to hit order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/stage.h"

using namespace platform;

namespace {

// Gives the first word of a journal line. The switch has no default, so a value outside the listed
// ones falls through to "?" after it.
const char* typeName(PointerEventType t) {
    switch (t) {
    case PointerEventType::Down: return "Down";
    case PointerEventType::Up: return "Up";
    case PointerEventType::Move: return "Move";
    case PointerEventType::Click: return "Click";
    case PointerEventType::Over: return "Over";
    case PointerEventType::Out: return "Out";
    case PointerEventType::RollOver: return "RollOver";
    case PointerEventType::RollOut: return "RollOut";
    }
    return "?";
}

constexpr PointerEventType kAllTypes[] = {PointerEventType::Down,  PointerEventType::Up,      PointerEventType::Move,
                                          PointerEventType::Click, PointerEventType::Over,    PointerEventType::Out,
                                          PointerEventType::RollOver, PointerEventType::RollOut};

// A stage with a root and a journal of delivered events, written as
// "Type:target@whose-listener".
struct InputTest : ::testing::Test {
    Stage stage;
    // Borrowed from the stage, which holds the root once setRoot has taken it. SetUp fills it in
    // before each test body runs.
    Clip* root = nullptr;
    // Deliveries in the order they happened. Tests with several phases clear it between them, so
    // that each comparison covers one phase.
    std::vector<std::string> journal;

    void SetUp() override {
        stage.setRoot(Clip::create("root"));
        root = stage.root();
    }
    // Accepts null, so the answer of hitTarget can be compared by name: "none" stands for no clip
    // hit.
    static std::string nameOf(const Clip* c) { return c ? c->name() : "none"; }
    // Adds a clip drawn as a w by h rectangle from its own origin. Positions are relative to the
    // parent: a box at 10,10 inside one at 100,100 covers 110 to 120 on the stage. The parent
    // keeps the clip; the returned pointer is borrowed. Later calls under the same parent lie in
    // front of earlier ones.
    Clip* box(Clip& parent, const std::string& name, double x, double y, double w = 10, double h = 10) {
        Clip* c = parent.addChild(Clip::create(name));
        c->x = x;
        c->y = y;
        c->shapes().push_back(ShapeDef{ShapeKind::Rect, Rect::of(0, 0, w, h)});
        return c;
    }
    // Every type gets its listener under the same key, "journal". Since a key runs once per clip
    // and type, recording a clip twice for one type would not double its lines. The line names
    // both the target and the clip whose listener ran, which is what makes bubbling visible.
    void record(Clip& c, std::initializer_list<PointerEventType> types) {
        for (PointerEventType t : types)
            c.addListener(t, "journal", [this](PointerEvent& e) {
                journal.push_back(std::string(typeName(e.type)) + ":" + nameOf(e.target) + "@" + nameOf(e.currentTarget));
            });
    }
    void recordAll(Clip& c) {
        for (PointerEventType t : kAllTypes) record(c, {t});
    }
    // Same line format as record, but with "stage" as the listener's name, so deliveries to the
    // stage can be told from those to the root clip.
    void recordStage(std::initializer_list<PointerEventType> types) {
        for (PointerEventType t : types)
            stage.addPointerListener(t, "journal", [this](PointerEvent& e) {
                journal.push_back(std::string(typeName(e.type)) + ":" + nameOf(e.target) + "@stage");
            });
    }
    // Press and release at one point without a move before them, so the stage has to find the
    // target from the press itself.
    void tap(Point p) {
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    // Joins the children's names from back to front: the last name is the clip drawn on top.
    static std::string order(const Clip& parent) {
        std::string s;
        for (int i = 0; i < parent.numChildren(); ++i) s += parent.childAt(i)->name();
        return s;
    }
    using Journal = std::vector<std::string>;
};

// --- who takes the pointer ----------------------------------------------------

TEST_F(InputTest, TheTopmostChildTakesThePointer) {
    // The boxes cover 0 to 10 and 5 to 15, so 7,7 lies in both and the later child wins, while 2,2
    // lies in the first alone.
    Clip* under = box(*root, "under", 0, 0);
    Clip* over = box(*root, "over", 5, 5);
    EXPECT_EQ(stage.hitTarget({7, 7}), over);
    EXPECT_EQ(stage.hitTarget({2, 2}), under);
    EXPECT_EQ(stage.hitTarget({50, 50}), nullptr);
    // Children are tested before their parent's own drawing.
    Clip* card = box(*root, "card", 100, 100, 50, 50);
    // The label covers 110 to 120 on the stage, inside the card's 100 to 150. At 115,115 both are
    // hit and the child wins; at 140,140 only the card's own drawing is left.
    Clip* label = box(*card, "label", 10, 10);
    EXPECT_EQ(stage.hitTarget({115, 115}), label);
    EXPECT_EQ(stage.hitTarget({140, 140}), card);
}

TEST_F(InputTest, HiddenClipsTakeNoPointerAndDoNotBlockButTransparentOnesDo) {
    struct Case {
        const char* what;
        bool topVisible;
        double topAlpha;
        bool groupVisible;
        const char* want;
    };
    // Visibility and alpha differ here: alpha 0 still takes the pointer, while visible = false
    // lets it through to the clip behind. In the last case the top clip is itself visible, but its
    // hidden group takes the whole subtree out of the search.
    const std::vector<Case> cases{
        {"both shown", true, 1, true, "top"},
        {"top hidden", false, 1, true, "bottom"},
        {"top transparent (a hit area)", true, 0, true, "top"},
        {"top inside a hidden group", true, 1, false, "bottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own stage, so flags set for one cannot leak into the next.
        Stage s;
        s.setRoot(Clip::create("root"));
        Clip* bottom = box(*s.root(), "bottom", 0, 0);
        Clip* group = s.root()->addChild(Clip::create("group"));
        Clip* top = box(*group, "top", 0, 0);
        top->visible = c.topVisible;
        top->alpha = c.topAlpha;
        group->visible = c.groupVisible;
        EXPECT_EQ(nameOf(s.hitTarget({5, 5})), c.want);
        (void)bottom;
    }
}

TEST_F(InputTest, InputFlagsPassThePointerUpOrThrough) {
    // root > item > {graph, base(top)} ; the item's own drawing is 0..40.
    struct Case {
        const char* what;
        bool itemEnabled, itemChildren, graphEnabled, baseEnabled;
        Point p;
        const char* want;
    };
    // The graph covers 0 to 20 and the base 10 to 30, inside the item's 0 to 40. So 5,5 hits the
    // graph, 15,15 both children, 25,25 the base but not the graph, and 35,35 the item's own
    // drawing alone. mouseEnabled concerns the clip itself, mouseChildren what lies below it: an
    // item with the first off still lets its graph answer.
    const std::vector<Case> cases{
        {"graph takes it", true, true, true, true, {5, 5}, "graph"},
        {"disabled graph passes to its parent", true, true, false, true, {5, 5}, "item"},
        {"parent ignoring children takes its children's hits", true, false, true, true, {5, 5}, "item"},
        {"disabled parent still lets children take it", false, true, true, true, {5, 5}, "graph"},
        {"disabled parent's own drawing passes to the root", false, true, true, true, {35, 35}, "root"},
        {"nothing enabled: the root", false, false, true, true, {5, 5}, "root"},
        // A disabled clip on top lets an enabled sibling under it take the
        // pointer (an inventory icon above the box's background).
        {"disabled base over the graph", true, true, true, false, {15, 15}, "graph"},
        {"disabled base alone passes to its parent", true, true, true, false, {25, 25}, "item"},
        {"enabled base on top", true, true, true, true, {15, 15}, "base"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        s.setRoot(Clip::create("root"));
        Clip* item = box(*s.root(), "item", 0, 0, 40, 40);
        Clip* graph = box(*item, "graph", 0, 0, 20, 20);
        Clip* base = box(*item, "base", 10, 10, 20, 20);
        item->mouseEnabled = c.itemEnabled;
        item->mouseChildren = c.itemChildren;
        graph->mouseEnabled = c.graphEnabled;
        base->mouseEnabled = c.baseEnabled;
        Clip* target = s.hitTarget(c.p);
        // hitTarget answers "none" for the root; a press goes to the root then.
        EXPECT_EQ(target ? target->name() : std::string("root"), c.want);
    }
}

// --- delivery --------------------------------------------------------------------

TEST_F(InputTest, ATapIsDownUpClickEachBubblingToTheRootThenTheStage) {
    Clip* scene = root->addChild(Clip::create("scene"));
    Clip* item = box(*scene, "item", 0, 0);
    // The scene has no drawing of its own, so its lines can come only from events bubbling up from
    // the item.
    for (Clip* c : {item, scene, root}) record(*c, {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click});
    recordStage({PointerEventType::Down, PointerEventType::Up, PointerEventType::Click});
    tap({5, 5});
    // One event finishes its whole way, from the item through the root to the stage, before the
    // next begins. The click is raised last, after the release has been heard everywhere.
    EXPECT_EQ(journal, (Journal{"Down:item@item", "Down:item@scene", "Down:item@root", "Down:item@stage",
                                "Up:item@item", "Up:item@scene", "Up:item@root", "Up:item@stage",
                                "Click:item@item", "Click:item@scene", "Click:item@root", "Click:item@stage"}));
}

TEST_F(InputTest, APressOnNothingGoesToTheRootAndTheStage) {
    box(*root, "item", 0, 0);
    record(*root, {PointerEventType::Down});
    recordStage({PointerEventType::Down});
    // No clip lies at this point, and the root draws nothing. hitTarget would answer null here,
    // yet the press is delivered with the root as its target.
    stage.pointerDown({300, 300});
    EXPECT_EQ(journal, (Journal{"Down:root@root", "Down:root@stage"}));
}

TEST_F(InputTest, StoppingPropagationHidesTheEventFromAncestorsAndStage) {
    // Both boxes cover the same spot, so the child mcFondo is the target and mcBox1 hears events
    // by bubbling. That lets the press be stopped at the target and the release one level up.
    Clip* box1 = box(*root, "mcBox1", 0, 0);
    Clip* fondo = box(*box1, "mcFondo", 0, 0);
    record(*root, {PointerEventType::Down, PointerEventType::Up});
    recordStage({PointerEventType::Down, PointerEventType::Up});
    fondo->addListener(PointerEventType::Down, "OnBoxPress", [&](PointerEvent& e) {
        journal.push_back("OnBoxPress@" + nameOf(e.currentTarget));
        e.stopPropagation();
    });
    // Other listeners of the same clip still run.
    fondo->addListener(PointerEventType::Down, "second", [&](PointerEvent&) { journal.push_back("second"); });
    // swallow both ends the bubbling and sets defaultPrevented. The release has already passed
    // mcFondo by then, but the root and the stage must not record it.
    box1->addListener(PointerEventType::Up, "swallow", [&](PointerEvent& e) {
        e.swallow();
        EXPECT_TRUE(e.defaultPrevented);
    });
    tap({5, 5});
    EXPECT_EQ(journal, (Journal{"OnBoxPress@mcFondo", "second"}));
}

TEST_F(InputTest, AListenerAddedTwiceUnderOneKeyRunsOnce) {
    Clip* item = box(*root, "item", 0, 0);
    int runs = 0, stageRuns = 0;
    // The second round repeats the same keys. The first tap therefore adds 1 for "onRelease" and
    // 10 for "other", giving 11 rather than 12. After the removal the second tap adds just 10,
    // giving 21, and the stage's count stays at 1.
    for (int i = 0; i < 2; ++i) {
        item->addListener(PointerEventType::Click, "onRelease", [&](PointerEvent&) { ++runs; });
        stage.addPointerListener(PointerEventType::Click, "OnStageClick", [&](PointerEvent&) { ++stageRuns; });
    }
    item->addListener(PointerEventType::Click, "other", [&](PointerEvent&) { runs += 10; });
    tap({5, 5});
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(stageRuns, 1);
    item->removeListener(PointerEventType::Click, "onRelease");
    stage.removePointerListener(PointerEventType::Click, "OnStageClick");
    EXPECT_FALSE(item->hasListener(PointerEventType::Click, "onRelease"));
    tap({5, 5});
    EXPECT_EQ(runs, 21);
    EXPECT_EQ(stageRuns, 1);
}

TEST_F(InputTest, AClickNeedsPressAndReleaseOnTheSameTarget) {
    Clip* a = box(*root, "a", 0, 0);
    Clip* b = box(*root, "b", 20, 0);
    for (Clip* c : {a, b}) record(*c, {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click});
    // The release goes to the clip now under the pointer, not to the one pressed, and with two
    // different targets no click follows.
    stage.pointerDown({5, 5});
    stage.pointerMove({25, 5});
    stage.pointerUp({25, 5});
    EXPECT_EQ(journal, (Journal{"Down:a@a", "Up:b@b"}));
    journal.clear();
    // Leaving and coming back still clicks.
    stage.pointerDown({5, 5});
    // The click depends on the targets at press and release; what the pointer crossed in between
    // does not cancel it.
    stage.pointerMove({25, 5});
    stage.pointerMove({5, 5});
    stage.pointerUp({5, 5});
    EXPECT_EQ(journal, (Journal{"Down:a@a", "Up:a@a", "Click:a@a"}));
    journal.clear();
    // A target that left the stage between press and release gets no click.
    stage.pointerDown({5, 5});
    // The returned pointer keeps the clip alive after it leaves the tree. Without it, the missing
    // click could simply come from the clip having been destroyed. The release must still clear
    // the pressed state although its target is gone.
    Clip::Ptr keep = root->removeChild(a);
    stage.pointerUp({5, 5});
    EXPECT_EQ(journal, (Journal{"Down:a@a"}));
    EXPECT_FALSE(stage.pointerIsDown());
}

TEST_F(InputTest, MovesRaiseOverOutAndRollsOnTheClipsEnteredAndLeft) {
    // root > group > {a, b}; c beside the group.
    Clip* group = root->addChild(Clip::create("group"));
    Clip* a = box(*group, "a", 0, 0);
    Clip* b = box(*group, "b", 20, 0);
    Clip* c = box(*root, "c", 40, 0);
    // Over and Out are raised at the target and bubble. RollOver and RollOut go to each clip
    // entered or left, without bubbling, which is why their lines show the same name on both sides
    // of the @.
    for (Clip* clip : {root, group, a, b, c})
        record(*clip, {PointerEventType::Over, PointerEventType::Out, PointerEventType::RollOver, PointerEventType::RollOut});
    struct Step {
        Point to;
        Journal want;
    };
    // The steps form one path, each starting where the last ended. Going from a to b leaves the
    // group entered, so it hears no roll; going on to c leaves the group but not the root. Clips
    // are rolled out of from the innermost outwards and rolled over from the outermost inwards. A
    // move within one clip raises nothing, and a move onto empty space rolls out of the root as
    // well.
    const std::vector<Step> steps{
        {{5, 5}, {"Over:a@a", "Over:a@group", "Over:a@root", "RollOver:root@root", "RollOver:group@group", "RollOver:a@a"}},
        {{6, 6}, {}},
        {{25, 5}, {"Out:a@a", "Out:a@group", "Out:a@root", "RollOut:a@a", "Over:b@b", "Over:b@group", "Over:b@root",
                   "RollOver:b@b"}},
        {{45, 5}, {"Out:b@b", "Out:b@group", "Out:b@root", "RollOut:b@b", "RollOut:group@group", "Over:c@c", "Over:c@root",
                   "RollOver:c@c"}},
        {{300, 300}, {"Out:c@c", "Out:c@root", "RollOut:c@c", "RollOut:root@root"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.to.x) + "," + std::to_string(s.to.y));
        journal.clear();
        stage.pointerMove(s.to);
        EXPECT_EQ(journal, s.want);
    }
}

TEST_F(InputTest, LeavingTheWindowRollsOutOfWhatThePointerWasOver) {
    Clip* group = root->addChild(Clip::create("group"));
    Clip* a = box(*group, "a", 0, 0);
    for (Clip* clip : {root, group, a}) record(*clip, {PointerEventType::Out, PointerEventType::RollOut});
    stage.pointerMove({5, 5});
    // Taken before leaving, to show that a leave changes this count too: code comparing it can
    // notice the departure although the pointer's position stays the same.
    const uint64_t moves = stage.pointerEvents();
    journal.clear();
    stage.pointerLeave();
    EXPECT_EQ(journal, (Journal{"Out:a@a", "Out:a@group", "Out:a@root", "RollOut:a@a", "RollOut:group@group",
                                "RollOut:root@root"}));
    EXPECT_FALSE(stage.pointerOnStage());
    EXPECT_EQ(stage.pointer(), (Point{5, 5}));  // where it left
    EXPECT_NE(stage.pointerEvents(), moves);
    journal.clear();
    stage.pointerLeave();  // once gone, nothing more to leave
    EXPECT_TRUE(journal.empty());
    // A move is enough to bring the pointer back onto the stage; no separate entering call is
    // needed.
    stage.pointerMove({6, 6});
    EXPECT_TRUE(stage.pointerOnStage());
}

TEST_F(InputTest, MoveGoesToTheTargetAndTheStageRemembersThePointer) {
    Clip* a = box(*root, "a", 0, 0);
    record(*a, {PointerEventType::Move});
    recordStage({PointerEventType::Move});
    stage.pointerMove({3, 4});
    EXPECT_EQ(journal, (Journal{"Move:a@a", "Move:a@stage"}));
    EXPECT_EQ(stage.pointer(), (Point{3, 4}));
}

// Listeners that take clips off the stage while events run: each case must
// run clean under the address sanitizer.
TEST_F(InputTest, ListenersMayRemoveClipsWhileEventsRun) {
    struct Case {
        const char* what;
        PointerEventType on;
        const char* listenerOn;
        const char* removes;
    };
    // Each row removes the clip itself, an ancestor or the clip about to be entered, so the stage
    // has to cope with a target or a rest of the path that vanishes in the middle of a delivery.
    const std::vector<Case> cases{
        {"press removes its own clip", PointerEventType::Down, "a", "a"},
        {"press removes the parent", PointerEventType::Down, "a", "group"},
        {"release removes its own clip", PointerEventType::Up, "a", "a"},
        {"click removes its own clip", PointerEventType::Click, "a", "a"},
        {"click removes the parent", PointerEventType::Click, "group", "group"},
        {"over removes its own clip", PointerEventType::Over, "a", "a"},
        {"roll-over removes the parent", PointerEventType::RollOver, "group", "group"},
        {"move removes its own clip", PointerEventType::Move, "a", "a"},
        {"out removes the clip it leaves", PointerEventType::Out, "a", "a"},
        {"out removes the clip it enters", PointerEventType::Out, "a", "b"},
        {"roll-out removes the parent", PointerEventType::RollOut, "a", "group"},
        {"roll-out of the parent removes it", PointerEventType::RollOut, "group", "group"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        s.setRoot(Clip::create("root"));
        Clip* group = s.root()->addChild(Clip::create("group"));
        box(*group, "a", 0, 0);
        box(*s.root(), "b", 20, 0);
        Clip* listener = s.root()->findPath(std::string(c.listenerOn) == "a" ? "group.a" : c.listenerOn);
        ASSERT_NE(listener, nullptr);
        // The listener captures this string by value and looks its victim up by path on every run.
        // A stored Clip pointer would dangle after the first removal; a failed lookup just yields
        // null on later runs.
        std::string removes = c.removes;
        int ran = 0;
        Stage* sp = &s;
        listener->addListener(c.on, "remove", [sp, removes, &ran](PointerEvent& e) {
            ++ran;
            Clip* victim = sp->root()->findPath(removes == "a" ? "group.a" : removes);
            if (victim) victim->removeFromParent();  // the tree held the only reference
            EXPECT_NE(e.currentTarget, nullptr);
        });
        // One walk raises every type in the table: enter a, press, release and click it, cross to
        // b, move off both, then return to where a was. The last move also checks that the stage
        // kept no stale target.
        s.pointerMove({5, 5});
        s.pointerDown({5, 5});
        s.pointerUp({5, 5});
        s.pointerMove({25, 5});
        s.pointerMove({300, 300});
        s.pointerMove({5, 5});
        // Proves that the listener ran, so a row cannot pass because its event never came. More
        // than one run is allowed, since a clip that was not removed can hear its event again.
        EXPECT_GE(ran, 1);
    }
}

// --- keys ------------------------------------------------------------------------

TEST_F(InputTest, KeysReportCodesAndTheirHeldState) {
    // The local vector has the same name as the namespace of key codes. Both work side by side
    // because the lookup of a name before :: ignores variables.
    std::vector<std::string> keys;
    stage.addKeyListener(true, "log", [&](KeyEvent& e) { keys.push_back("down:" + std::to_string(e.keyCode)); });
    // Same key and same direction as the listener above, so just one may run: the first one stays,
    // and no "again:" line appears. The key-up listener may share the key because it is registered
    // separately.
    stage.addKeyListener(true, "log", [&](KeyEvent& e) { keys.push_back("again:" + std::to_string(e.keyCode)); });
    stage.addKeyListener(false, "log", [&](KeyEvent& e) {
        EXPECT_FALSE(e.down);
        keys.push_back("up:" + std::to_string(e.keyCode));
    });
    stage.keyDown(keys::Escape);
    stage.keyDown(keys::Left);
    EXPECT_TRUE(stage.isKeyDown(keys::Escape));
    EXPECT_TRUE(stage.isKeyDown(keys::Left));
    EXPECT_FALSE(stage.isKeyDown(keys::Right));
    // Releasing one key must leave the other held.
    stage.keyUp(keys::Escape);
    EXPECT_FALSE(stage.isKeyDown(keys::Escape));
    EXPECT_TRUE(stage.isKeyDown(keys::Left));
    EXPECT_EQ(keys, (std::vector<std::string>{"down:27", "down:37", "up:27"}));
    // Codes outside the table are passed on but never held.
    stage.keyDown(-1);
    stage.keyDown(4000);
    EXPECT_FALSE(stage.isKeyDown(-1));
    EXPECT_FALSE(stage.isKeyDown(4000));
    EXPECT_EQ(keys.back(), "down:4000");
    // Removing the listener ends the reports, but the stage tracks held keys on its own: Space
    // adds no line and still reads as down.
    stage.removeKeyListener(true, "log");
    stage.keyDown(keys::Space);
    EXPECT_EQ(keys.back(), "down:4000");
    EXPECT_TRUE(stage.isKeyDown(keys::Space));
}

// --- depth order -----------------------------------------------------------------

struct DepthTest : InputTest {
    Clip *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    void SetUp() override {
        // Must come first: it creates the root that the four clips are added to.
        InputTest::SetUp();
        // Four clips stacked on the same spot: drawing and hit order = index order.
        a = box(*root, "A", 0, 0);
        b = box(*root, "B", 0, 0);
        c = box(*root, "C", 0, 0);
        d = box(*root, "D", 0, 0);
    }
};

TEST_F(DepthTest, ReorderingSiblings) {
    struct Case {
        const char* what;
        std::function<bool(DepthTest&)> op;
        bool ok;
        const char* want;
    };
    // The index given to setChildIndex is the final one: moving A to 2 takes it out, leaving BCD,
    // and puts it back as BCAD. Out-of-range values are clamped there, 99 to the top and -5 to the
    // bottom, while swapChildrenAt refuses them and changes nothing.
    const std::vector<Case> cases{
        {"swap", [](DepthTest& t) { return t.root->swapChildren(t.a, t.c); }, true, "CBAD"},
        {"swap at indices", [](DepthTest& t) { return t.root->swapChildrenAt(0, 3); }, true, "DBCA"},
        {"swap with itself", [](DepthTest& t) { return t.root->swapChildren(t.b, t.b); }, true, "ABCD"},
        {"swap out of range", [](DepthTest& t) { return t.root->swapChildrenAt(0, 4); }, false, "ABCD"},
        {"to the top", [](DepthTest& t) { return t.root->setChildIndex(t.a, t.root->numChildren() - 1); }, true, "BCDA"},
        {"to index 0", [](DepthTest& t) { return t.root->setChildIndex(t.d, 0); }, true, "DABC"},
        {"down into the middle", [](DepthTest& t) { return t.root->setChildIndex(t.a, 2); }, true, "BCAD"},
        {"up into the middle", [](DepthTest& t) { return t.root->setChildIndex(t.d, 1); }, true, "ADBC"},
        {"past the top clamps", [](DepthTest& t) { return t.root->setChildIndex(t.b, 99); }, true, "ACDB"},
        {"below 0 clamps", [](DepthTest& t) { return t.root->setChildIndex(t.c, -5); }, true, "CABD"},
        {"not a child", [](DepthTest& t) { return t.root->setChildIndex(t.root, 0); }, false, "ABCD"},
        {"bring to front", [](DepthTest& t) { t.root->bringToFront(t.b); return true; }, true, "ACDB"},
        {"send to back", [](DepthTest& t) { t.root->sendToBack(t.c); return true; }, true, "CABD"},
        {"adding a child again moves it to the top", [](DepthTest& t) { return t.root->addChild(t.root->removeChild(t.b)) != nullptr; }, true, "ACDB"},
        {"re-adding a present child moves it to the top", [](DepthTest& t) { return t.root->addChild(t.a->shared_from_this()) != nullptr; }, true, "BCDA"},
        {"adding at an index", [](DepthTest& t) { return t.root->addChildAt(t.d->shared_from_this(), 0) != nullptr; }, true, "DABC"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Fresh order for every case.
        for (Clip* clip : {a, b, c, d}) root->bringToFront(clip);
        ASSERT_EQ(order(*root), "ABCD");
        EXPECT_EQ(k.op(*this), k.ok);
        // The names are single letters, so the last character of the order is the name of the
        // topmost clip, the one the hit test must find.
        std::string got = order(*root);
        EXPECT_EQ(got, k.want);
        // The pointer follows the drawing order.
        EXPECT_EQ(nameOf(stage.hitTarget({5, 5})), std::string(1, got.back()));
    }
}

TEST_F(DepthTest, AddingAClipWithAParentMovesIt) {
    Clip* other = root->addChild(Clip::create("other"));
    // The clip leaves its old parent as part of the call, without a removeChild first, so it is
    // never listed under two parents. It loses its index in the root, where -1 means not a child.
    EXPECT_EQ(other->addChild(b->shared_from_this()), b);
    EXPECT_EQ(b->parent(), other);
    EXPECT_EQ(order(*root), "ACDother");
    EXPECT_EQ(order(*other), "B");
    EXPECT_EQ(root->childIndex(b), -1);
    EXPECT_EQ(other->childIndex(b), 0);
}

// Accepting any of these would close a loop in the tree. The refusal is a null result that leaves
// every parent and the sibling order as they were, so the clip must not be detached before the
// check. A null clip is refused in the same way.
TEST_F(DepthTest, AddingAnAncestorOrItselfIsRefused) {
    Clip* inner = c->addChild(Clip::create("inner"));
    Clip* innermost = inner->addChild(Clip::create("innermost"));
    EXPECT_EQ(innermost->addChild(c->shared_from_this()), nullptr);
    EXPECT_EQ(innermost->addChild(root->shared_from_this()), nullptr);
    EXPECT_EQ(c->addChild(c->shared_from_this()), nullptr);
    EXPECT_EQ(c->addChild(nullptr), nullptr);
    EXPECT_EQ(order(*root), "ABCD");
    EXPECT_EQ(c->parent(), root);
    EXPECT_EQ(inner->parent(), c);
    EXPECT_EQ(innermost->parent(), inner);
    // The whole chain can still be walked downwards from the root by name, which the parent checks
    // above do not show.
    EXPECT_EQ(root->findPath("C.inner.innermost"), innermost);
    EXPECT_TRUE(root->contains(innermost));
    EXPECT_FALSE(innermost->contains(root));
}

}  // namespace
