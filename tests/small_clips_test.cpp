// The art library's small clips that act on their first frame, made from the
// real art and played through the stage: the link and store buttons (hover
// look and hand, what a click opens or calls), the site link by language, the
// touch area in and out of touch mode, the captions that go to the player's
// language (and the fall back to English) and the option clips' two layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/pointer_event.h"
#include "scene_fixture.h"

namespace {

using platform::Clip;
using platform::Point;

// Each test starts in Spanish and in touch mode with the art templates loaded. The clips read the
// language and the touch mode when they are made, so a test that needs other values sets them
// before calling make; pointer moves and clicks then go through the stage, and the results are
// read from frames, opened links and the log.
class SmallClipsTest : public scene_test::SceneTest {
protected:
    SmallClipsTest()
    {
        const std::filesystem::path art = std::filesystem::path(PEXO_ASSETS_DIR) / "library";
        for (const char* file : {"templates.json", "small_clips.json"}) {
            platform::LoadReport report = library.loadFile(art / file);
            // ADD_FAILURE rather than an ASSERT macro, since those return from the function and a
            // constructor does not allow that. Loading goes on, so every error of both files is
            // told.
            for (const std::string& error : report.errors) ADD_FAILURE() << error;
        }
        main.Language = "Spanish";
        engine.TouchMode = true;
    }
    Clip* make(const std::string& symbol, double x = 100, double y = 100)
    {
        return place(root.get(), symbol, symbol, x, y);
    }
    static Point middleOf(const Clip* clip)
    {
        // The bounds are used directly as a pointer position on the stage: a clip at x 100 and 40
        // wide gives 120.
        const platform::Rect r = clip->getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void click(Point p)
    {
        // The move comes first so that the hover is in place before the press; down and up at the
        // same point make the click.
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    // What the window shows: the hand over a clip in button mode or inside one.
    bool handShown() const
    {
        // Climbs from the clip under the pointer to its ancestors, since the hit one is often a
        // child of the button. With nothing hit the loop does not run and the answer is false.
        for (const Clip* c = stage.hitTarget(stage.pointer()); c; c = c->parent())
            if (c->buttonMode) return true;
        return false;
    }
    // Only for clips that have an mcMovie child: the result of child is used without a check.
    int lookFrame(const Clip* button) const { return button->child("mcMovie")->currentFrame(); }

    // Must stay clear of the clips made at the default 100, 100, as the tests expect no hand here.
    static constexpr Point kAway{700, 450};
};

TEST_F(SmallClipsTest, LinkButtonsShowTheirHoverAndHandAndDoWhatTheirClickSays)
{
    // What a click leads to: the main document's openStorePage, a listener added under the name
    // "OnRelease", or a link the button opens by itself.
    enum Click { StorePage, OnRelease, Subscribe };
    struct Case {
        const char* symbol;
        bool hover;
        Click click;
    };
    const Case cases[] = {
        {"mcBotonMoreGames2", true, StorePage},         {"mcBotonMoreGames", true, OnRelease},
        {"mcBotonRanking", true, OnRelease},            {"mcSuscribePexoButton", true, Subscribe},
        {"mcSuscribePexoButtonBitmap", false, Subscribe},
    };
    const std::filesystem::path art = std::filesystem::path(PEXO_ASSETS_DIR) / "library";
    ASSERT_TRUE(library.loadFile(art / "root.json").ok());  // mcBotonMoreGames is the end screen's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        Clip* button = make(c.symbol);
        ASSERT_NE(button, nullptr);
        // The link counter runs on through all the cases, so each one compares with its own
        // starting value.
        const int opened = links.openCount();
        const Point over = middleOf(button->child("mcFondo"));
        // The case before ended with the pointer over the spot where this button now stands;
        // moving away gives the look at rest.
        stage.pointerMove(kAway);
        EXPECT_EQ(lookFrame(button), 1);

        stage.pointerMove(over);
        EXPECT_EQ(stage.hitTarget(over), button->child("mcFondo"));  // the look and caption take no clicks
        EXPECT_TRUE(handShown());
        // The bitmap button shows the hand like the others but stays on frame 1.
        EXPECT_EQ(lookFrame(button), c.hover ? 2 : 1);
        stage.pointerMove(kAway);
        EXPECT_FALSE(handShown());
        EXPECT_EQ(lookFrame(button), 1);
        stage.pointerMove(over);
        EXPECT_TRUE(handShown());

        // First with nothing to call: a store button before the end screen, no OnRelease.
        main.openStorePage = nullptr;
        click(over);
        // Only the subscribe buttons need nothing set: one link for them, none for the rest, and
        // no failure from the missing callback.
        EXPECT_EQ(links.openCount(), opened + (c.click == Subscribe ? 1 : 0));
        if (c.click == Subscribe) {
            EXPECT_EQ(links.lastAddress(), "https://example.com/channel/Zarquel");
        }

        // The callbacks hold a reference to this counter, which ends with the iteration; the next
        // case clears openStorePage before it clicks.
        int called = 0;
        if (c.click == StorePage) main.openStorePage = [&called] { ++called; };
        if (c.click == OnRelease)
            button->addListener(platform::PointerEventType::Click, "OnRelease",
                                [&called](platform::PointerEvent&) { ++called; });
        click(over);
        EXPECT_EQ(called, c.click == Subscribe ? 0 : 1);  // once, not again as the click bubbles
        // Two for the subscribe buttons because the count was taken before both clicks.
        EXPECT_EQ(links.openCount(), opened + (c.click == Subscribe ? 2 : 0));

        // All the buttons are placed at the same point, so one left behind would share the pointer
        // with the next.
        button->removeFromParent();
    }
}

TEST_F(SmallClipsTest, TheSiteLinkOpensTheHomePageInSpanishAndTheEnglishPageOtherwise)
{
    struct Case {
        const char* language;
        const char* address;
    };
    const Case cases[] = {
        {"Spanish", "https://maker.example.com/"},      {"English", "https://maker.example.com/en/"},
        {"Portugues", "https://maker.example.com/en/"}, {"Frances", "https://maker.example.com/en/"},
        {"Aleman", "https://maker.example.com/en/"},    {"Italiano", "https://maker.example.com/en/"},
        {"Ruso", "https://maker.example.com/en/"},
    };
    Clip* link = make("mcVeltoGamesLink");
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->child("mcFondo"), nullptr);  // its button is mcVeltoLink
    const Point at = middleOf(link->child("mcVeltoLink"));
    stage.pointerMove(at);
    EXPECT_TRUE(handShown());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The same clip serves all the languages, so the address has to be chosen at the click and
        // not when the clip is made.
        main.Language = c.language;
        const int before = links.openCount();
        click(at);
        EXPECT_EQ(links.openCount(), before + 1);
        EXPECT_EQ(links.lastAddress(), c.address);
    }
}

TEST_F(SmallClipsTest, TheTouchAreaIsTransparentButHitInTouchModeAndHiddenWithout)
{
    Clip* touch = make("mcGraphTouchRectangle");
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->visible);
    // Zero alpha with visible still true is what keeps the clip a hit target; hiding it would let
    // the pointer through.
    EXPECT_EQ(touch->alpha, 0);
    EXPECT_EQ(stage.hitTarget(middleOf(touch)), touch);

    // Set before the second clip is made, because the mode is read at that moment; the first clip
    // is left as it was.
    engine.TouchMode = false;
    Clip* plain = make("mcGraphTouchRectangle", 300, 100);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->visible);
    EXPECT_NE(stage.hitTarget(middleOf(plain)), plain);
}

TEST_F(SmallClipsTest, CaptionsGoToTheFrameOfTheLanguageAndFallBackToEnglish)
{
    struct Case {
        const char* language;
        int frame;
    };
    // "Chino" has no label in these clips, so it lands on frame 2, the English one.
    const Case cases[] = {{"Spanish", 1}, {"English", 2}, {"Portugues", 3}, {"Frances", 4},
                          {"Aleman", 5},  {"Italiano", 6}, {"Ruso", 7},     {"Chino", 2}};
    for (const char* symbol : {"mcAccionEliminar", "mcYoutubers_ComenzarLunet"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(symbol) + " " + c.language);
            main.Language = c.language;
            // Without this the null-parent lines logged for "Chino" would still be there when the
            // second symbol starts again with "Spanish", which expects none.
            stage.log().clear();
            Clip* caption = make(symbol);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->currentFrame(), c.frame);
            EXPECT_FALSE(caption->isPlaying());
            const bool missing = std::string(c.language) == "Chino";
            // Checked both ways: the message must appear for the missing label and must not for a
            // language that has one.
            EXPECT_EQ(stage.log().contains(std::string("FATAL ERROR: No se pudo encontrar la etiqueta: ") + c.language +
                                           " en el movie: " + symbol + " SOURCE: " + symbol +
                                           " !!!!!!!!!!!!!!!!!!!!"),
                      missing);
            // A clip runs its first frame when it is made, before it is placed: no owner yet.
            EXPECT_EQ(stage.log().contains("Mov.parent.name=null"), missing);
            EXPECT_EQ(stage.log().contains("Mov.parent.parent.name=null"), missing);
            caption->removeFromParent();
        }
    }
    // The language is still "Chino" from the last case, so the button is looked for on the English
    // fallback frame.
    Clip* lunet = make("mcYoutubers_ComenzarLunet");
    ASSERT_NE(lunet, nullptr);
    EXPECT_NE(lunet->child("btnEmpezar"), nullptr);
}

TEST_F(SmallClipsTest, OptionClipsTakeTheSecondLayoutOutsideSpanishAndEnglish)
{
    struct Case {
        const char* language;
        int frame;
    };
    // English shares the first layout with Spanish here, unlike the captions, where each language
    // has its own frame.
    const Case cases[] = {{"Spanish", 1}, {"English", 1},  {"Portugues", 2}, {"Frances", 2},
                          {"Aleman", 2},  {"Italiano", 2}, {"Ruso", 2}};
    for (const char* symbol : {"mcMenuItem", "mcYoutubers_symbOption"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(symbol) + " " + c.language);
            main.Language = c.language;
            Clip* option = make(symbol);
            ASSERT_NE(option, nullptr);
            EXPECT_EQ(option->currentFrame(), c.frame);
            EXPECT_FALSE(option->isPlaying());
            // Both layouts must carry the text field under this name.
            EXPECT_NE(option->child("txtOpcion"), nullptr);
            option->removeFromParent();
        }
    }
}

}  // namespace
