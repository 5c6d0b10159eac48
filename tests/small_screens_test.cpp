// The small screens opened by SCREEN tasks, played through the stage: the
// keypad mcIngresoCodigo (digits up to its limit, clear, accept into
// "CLAVE_INGRESADA", close leaving "UNDEFINED", the typed code kept literal)
// and the close-up mcScreenEspejoTocador (its view by label, its close button).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balloon_fixture.h"

namespace {

class SmallScreenTest : public balloon_test::BalloonTest {
protected:
    SmallScreenTest()
    {
        keypad = place(root.get(), "CodeEntryScreen", "mcIngresoCodigo");
        keypad->visible = false;
        closeUp = place(root.get(), "ScreenEspejoTocador", "mcScreenEspejoTocador");
        closeUp->visible = false;
    }
    // A SCREEN task opening the clip, followed by a task "D" that runs once it ends.
    Task* open(const std::string& movie, std::string param = {}, std::string label = {})
    {
        Flow* f = flow("PANTALLA_" + std::to_string(++opened));
        Task* screen = f->AddTask("K", "SCREEN", "", "", "START");
        screen->MovieName = movie;
        screen->ScreenParam = std::move(param);
        screen->FrameLabel = std::move(label);
        f->AddTask("D", "DUMMY", "", "", "K");
        prepare();
        start(f);
        return screen;
    }
    void press(Clip* screen, const std::string& path)
    {
        Clip* target = screen->findPath(path);
        ASSERT_NE(target, nullptr) << path;
        const platform::Rect r = target->getBounds(nullptr);
        const platform::Point p{r.x + r.width / 2, r.y + r.height / 2};
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    // Presses the keys of a text: digits, 'C' clear, 'A' accept, 'X' close.
    void type(const std::string& keys)
    {
        for (char k : keys) {
            if (k == 'C')
                press(keypad, "btnLimpiarTablero");
            else if (k == 'A')
                press(keypad, "btnAceptarTablero");
            else if (k == 'X')
                press(keypad, "mcCloseScreen.btnCerrarSpanish");
            else
                press(keypad, std::string("btnNum") + k);
        }
    }
    std::string display() const { return keypad->child("txtCodigo")->text(); }
    std::string code() { return engine.GetDynamicVar("CLAVE_INGRESADA").value_or("<none>"); }

    Clip* keypad = nullptr;
    Clip* closeUp = nullptr;
    int opened = 0;
};

TEST_F(SmallScreenTest, TheKeypadTypesUpToItsLimitAndAcceptsOrCloses)
{
    struct Case {
        const char* name;
        const char* param;
        const char* keys;
        const char* shown;  // the display before the last key
        const char* variable;
    };
    const Case cases[] = {
        {"the task's limit", "6", "1234567A", "123456", "123456"},
        {"four digits by default (no limit carried over), a fifth is ignored", "", "12345A", "1234", "1234"},
        {"clear starts again from an empty display", "", "12C70A", "70", "70"},
        {"accepting nothing gives the empty text", "", "A", "", ""},
        {"closing leaves the variable undefined", "", "12X", "12", "UNDEFINED"},
        {"a senseless limit falls back to four", "cien", "123456A", "1234", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task* screen = open("mcIngresoCodigo", c.param);
        ASSERT_TRUE(keypad->visible);
        EXPECT_EQ(display(), "");
        EXPECT_EQ(code(), "UNDEFINED");  // set when the keypad opens
        const std::string keys = c.keys;
        type(keys.substr(0, keys.size() - 1));
        EXPECT_EQ(display(), c.shown);
        EXPECT_EQ(screen->State, Task::Running);
        type(keys.substr(keys.size() - 1));
        EXPECT_EQ(code(), c.variable);
        EXPECT_EQ(screen->State, Task::Finished);
        EXPECT_FALSE(keypad->visible);
        pass();
        EXPECT_NE(screen->OwnerFlow->FindTask("D")->State, Task::Idle);  // the flow goes on
        pass(3);
    }
    EXPECT_TRUE(logged("El teclado no acepta cien digitos"));
}

TEST_F(SmallScreenTest, TheTypedCodeStaysLiteralEvenWhenItNamesAClip)
{
    bare(root.get(), "1234");
    open("mcIngresoCodigo");
    type("1234A");
    EXPECT_EQ(engine.CodigoIngresado, "1234");
    const DynValue value = engine.ResolveDynamicVars("*CLAVE_INGRESADA");
    ASSERT_TRUE(value.isText());
    EXPECT_EQ(value.text, "1234");
}

TEST_F(SmallScreenTest, TheCloseUpShowsItsViewAndClosesByItsButton)
{
    Task* screen = open("mcScreenEspejoTocador", {}, "Cajon");
    ASSERT_TRUE(closeUp->visible);
    EXPECT_EQ(closeUp->currentLabel(), "Cajon");
    EXPECT_FALSE(closeUp->isPlaying());
    press(closeUp, "mcCloseScreen.btnCerrarSpanish");
    EXPECT_EQ(screen->State, Task::Finished);
    EXPECT_FALSE(closeUp->visible);
}

TEST_F(SmallScreenTest, ACloseButtonWithoutOnCloseDoesNothing)
{
    Clip* lone = place(root.get(), "CloseScreenButton", "mcCloseScreen", 10, 10);
    EXPECT_EQ(lone->links.KeepMouse, std::optional<bool>(true));
    Task* screen = open("mcIngresoCodigo");
    press(root.get(), "mcCloseScreen.btnCerrarSpanish");
    EXPECT_EQ(screen->State, Task::Running);
    EXPECT_TRUE(keypad->visible);
}

// A keypad made while a saved game is restored still closes once play goes on.
TEST_F(SmallScreenTest, AKeypadMadeDuringARestoreStillCloses)
{
    engine.LoadingGame = true;
    Clip* restored = place(root.get(), "CodeEntryScreen", "mcIngresoCodigoRestaurado");
    engine.LoadingGame = false;
    Task* screen = open("mcIngresoCodigoRestaurado");
    ASSERT_TRUE(restored->visible);
    press(restored, "mcCloseScreen.btnCerrarSpanish");
    EXPECT_EQ(screen->State, Task::Finished);
    EXPECT_FALSE(restored->visible);
}

}  // namespace
