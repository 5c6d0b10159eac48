// Dynamic variables and the argument resolver: the store, the built-in names,
// single and nested references, "*" references, clip paths from the root, and
// values the player typed, which stay literal text.
#include "scene_fixture.h"

namespace {

using scene_test::SceneTest;

// Puts two clips under the root and a few variables in the engine, so the tests can tell a text
// that merely looks like a clip's name from a path that leads to one.
class DynamicVarsTest : public SceneTest {
protected:
    DynamicVarsTest()
    {
        addScene("CUARTO_CONEJO");
        icono = bare(bare(root.get(), "mcCuartoConejoArte"), "mcIconoPayaso");
        puerta = bare(root.get(), "mcPuerta2");
        engine.SetDynamicVar("NIVEL", "Puerta2");
        // A chain for nested references: the value of A is itself the name of a variable.
        engine.SetDynamicVar("A", "B");
        engine.SetDynamicVar("B", "C");
        engine.SetDynamicVar("PREFIJO", "mc");
        engine.SetDynamicVar("ICONO", "Main.Root.mcCuartoConejoArte.mcIconoPayaso");
        engine.SetDynamicVar("VACIA", "");
        // The setup may have logged, and the tests count warnings, so each one starts with an
        // empty log.
        stage.log().clear();
    }
    // Tests compare against these pointers, so a path has to lead to this very clip.
    Clip* icono = nullptr;
    Clip* puerta = nullptr;
};

TEST_F(DynamicVarsTest, ResolvesReferencesAndPathsAsATable)
{
    struct Case {
        const char* value;
        // A result is text, a clip or none. Empty text and none differ: a variable holding ""
        // gives the first, a single unknown reference the second.
        DynValue expected;
        bool warns;
    };
    // References are replaced first and the finished text is then tried as a path:
    // "Main.Root.mc<NIVEL>" becomes Main.Root.mcPuerta2 and gives the clip, while "mc<NIVEL>"
    // stays text, though a clip has that name. Only a text starting at Main is a path. Of the
    // unknown names, only the "*" form warns.
    const Case cases[] = {
        {"MAPA", DynValue::of("MAPA"), false},
        {"", DynValue::of(""), false},
        {"<NIVEL>", DynValue::of("Puerta2"), false},
        {"<VACIA>", DynValue::of(""), false},
        {"<FALTA>", DynValue::none(), false},               // a single reference to nothing is none
        {"mc<NIVEL>", DynValue::of("mcPuerta2"), false},
        {"<PREFIJO><NIVEL>", DynValue::of("mcPuerta2"), false},
        {"<<A>>", DynValue::of("C"), false},                 // innermost first: <A> is B, <B> is C
        {"x<FALTA>y", DynValue::of("xy"), false},            // a missing name inside a text adds nothing, silently
        {"a < b", DynValue::of("a < b"), false},             // a comparison passes untouched
        {"a > b", DynValue::of("a > b"), false},
        {"a > b <", DynValue::of("a > b <"), false},         // a ">" with no "<" before it stays
        {"<", DynValue::of("<"), false},
        {"*A", DynValue::of("B"), false},
        {"*FALTA", DynValue::none(), true},
        {"Main.Root.mcCuartoConejoArte.mcIconoPayaso", DynValue::of(icono), false},
        {"Main.Root.mcNoExiste", DynValue::none(), false},
        {"<ICONO>", DynValue::of(icono), false},
        {"*ICONO", DynValue::of(icono), false},
        {"Main.Root.mc<NIVEL>", DynValue::of(puerta), false},
        {"Root.mcPuerta2", DynValue::of("Root.mcPuerta2"), false},
        {"<DRAGGED_ITEM>", DynValue::of(""), false},         // no combination made yet
        {"<TARGET>", DynValue::of(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        stage.log().clear();
        EXPECT_EQ(engine.ResolveDynamicVars(c.value), c.expected);
        EXPECT_EQ(logged("WARNING!!!!!!!!!! La variable dinamica:"), c.warns);
    }
}

TEST_F(DynamicVarsTest, OtherValuesPassUnchanged)
{
    // A clip or none has nothing to replace. A text wrapped in a DynValue is resolved like a plain
    // one.
    EXPECT_EQ(engine.ResolveDynamicVars(DynValue::of(icono)), DynValue::of(icono));
    EXPECT_EQ(engine.ResolveDynamicVars(DynValue::none()), DynValue::none());
    EXPECT_EQ(engine.ResolveDynamicVars(DynValue::of("<NIVEL>")), DynValue::of("Puerta2"));
}

TEST_F(DynamicVarsTest, TheBuiltInNamesAnswerFromTheTasksFlow)
{
    objItem* mapa = engine.AddItem(nullptr, "MAPA", "D");
    objItem* llave = engine.AddItem(nullptr, "LLAVE", "D");
    // The task keeps the address of the flow, so the flow has to be declared first and outlive it.
    Flow flow("LLAVE");
    flow.TargetItem = mapa;
    flow.DragItem = llave;
    Task task("USA", "DUMMY", "", "", &flow, "START");
    EXPECT_EQ(engine.GetDynamicVar("TARGET", &task), "MAPA");
    EXPECT_EQ(engine.GetDynamicVar("DRAGGED_ITEM", &task), "LLAVE");
    EXPECT_EQ(engine.ResolveDynamicVars("<TARGET>", &task), DynValue::of("MAPA"));
    EXPECT_EQ(engine.ResolveDynamicVars("USA_<DRAGGED_ITEM>", &task), DynValue::of("USA_LLAVE"));
    // A flow without items gives empty text, not a missing variable. The task below is named bare
    // and hides the fixture's helper of that name for the rest of the test.
    Flow empty("VACIO");
    Task bare("X", "DUMMY", "", "", &empty, "START");
    EXPECT_EQ(engine.GetDynamicVar("TARGET", &bare), "");
    EXPECT_EQ(engine.GetDynamicVar("DRAGGED_ITEM", &bare), "");
}

TEST_F(DynamicVarsTest, VariablesAreStoredAsTextAndOverwrittenInPlace)
{
    // Three writes to one new name must raise the count by one. Whole numbers are stored without a
    // decimal part, so 5.0 reads back as "5".
    const int before = engine.nDynamicVars();
    engine.SetDynamicVar("PUNTOS", 5.0);
    EXPECT_EQ(engine.GetDynamicVar("PUNTOS"), "5");
    engine.SetDynamicVar("PUNTOS", 2.5);
    EXPECT_EQ(engine.GetDynamicVar("PUNTOS"), "2.5");
    engine.SetDynamicVar("PUNTOS", -12.0);
    EXPECT_EQ(engine.GetDynamicVar("PUNTOS"), "-12");
    EXPECT_EQ(engine.nDynamicVars(), before + 1);
    // Positions count from 1, so the newest variable is found at the new count, and 0 is left to
    // mean not found.
    EXPECT_EQ(engine.FindDynamicVar("PUNTOS"), before + 1);
    EXPECT_EQ(engine.FindDynamicVar("puntos"), 0);  // names are exact

    // A reference can name the variable to set.
    engine.SetDynamicVar("DESTINO", "REAL");
    engine.SetDynamicVar("<DESTINO>", "valor");
    EXPECT_EQ(engine.GetDynamicVar("REAL"), "valor");
}

TEST_F(DynamicVarsTest, AMissingVariableWarnsOnlyWhenAsked)
{
    EXPECT_EQ(engine.GetDynamicVar("NO_ESTA"), std::nullopt);
    // Without further arguments a missing name warns. With the flag off it is silent, and an empty
    // name is silent even with the flag on.
    EXPECT_EQ(loggedCount("WARNING!!!!!!!!!! La variable dinamica: NO_ESTA no existe"), 1);
    stage.log().clear();
    EXPECT_EQ(engine.GetDynamicVar("NO_ESTA", nullptr, false), std::nullopt);
    EXPECT_EQ(engine.GetDynamicVar("", nullptr, true), std::nullopt);
    EXPECT_TRUE(stage.log().lines().empty());
}

TEST_F(DynamicVarsTest, ATypedValueIsNeverResolvedAsAClipPath)
{
    // This path leads to a real clip, so the results below are text only because the variable is
    // marked literal.
    const std::string path = "Main.Root.mcCuartoConejoArte.mcIconoPayaso";
    // The code-entry screen's variable is literal from the start (also after a saved game put it back).
    engine.SetDynamicVar("CLAVE_INGRESADA", path);
    EXPECT_EQ(engine.ResolveDynamicVars("<CLAVE_INGRESADA>"), DynValue::of(path));
    EXPECT_EQ(engine.ResolveDynamicVars("*CLAVE_INGRESADA"), DynValue::of(path));

    engine.SetPlayerDynamicVar("RESPUESTA", "Main.Root.mc");
    EXPECT_TRUE(engine.IsLiteralDynamicVar("RESPUESTA"));
    // The pieces join into the full path of an existing clip. One literal part is enough to keep
    // the whole text from being looked up.
    EXPECT_EQ(engine.ResolveDynamicVars("<RESPUESTA>CuartoConejoArte"), DynValue::of("Main.Root.mcCuartoConejoArte"));
    EXPECT_EQ(engine.ResolveDynamicVars("<RESPUESTA>"), DynValue::of("Main.Root.mc"));

    // Typed text with reference marks is one value, never read again.
    engine.SetPlayerDynamicVar("TEXTO", "<ICONO>");
    // For data variables a replaced name feeds the next reference, as <<A>> shows; a typed value
    // is put in once and its own marks are left alone.
    EXPECT_EQ(engine.ResolveDynamicVars("<TEXTO>"), DynValue::of("<ICONO>"));
    EXPECT_EQ(engine.ResolveDynamicVars("[<TEXTO>]"), DynValue::of("[<ICONO>]"));

    // Data values still name clips.
    EXPECT_EQ(engine.ResolveDynamicVars("<ICONO>"), DynValue::of(icono));
}

TEST_F(DynamicVarsTest, NamesAndValuesOutOfStepAreMendedBeforeAWrite)
{
    // As a damaged saved game could leave them.
    engine.DynamicVars.add("SIN_VALOR");
    engine.SetDynamicVar("SIN_VALOR", "ahora");
    EXPECT_EQ(engine.GetDynamicVar("SIN_VALOR"), "ahora");
    // The opposite case: one value too many. Without mending, the new value would land one place
    // after its name, and reading NUEVA would give "huerfano".
    engine.DynamicVarsValue.add("huerfano");
    engine.SetDynamicVar("NUEVA", "x");
    EXPECT_EQ(engine.GetDynamicVar("NUEVA"), "x");
    EXPECT_EQ(engine.DynamicVars.count(), engine.DynamicVarsValue.count());
}

TEST(DotsToSlashes, ReplacesEveryDot)
{
    EXPECT_EQ(Engine::DotsToSlashes("Main.Root.mcCuartoConejo.mcIconoPayaso"), "Main/Root/mcCuartoConejo/mcIconoPayaso");
    // A name without dots comes back unchanged.
    EXPECT_EQ(Engine::DotsToSlashes("mcPexo"), "mcPexo");
}

}  // namespace
