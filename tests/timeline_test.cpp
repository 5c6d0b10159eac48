/*
 * Checks how clips move through their frames and when the steps on those frames run. The tests
 * build small symbols in memory, instantiate them on the stage and move them with runFrame or a
 * goto. What a step asks of the engine arrives at FakeHost, which the fixture installs in the
 * stage's runtime, so the outcome is read from its call list, the clip's frame and playing state,
 * or the stage log. Frames count from 1.
 */
#include <gtest/gtest.h>

#include "platform/library.h"
#include "platform/stage.h"

using namespace platform;

namespace {

// Records what the steps ask of the engine.
struct FakeHost : ScriptHost {
    std::vector<std::string> calls;
    bool restoringNow = false;
    std::function<void(Clip&, std::string_view)> onWalk;
    void finishWaitingTask(Clip& c) override { calls.push_back("finish:" + c.name()); }
    // The call is recorded before the hook runs, so a hook that jumps the clip cannot hide or
    // reorder the entry.
    void restartWalk(Clip& c, std::string_view view) override {
        calls.push_back("walk:" + std::string(view));
        if (onWalk) onWalk(c, view);
    }
    bool restoring() const override { return restoringNow; }
};

// Steps are keyed by the frame they sit on. Scenes and children stay empty; a test that needs them
// fills them in on the returned value.
Symbol timeline(std::string name, int frames, std::map<int, std::vector<Step>> steps = {},
                std::vector<FrameLabel> labels = {}) {
    Symbol s;
    s.name = std::move(name);
    s.frameCount = frames;
    s.frameSteps = std::move(steps);
    s.labels = std::move(labels);
    s.shapes.push_back(ShapeDef{ShapeKind::Rect, Rect::of(0, 0, 10, 10)});
    return s;
}

struct TimelineTest : ::testing::Test {
    Stage stage;
    Library library;
    FakeHost host;
    void SetUp() override {
        library.attach(stage.runtime());
        stage.runtime().host = &host;
    }
    // The first call also makes a one-frame root, which has nowhere to move and so adds no motion
    // of its own. Later calls append to the same root, hence the order of placing is the child
    // order. The tree owns the clip; the returned pointer only refers to it.
    Clip* place(const std::string& symbol, const std::string& name) {
        if (!stage.root()) {
            library.add(timeline("Root", 1));
            stage.setRoot(library.instantiate("Root", "root", stage.runtime()));
        }
        return stage.root()->addChild(library.instantiate(symbol, name, stage.runtime()));
    }
};

TEST_F(TimelineTest, PlayingPastTheLastFrameWrapsToTheFirst) {
    library.add(timeline("Loop", 3));
    Clip* c = place("Loop", "mcLoop");
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        stage.runFrame();
        seen.push_back(c->currentFrame());
    }
    // From frame 1 the four runs go to 2, to 3, back to 1 and to 2 again.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(TimelineTest, StartRuleStopsAnUntouchedClipOnItsFirstFrame) {
    library.add(timeline("Prop", 5, {{1, {{StepKind::StartRule}}}}));
    Clip* c = place("Prop", "mcProp");
    for (int i = 0; i < 3; ++i) stage.runFrame();
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(TimelineTest, AGotoRunsTheTargetFramesStepsInsideTheCall) {
    library.add(timeline("Seg", 10, {{4, {{StepKind::EndMarker}}}}, {{"Open", 4}}));
    Clip* c = place("Seg", "mcSeg");
    // Only a non-null marker for a waiting task: no Task lives at this address, so nothing on this
    // path may dereference it.
    c->links.WaitingTask = reinterpret_cast<Task*>(1);
    ASSERT_TRUE(c->gotoAndStop("Open"));
    // No stage frame has run, so the finish call can only have come from within gotoAndStop.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"finish:mcSeg"}));
}

TEST_F(TimelineTest, AMissingLabelIsReportedAndChangesNothing) {
    library.add(timeline("Seg", 10, {}, {{"Open", 4}}));
    Clip* c = place("Seg", "mcSeg");
    // Frame 6 is neither the start nor the labelled frame 4, so a failed goto that still moved the
    // clip would show.
    c->gotoAndStop(6);
    EXPECT_FALSE(c->gotoAndPlay("Walk_Lateral_D"));
    EXPECT_EQ(c->currentFrame(), 6);
    EXPECT_FALSE(c->isPlaying());
    // Here the label exists but the scene does not, which must fail just the same.
    EXPECT_FALSE(c->gotoAndStop("Open", "Scene 9"));
    EXPECT_EQ(c->currentFrame(), 6);
}

TEST_F(TimelineTest, EndMarkersReachedByPlayingRunBeforeExitFrame) {
    library.add(timeline("Seg", 10, {{3, {{StepKind::EndMarker}}}}));
    Clip* c = place("Seg", "mcSeg");
    c->links.WaitingTask = reinterpret_cast<Task*>(1);
    c->gotoAndPlay(1);
    std::vector<std::string> order;
    // Pairs the current frame with the number of host calls so far. The second run reaches the
    // marker on frame 3, and the 1 in "exit@3:1" shows that its finish call came before this
    // listener.
    stage.addExitFrameListener("loop", [&] { order.push_back("exit@" + std::to_string(c->currentFrame()) + ":" + std::to_string(host.calls.size())); });
    stage.runFrame();
    stage.runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"exit@2:0", "exit@3:1"}));
}

TEST_F(TimelineTest, ThreeWalkRestartsOnOneFrameEachJump) {
    std::vector<Step> restarts{{StepKind::WalkRestart, "Front"}, {StepKind::WalkRestart, "Lateral"}, {StepKind::WalkRestart, "Front"}};
    library.add(timeline("movChar", 30, {{25, restarts}}, {{"Walk_Front", 2}, {"Walk_Lateral", 2}}));
    Clip* c = place("movChar", "mcChar");
    c->links.Padre = reinterpret_cast<objItem*>(1);
    int jumps = 0;
    host.onWalk = [&](Clip& clip, std::string_view view) {
        ++jumps;
        clip.gotoAndPlay("Walk_" + std::string(view));
    };
    c->gotoAndPlay(24);
    // Playing from 24 onto 25 runs the three steps there. The first already jumps the clip to
    // frame 2, yet the other two still run: a jump does not cut short the step list it was made
    // from.
    stage.runFrame();
    EXPECT_EQ(jumps, 3);
    EXPECT_EQ(c->currentFrame(), 2);
    EXPECT_TRUE(c->isPlaying());
    // Not walking: the restarts do nothing and the clip plays on.
    host.onWalk = nullptr;
    c->links.Padre = nullptr;
    c->gotoAndPlay(24);
    stage.runFrame();
    stage.runFrame();
    EXPECT_EQ(c->currentFrame(), 26);
}

TEST_F(TimelineTest, GuardedStepsAreInertWhileRestoring) {
    library.add(timeline("Door", 20, {{10, {{StepKind::EndMarkerThenStop}}}, {12, {{StepKind::StopThenEndMarker}}}}));
    Clip* c = place("Door", "mcDoor");
    c->links.WaitingTask = reinterpret_cast<Task*>(1);
    host.restoringNow = true;
    // While restoring, the step on frame 10 neither finishes the waiting task nor stops the clip.
    c->gotoAndPlay(10);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(c->isPlaying());
    c->gotoAndPlay(12);
    // The list was empty after frame 10, so this one call belongs to frame 12: StopThenEndMarker
    // still stops and finishes during a restore.
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(TimelineTest, StepsThatJumpForeverAreCutOffWithALogLine) {
    library.add(timeline("Ping", 3, {{2, {{StepKind::GotoAndStop, "3"}}}, {3, {{StepKind::GotoAndStop, "2"}}}}));
    Clip* c = place("Ping", "mcPing");
    // Frames 2 and 3 send the clip to each other, and a goto runs the target's steps inside the
    // call, so without the cut-off this line would not return.
    c->gotoAndStop(2);
    EXPECT_TRUE(stage.log().contains("jump without end"));
}

TEST_F(TimelineTest, RootChildrenFollowTheRootFrame) {
    library.add(timeline("Title", 1));
    Symbol root = timeline("Main", 13);
    // A scene is given by its first frame and its length: "Scene 1" covers 1 to 12, "Scene 2" is
    // frame 13 alone.
    root.scenes = {{"Scene 1", 1, 12}, {"Scene 2", 13, 1}};
    root.labels = {{"BeginGame2", 5}, {"BeginGame", 7}, {"Ganaste", 13}};
    ChildPlacement title;
    title.instanceName = "mcPresentation";
    title.symbol = "Title";
    // Both ends are included, so the child exists on frame 5 only.
    title.frames = {5, 5};
    root.children.push_back(title);
    library.add(root);
    stage.setRoot(library.instantiate("Main", "root", stage.runtime()));
    Clip* r = stage.root();
    EXPECT_EQ(r->child("mcPresentation"), nullptr);
    r->gotoAndStop("BeginGame2");
    EXPECT_NE(r->child("mcPresentation"), nullptr);
    EXPECT_TRUE(r->gotoAndStop("Ganaste", "Scene 2"));
    EXPECT_EQ(r->currentFrame(), 13);
    EXPECT_EQ(r->currentSceneName(), "Scene 2");
    EXPECT_EQ(r->child("mcPresentation"), nullptr);
    // "BeginGame" is on frame 7, outside "Scene 2": a label is looked up only within the scene
    // named.
    EXPECT_FALSE(r->gotoAndStop("BeginGame", "Scene 2"));
}

// Playing clips advance and run their steps in tree order (depth first,
// children in index order), wherever they sit, after the tree was reshaped
// and after subtrees stopped, moved or left the stage.
TEST_F(TimelineTest, PlayingClipsAdvanceInTreeOrderAfterTheTreeChanges) {
    std::vector<std::string> order;
    library.add(timeline("Still", 1));
    library.add(timeline("Loop", 4));
    auto tracked = [&](Clip* c) {
        // A script on all four frames logs the clip's name on whichever frame it lands.
        for (int f = 1; f <= 4; ++f) c->addFrameScript(f, [&order](Clip& self) { order.push_back(self.name()); });
        return c;
    };
    Clip* a = place("Still", "a");
    Clip* b = place("Loop", "b");
    Clip* a1 = tracked(a->addChild(library.instantiate("Loop", "a1", stage.runtime())));
    Clip* a2 = a->addChild(library.instantiate("Still", "a2", stage.runtime()));
    Clip* a21 = tracked(a2->addChild(library.instantiate("Loop", "a21", stage.runtime())));
    Clip* b1 = tracked(b->addChild(library.instantiate("Loop", "b1", stage.runtime())));
    tracked(b);
    tracked(place("Loop", "c"));
    struct Case {
        std::string what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // Keeps b alive while it is off the stage, until a later case puts it back.
    Clip::Ptr taken;
    // The cases build on each other: every change acts on the tree the previous one left, so they
    // cannot be reordered or run alone.
    const std::vector<Case> cases = {
        {"as built", [] {}, {"a1", "a21", "b", "b1", "c"}},
        {"b stopped", [&] { b->stop(); }, {"a1", "a21", "b1", "c"}},
        {"a's children stopped", [&] { a->stopAll(); }, {"b1", "c"}},
        {"a21 plays again", [&] { a21->play(); }, {"a21", "b1", "c"}},
        {"a2 moved behind c", [&] { stage.root()->addChild(a->removeChild(a2)); }, {"b1", "c", "a21"}},
        {"b off the stage", [&] { taken = stage.root()->removeChild(b); }, {"c", "a21"}},
        {"b1 moved into a, then b back in front", [&] {
             // b1 was never stopped itself and goes on playing under a; b was stopped in the
             // second case and needs the play() below.
             a->addChild(b->removeChild(b1));
             stage.root()->addChildAt(taken, 0);
             taken->play();
         }, {"b", "b1", "c", "a21"}},
        {"a1 jumps and plays", [&] { a1->gotoAndPlay(2); }, {"b", "a1", "b1", "c", "a21"}},
    };
    for (const Case& k : cases) {
        k.change();
        // Cleared after the change, so that names logged by the change itself do not count as part
        // of the frame.
        order.clear();
        stage.runFrame();
        EXPECT_EQ(order, k.expected) << k.what;
    }
    // b, a1, b1, c and a21; the one-frame clips are not counted.
    EXPECT_EQ(stage.root()->playingInSubtree(), 5);
}

}  // namespace
