// Sort rules: members and their marks, the rule's own reordering (strict
// rules compare one side of the character only), rules inside the
// single-character sort, and the slots of the slot sort.
#include <gtest/gtest.h>

#include <string>

#include "depth_fixture.h"

namespace {

using depth_test::SortRoomTest;

// A member needs an item that the scene knows and that has a clip there. Being listed in a rule
// and carrying its marks (HaveRule, RuleName, SortRule) are separate states, and the steps below
// pull them apart.
TEST_F(SortRoomTest, MembersAreAddedMarkedOrLoggedAndLeftOut)
{
    objItem* mesa = table("MESA", 100, 100);
    objItem* silla = chair("SILLA", 300, 100);
    objItem* ghost = engine.AddItem(nullptr, "FANTASMA", "W");
    // Rules are numbered from 1 in order of creation, and the number is also their place in
    // engine.SortRules. The first one becomes the scene's MainSortRule and stays so when the
    // second arrives.
    DepthSortRule* first = scene->AddSortRule("RULE_MESA");
    DepthSortRule* second = scene->AddSortRule("RULE_SILLA");
    EXPECT_EQ(scene->MainSortRule, first);
    EXPECT_EQ(first->Index, 1);
    EXPECT_EQ(second->Index, 2);
    EXPECT_EQ(engine.SortRules[2], second);
    EXPECT_EQ(scene->FindSortRule("RULE_SILLA"), second);
    // There is one slot more than there are members, so an empty rule has one and two entries make
    // three.
    EXPECT_EQ(first->nSlots(), 1);

    // Two different refusals: NADA is no item at all, while FANTASMA is an item but was added
    // without a clip. Neither may leave a member, a slot or a mark behind.
    first->AddItem("NADA");
    first->AddItem("FANTASMA");
    EXPECT_TRUE(logged("SORTRULE WARNING!!!: EL ITEM: NADA NO PERTENECE A LA ESCENA:CUARTO_PRUEBA"));
    EXPECT_TRUE(logged("SORTRULE WARNING!!!: EL ITEM: FANTASMA NO tiene un movie en la escena:CUARTO_PRUEBA"));
    EXPECT_EQ(first->nItems(), 0);
    EXPECT_EQ(first->nSlots(), 1);
    EXPECT_FALSE(ghost->HaveRule);

    first->AddItem("MESA");
    first->AddItem("MESA");  // twice: both entries count, each with its slot
    EXPECT_EQ(first->nItems(), 2);
    EXPECT_EQ(first->nSlots(), 3);
    EXPECT_TRUE(mesa->HaveRule);
    EXPECT_EQ(mesa->RuleName, "RULE_MESA");
    EXPECT_EQ(mesa->SortRule, first);

    // Added while disabled: no marks until MarkItems; the table item is found.
    second->Enabled = false;
    // The table's name has to be set before AddItem, which looks it up and fills ItemTableObject
    // even while the rule is disabled.
    silla->ItemTable = "MESA";
    second->AddItem("SILLA");
    EXPECT_EQ(silla->ItemTableObject, mesa);
    EXPECT_FALSE(silla->HaveRule);
    second->MarkItems();
    EXPECT_TRUE(silla->HaveRule);
    EXPECT_EQ(silla->SortRule, second);

    // A later rule taking the same item overwrites the marks.
    second->AddItem("MESA");
    // An item holds the marks of one rule at a time, so MESA, though listed by both rules, now
    // answers to the one that marked it last. The explicit call is needed because this rule is
    // still disabled.
    second->MarkItems();
    EXPECT_EQ(mesa->RuleName, "RULE_SILLA");

    // Gives Reset something to clear. It empties the slots but keeps them and their link to the
    // rule; two members make slots 0 to 2, so asking for slot 9 yields null.
    second->Slot(1)->AddCharacter(mesa);
    second->Activated = true;
    second->Reset();
    EXPECT_EQ(second->Slot(1)->nCharacters(), 0);
    EXPECT_FALSE(second->Activated);
    EXPECT_EQ(second->Slot(1)->Padre, second);
    EXPECT_EQ(second->Slot(9), nullptr);
}

// Process shares out again only the places its members already hold, the earliest in the list
// getting the highest. The order strings run from the lowest clip to the highest: with M1, M2, M3
// at places 0, 1, 2, M1 goes to 2 and M3 to 0. With sides FBB compared, M1 is alone on its side
// and stays, while M2 and M3 swap places 1 and 2.
TEST_F(SortRoomTest, ProcessHandsTheMembersPlacesOutInListOrder)
{
    struct Case {
        const char* name;
        const char* sides;  // of M1, M2, M3: F front, B back
        bool strict;
        bool multiCharacterMode;
        bool m2Hidden;
        const char* before;
        const char* after;
    } cases[] = {
        {"same side: the first member takes the highest place", "FFF", true, false, false, "mcM1,mcM2,mcM3,mcX",
         "mcM3,mcM2,mcM1,mcX"},
        {"other clips keep their places", "FFF", true, false, false, "mcM1,mcX,mcM2,mcM3", "mcM3,mcX,mcM2,mcM1"},
        {"strict: only same-side members change places", "FBB", true, false, false, "mcM1,mcM2,mcM3,mcX",
         "mcM1,mcM3,mcM2,mcX"},
        {"not strict: the side is not compared", "FBB", false, false, false, "mcM1,mcM2,mcM3,mcX",
         "mcM3,mcM2,mcM1,mcX"},
        {"not strict but several characters: sides compared", "FBB", false, true, false, "mcM1,mcM2,mcM3,mcX",
         "mcM1,mcM3,mcM2,mcX"},
        {"a hidden member keeps its place", "FFF", true, false, true, "mcM1,mcM2,mcM3,mcX", "mcM3,mcM2,mcM1,mcX"},
        {"already in order: nothing moves", "FFF", true, false, false, "mcM3,mcM2,mcM1,mcX", "mcM3,mcM2,mcM1,mcX"},
    };
    objItem* m[3] = {table("M1", 0, 0), table("M2", 200, 0), table("M3", 400, 0)};
    place(scene->Movie, "DepthChair", "mcX", 600, 0);
    DepthSortRule* r = rule("RULE_M1", {"M1", "M2", "M3"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sides are written by hand here, since no character sort runs before Process in this
        // test.
        for (int k = 0; k < 3; ++k) m[k]->SortType = c.sides[k] == 'F' ? "FRONT" : "BACK";
        r->Strict = c.strict;
        engine.MultiCharacterMode = c.multiCharacterMode;
        // Set on every pass, not just in the hidden case, because the items, the rule and the
        // engine are shared by all cases.
        m[1]->mc->visible = !c.m2Hidden;
        arrange(c.before);
        r->Process();
        EXPECT_EQ(order(), c.after);
    }
}

// A: graph 100..200 x 100..200, one front block from y 180; B: graph
// 300..400 x 50..150, one front block from y 130. Two rules over them, in
// both orders; the one whose marks the members carry is the one in play.
TEST_F(SortRoomTest, RulesInTheSingleCharacterSort)
{
    // At x 150 the character never touches B, whose graph starts at x 300, so B can get a side
    // only through the rule. At y 195 it is past both front blocks (180 and 130) and stands in
    // front of both tables; at y 150 it is behind A but in front of B.
    struct Case {
        const char* name;
        int rule;  // 0: [A, B], 1: [B, A]
        bool strict, enabled;
        double x, y;
        const char* before;
        const char* after;
    } cases[] = {
        {"touching A gives B a side; same side: rule order restored", 0, true, true, 150, 195, "mcPJ,mcB,mcA",
         "mcB,mcA,mcPJ"},
        {"a disabled rule: sides given, order not restored", 0, true, false, 150, 195, "mcPJ,mcB,mcA",
         "mcA,mcB,mcPJ"},
        {"strict: members on opposite sides stay where the sort put them", 1, true, true, 150, 150, "mcA,mcPJ,mcB",
         "mcB,mcPJ,mcA"},
        {"not strict: B gets no side and the rule reorders anyway", 1, false, true, 150, 150, "mcA,mcPJ,mcB",
         "mcPJ,mcA,mcB"},
        {"touching no member: nothing moves", 0, true, true, 600, 400, "mcPJ,mcB,mcA", "mcPJ,mcB,mcA"},
    };
    table("A", 100, 100);
    table("B", 300, 50);
    objItem* pj = figure("PJ", 0, 0);
    scene->Personaje = pj->mc;
    ready();
    // Both rules list the same two items in opposite order, so the marks decide which one the sort
    // follows.
    DepthSortRule* rules[2] = {rule("RULE_A", {"A", "B"}), rule("RULE_B", {"B", "A"})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DepthSortRule* r = rules[c.rule];
        r->Strict = c.strict;
        r->Enabled = c.enabled;
        // Hands the items' marks to this case's rule; without it they would still name the rule
        // that marked them last.
        r->MarkItems();
        // Raised beforehand so that the check after the sort can see it lowered, which is expected
        // even when the character touches neither table.
        r->HasFrontCompuesto = true;
        pj->mc->x = c.x;
        pj->mc->y = c.y;
        arrange(c.before);
        engine.CheckVisibility();
        EXPECT_EQ(order(), c.after);
        EXPECT_FALSE(r->HasFrontCompuesto) << "cleared whenever a member is tested";
    }
}

// By Y alone the order would be Q4 (50), Q2 (100), Q3 (200), Q1 (300). AlwaysForward lifts Q3
// above Q1 despite its smaller Y.
TEST_F(SortRoomTest, ASlotStacksItsCharactersByRisingY)
{
    objItem* q[4] = {figure("Q1", 0, 300), figure("Q2", 0, 100), figure("Q3", 0, 200), figure("Q4", 0, 50)};
    q[2]->AlwaysForward = true;
    q[3]->AlwaysBackward = true;
    // A rule without members still has slot 0, which is enough to test the stacking alone.
    DepthSortRule* r = scene->AddSortRule("RULE_NADA");
    for (objItem* character : q) r->Slot(0)->AddCharacter(character);
    arrange("mcQ1,mcQ2,mcQ3,mcQ4");
    r->Slot(0)->Process(scene->Movie);
    EXPECT_EQ(order(), "mcQ4,mcQ2,mcQ1,mcQ3");  // Q4 always behind stays, Q3 always forward on top
    // Process sorts the slot's own list too, not just the clips: Q4 was added last and is now
    // first. The list is read from 1.
    EXPECT_EQ(r->Slot(0)->Characters[1], q[3]);
}

// With the list [B, A], slot 0 is in front of B, slot 1 in front of A and slot 2 behind both. P1
// at y 400 is below B's top at 300 and goes to slot 0; P2 at 250 is above B but below A, so it
// goes to slot 1.
TEST_F(SortRoomTest, TheSlotSortLogsWhereEachCharacterGoes)
{
    table("A", 100, 100);
    table("B", 100, 300);
    objItem* p1 = figure("P1", 150, 400);
    figure("P2", 150, 250);
    // Stands exactly where P2 does, so only AlwaysBackward can send it to the last slot.
    objItem* p3 = figure("P3", 150, 250);
    p3->AlwaysBackward = true;
    scene->MultiCharacter = true;
    scene->UseMainRuleSort = false;
    ready();
    DepthSortRule* r = rule("RULE_B", {"B", "A"});
    engine.onShowVisClick();
    EXPECT_TRUE(logged("El caracter :P1 esta delante de :B"));
    EXPECT_TRUE(logged("El caracter :P2 esta delante de :A"));
    EXPECT_TRUE(logged("P3....Lo mandamos al fondo(último slot)porque AlwaysBackward=true"));
    EXPECT_EQ(r->Slot(0)->Characters[1], p1);
    EXPECT_EQ(r->Slot(2)->Characters[1], p3);
}

}  // namespace
