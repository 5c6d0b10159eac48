// Costume rules: the condition language, rules on items and on character
// records following the game flags, the per-frame refresh of animating
// clips only, and the lists of owners.
#include <gtest/gtest.h>

#include "scene/disfraz.h"
#include "scene/movie_character_record.h"
#include "scene_fixture.h"

namespace {

// Symbols the tests place as clips, with the sub-clip paths that rules may switch.
// mcGraph.mcNoExiste is absent from the list, so a rule naming it has no sub-clip to act on.
constexpr const char* kArt = R"({"symbols": [
  {"template": "prop", "name": "mcMano", "costumes": ["mcGraph.mcBrazoIzquierdoNormal", "mcGraph.mcBrazoIzquierdoCelular", "mcGraph.mcFlip"]},
  {"template": "character", "name": "movUno", "costumes": ["mcCabeza.mcLentes", "mcFlipD", "mcFlipI"]}
]})";

// The symbols are loaded before a test places a clip, and the scene is made current so that items
// added through the engine belong to it.
struct CostumeTest : scene_test::SceneTest {
    CostumeTest()
    {
        loadSymbols(kArt);
        scene = addScene("CUARTO_PRUEBA");
        engine.curScene = scene;
    }
    Escena* scene = nullptr;
};

}  // namespace

TEST_F(CostumeTest, ConditionsJoinTermsThatMustAllHold)
{
    struct Case {
        const char* condition;
        // Several flags are separated by semicolons, as in "A;B"; an empty string sets none.
        const char* flags;  // set before the check
        bool holds;
    };
    const Case cases[] = {
        {"ENTREGO_TELEFONO", "ENTREGO_TELEFONO", true},
        {"entrego_telefono", "ENTREGO_TELEFONO", true},  // values are upper-cased
        {"ENTREGO_TELEFONO", "", false},
        {"DONTHAVE@ENTREGO_TELEFONO", "", true},
        {"HAVE@A;DONTHAVE@B", "A", true},
        {"HAVE@A;DONTHAVE@B", "A;B", false},
        {"HAVE@A;DONTHAVE@B", "B", false},
        {"IN_SCENE@CUARTO_X;A", "A", true},  // a key rules do not know always holds
        {"", "A", false},                     // the empty flag is never set
        {"FLIP@POSITIVE", "", false},         // without a clip a FLIP term fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Flags stay in the engine between cases. Without this, ENTREGO_TELEFONO from the second
        // case would still be set in the third, which expects its condition to fail.
        engine.Actions.clear();
        engine.AddActions(c.flags);
        EXPECT_EQ(Disfraz("a/b", c.condition).CheckConditions(engine, nullptr), c.holds);
    }
    const Disfraz parsed("x", "A;hola@b@c;DONTHAVE@d");
    // Conditions is read from index 1, so three terms occupy 1 to 3. A bare "A" gets the key HAVE.
    // In "hola@b@c" the key keeps its case, the value is the upper-cased second piece, "B", and
    // the third piece is dropped.
    ASSERT_EQ(parsed.nConditions(), 3);
    EXPECT_EQ(parsed.Conditions[1], (std::pair<std::string, std::string>{"HAVE", "A"}));
    EXPECT_EQ(parsed.Conditions[2], (std::pair<std::string, std::string>{"hola", "B"}));
    EXPECT_EQ(parsed.Conditions[3], (std::pair<std::string, std::string>{"DONTHAVE", "D"}));
}

TEST_F(CostumeTest, FlipTermsFollowTheSignOfTheScale)
{
    Clip::Ptr clip = Clip::create("mcUno");
    const Disfraz right("p", "FLIP@POSITIVE"), left("p", "FLIP@NEGATIVE");
    // Zero counts as both signs: a clip with scaleX 0 satisfies FLIP@POSITIVE and FLIP@NEGATIVE
    // alike, so neither comparison may be strict.
    for (auto [scale, pos, neg] : {std::tuple{1.0, true, false}, {-1.0, false, true}, {0.0, true, true}}) {
        clip->scaleX = scale;
        EXPECT_EQ(right.CheckConditions(engine, clip.get()), pos) << scale;
        EXPECT_EQ(left.CheckConditions(engine, clip.get()), neg) << scale;
    }
}

TEST_F(CostumeTest, AnItemsArmsFollowTheFlagAsItChanges)
{
    Clip* c = place(sceneClip(), "mcMano", "mcMano");
    objItem* item = engine.AddItem(c, "MANO", "W");
    item->AddDisfraz("mcGraph.mcBrazoIzquierdoNormal", "DONTHAVE@ENTREGO_TELEFONO");
    item->AddDisfraz("mcGraph.mcBrazoIzquierdoCelular", "ENTREGO_TELEFONO");
    item->AddDisfraz("mcGraph.mcFlip", "FLIP@POSITIVE");
    // This rule shares its condition with the phone arm but its path leads nowhere; the flag
    // changes below must still update the other arms.
    item->AddDisfraz("mcGraph.mcNoExiste", "ENTREGO_TELEFONO");
    // The dots of the given path are stored as slashes.
    EXPECT_EQ(item->Disfraces[0]->MoviePath, "mcGraph/mcBrazoIzquierdoNormal");
    EXPECT_EQ(engine.nDisfrazItems(), 1);  // one entry per item, however many rules
    EXPECT_EQ(scene->nDisfrazItems(), 1);

    Clip* normal = c->findPath("mcGraph.mcBrazoIzquierdoNormal");
    Clip* phone = c->findPath("mcGraph.mcBrazoIzquierdoCelular");
    Clip* flip = c->findPath("mcGraph.mcFlip");
    // Setting or removing a flag applies the rules at once, with no refresh call in between.
    engine.AddAction("ENTREGO_TELEFONO");
    EXPECT_FALSE(normal->visible);
    EXPECT_TRUE(phone->visible);
    EXPECT_FALSE(flip->visible);  // a FLIP term never holds for an item
    engine.RemoveAction("ENTREGO_TELEFONO");
    EXPECT_TRUE(normal->visible);
    EXPECT_FALSE(phone->visible);

    // Hidden and not held: the sub-clips stay as they are.
    c->visible = false;
    engine.AddAction("ENTREGO_TELEFONO");
    EXPECT_TRUE(normal->visible);
    EXPECT_FALSE(phone->visible);
}

TEST_F(CostumeTest, AnItemWithoutAClipTakesNoRule)
{
    // A null clip still yields an item. The refusal comes when a rule is added: it is logged, and
    // neither the item's list nor the engine's grows.
    objItem* item = engine.AddItem(nullptr, "SIN_CLIP", "W");
    ASSERT_NE(item, nullptr);
    item->AddDisfraz("mcGraph.mcX", "A");
    EXPECT_EQ(item->nDisfraces(), 0);
    EXPECT_EQ(engine.nDisfrazItems(), 0);
    EXPECT_TRUE(logged("FATAL ERROR: objItem.AddDisfraz El item: SIN_CLIP de la escena: CUARTO_PRUEBA no tiene un movie asociado"));
}

TEST_F(CostumeTest, ACharactersRulesFollowFlagsAndItsFacing)
{
    Clip* c = place(sceneClip(), "movUno", "mcUno", 300, 400);
    objItem* item = engine.AddItem(c, "UNO", "W");
    MovieCharacterRecord* record = item->MovieCharacter;
    ASSERT_NE(record, nullptr);
    // These rules belong to the character's record, so they count in the engine's character list,
    // again one entry for three rules.
    record->AddDisfraz(engine, "mcCabeza.mcLentes", "PUSO_LENTES");
    record->AddDisfraz(engine, "mcFlipD", "FLIP@NEGATIVE");
    record->AddDisfraz(engine, "mcFlipI", "FLIP@POSITIVE");
    EXPECT_EQ(engine.nDisfrazCharacters(), 1);
    engine.MoveCharacterToScene("mcUno", *scene);

    Clip* glasses = c->findPath("mcCabeza.mcLentes");
    engine.AddAction("PUSO_LENTES");
    EXPECT_TRUE(glasses->visible);
    engine.RemoveAction("PUSO_LENTES");
    EXPECT_FALSE(glasses->visible);

    // A negative scale makes FLIP@NEGATIVE hold, so the stance shows mcFlipD and hides mcFlipI.
    c->scaleX = -1;
    scene->StandCharacter("LATERAL", item);  // a stance applies the record's rules
    EXPECT_TRUE(c->child("mcFlipD")->visible);
    EXPECT_FALSE(c->child("mcFlipI")->visible);

    // Rules on a character's item instead of its record are refused at each stance.
    item->AddDisfraz("mcFlipI", "A");
    // Emptying the record's list leaves the item's own rule as the only one present when the next
    // stance is taken.
    record->Disfraces.clear();
    scene->StandCharacter("FRONT", item);
    EXPECT_TRUE(logged("Los disfraces de los caracteres deben añadirse en InitCharacters!!!!!! UNO"));
}

TEST_F(CostumeTest, TheFrameRefreshTouchesAnimatingClipsOnlyUnlessForced)
{
    Clip* c = place(sceneClip(), "mcMano", "mcMano");
    objItem* item = engine.AddItem(c, "MANO", "W");
    item->AddDisfraz("mcGraph.mcBrazoIzquierdoCelular", "ENTREGO_TELEFONO");
    Clip* phone = c->findPath("mcGraph.mcBrazoIzquierdoCelular");
    // Writing to the list directly skips the update that AddAction triggers, so only the refresh
    // calls below can show the arm.
    engine.Actions.push_back("ENTREGO_TELEFONO");  // changed without the flag operations
    engine.RefreshAllDisfraces("AFTER_PERFORM");
    EXPECT_FALSE(phone->visible);
    // The animating mark sits on mcGraph, a child, not on the item's own clip; that is enough for
    // the refresh to reach the item.
    c->child("mcGraph")->links.IsAnimating = true;
    engine.RefreshAllDisfraces("AFTER_PERFORM");
    EXPECT_TRUE(phone->visible);
    c->child("mcGraph")->links.IsAnimating = false;
    engine.Actions.clear();
    // Nothing is animating now, so the arm can only follow the cleared flag because the second
    // argument forces the refresh.
    engine.RefreshAllDisfraces("PAUSING", true);
    EXPECT_FALSE(phone->visible);
}
