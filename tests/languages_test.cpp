// The language table and the choice of the current language, the per-frame
// head frames of the characters, and the dialogue window's option buttons
// and quit-button lock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "flow_fixture.h"
#include "platform/stage.h"
#include "scene/movie_character_record.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/language_record.h"
#include "ui/message.h"

namespace {

using flow_test::FlowTest;
using platform::Point;

// --- the language table ----------------------------------------------------------------------

struct LanguageRow {
    // The number doubles as the record's position in Engine::Languages, which counts from 1.
    int number;
    const char* name;
    const char* letter;
    const char* iso;
};
// The names are the lookup keys exactly as the engine stores them, without accents, so "Portugues"
// and "Aleman" must be spelled this way wherever a language is selected.
constexpr LanguageRow kTable[] = {
    {1, "Spanish", "S", "es"}, {2, "English", "E", "en"}, {3, "Portugues", "P", "pt"},
    {4, "Frances", "F", "fr"}, {5, "Aleman", "A", "de"},  {6, "Italiano", "I", "it"},
    {7, "Ruso", "R", "ru"},    {8, "Chino", "C", "zh"},   {9, "Japones", "J", "ja"},
};

class LanguageTest : public FlowTest {
protected:
    // The table is registered here, so each test of this fixture starts with the nine records in
    // place.
    LanguageTest() { engine.InitLanguages(); }
};

TEST_F(LanguageTest, NineRecordsInTableOrder)
{
    ASSERT_EQ(engine.nLanguages(), 9);
    for (const LanguageRow& row : kTable) {
        SCOPED_TRACE(row.name);
        const LanguageRecord* r = engine.Languages[row.number];
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Name, row.name);
        EXPECT_EQ(r->Letter, row.letter);
        EXPECT_EQ(r->Number, row.number);
        EXPECT_EQ(r->IsoCode, row.iso);
        // Pointer equality is meant: the lookup by name returns the very record stored in the
        // table and not a copy.
        EXPECT_EQ(engine.FindLanguage(row.name), r);
    }
    // A second start-up does not register the table twice.
    engine.InitLanguages();
    EXPECT_EQ(engine.nLanguages(), 9);
}

TEST_F(LanguageTest, FindLanguageMatchesTheExactNameOnly)
{
    // The near misses cover an empty name, another case, a trailing space, an unknown name and an
    // ISO code. Each gives null, so a caller has to handle that result.
    for (const char* name : {"", "spanish", "Spanish ", "Klingon", "es"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(engine.FindLanguage(name), nullptr);
    }
}

TEST_F(LanguageTest, ApplyLanguageTakesNumberAndLetterOfTheDocumentsLanguage)
{
    struct Case {
        const char* language;
        int index;
        const char* letter;
    };
    // A name outside the table (it cannot come from the settings) falls back
    // to English, so texts are never left without a language.
    const Case cases[] = {{"Spanish", 1, "S"}, {"English", 2, "E"}, {"Frances", 4, "F"},
                          {"Ruso", 7, "R"},    {"Japones", 9, "J"}, {"Klingon", 2, "E"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Index and letter are cleared before each row, so a value left by the previous language
        // cannot pass for the new one.
        engine.curLanguageIndex = 0;
        engine.curLanguageLetter.clear();
        main.Language = c.language;
        engine.ApplyLanguage();
        EXPECT_EQ(engine.curLanguageIndex, c.index);
        EXPECT_EQ(engine.curLanguageLetter, c.letter);
    }
    EXPECT_TRUE(logged("ApplyLanguage: idioma desconocido: Klingon; se usa English"));
}

TEST_F(LanguageTest, ATextInSpanishAndSixTranslationsShowsTheCurrentLanguage)
{
    const char* texts[] = {"Hola", "Hello", "Ola", "Salut", "Hallo", "Ciao", "Privet"};
    for (const char* language : {"Spanish", "Ruso", "Aleman"}) {
        SCOPED_TRACE(language);
        main.Language = language;
        engine.ApplyLanguage();
        // The message is built with the first text alone plus the language number. For Ruso,
        // number 7, the right text arrives only with the last AddMessage, so Text has to change as
        // translations are added.
        Message m(texts[0], "Normal", "Front", engine.curLanguageIndex);
        for (int i = 1; i < 7; ++i) m.AddMessage(texts[i]);
        // Languages count from 1 and this array from 0: Aleman is 5 and reads texts[4], "Hallo".
        EXPECT_EQ(m.Text, texts[engine.curLanguageIndex - 1]);
        EXPECT_EQ(m.nMessages(), 7);
    }
}

// --- head frames -----------------------------------------------------------------------------

constexpr const char* kCharacters = R"({"symbols": [
  {"name": "Cabeza", "frames": 3, "autoPlay": false, "labels": {"Normal": 1, "Alegre": 2, "Triste": 3}},
  {"name": "Personaje", "children": [{"name": "mcCabeza", "symbol": "Cabeza"}]}
]})";

class HeadFrameTest : public FlowTest {
protected:
    HeadFrameTest()
    {
        loadSymbols(kCharacters);
        // The clip has to be in the scene before AddItem runs, because the item is created from
        // the instance name and has to find it there.
        pexoClip = place(sceneClip(), "Personaje", "mcPexo", 100, 200);
        pexo = engine.AddItem("mcPexo", "PEXO", "W", "Pexo");
        record = engine.LinkMovieCharacter(*pexo);
        // RefreshHeadExpressions takes the character's scene into account, so the record is bound
        // to the fixture's scene; with another scene the head would not move.
        record->CurrentScene = scene;
        head = pexoClip->child("mcCabeza");
    }
    Clip* pexoClip = nullptr;
    objItem* pexo = nullptr;
    MovieCharacterRecord* record = nullptr;
    Clip* head = nullptr;
};

TEST_F(HeadFrameTest, HeadsStandOnTheirExpressionAndALockedOneWins)
{
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(pexo->mc, pexoClip);
    struct Case {
        const char* expression;
        const char* locked;
        int frame;
    };
    // The rows depend on their order. The last one expects frame 2 only because the row before it
    // left the head there, and the unknown label "Bostezo" does not move it.
    const Case cases[] = {
        {"Alegre", "", 2},
        {"Triste", "", 3},
        {"Triste", "Alegre", 2},  // the locked expression holds every frame
        {"Normal", "Alegre", 2},
        {"Bostezo", "", 2},       // a label the head lacks keeps its frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expression) + "/" + c.locked);
        // The two expressions live in different places: the current one on the clip's links, the
        // locked one on the item. A non-empty locked expression takes precedence.
        pexoClip->links.Expresion = c.expression;
        pexo->LockedExpresion = c.locked;
        engine.RefreshHeadExpressions();
        EXPECT_EQ(head->currentFrame(), c.frame);
        EXPECT_FALSE(head->isPlaying());
    }
}

TEST_F(HeadFrameTest, DuringADialogueOnlyTheSceneBeingLeftIsRefreshed)
{
    Task* talk = flow("HABLA")->AddTask("T1", "SAY", "", "Hola", "");
    // A non-null DialogTask is what marks a dialogue as running here. "Triste" would be frame 3,
    // but the head stays on 1.
    engine.DialogTask = talk;
    pexoClip->links.Expresion = "Triste";
    engine.RefreshHeadExpressions();
    EXPECT_EQ(head->currentFrame(), 1);  // the runner sets the faces itself

    // The scene being faded out still shows its characters' faces.
    Escena* next = addScene("CUARTO_SIGUIENTE");
    // The character's record still names the old scene, which now becomes PrevScene. With its clip
    // at alpha 0.5 the head is refreshed although the dialogue task is still set.
    engine.PrevScene = scene;
    engine.curScene = next;
    scene->Movie->alpha = 0.5;
    engine.RefreshHeadExpressions();
    EXPECT_EQ(head->currentFrame(), 3);

    // Once it is faded out it is left alone.
    scene->Movie->alpha = 0;
    // "Alegre" would be frame 2, so staying on 3 shows that the refresh skipped the head once the
    // scene's alpha was 0.
    pexoClip->links.Expresion = "Alegre";
    engine.RefreshHeadExpressions();
    EXPECT_EQ(head->currentFrame(), 3);
    engine.DialogTask = nullptr;
}

TEST_F(HeadFrameTest, ACharacterOfAnotherSceneIsNotRefreshed)
{
    // Only the record's scene changes; the clip stays where it was placed. The refresh therefore
    // cannot be relying on the clip's parent alone.
    record->CurrentScene = addScene("CUARTO_OTRO");
    pexoClip->links.Expresion = "Alegre";
    engine.RefreshHeadExpressions();
    EXPECT_EQ(head->currentFrame(), 1);
}

// --- option buttons --------------------------------------------------------------------------

class OptionButtonTest : public FlowTest {
protected:
    OptionButtonTest()
    {
        // These tests load the art library from the assets directory instead of inline symbols, so
        // they also depend on the child names, frames and layout of the real dialogue window.
        const std::filesystem::path art = std::filesystem::path(PEXO_ASSETS_DIR) / "library";
        for (const char* file : {"templates.json", "root.json"}) {
            platform::LoadReport report = library.loadFile(art / file);
            // ADD_FAILURE marks the test as failed but lets it go on, so every loading error is
            // reported and not just the first.
            for (const std::string& error : report.errors) ADD_FAILURE() << error;
        }
        window = place(root.get(), "DialogWindow", "mcDialogWindow", 100, 250);
        engine.DialogWindow = window;
    }
    ~OptionButtonTest() override
    {
        // The admin is a member of this class and is destroyed before the base fixture's members.
        // The engine's pointer to it is cleared first, so nothing torn down later can follow it.
        engine.DialogManager = nullptr;
        engine.DialogTask = nullptr;
    }
    // Both helpers look the child up through the current window on each call, so they keep working
    // after a test replaces the window.
    Clip* option(int n) const { return window->child("mcOption" + std::to_string(n)); }
    Clip* button(int n) const { return window->child("mcOption" + std::to_string(n) + "Button"); }

    // The window wired as at the end of loading, then shown as the option
    // display shows it: every line and hit area visible, option n showing
    // option n of the block.
    void setUp(bool touch)
    {
        // The mode has to be set before the options are wired, because it decides whether the
        // listeners go on the hit area or on the line.
        engine.TouchMode = touch;
        engine.SetUpDialogOptions();
        window->visible = true;
        for (int n = 1; n <= 3; ++n) {
            option(n)->visible = button(n)->visible = true;
            option(n)->links.OptionNumber = n;
        }
    }
    // An options block of three options running in a conversation.
    Block* runOptions()
    {
        admin = std::make_unique<BlockAdmin>(engine, window);
        // A second call replaces the previous admin, which destroys it, so the engine is pointed
        // at the new one straight away.
        engine.DialogManager = admin.get();
        // The admin takes ownership of the block; the raw pointer returned from here stays valid
        // only as long as that admin does.
        Block* block = admin->AddBlock(std::make_unique<Block>(engine, "PREGUNTAS", "", "", "O"));
        for (const char* text : {"Quien eres?", "Donde estoy?", "Adios"}) block->AddBlockOption(text, "");
        // A click needs a conversation to act on, so the state is set by hand: options on display,
        // a current block in the manager and a dialogue task.
        block->OptionsShowed = true;
        admin->curBlock = block;
        engine.DialogTask = flow("HABLA")->AddTask("T1", "SAY", "", "", "");
        return block;
    }
    // A press and release at the middle of a clip.
    void clickOn(Clip* clip)
    {
        // The press goes to the centre of the bounds: a box at x 100 that is 40 wide is pressed at
        // 120.
        const platform::Rect box = clip->getBounds();
        const Point p{box.x + box.width / 2, box.y + box.height / 2};
        stage.pointerDown(p);
        stage.pointerUp(p);
    }

    Clip* window = nullptr;
    std::unique_ptr<BlockAdmin> admin;
};

TEST_F(OptionButtonTest, ListenersGoOnTheHitAreaInTouchModeAndOnTheClipWithTheMouse)
{
    using T = platform::PointerEventType;
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        engine.TouchMode = touch;
        Clip* o = option(1);
        Clip* b = button(1);
        // AddOptionListeners receives only the line's clip, so the hit area is linked to it
        // beforehand.
        o->links.Button = b;
        // The arguments after the clip are the over frame, the out frame and the option number, as
        // the three checks below show.
        engine.AddOptionListeners(o, 3, 4, 2);
        EXPECT_EQ(o->links.OverFrame, 3);
        EXPECT_EQ(o->links.OutFrame, 4);
        EXPECT_EQ(o->links.OptionNumber, 2);
        EXPECT_EQ(b->hasListener(T::Click, "Engine.onOptionClick"), touch);
        EXPECT_EQ(o->hasListener(T::Click, "Engine.onOptionClick"), !touch);
        EXPECT_EQ(o->hasListener(T::Over, "Engine.onOptionOver"), !touch);
        EXPECT_EQ(o->hasListener(T::Out, "Engine.onOptionOut"), !touch);
        EXPECT_TRUE(touch ? b->buttonMode : o->buttonMode);
        if (!touch) {
            EXPECT_FALSE(o->mouseChildren);
            EXPECT_FALSE(b->mouseEnabled);  // the hit area must not catch the mouse
        }
        // Without a number the option keeps the one it shows.
        engine.AddOptionListeners(o, 3, 4);
        EXPECT_EQ(o->links.OptionNumber, 2);

        // Removal is given both clips and works in either mode, so the caller need not know which
        // of them carried the listeners.
        engine.RemoveOptionListeners(o, b);
        EXPECT_FALSE(b->hasListener(T::Click, "Engine.onOptionClick"));
        EXPECT_FALSE(o->hasListener(T::Click, "Engine.onOptionClick"));
        EXPECT_FALSE(o->hasListener(T::Over, "Engine.onOptionOver"));

        // A slot shown disabled gets its listeners back when an enabled option is shown in it.
        engine.AddOptionListeners(o, 3, 4, 1);
        EXPECT_EQ((touch ? b : o)->hasListener(T::Click, "Engine.onOptionClick"), true);
        EXPECT_EQ(o->links.OptionNumber, 1);
        // The listeners are taken off before the mode changes; otherwise the touch pass would
        // leave a click listener on the hit area, where the mouse pass expects none.
        engine.RemoveOptionListeners(o, b);
    }
}

TEST_F(OptionButtonTest, AClickChoosesTheOptionTheClipShowsInBothModes)
{
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        // Each mode gets a new window, so the listeners wired in the touch pass cannot answer the
        // clicks of the mouse pass.
        window = place(root.get(), "DialogWindow", "mcDialogWindow", 100, 250);
        engine.DialogWindow = window;
        Block* block = runOptions();
        setUp(touch);
        // A click on the invisible hit area (touch) or on the line (mouse) of
        // the second option chooses the option that line shows.
        clickOn(touch ? button(2) : option(2));
        EXPECT_EQ(block->MessageSelected, "Donde estoy?");
        option(3)->links.OptionNumber = 1;  // the display put the first option on the third line
        clickOn(touch ? button(3) : option(3));
        EXPECT_EQ(block->MessageSelected, "Quien eres?");
        window->removeFromParent();
    }
}

TEST_F(OptionButtonTest, ThePointerOverAnOptionChangesNothingVisible)
{
    // Mouse mode is needed here, because the over and out listeners are not installed in touch
    // mode.
    setUp(false);
    Clip* o = option(2);
    o->child("txtOpcion")->setText("2. Donde estoy?");
    o->gotoAndStop(4);
    // The pointer starts outside the line, so the next move really enters it and the last one
    // leaves it again.
    stage.pointerMove(Point{0, 0});
    const platform::Rect box = o->getBounds();
    stage.pointerMove(Point{box.x + 10, box.y + 10});
    EXPECT_EQ(o->currentFrame(), 4);
    EXPECT_EQ(o->child("txtOpcion")->text(), "2. Donde estoy?");
    stage.pointerMove(Point{0, 0});
    EXPECT_EQ(o->currentFrame(), 4);
}

TEST_F(OptionButtonTest, SetOptionFramesGivesTheRunnerFramesThreeAndFour)
{
    BlockAdmin runner(engine, window);
    // SetOptionFrames takes no arguments and reaches the runner through DialogManager, so this
    // pointer must be set first.
    engine.DialogManager = &runner;
    engine.SetOptionFrames();
    EXPECT_EQ(runner.OptionFrame1, 3);
    EXPECT_EQ(runner.OptionFrame2, 4);
}

TEST_F(OptionButtonTest, TheLockHidesTheQuitButtonsAndUnlockShowsTheLanguagesOwn)
{
    struct Case {
        const char* language;
        bool locked;
        bool spanish, english, help;
    };
    const Case cases[] = {
        {"Spanish", false, true, false, true},
        {"English", false, false, true, true},
        {"Frances", false, false, false, true},  // no quit button of its own, but the help
        {"Spanish", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.locked ? " locked" : " unlocked"));
        // The document's language is changed without calling ApplyLanguage, so the choice of quit
        // button has to follow main.Language directly.
        main.Language = c.language;
        // In the unlocked rows all three clips start visible, so the button of the other language
        // has to be hidden actively; in French both quit buttons are.
        for (const char* name : {"btnQuitDialogSpanish", "btnQuitDialogEnglish", "mcDialogHelp"})
            window->child(name)->visible = !c.locked;
        engine.SetDialogsLocked(c.locked);
        EXPECT_EQ(engine.DialogsLocked, c.locked);
        EXPECT_EQ(window->child("btnQuitDialogSpanish")->visible, c.spanish);
        EXPECT_EQ(window->child("btnQuitDialogEnglish")->visible, c.english);
        EXPECT_EQ(window->child("mcDialogHelp")->visible, c.help);
    }
}

}  // namespace

// The help box above the options names its purpose in every language, each
// title inside the box's border.
TEST_F(OptionButtonTest, TheHelpBoxTitleShowsInEveryLanguageInsideItsBorder)
{
    struct Case {
        const char* language;
        const char* title;
    };
    // The rows cover seven of the nine languages in the table; Chino and Japones have no title
    // checked here.
    const Case cases[] = {
        {"Spanish", "Elige una opción"},   {"English", "Choose an option"},  {"Portugues", "Escolha uma opção"},
        {"Frances", "Choisis une option"}, {"Aleman", "Wähle eine Option"}, {"Italiano", "Scegli un'opzione"},
        {"Ruso", "Выбери вариант"},
    };
    Clip* help = window->child("mcDialogHelp");
    ASSERT_NE(help, nullptr);
    const platform::Rect box = help->ownBounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The help clip's frame labels are the language names themselves, so the name selects the
        // frame. The title is fetched after the jump, so it is the one belonging to that frame.
        help->gotoAndStop(c.language);
        Clip* title = help->child("txtTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), c.title);
        // The measurement is of the text as laid out, so a longer translation gives a wider
        // rectangle even if the title clip does not change.
        const platform::Rect glyphs = title->textBounds();
        // The corners start in the title's coordinates and pass through global ones into the help
        // clip's, the space in which the box was measured. Comparing them without this step would
        // ignore the title's position in the box.
        const Point topLeft = help->globalToLocal(title->localToGlobal(Point{glyphs.x, glyphs.y}));
        const Point bottomRight =
            help->globalToLocal(title->localToGlobal(Point{glyphs.x + glyphs.width, glyphs.y + glyphs.height}));
        EXPECT_GE(topLeft.x, box.x);
        EXPECT_GE(topLeft.y, box.y);
        EXPECT_LE(bottomRight.x, box.x + box.width);
        EXPECT_LE(bottomRight.y, box.y + box.height);
    }
}
