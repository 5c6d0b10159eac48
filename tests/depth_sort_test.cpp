// The depth sort: a character against an ordinary room's items (only clips
// on the wrong side move, the front blocks decide where the character is in
// front), the walkers and the character of another scene, and the sorts of
// MultiCharacter rooms (the main rule's backbone and the slot sort).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "depth_fixture.h"
#include "scene/movie_character_record.h"

namespace {

using depth_test::SortRoomTest;

// MESA: graph 100..200 x 100..200, front strip from y 180. SILLA: graph
// 300..400 x 100..200, no front. PJ's foot box: x - 10..x + 10, y - 10..y.
class SingleSortTest : public SortRoomTest {
protected:
    SingleSortTest()
    {
        mesa = table("MESA", 100, 100);
        silla = chair("SILLA", 300, 100);
        pj = figure("PJ", 0, 0);
        scene->Personaje = pj->mc;
        ready();
    }
    void stand(double x, double y)
    {
        pj->mc->x = x;
        pj->mc->y = y;
    }
    objItem* mesa = nullptr;
    objItem* silla = nullptr;
    objItem* pj = nullptr;
};

struct SingleCase {
    const char* name;
    double x, y;
    const char* before;
    const char* after;
    bool characterAlwaysForward = false;
    bool mesaHidden = false;
};

TEST_F(SingleSortTest, MovesOnlyTheClipsOnTheWrongSide)
{
    const SingleCase cases[] = {
        {"overlaps nothing: the authored order stays", 600, 400, "mcSILLA,mcMESA,mcPJ", "mcSILLA,mcMESA,mcPJ"},
        {"foot box wholly below the graph", 150, 215, "mcPJ,mcMESA,mcSILLA", "mcPJ,mcMESA,mcSILLA"},
        {"on the table, off its front: behind it", 150, 150, "mcMESA,mcPJ,mcSILLA", "mcPJ,mcSILLA,mcMESA"},
        {"touching the front: in front of it", 150, 195, "mcPJ,mcMESA,mcSILLA", "mcMESA,mcPJ,mcSILLA"},
        {"already right: nothing moves", 150, 195, "mcMESA,mcPJ,mcSILLA", "mcMESA,mcPJ,mcSILLA"},
        {"a chair without front: always behind it", 350, 195, "mcSILLA,mcPJ,mcMESA", "mcPJ,mcMESA,mcSILLA"},
        {"always forward: above every item", 600, 400, "mcPJ,mcMESA,mcSILLA", "mcMESA,mcSILLA,mcPJ", true},
        {"a hidden item is not tested", 150, 150, "mcMESA,mcPJ,mcSILLA", "mcMESA,mcPJ,mcSILLA", false, true},
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.name);
        stand(c.x, c.y);
        arrange(c.before);
        engine.CharacterAlwaysForward = c.characterAlwaysForward;
        mesa->mc->visible = !c.mesaHidden;
        engine.CheckVisibility();
        EXPECT_EQ(order(), c.after);
    }
}

TEST_F(SingleSortTest, SidesAreTheItemsSortTypes)
{
    stand(150, 195);
    engine.CheckVisibility();
    EXPECT_EQ(mesa->SortType, "FRONT");
    EXPECT_EQ(mesa->HitGraph, std::optional<bool>(true));
    EXPECT_EQ(silla->SortType, "NONE");
    EXPECT_EQ(silla->HitGraph, std::optional<bool>(false));
    EXPECT_EQ(pj->SortType, "NONE");  // its own entry is not tested

    mesa->AlwaysForward = true;  // the item is always in front of characters
    engine.CheckVisibility();
    EXPECT_EQ(mesa->SortType, "BACK");
    EXPECT_EQ(order(), "mcSILLA,mcPJ,mcMESA");
}

TEST_F(SingleSortTest, OffAndWithoutCharacterNothingHappens)
{
    stand(150, 150);
    arrange("mcMESA,mcPJ,mcSILLA");
    engine.VisibilityDisabled = true;
    engine.CheckVisibility();
    EXPECT_EQ(order(), "mcMESA,mcPJ,mcSILLA");
    engine.VisibilityDisabled = false;
    scene->Personaje = nullptr;
    engine.CheckVisibility();
    EXPECT_EQ(order(), "mcMESA,mcPJ,mcSILLA");
}

TEST_F(SingleSortTest, AnItemWithoutBoundsIsLoggedAndLeft)
{
    stand(150, 150);
    arrange("mcMESA,mcPJ,mcSILLA");
    mesa->RectMovieRef = {};
    engine.CheckVisibility();
    EXPECT_TRUE(logged("El item: MESA tiene RectMovieRef=undefined .... GETSORTTYPE"));
    EXPECT_EQ(order(), "mcMESA,mcPJ,mcSILLA");
}

TEST_F(SingleSortTest, TheDebugButtonLogsTheDecisionsAndTheDepths)
{
    stand(150, 150);
    arrange("mcMESA,mcPJ,mcSILLA");
    engine.onShowVisClick();
    EXPECT_TRUE(logged("El item 1 MESA se cambia delante del personaje"));
    EXPECT_TRUE(logged("---------------LOG DE VISIBILIDAD-----------------"));
    EXPECT_TRUE(logged("DESPUES DE SWAPDEPTHS POR SORTYPE"));
    EXPECT_TRUE(logged("CurWalkingMovie.getDepth()=0"));
    EXPECT_TRUE(logged(" IterItem.ID= MESA Depth=2"));
    EXPECT_TRUE(logged("DESPUES SORT RULE Depths de los items y del personaje"));
    EXPECT_FALSE(engine.LogVisibility);

    const int lines = int(stage.log().lines().size());
    engine.CheckVisibility();  // without the button nothing is logged
    EXPECT_EQ(int(stage.log().lines().size()), lines);
}

// Each walker is sorted in turn; a walker whose clip is in another scene's
// clip is skipped (its index there means nothing here), so it moves nothing,
// not even through a rule it seems to touch.
TEST_F(SingleSortTest, WalkersAreSortedAndOneOfAnotherSceneIsSkipped)
{
    objItem* mesa2 = table("MESA2", 300, 50);
    scene->GraphItems.add(mesa2);
    mesa2->UpdateRectMovieRef();
    rule("RULE_MESA", {"MESA", "MESA2"});
    Escena* other = addScene("CUARTO_OTRO");
    engine.curScene = scene;
    Clip* stranger = place(other->Movie, "DepthFigure", "mcOTRO", 150, 195);
    arrange("mcMESA,mcMESA2,mcPJ,mcSILLA");

    MovieCharacterRecord away;
    away.CurMovie = stranger;
    engine.WalkingMovieCharacters.add(&away);
    engine.onShowVisClick();
    EXPECT_EQ(order(), "mcMESA,mcMESA2,mcPJ,mcSILLA");
    EXPECT_TRUE(logged("El personaje: mcOTRO no esta en la escena CUARTO_PRUEBA .... no se ordena su profundidad"));

    MovieCharacterRecord walker;
    walker.CurMovie = pj->mc;
    engine.WalkingMovieCharacters.add(&walker);
    stand(350, 195);  // behind the chair
    engine.CheckVisibility();
    EXPECT_EQ(order(), "mcMESA,mcMESA2,mcPJ,mcSILLA");
    arrange("mcSILLA,mcMESA,mcMESA2,mcPJ");
    engine.CheckVisibility();
    EXPECT_EQ(order(), "mcMESA,mcMESA2,mcPJ,mcSILLA");
    engine.WalkingMovieCharacters.clear();
}

// --- MultiCharacter rooms -------------------------------------------------------------------------

// A: graph 100..200 x 100..200, front from y 180; B: 100..200 x 300..400,
// front from y 380. The main rule is B (nearer) then A.
class MultiSortTest : public SortRoomTest {
protected:
    MultiSortTest()
    {
        table("A", 100, 100);
        table("B", 100, 300);
        p1 = figure("P1", 150, 0);
        p2 = figure("P2", 150, 0);
        scene->MultiCharacter = true;
        scene->nVisibleChars = 2;
        ready();
    }
    objItem* p1 = nullptr;
    objItem* p2 = nullptr;
};

struct MultiCase {
    const char* name;
    double y1, y2;
    bool p1AlwaysBackward;
    bool withRule;
    const char* after;
};

TEST_F(MultiSortTest, CharactersAreSlottedBetweenTheMainRulesItems)
{
    const MultiCase cases[] = {
        {"P1 before B, P2 between B and A", 400, 250, false, true, "mcA,mcP2,mcB,mcP1"},
        {"P1 always behind goes behind every item", 400, 250, true, true, "mcP1,mcA,mcP2,mcB"},
        {"P2 behind both items", 400, 150, false, true, "mcP2,mcA,mcB,mcP1"},
    };
    rule("RULE_B", {"B", "A"});
    for (bool mainRule : {true, false}) {
        for (const MultiCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mainRule ? " (main rule)" : " (slots)"));
            scene->UseMainRuleSort = mainRule;
            p1->mc->y = c.y1;
            p2->mc->y = c.y2;
            p1->AlwaysBackward = c.p1AlwaysBackward;
            arrange("mcP1,mcP2,mcA,mcB");
            engine.CheckVisibility();
            EXPECT_TRUE(engine.MultiCharacterMode);
            EXPECT_EQ(order(), c.after);
        }
    }
}

TEST_F(MultiSortTest, WithoutRuleTheCharactersStackOnTopNearestFirst)
{
    p1->mc->y = 100;
    p2->mc->y = 300;
    arrange("mcP2,mcP1,mcA,mcB");
    engine.CheckVisibility();
    EXPECT_EQ(order(), "mcA,mcB,mcP1,mcP2");
    EXPECT_EQ(scene->nSortedVisible(), 2);
    EXPECT_EQ(scene->SortedVisible[1], p2);

    p2->mc->visible = false;  // a hidden character is not placed
    arrange("mcP2,mcP1,mcA,mcB");
    engine.CheckVisibility();
    EXPECT_EQ(order(), "mcP2,mcA,mcB,mcP1");
}

// Equal y: the exchanges decide, which need not keep the earlier order.
TEST_F(SortRoomTest, EqualHeightsInAMultiCharacterRoom)
{
    struct Case {
        double ya, yb, yc;
        const char* sorted;  // SortCharacters afterwards, front first
        const char* after;
    } cases[] = {
        {200, 200, 300, "QC,QB,QA", "mcQA,mcQB,mcQC"},
        {200, 200, 100, "QA,QB,QC", "mcQC,mcQB,mcQA"},
    };
    objItem* qa = figure("QA", 0, 0);
    objItem* qb = figure("QB", 0, 0);
    objItem* qc = figure("QC", 0, 0);
    scene->MultiCharacter = true;
    ready();
    for (const Case& c : cases) {
        qa->mc->y = c.ya;
        qb->mc->y = c.yb;
        qc->mc->y = c.yc;
        scene->SortCharacters.clear();
        for (objItem* q : {qa, qb, qc}) scene->SortCharacters.add(q);
        arrange("mcQC,mcQB,mcQA");
        engine.CheckVisibility();
        std::string sorted;
        for (objItem* q : scene->SortCharacters) sorted += (sorted.empty() ? "" : ",") + q->ID;
        EXPECT_EQ(sorted, c.sorted);
        EXPECT_EQ(order(), c.after);
    }
}

TEST_F(MultiSortTest, LookAheadKeepsALaterOverlappedItemInFront)
{
    // C: a tall item whose graph P1 overlaps and whose front P1 stands above.
    objItem* c = table("C", 140, 250);  // graph 140..240 x 250..350, front from y 330
    scene->GraphItems.add(c);
    c->UpdateRectMovieRef();
    DepthSortRule* mainRule = rule("RULE_B", {"B", "A", "C"});
    p1->mc->y = 320;  // in front of A (>= 180) but not of C (< 330); not of B (< 380)
    p2->mc->y = 150;
    p2->mc->visible = false;
    arrange("mcP2,mcP1,mcA,mcB,mcC");
    engine.CheckVisibility();
    EXPECT_EQ(order(), "mcP2,mcC,mcA,mcP1,mcB");

    mainRule->LookAheadItems = true;
    arrange("mcP2,mcB,mcA,mcC,mcP1");
    engine.CheckVisibility();
    EXPECT_EQ(order(), "mcP2,mcP1,mcC,mcA,mcB");
}

}  // namespace
