// Hover labels and the caption refresh, played through the stage's pointer:
// which text a label takes, when it stays hidden, that it never replaces or
// hides spoken text; and the two context menus' placement.
#include <cmath>
#include <optional>
#include <string>

#include "item_pointer_fixture.h"
#include "script/task_records.h"

namespace {

using pointer_test::PointerSceneTest;

class HoverLabelTest : public PointerSceneTest {
protected:
    void SetUp() override
    {
        PointerSceneTest::SetUp();
        ready();
    }
    // A spoken text in balloon 1, as a SAY step shows it.
    void say(const std::string& text) { engine.ShowPopUp(text, walker->mc->child("mcGraph"), "SAY", "A"); }
};

TEST_F(HoverLabelTest, HoveringAnItemShowsItsNameAndLeavingHidesIt)
{
    moveTo(over(mapa));
    ASSERT_TRUE(balloonShows());
    EXPECT_EQ(balloonText(), "Un mapa");
    EXPECT_EQ(balloonSource(), "POINTER");
    EXPECT_EQ(engine.Inventory.ItemRolled, mapa);
    EXPECT_TRUE(engine.SobreItem);

    moveTo({700, 20});
    EXPECT_FALSE(balloonShows());
    EXPECT_EQ(engine.Inventory.ItemRolled, nullptr);
    EXPECT_FALSE(engine.SobreItem);

    engine.curLanguageIndex = 2;
    moveTo(over(mapa));
    EXPECT_EQ(balloonText(), "A map");
}

struct LabelCase {
    const char* name;
    const char* caption;     // the click flow's caption
    bool showCaption;
    const char* displayName;
    const char* shown;       // empty: no label
};

class LabelTextTable : public HoverLabelTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelTextTable, WhatALabelSays)
{
    const LabelCase& c = GetParam();
    loro->Messages.at(1) = c.displayName;
    loro->MouseFriend->Messages.at(1) = c.caption;
    loro->MouseFriend->ShowCaption = c.showCaption;
    moveTo(over(loro));
    if (std::string(c.shown).empty()) {
        EXPECT_FALSE(balloonShows()) << balloonText();
    } else {
        ASSERT_TRUE(balloonShows());
        EXPECT_EQ(balloonText(), c.shown);
    }
    EXPECT_EQ(engine.Inventory.ItemRolled, loro);
}

const LabelCase kLabelCases[] = {
    {"DisplayName", "", true, "Un loro", "Un loro"},
    {"CaptionFirst", "Hablar con el loro", true, "Un loro", "Hablar con el loro"},
    {"CaptionOff", "Hablar con el loro", false, "Un loro", ""},
    {"NameEqualToId", "", true, "LORO", ""},
    {"CaptionEqualToId", "LORO", true, "Un loro", ""},
    {"NoName", "", true, "", ""},
};

INSTANTIATE_TEST_SUITE_P(HoverLabels, LabelTextTable, ::testing::ValuesIn(kLabelCases),
                         [](const ::testing::TestParamInfo<LabelCase>& tc) { return std::string(tc.param.name); });

TEST_F(HoverLabelTest, NoLabelWhileAMainFlowRunsButLeavingStillHidesOne)
{
    runAsMainFlow(loro->MouseFriend);
    moveTo(over(mapa));
    EXPECT_FALSE(balloonShows());

    // A label shown before the flow began goes when the pointer leaves its item.
    engine.FinishFlow(loro->MouseFriend);
    moveTo({700, 20});
    moveTo(over(mapa));
    ASSERT_TRUE(balloonShows());
    runAsMainFlow(loro->MouseFriend);
    moveTo({700, 20});
    EXPECT_FALSE(balloonShows());
}

TEST_F(HoverLabelTest, AReleaseHidesAPointerLabelEvenDuringAFlow)
{
    moveTo(over(mapa));
    ASSERT_TRUE(balloonShows());
    runAsMainFlow(loro->MouseFriend);
    stage.pointerDown(over(mapa));
    stage.pointerUp(over(mapa));
    EXPECT_FALSE(balloonShows());
}

TEST_F(HoverLabelTest, ALabelNeverReplacesOrHidesSpokenText)
{
    say("Hola");
    ASSERT_TRUE(balloonShows());
    ASSERT_EQ(balloonSource(), "SAY");

    moveTo(over(mapa));  // over: a label is refused
    EXPECT_EQ(balloonText(), "Hola");
    moveTo({700, 20});  // out: its hide leaves the text
    EXPECT_EQ(balloonSource(), "SAY");
    stage.pointerDown({700, 20});  // a release hides labels only
    stage.pointerUp({700, 20});
    engine.CheckItemRolled();  // nothing under the pointer: the refresh hides labels only
    EXPECT_TRUE(balloonShows());
    EXPECT_EQ(balloonText(), "Hola");
    EXPECT_EQ(balloonSource(), "SAY");
}

TEST_F(HoverLabelTest, TheRefreshCaptionsTheItemDrawnInFront)
{
    // The crate, drawn in front of the rug, is moved over the rug's corner.
    crate->mc->y = 210;
    const platform::Point both = stagePoint(130, 215);
    ASSERT_TRUE(alfombra->mc->child("mcGraph")->hitTestPoint(both.x, both.y, true));
    ASSERT_TRUE(crate->mc->child("mcGraph")->hitTestPoint(both.x, both.y, true));
    crate->Messages.at(1) = "Una caja";
    stage.pointerMove(both);
    engine.CheckItemRolled();
    EXPECT_EQ(engine.Inventory.ItemRolled, crate);
    EXPECT_EQ(balloonText(), "Una caja");

    // Nothing under the pointer: the label goes.
    stage.pointerMove({700, 20});
    engine.CheckItemRolled();
    EXPECT_FALSE(balloonShows());
    EXPECT_EQ(engine.Inventory.ItemRolled, nullptr);
}

TEST_F(HoverLabelTest, TheRefreshCaptionsACharacterOnlyWhileThePointerIsInIt)
{
    walker->Messages.at(1) = "Pexo";
    // A point on the figure and on the rug drawn behind it.
    const Clip* rug = alfombra->mc->child("mcGraph");
    const platform::Rect box = walker->mc->getBounds(nullptr);
    std::optional<platform::Point> both;
    for (double y = box.top(); y <= box.bottom() && !both; y += 0.5)
        for (double x = box.left(); x <= box.right() && !both; x += 0.5)
            if (rug->hitTestPoint(x, y, true) && walker->mc->hitTestPoint(x, y, true) &&
                walker->mc->contains(stage.hitTarget({x, y})))
                both = platform::Point{x, y};
    ASSERT_TRUE(both.has_value());

    moveTo(*both);
    ASSERT_EQ(engine.CharacterItemRolled, walker);
    engine.CheckItemRolled();
    EXPECT_EQ(engine.Inventory.ItemRolled, walker);

    // Once the pointer has left the figure's clip (its out event came), the
    // figure is no candidate: the rug behind it is captioned.
    engine.CharacterItemRolled = nullptr;
    engine.CheckItemRolled();
    EXPECT_EQ(engine.Inventory.ItemRolled, alfombra);
    EXPECT_EQ(balloonText(), "Una alfombra");
}

TEST_F(HoverLabelTest, TheRefreshWaitsForTheEndOfTheFlow)
{
    runAsMainFlow(loro->MouseFriend);
    moveTo(over(mapa));
    engine.CheckItemRolled();
    EXPECT_FALSE(balloonShows());
    // The flow's end refreshes the caption under the pointer.
    engine.FinishFlow(loro->MouseFriend);
    ASSERT_TRUE(balloonShows());
    EXPECT_EQ(balloonText(), "Un mapa");

    // The map moves away from under the still pointer: a skipped refresh
    // leaves its caption, the next one takes it away.
    mapa->mc->x = 650;
    engine.CheckItemRolled(true);
    EXPECT_TRUE(balloonShows());
    engine.CheckItemRolled();
    EXPECT_FALSE(balloonShows());
    EXPECT_EQ(engine.Inventory.ItemRolled, nullptr);
}

// --- the labels of held items and of the inventory's boxes ----------------------------------------

inline constexpr std::string_view BoxArt = R"({"symbols": [
  {"name": "BBar", "shapes": [{"rect": [0, 0, 800, 96], "fill": "#1A1A1A"}]},
  {"name": "BShowBox", "shapes": [{"rect": [0, 0, 52, 40], "fill": "#2A2A2A"}]},
  {"name": "BDragBox", "shapes": [{"rect": [0, 0, 52, 40], "fill": "none"}]},
  {"name": "BHitArea", "shapes": [{"rect": [0, 0, 52, 40], "fill": "#000000"}]},
  {"name": "BBox", "children": [
    {"name": "mcShowBox", "symbol": "BShowBox"}, {"name": "mcDragBox", "symbol": "BDragBox"},
    {"name": "mcFondo", "symbol": "BHitArea", "alpha": 0}]}
]})";

class BoxLabelTest : public HoverLabelTest {
protected:
    void SetUp() override
    {
        HoverLabelTest::SetUp();
        loadSymbols(BoxArt);
        place(root.get(), "BBar", "mcFondoInventario", 0, 384);
        for (int k = 0; k < 26; ++k)
            place(root.get(), "BBox", "mcBox" + std::to_string(k + 1), 14 + 60 * (k % 13), k < 13 ? 388 : 434);
        engine.RegisterInventoryBoxes();
        engine.Inventory.AddItem(*control);
        engine.Inventory.AddItem(*mapa);  // newest first: box 1 shows the map
        ASSERT_EQ(engine.Inventory.BoxItem(0), mapa);
    }
    platform::Point onBox(int box) const { return centreOf(engine.Inventory.BoxClip(box)->child("mcFondo")); }
};

TEST_F(BoxLabelTest, PointingAtABoxNamesItsItem)
{
    moveTo(onBox(0));
    ASSERT_TRUE(balloonShows());
    EXPECT_EQ(balloonText(), "Un mapa");
    EXPECT_EQ(balloonSource(), "INV");
    moveTo(onBox(1));
    EXPECT_EQ(balloonText(), "Un control");
    moveTo({700, 20});
    EXPECT_FALSE(balloonShows());

    // During a main flow the boxes stay silent.
    runAsMainFlow(loro->MouseFriend);
    moveTo(onBox(0));
    EXPECT_FALSE(balloonShows());
}

TEST_F(BoxLabelTest, TheFrameHookNamesTheBoxUnderThePointerOnceTheBalloonIsFree)
{
    moveTo(onBox(1));
    engine.HidePopUpNow();
    engine.ProcessDragAndHover();
    ASSERT_TRUE(balloonShows());
    EXPECT_EQ(balloonText(), "Un control");

    // While the balloon shows, the hook leaves it alone.
    engine.HidePopUp();
    say("Hola");
    engine.ProcessDragAndHover();
    EXPECT_EQ(balloonText(), "Hola");
}

// The frame's hover names the box under a pointer that came to rest there
// while something else took it (a button gone since); no roll-out ever
// hides that name, so the next box pointed at must not leave it over its neighbour.
TEST_F(BoxLabelTest, ABoxWhoseItemHasNoNameLeavesNoOtherBoxsName)
{
    control->Messages = {};
    control->AddMessage("");
    loadSymbols(R"({"symbols": [{"name": "BCover", "shapes": [{"rect": [0, 0, 800, 96], "fill": "#303030"}]}]})");
    Clip* cover = place(root.get(), "BCover", "mcCover", 0, 384);
    moveTo(onBox(0));
    cover->visible = false;
    engine.HidePopUpNow();
    engine.ProcessDragAndHover();
    ASSERT_EQ(balloonText(), "Un mapa");
    ASSERT_TRUE(balloonShows());
    moveTo(onBox(1));
    EXPECT_FALSE(balloonShows()) << balloonText();
}

// A name goes with the pointer: when it leaves the window, and when it
// leaves the bar although no roll-out tells it (the name came from the
// frame's hover under a cover gone since).
TEST_F(BoxLabelTest, ABoxsNameGoesWhenThePointerLeavesTheWindowOrTheBar)
{
    moveTo(onBox(0));
    ASSERT_EQ(balloonText(), "Un mapa");
    stage.pointerLeave();
    EXPECT_FALSE(balloonShows());
    engine.ProcessDragAndHover();
    engine.CheckItemRolled();
    EXPECT_FALSE(balloonShows()) << balloonText();

    loadSymbols(R"({"symbols": [{"name": "BCover", "shapes": [{"rect": [0, 0, 800, 96], "fill": "#303030"}]}]})");
    Clip* cover = place(root.get(), "BCover", "mcCover", 0, 384);
    moveTo(onBox(0));
    cover->visible = false;
    engine.ProcessDragAndHover();
    ASSERT_EQ(balloonText(), "Un mapa");
    cover->visible = true;
    moveTo({400, 200});  // from the cover to the scene: no box hears of it
    engine.ProcessDragAndHover();
    EXPECT_FALSE(balloonShows()) << balloonText();
}

// The pointer that pressed continue rests where the button was, over a box:
// play starts without that box's name, which shows once the pointer moves.
TEST_F(BoxLabelTest, APointerAtRestSinceTheContinueNamesNothing)
{
    stage.pointerMove(onBox(0));
    engine.HidePopUpNow();
    engine.RestPointer();
    engine.CheckItemRolled();
    engine.ProcessDragAndHover();
    EXPECT_FALSE(balloonShows()) << balloonText();
    const platform::Point p = onBox(0);
    stage.pointerMove({p.x + 1, p.y});
    engine.ProcessDragAndHover();
    EXPECT_EQ(balloonText(), "Un mapa");
}

TEST_F(BoxLabelTest, TheRefreshOverTheBarNamesTheBoxUnlessAnItemIsDragged)
{
    stage.pointerMove(onBox(0));
    engine.HidePopUpNow();
    engine.CheckItemRolled();
    ASSERT_TRUE(balloonShows());
    EXPECT_EQ(balloonText(), "Un mapa");
    EXPECT_EQ(balloonSource(), "INV");

    // Dragging: no caption over a box unless forced, and the scene is not examined.
    engine.HidePopUpNow();
    engine.Inventory.Dragging = true;
    engine.Inventory.ItemRolled = loro;
    engine.CheckItemRolled();
    EXPECT_FALSE(balloonShows());
    EXPECT_EQ(engine.Inventory.ItemRolled, loro);
    engine.CheckItemRolled(false, true);
    EXPECT_EQ(balloonText(), "Un mapa");
}

TEST_F(BoxLabelTest, InTouchModeASelectedItemKeepsItsNameUntilTheNextTap)
{
    engine.TouchMode = true;
    stage.pointerDown(onBox(0));
    stage.pointerUp(onBox(0));
    ASSERT_TRUE(engine.Inventory.Dragging);  // the tap selected the map
    ASSERT_TRUE(balloonShows());
    EXPECT_EQ(balloonText(), "Un mapa");

    // Releases while the selection lasts leave its name.
    engine.Inventory.HideLabelsOnRelease();
    EXPECT_TRUE(balloonShows());

    // Once the selection is over, the next release takes the name away.
    engine.Inventory.CancelDrag();
    stage.pointerDown({700, 20});
    stage.pointerUp({700, 20});
    EXPECT_FALSE(balloonShows());
}

struct HeldCase {
    const char* name;
    const char* invCaption;   // the flow's inventory caption
    bool showInvCaption;
    const char* clickCaption; // the held item's click flow caption
    const char* shown;        // empty: no label
};

class HeldLabelTable : public BoxLabelTest, public ::testing::WithParamInterface<HeldCase> {};

// What the dragged item's drop search shows for a held item under it.
TEST_P(HeldLabelTable, AHeldItemsLabel)
{
    const HeldCase& c = GetParam();
    Flow* use = control->AddFriend("LORO");
    use->Messages2.at(1) = c.invCaption;
    use->ShowInvCaption = c.showInvCaption;
    control->MouseFriend->Messages.at(1) = c.clickCaption;
    engine.Inventory.ShowLabel(loro, control, use, true);
    if (std::string(c.shown).empty()) {
        EXPECT_FALSE(balloonShows());
        return;
    }
    ASSERT_TRUE(balloonShows());
    EXPECT_EQ(balloonText(), c.shown);
    EXPECT_EQ(balloonSource(), "POINTER");
    EXPECT_TRUE(engine.Inventory.LabelFromDragHit);
}

const HeldCase kHeldCases[] = {
    {"InventoryCaption", "Usar el control con el loro", true, "Mirar el control", "Usar el control con el loro"},
    {"ClickCaption", "", true, "Mirar el control", "Mirar el control"},
    {"DisplayName", "", true, "", "Un control"},
    {"InventoryCaptionOff", "Usar el control con el loro", false, "", ""},
};

INSTANTIATE_TEST_SUITE_P(HoverLabels, HeldLabelTable, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& tc) { return std::string(tc.param.name); });

// --- the context menus -------------------------------------------------------------------------------

inline constexpr std::string_view MenuArt = R"({"symbols": [
  {"name": "MBack", "shapes": [{"rect": [0, 0, 140, 104], "fill": "#303030"}]},
  {"name": "MBar", "shapes": [{"rect": [0, 0, 140, 24], "fill": "#505050"}]},
  {"name": "MDot", "shapes": [{"ellipse": [-4, -4, 8, 8], "fill": "#FF00FF"}]},
  {"name": "MVerb", "shapes": [{"ellipse": [-18, -18, 36, 36], "fill": "#E0E0E0"}]},
  {"name": "MOption", "children": [
    {"name": "mcFondo", "symbol": "MBar"},
    {"name": "txtOpcion", "text": {"rect": [6, 3, 128, 18], "text": "", "size": 13}}]},
  {"name": "MMenuInv", "children": [
    {"name": "mcFondo", "symbol": "MBack"},
    {"name": "mcOpcion1", "symbol": "MOption", "y": 0}, {"name": "mcOpcion2", "symbol": "MOption", "y": 26},
    {"name": "mcOpcion3", "symbol": "MOption", "y": 52}, {"name": "mcOpcion4", "symbol": "MOption", "y": 78},
    {"name": "mcTarget", "symbol": "MDot", "x": 10, "y": 10, "visible": false}]},
  {"name": "MMenuScene", "children": [
    {"name": "mcEye", "symbol": "MVerb", "x": -45}, {"name": "mcHand", "symbol": "MVerb"},
    {"name": "mcMouth", "symbol": "MVerb", "x": 45},
    {"name": "mcTarget", "symbol": "MDot", "visible": false}]}
]})";

class ContextMenuTest : public HoverLabelTest {
protected:
    void SetUp() override
    {
        HoverLabelTest::SetUp();
        loadSymbols(MenuArt);
        menuInv = place(root.get(), "MMenuInv", "mcMenuInv");
        menuScene = place(root.get(), "MMenuScene", "mcMenuScene");
        menuInv->visible = menuScene->visible = false;
        Flow* flow = mapa->AddFriend("OPCIONES");
        options = flow->AddTask("O", "DUMMY");
        verbs = flow->AddTask("V", "DUMMY");
    }
    static platform::Rect onStage(const Clip* clip) { return clip->getBounds(nullptr); }

    Clip* menuInv = nullptr;
    Clip* menuScene = nullptr;
    Task* options = nullptr;
    Task* verbs = nullptr;
};

TEST_F(ContextMenuTest, TheOptionMenuFitsItsWidestOption)
{
    options->AddTaskOption("Usar", "T1");
    options->AddTaskOption("Agarrar", "GRAB");
    stage.pointerMove({300, 200});
    engine.ShowMenuInv(nullptr, *options);

    ASSERT_TRUE(menuInv->visible);
    EXPECT_EQ(menuInv->links.WaitingTask, options);
    Clip* back = menuInv->child("mcFondo");
    const double widest =
        std::max(menuInv->findPath("mcOpcion1.txtOpcion")->width(), menuInv->findPath("mcOpcion2.txtOpcion")->width());
    EXPECT_EQ(menuInv->findPath("mcOpcion1.txtOpcion")->text(), "Usar");
    EXPECT_EQ(menuInv->findPath("mcOpcion2.txtOpcion")->text(), "Agarrar");
    EXPECT_DOUBLE_EQ(back->width(), widest + 15);
    for (const char* bar : {"mcOpcion1.mcFondo", "mcOpcion2.mcFondo"}) {
        EXPECT_DOUBLE_EQ(menuInv->findPath(bar)->width(), back->width()) << bar;
        EXPECT_EQ(menuInv->findPath(bar)->alpha, 0);
    }
    EXPECT_FALSE(menuInv->child("mcOpcion3")->visible);
    Clip* second = menuInv->child("mcOpcion2");
    EXPECT_DOUBLE_EQ(back->height(), second->y + second->height() + 3);
    // The marker lies under the pointer.
    EXPECT_DOUBLE_EQ(menuInv->x, 290);
    EXPECT_DOUBLE_EQ(menuInv->y, 190);
}

TEST_F(ContextMenuTest, TheOptionMenuShowsAtMostFourOptions)
{
    for (const char* text : {"Uno", "Dos", "Tres", "Cuatro", "Cinco"}) options->AddTaskOption(text, "T");
    engine.ShowMenuInv(nullptr, *options);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(menuInv->child("mcOpcion" + std::to_string(n))->visible) << n;
    EXPECT_TRUE(logged("ShowMenuInv .. el menu muestra solo 4 de 5 opciones"));
}

struct PlacementCase {
    const char* name;
    double pointerX, pointerY;
};

class MenuPlacementTable : public ContextMenuTest, public ::testing::WithParamInterface<PlacementCase> {};

// Near any edge the option menu ends 5 px inside the stage, whole.
TEST_P(MenuPlacementTable, AnOptionMenuStaysOnTheStage)
{
    const PlacementCase& c = GetParam();
    options->AddTaskOption("Usar", "T1");
    options->AddTaskOption("Agarrar", "GRAB");
    stage.pointerMove({c.pointerX, c.pointerY});
    engine.ShowMenuInv(nullptr, *options);
    const platform::Rect box = onStage(menuInv->child("mcFondo"));
    EXPECT_GE(box.left(), 5 - 1e-9);
    EXPECT_GE(box.top(), 5 - 1e-9);
    EXPECT_LE(box.right(), platform::Stage::Width - 5 + 1e-9);
    EXPECT_LE(box.bottom(), platform::Stage::Height - 5 + 1e-9);
    const bool touches = std::abs(box.left() - 5) < 1e-9 || std::abs(box.top() - 5) < 1e-9 ||
                         std::abs(box.right() - (platform::Stage::Width - 5)) < 1e-9 ||
                         std::abs(box.bottom() - (platform::Stage::Height - 5)) < 1e-9;
    EXPECT_TRUE(touches) << box.left() << "," << box.top();
    EXPECT_TRUE(menuInv->visible);
}

const PlacementCase kPlacementCases[] = {
    {"OptionMenuRightEdge", 795, 200},
    {"OptionMenuTopEdge", 300, 2},
    {"OptionMenuBottomEdge", 300, 478},
    {"OptionMenuLeftEdge", 1, 200},
};

INSTANTIATE_TEST_SUITE_P(ContextMenus, MenuPlacementTable, ::testing::ValuesIn(kPlacementCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& tc) {
                             return std::string(tc.param.name);
                         });

// The option menu's size is its background's times the menu's scale.
TEST_F(ContextMenuTest, AScaledOptionMenuIsKeptInsideByItsScaledSize)
{
    options->AddTaskOption("Usar", "T1");
    menuInv->scaleX = menuInv->scaleY = 2;
    stage.pointerMove({790, 470});
    engine.ShowMenuInv(nullptr, *options);
    const platform::Rect box = onStage(menuInv->child("mcFondo"));
    EXPECT_NEAR(box.right(), platform::Stage::Width - 5, 1e-9);
    EXPECT_NEAR(box.bottom(), platform::Stage::Height - 5, 1e-9);
}

// The verb menu (three verbs of radius 18, 45 px apart, the middle one under
// the pointer) is kept on what the stage displays, here a backdrop as large
// as the stage: past the side edges by 5 px, 10 px from the top and bottom.
TEST_F(ContextMenuTest, TheVerbMenuFollowsTheDisplayedContent)
{
    Clip* backdrop = bare(root.get(), "mcBackdrop");
    platform::ShapeDef full;
    full.rect = platform::Rect::of(0, 0, platform::Stage::Width, platform::Stage::Height);
    backdrop->shapes().push_back(full);
    root->setChildIndex(backdrop, 0);
    struct Case {
        const char* what;
        double pointerX, pointerY;
        double left, top;  // of the three verbs as drawn
    };
    const Case cases[] = {
        {"middle", 400, 240, 337, 222},
        {"left edge: 5 px past it", 3, 240, -5, 222},
        {"right edge: 5 px past it", 790, 240, 805 - 126, 222},
        {"top edge: 10 px below it", 400, 2, 337, 10},
        {"bottom edge: 10 px above it", 400, 478, 337, 470 - 36},
        {"a corner", 1, 1, -5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage.pointerMove({c.pointerX, c.pointerY});
        engine.ShowMenuScene(mapa, *verbs);
        const platform::Rect box = menuScene->visibleBounds(nullptr);
        EXPECT_NEAR(box.left(), c.left, 1e-9);
        EXPECT_NEAR(box.top(), c.top, 1e-9);
        EXPECT_NEAR(box.width, 126, 1e-9);
        EXPECT_TRUE(menuScene->visible);
    }
}

TEST_F(ContextMenuTest, OpeningAMenuHidesACaptionButNotSpokenText)
{
    moveTo(over(mapa));
    ASSERT_TRUE(balloonShows());
    engine.ShowMenuScene(mapa, *verbs);
    EXPECT_FALSE(balloonShows());

    say("Hola");
    engine.ShowMenuScene(mapa, *verbs);
    EXPECT_TRUE(balloonShows());
    EXPECT_EQ(balloonText(), "Hola");
}

}  // namespace
