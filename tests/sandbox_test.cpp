/*
 * Drives app::Sandbox against a small stage built in memory: a door clip with labelled and
 * stopping frames, and a root that holds it with or without a status text. Each test builds the
 * root first, then attaches the sandbox, since attach reports a missing root or part as an error
 * string and nullopt on success. Clicks and frames are then fed in by hand, so the door's frame
 * numbers are exact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/sandbox.h"
#include "platform/library.h"

using namespace platform;

namespace {

// A door like the sandbox's: stopped by its start rule, "Open" at 2, an end
// marker that stops it at 5.
struct SandboxTest : ::testing::Test {
    Stage stage;
    Library library;

    void SetUp() override {
        library.attach(stage.runtime());
        Symbol door;
        door.name = "Door";
        door.frameCount = 8;
        door.labels = {{"Open", 2}};
        door.frameSteps = {{1, {{StepKind::StartRule}}}, {5, {{StepKind::EndMarkerThenStop}}}};
        door.shapes.push_back(ShapeDef{ShapeKind::Rect, Rect::of(0, 0, 50, 50)});
        library.add(door);
    }
    // Passing false leaves out only the text field, so attach finds the door but fails on
    // 'txtStatus'.
    void makeRoot(bool withStatus) {
        Symbol root;
        root.name = "SandboxRoot";
        ChildPlacement d;
        d.instanceName = "mcDoor";
        d.symbol = "Door";
        root.children.push_back(d);
        if (withStatus) {
            ChildPlacement t;
            t.instanceName = "txtStatus";
            t.text = TextFieldDef{};
            t.text->text = "ready";
            root.children.push_back(t);
        }
        library.add(root);
        stage.setRoot(library.instantiate("SandboxRoot", "root", stage.runtime()));
    }
    // The point is the middle of the door's 50 by 50 face, which sits at the stage's origin.
    void clickDoor() {
        stage.pointerDown({25, 25});
        stage.pointerUp({25, 25});
    }
};

TEST_F(SandboxTest, AClickOpensTheDoorAndItsEndMarkerSaysSo) {
    makeRoot(true);
    app::Sandbox sandbox(stage);
    ASSERT_EQ(sandbox.attach(), std::nullopt);
    Clip* door = stage.find("mcDoor");
    stage.runFrame();
    EXPECT_EQ(door->currentFrame(), 1);
    clickDoor();
    EXPECT_EQ(door->currentFrame(), 2);
    EXPECT_TRUE(door->isPlaying());
    // The click put the door on 2, so three frames take it through 3 and 4 to the stop on 5.
    for (int i = 0; i < 3; ++i) stage.runFrame();
    EXPECT_EQ(door->currentFrame(), 5);
    EXPECT_FALSE(door->isPlaying());
    EXPECT_EQ(stage.find("txtStatus")->text(), "Door open");
    EXPECT_EQ(door->links.WaitingTask, nullptr);
    EXPECT_TRUE(stage.log().contains("door open on frame 5"));
}

TEST_F(SandboxTest, ARootWithoutItsPartsIsNamed) {
    makeRoot(false);
    app::Sandbox sandbox(stage);
    EXPECT_EQ(sandbox.attach(), "the sandbox root has no text field 'txtStatus'");
    // The same sandbox is attached again after its failure, now with an empty stage.
    stage.setRoot(nullptr);
    EXPECT_EQ(sandbox.attach(), "the sandbox has no root on the stage");
}

TEST_F(SandboxTest, AGoneSandboxLeavesNothingBehind) {
    makeRoot(true);
    auto sandbox = std::make_unique<app::Sandbox>(stage);
    ASSERT_EQ(sandbox->attach(), std::nullopt);
    clickDoor();
    sandbox.reset();
    EXPECT_EQ(stage.runtime().host, nullptr);
    EXPECT_EQ(stage.find("mcDoor")->links.WaitingTask, nullptr);
    clickDoor();  // no listener left to call into the freed sandbox
    // Five frames are more than the three the door needs from 2 to its end marker, so a leftover
    // wait would have changed the text.
    for (int i = 0; i < 5; ++i) stage.runFrame();
    EXPECT_EQ(stage.find("txtStatus")->text(), "ready");
}

}  // namespace
