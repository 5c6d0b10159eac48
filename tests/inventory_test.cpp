// The inventory's list and boxes: registration, the fill order and filters,
// the copies, stacks, and the list operations.
#include "inventory_fixture.h"

#include <filesystem>

#include <set>

#include "scene/record_orders.h"
#include "scene/small_records.h"

namespace inventory_list_test {
namespace {

using Strings = std::vector<std::string>;

// A set drops repeated names, so equal sizes prove that no field is listed twice. The first and
// last names are pinned because an order of fields can be wrong even when the names are all there.
TEST(InventoryRecordOrder, TwentyTwoDistinctFieldsFromTheCountOfShownBoxesToTheList)
{
    const auto& order = save_format::InventarioRecordOrder;
    const std::set<std::string_view> distinct(order.begin(), order.end());
    EXPECT_EQ(distinct.size(), order.size());
    // One empty name would still count as distinct, so the size comparison alone would let it
    // through.
    EXPECT_EQ(distinct.count(""), 0u);
    EXPECT_EQ(order.front(), "nBoxesVisible");
    EXPECT_EQ(order.back(), "Items");
}

// SetUp has already placed and registered the boxes, so this test reads the state that
// RegisterInventoryBoxes left, before any item is added.
TEST_F(InventoryListTest, RegistrationPreparesEveryBox)
{
    // Both sizes are asserted rather than expected, because the loop below indexes the box arrays
    // up to 25.
    ASSERT_EQ(inv().nBoxes, 26);
    ASSERT_EQ(inv().Boxes.size(), 26u);
    for (int box = 0; box < 26; ++box) {
        Clip* clip = inv().BoxClip(box);
        // Box indexes start at 0 and clip names at 1: box 0 is mcBox1 and box 25 is mcBox26.
        ASSERT_EQ(clip->name(), "mcBox" + std::to_string(box + 1));
        Clip* fondo = clip->child("mcFondo");
        // Each row of the bar holds 13 boxes, so indexes 0 to 12 read "UP" and 13 to 25 read
        // "DOWN".
        EXPECT_EQ(fondo->links.Position, box < 13 ? "UP" : "DOWN");
        EXPECT_FALSE(fondo->visible) << "an empty box takes no pointer";
        EXPECT_TRUE(fondo->buttonMode);
        EXPECT_TRUE(fondo->hasListener(platform::PointerEventType::Down, "Inventario.OnBoxPress"));
        EXPECT_FALSE(clip->child("mcBorde")->visible);
        EXPECT_FALSE(clip->child("mcDragBox")->child("mcBorder")->visible);
        EXPECT_FALSE(clip->child("txtCounter")->visible);
        EXPECT_FALSE(clip->child("mcShowBox")->mouseEnabled);
        EXPECT_FALSE(clip->child("mcDragBox")->mouseChildren);
        EXPECT_EQ(inv().ShowBoxes[box], clip->child("mcShowBox"));
        EXPECT_EQ(inv().DragBoxes[box], clip->child("mcDragBox"));
        EXPECT_EQ(inv().ShowCopies[box], nullptr);
        EXPECT_EQ(inv().BoxItem(box), nullptr);
    }
    // An index past either end gives null instead of reading outside the array. The fixture's
    // counterOf depends on the -1 case: FindBoxOfItem answers -1 for an item without a box, and
    // that goes straight into BoxClip.
    EXPECT_EQ(inv().BoxClip(26), nullptr);
    EXPECT_EQ(inv().BoxClip(-1), nullptr);
}

// Follows one add from end to end: the item's own flags, the owner taken from the scene, the pair
// of copies in the box, and how each copy is prepared and fitted.
TEST_F(InventoryListTest, AddedItemIsShownByTwoCopiesStoppedAtInventory)
{
    objItem* llave = prop("LLAVE");
    // The add below passes no owner, so the active character's clip name becomes the Owner.
    // Activating after the add would leave the wrong name there.
    activate("mcPexo");
    inv().AddItem(*llave);

    EXPECT_TRUE(llave->InInventory);
    EXPECT_FALSE(llave->mc->visible) << "the scene clip hides while held";
    EXPECT_EQ(llave->Owner, "mcPexo");
    EXPECT_EQ(llave->BoxIndex, 0);
    ASSERT_EQ(inv().nItems, 1);
    EXPECT_EQ(inv().nBoxesVisible, 1);

    Clip* show = inv().ShowCopies[0];
    Clip* drag = inv().DragCopies[0];
    ASSERT_NE(show, nullptr);
    ASSERT_NE(drag, nullptr);
    // The copies take the scene clip's name with a suffix, "_x" in the show box and "_y" in the
    // drag box, which keeps the two apart from each other and from the original.
    EXPECT_EQ(show->name(), "mcLlave_x");
    EXPECT_EQ(drag->name(), "mcLlave_y");
    EXPECT_EQ(show->parent(), inv().ShowBoxes[0]);
    EXPECT_EQ(drag->parent(), inv().DragBoxes[0]);
    EXPECT_EQ(llave->InventoryMovie, show);
    EXPECT_EQ(inv().ShowCopyOf(*llave), show);
    EXPECT_EQ(inv().DragCopyOf(*llave), drag);
    for (Clip* copy : {show, drag}) {
        EXPECT_EQ(copy->currentLabel(), "Inventory");
        EXPECT_FALSE(copy->isPlaying());
        EXPECT_FALSE(copy->child("mcDrag")->visible);
        EXPECT_EQ(copy->child("mcFondo")->alpha, 0);
        // The graph of a copy waits on the engine's DummyTask, which the fixture points at its own
        // dummy member.
        EXPECT_EQ(copy->child("mcGraph")->links.WaitingTask, &dummy);
        EXPECT_EQ(copy->child("mcGraph")->currentLabel(), "Normal");
        // Scaled into the 52 x 40 box keeping its proportions, centred, all of it inside.
        EXPECT_DOUBLE_EQ(copy->scaleX, copy->scaleY);
        // The bounds are measured in the parent box's space, so they include the copy's scale and
        // position and can be compared with 52 x 40 directly.
        const platform::Rect drawn = copy->visibleBounds(copy->parent());
        EXPECT_GE(drawn.x, -0.01);
        EXPECT_GE(drawn.y, -0.01);
        EXPECT_LE(drawn.right(), 52.01);
        EXPECT_LE(drawn.bottom(), 40.01);
        // The drawing is fitted to nine tenths of the box, 46.8 x 36, and the tighter side decides
        // the scale. A drawing of 60 x 40 would get the smaller of 46.8/60 = 0.78 and 36/40 = 0.9,
        // and so measure 46.8 x 31.2: the width reaches its limit, the height does not. Hence the
        // "or".
        EXPECT_TRUE(std::abs(drawn.width - 52 * 0.9) < 0.01 || std::abs(drawn.height - 40 * 0.9) < 0.01)
            << drawn.width << " x " << drawn.height << " does not fill the box";
        // 26 and 20 are the middle of the 52 x 40 box; with equal scales, one side keeps a wider
        // margin than the other.
        EXPECT_NEAR(drawn.x + drawn.width / 2, 26, 0.01);
        EXPECT_NEAR(drawn.y + drawn.height / 2, 20, 0.01);
    }
    EXPECT_TRUE(inv().BoxClip(0)->child("mcFondo")->visible);
}

TEST_F(InventoryListTest, CopiesShowTheItemsGraphFrameAndCostume)
{
    objItem* llave = prop("LLAVE");
    // The frame, the costume rule and the action it asks for are all set before the add, because
    // the add is what builds and dresses the copies.
    llave->curGraphFrame = "Roto";
    llave->AddDisfraz("mcGraph.mcCinta", "HAVE@CINTA_PUESTA");
    engine.AddAction("CINTA_PUESTA");
    inv().AddItem(*llave);
    for (Clip* copy : {inv().ShowCopies[0], inv().DragCopies[0]}) {
        EXPECT_EQ(copy->child("mcGraph")->currentLabel(), "Roto");
        EXPECT_TRUE(copy->findPath("mcGraph.mcCinta")->visible) << "costume rules reach the copies";
    }

    llave->curGraphFrame = "NoExiste";
    // The copies keep the frame they were built with until a refresh builds them again, so the new
    // name has no effect before this call. Unlike a copy without mcGraph, an unknown frame is
    // logged and the box stays filled.
    inv().RefreshBoxes(0, 0);
    EXPECT_TRUE(logged("No se ha definido el label: NoExiste para el item: LLAVE"));
    EXPECT_NE(inv().ShowCopies[0], nullptr) << "a missing frame leaves the copy where it is";
}

TEST_F(InventoryListTest, RefillingReplacesTheOldCopies)
{
    objItem* llave = prop("LLAVE");
    objItem* vela = prop("VELA");
    // LLAVE gets box 0 first, and the second add pushes it to box 1. Box 0 would hold two children
    // if the refill left LLAVE's earlier copy there.
    inv().AddItem(*llave);
    inv().AddItem(*vela);
    EXPECT_EQ(shown(), (Strings{"VELA", "LLAVE"}));
    EXPECT_EQ(inv().ShowBoxes[0]->numChildren(), 1) << "one copy per box";
    EXPECT_EQ(inv().ShowBoxes[1]->numChildren(), 1);
    EXPECT_EQ(inv().ShowBoxes[1]->childAt(0)->name(), "mcLlave_x");
    EXPECT_EQ(inv().DragBoxes[0]->child("mcVela_y"), inv().DragCopies[0]);
}

TEST_F(InventoryListTest, AddingIsRefusedWithoutTheInventoryFrame)
{
    // IFixed is declared with "inventory": false, so its clip has no Inventory label. The label
    // check comes before any bookkeeping, which is why the item stays visible, not held and out of
    // the count.
    objItem* mesa = prop("MESA", "IFixed");
    inv().AddItem(*mesa);
    EXPECT_TRUE(logged("FATAL ERROR: El movie:mcMesano tiene el frame 'Inventory'"));
    EXPECT_FALSE(mesa->InInventory);
    EXPECT_TRUE(mesa->mc->visible);
    EXPECT_EQ(inv().nItems, 0);
}

TEST_F(InventoryListTest, CopyWithoutGraphStopsTheEngine)
{
    // INoGraph does have the Inventory label, so it passes the check made on adding. The trouble
    // shows up later, when the box's copy is built and has no mcGraph child; that ends the game
    // instead of refusing one item.
    objItem* roto = prop("ROTO", "INoGraph");
    inv().AddItem(*roto);
    EXPECT_TRUE(logged("No se encontró el movie Graph en el item: ROTO revisar los frames del item y verificar que "
                       "los movies se llamen : mcGraph!!!!!!!!!!"));
    EXPECT_TRUE(engine.GameOver);
    EXPECT_EQ(inv().ShowCopies[0], nullptr);
}

// Adding an item again: a held single item moves (or stays), never doubles;
// a used-up one comes back at its place or at the head.
TEST_F(InventoryListTest, AddingAgainNeverDuplicates)
{
    // The four rows cross two questions: whether B is still held or already used up, and whether
    // the second add asks for the front.
    struct Case {
        const char* name;
        bool useUp;
        bool toFront;
        std::string order;  // the list afterwards, "BCA" for B, C, A
    };
    const Case cases[] = {
        {"held, to the front", false, true, "BCA"},
        {"held, in place", false, false, "CBA"},
        {"used up, to the front", true, true, "BCA"},
        {"used up, in place", true, false, "CBA"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // clearList empties the inventory but leaves the props in the scene, so each round needs
        // ids and clip names of its own: A0, B0, C0, then A1, B1, C1.
        const std::string suffix = std::to_string(round++);
        objItem* a = prop("A" + suffix);
        objItem* b = prop("B" + suffix);
        objItem* cc = prop("C" + suffix);
        // New items go to the head, so adding A, B, C gives the list C B A, with B in the middle.
        // From there a move to the front gives B C A, and staying in place gives C B A.
        for (objItem* item : {a, b, cc}) inv().AddItem(*item);
        if (c.useUp) {
            // DropItem marks B as used but leaves its entry in the list. That entry is what lets
            // the "in place" row bring B back to the middle.
            ASSERT_EQ(inv().DropItem(*b), 1);
        }
        inv().AddItem(*b, c.toFront);
        Strings expected;
        // Turns the letters into ids: "BCA" in round 2 becomes B2, C2, A2.
        for (char letter : c.order) expected.push_back(letter + suffix);
        EXPECT_EQ(listed(), expected);
        EXPECT_TRUE(b->InInventory);
        EXPECT_FALSE(b->Used);
        // Three items fit in the 26 boxes and no owner filter applies, so the boxes must match the
        // list exactly.
        EXPECT_EQ(shown(), expected);
        clearList();
    }
}

TEST_F(InventoryListTest, StackCountsAndTheirNumber)
{
    objItem* monedas = prop("MONEDAS");
    // The flag has to be set before the second add, since it decides whether that add raises the
    // count or merely moves the item.
    monedas->InvMultiple = true;
    inv().AddItem(*monedas);
    EXPECT_EQ(monedas->InvMultipleCount, 1);
    EXPECT_FALSE(counterOf(*monedas)->visible) << "a count of 1 shows no number";

    inv().AddItem(*monedas);
    EXPECT_EQ(monedas->InvMultipleCount, 2);
    EXPECT_TRUE(counterOf(*monedas)->visible);
    EXPECT_EQ(counterOf(*monedas)->text(), "2");
    EXPECT_EQ(inv().nItems, 1) << "a stack is one entry";

    // The count is written directly to reach the limit without 97 more adds. The next add would
    // make it 100 and must leave 99.
    monedas->InvMultipleCount = 99;
    inv().AddItem(*monedas);
    EXPECT_EQ(monedas->InvMultipleCount, 99) << "capped at 99";
    EXPECT_EQ(counterOf(*monedas)->text(), "99");
}

// Using up one unit of a shown item, and the refusals.
TEST_F(InventoryListTest, DroppingAShownItem)
{
    // The fields from stack to used set up the item, and those from result on are what DropItem
    // must leave behind. A result of 1 means that one unit was used up, 0 that the call was
    // refused.
    struct Case {
        const char* name;
        bool stack;
        int count;
        bool held;
        bool used;
        int result;
        int countAfter;
        bool heldAfter;
        bool usedAfter;
        const char* text;  // the box's number, "" for none or no box
        const char* log;
    };
    // A stack of 5 falls to 4 and shows "4"; a stack of 2 falls to 1 and shows nothing, as a count
    // of 1 has no number. A stack of 1 ends like a single item: no longer held, and used. The
    // refused rows change neither count nor flags.
    const Case cases[] = {
        {"single", false, 0, true, false, 1, 0, false, true, "", ""},
        {"stack of 1", true, 1, true, false, 1, 0, false, true, "", ""},
        {"stack of 5", true, 5, true, false, 1, 4, true, false, "4", ""},
        {"stack of 2", true, 2, true, false, 1, 1, true, false, "", ""},
        {"not held", false, 0, false, false, 0, 0, false, false, "",
         "WARNING!!!!!! DROP TIEM : El item X4 no esta en el Inventario"},
        {"used single", false, 0, true, true, 0, 0, true, true, "",
         "WARNING!!!!!! El item esta en el Inventario pero ya se utilizo"},
        {"used empty stack", true, 0, true, true, 0, 0, true, true, "",
         "WARNING!!!!!! El item (multiple) esta en el Inventario pero ya se agoto el stock"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids follow the order of the table, from X0. The "not held" row is the fifth, so its item
        // is X4, the id its expected log text spells out; a row put in before it would change that
        // id.
        objItem* item = prop("X" + std::to_string(round++));
        item->InvMultiple = c.stack;
        if (c.held) {
            inv().AddItem(*item);
            // The add sets its own count and clears Used, so the row's values go in afterwards,
            // and the refresh then brings the box into line with them.
            item->InvMultipleCount = c.count;
            item->Used = c.used;
            inv().RefreshBoxes(0, 0);
        }
        EXPECT_EQ(inv().DropItem(*item), c.result);
        EXPECT_EQ(item->InvMultipleCount, c.countAfter);
        EXPECT_EQ(item->InInventory, c.heldAfter);
        EXPECT_EQ(item->Used, c.usedAfter);
        Clip* counter = counterOf(*item);
        // An item without a box has no counter clip, so a null counter and a hidden one both read
        // as "".
        EXPECT_EQ(counter && counter->visible ? counter->text() : "", c.text);
        if (*c.log) {
            EXPECT_TRUE(logged(c.log));
        }
        // An item has a box when it is held and not used. The two "used" rows stay held yet have
        // no box, because the refresh passes over used items.
        EXPECT_EQ(inv().FindBoxOfItem(*item) != -1, c.heldAfter && !c.usedAfter);
        clearList();
    }
}

// Fault mended: an item no box shows (beyond the 26 boxes, or filtered out by
// its owner) is used up by the same rule as a shown one, then the bar is redrawn.
TEST_F(InventoryListTest, OnlyTwentySixShownAndDroppingBeyondThemFollowsTheSameRule)
{
    // Item k is COSA_k and the newest comes first, so box b shows COSA_(29 - b). Box 25 shows
    // COSA_4, and COSA_0 to COSA_3 have no box.
    std::vector<objItem*> items = props(30);
    for (objItem* item : items) inv().AddItem(*item);
    EXPECT_EQ(inv().nBoxesVisible, 26);
    ASSERT_EQ(shown().size(), 26u);
    EXPECT_EQ(shown().front(), "COSA_29") << "newest first";
    EXPECT_EQ(shown().back(), "COSA_4");

    objItem* hiddenSingle = items[0];
    objItem* hiddenStack = items[1];
    // COSA_1 becomes a stack only after it was added, while no box shows it, so the drop below has
    // to work on the item itself and not on a box's contents.
    hiddenStack->InvMultiple = true;
    hiddenStack->InvMultipleCount = 3;
    ASSERT_EQ(inv().FindBoxOfItem(*hiddenStack), -1);

    EXPECT_EQ(inv().DropItem(*hiddenStack), 1);
    EXPECT_EQ(hiddenStack->InvMultipleCount, 2) << "one unit, not the whole stack";
    EXPECT_TRUE(hiddenStack->InInventory);
    EXPECT_FALSE(hiddenStack->Used);

    EXPECT_EQ(inv().DropItem(*hiddenSingle), 1);
    EXPECT_FALSE(hiddenSingle->InInventory);
    EXPECT_TRUE(hiddenSingle->Used);

    // Using up a shown one lets the first hidden one in.
    EXPECT_EQ(inv().DropItem(*items[29]), 1);
    EXPECT_EQ(shown().size(), 26u);
    // Each shown item used up moves the window one place down the list: the last box goes from
    // COSA_4 to COSA_3, then COSA_2, then COSA_1. COSA_1 can appear there only if its earlier drop
    // left it held.
    EXPECT_EQ(shown().back(), "COSA_3");
    EXPECT_EQ(inv().DropItem(*items[28]), 1);
    EXPECT_EQ(shown().back(), "COSA_2");
    EXPECT_EQ(inv().DropItem(*items[27]), 1);
    EXPECT_EQ(shown().back(), "COSA_1") << "the stack that lost a unit is still held";
}

TEST_F(InventoryListTest, DroppingAnItemFilteredOutByOwnerTakesOneUnit)
{
    activate("mcPexo");
    objItem* monedas = prop("MONEDAS");
    monedas->InvMultiple = true;
    // Three adds for the same owner make a stack of 3, so the drop must leave 2.
    inv().AddItem(*monedas, true, "mcMorado");
    inv().AddItem(*monedas, true, "mcMorado");
    inv().AddItem(*monedas, true, "mcMorado");
    inv().DisplayOwner = true;
    // Setting DisplayOwner does not redraw the bar by itself. After this refresh mcPexo is active
    // and the coins belong to mcMorado, so no box shows them.
    inv().RefreshBoxes(0, 0);
    ASSERT_EQ(inv().FindBoxOfItem(*monedas), -1);
    EXPECT_EQ(inv().DropItem(*monedas), 1);
    EXPECT_EQ(monedas->InvMultipleCount, 2);
    EXPECT_TRUE(monedas->InInventory);
    // The owner has to become the active character, and the bar be refreshed, before a box and its
    // counter exist to be read.
    activate("mcMorado");
    inv().RefreshBoxes(0, 0);
    EXPECT_EQ(counterOf(*monedas)->text(), "2");
}

TEST_F(InventoryListTest, PinnedItemsFillTheFirstBoxesInPassOrder)
{
    std::vector<objItem*> items = props(6);
    items[4]->AlwaysFirstInInventory = true;  // the map, in the rooms
    items[1]->AlwaysSecondInInventory = true;
    // Two items share the third rank on purpose: within a rank the list order decides, so COSA_2
    // comes before COSA_0.
    items[0]->AlwaysThirdInInventory = true;
    items[2]->AlwaysThirdInInventory = true;
    for (objItem* item : items) inv().AddItem(*item);
    // List: 5 4 3 2 1 0.
    EXPECT_EQ(shown(), (Strings{"COSA_4", "COSA_1", "COSA_2", "COSA_0", "COSA_5", "COSA_3"}));
    // COSA_4 is second in the list but first in the boxes: BoxIndex is a place in the bar, not in
    // the list.
    EXPECT_EQ(inv().BoxClip(items[4]->BoxIndex)->name(), "mcBox1");
}

TEST_F(InventoryListTest, OwnerFilter)
{
    // Each row changes the active character and DisplayOwner over the same three items. With
    // DisplayOwner on, items of other owners are hidden; with it off, that holds just for items
    // with ForceOwner. Without an active character nothing is filtered, even with DisplayOwner on.
    struct Case {
        const char* name;
        const char* character;  // "" for a scene without an active character
        bool displayOwner;
        Strings shown;
    };
    // PEXO_A owned by mcPexo; MORADO_A owned by mcMorado; MORADO_F forced to mcMorado.
    const Case cases[] = {
        {"no active character", "", true, {"MORADO_F", "MORADO_A", "PEXO_A"}},
        {"owner only, pexo", "mcPexo", true, {"PEXO_A"}},
        {"owner only, morado", "mcMorado", true, {"MORADO_F", "MORADO_A"}},
        {"forced only, pexo", "mcPexo", false, {"MORADO_A", "PEXO_A"}},
        {"forced only, morado", "mcMorado", false, {"MORADO_F", "MORADO_A", "PEXO_A"}},
    };
    objItem* pexoItem = prop("PEXO_A");
    objItem* moradoItem = prop("MORADO_A");
    objItem* forced = prop("MORADO_F");
    forced->ForceOwner = true;
    // The items are added in this order so that the list reads MORADO_F, MORADO_A, PEXO_A, the
    // order in which the expected rows are written.
    inv().AddItem(*pexoItem, true, "mcPexo");
    inv().AddItem(*moradoItem, true, "mcMorado");
    inv().AddItem(*forced, true, "mcMorado");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty name clears the active character; otherwise activate makes the clip on first
        // use and finds it again in later rows.
        scene->Personaje = *c.character ? activate(c.character) : nullptr;
        inv().DisplayOwner = c.displayOwner;
        inv().RefreshBoxes(0, 0);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(inv().nBoxesVisible, int(c.shown.size()));
    }
}

TEST_F(InventoryListTest, InsertBeforeAHeldItem)
{
    std::vector<objItem*> items = props(3);
    for (objItem* item : items) inv().AddItem(*item);  // 2 1 0
    objItem* nuevo = prop("NUEVO");
    // The insert names its target by id, so the index is built once the new prop exists as well.
    engine.BuildItemIndex();
    activate("mcPexo");
    inv().InsertItemBefore(*nuevo, "COSA_1");
    EXPECT_EQ(listed(), (Strings{"COSA_2", "NUEVO", "COSA_1", "COSA_0"}));
    EXPECT_EQ(shown(), listed());
    // Fault mended: the whole bookkeeping of an add.
    EXPECT_TRUE(nuevo->InInventory);
    EXPECT_FALSE(nuevo->mc->visible);
    EXPECT_EQ(nuevo->Owner, "mcPexo");
    EXPECT_EQ(inv().nItems, 4);

    // Fault mended: inserting an item already listed moves it, never doubles it.
    inv().InsertItemBefore(*items[2], "COSA_0");
    // The list was 2, NUEVO, 1, 0. Taking COSA_2 out leaves NUEVO, 1, 0, and putting it before
    // COSA_0 gives NUEVO, 1, 2, 0.
    EXPECT_EQ(listed(), (Strings{"NUEVO", "COSA_1", "COSA_2", "COSA_0"}));
    EXPECT_EQ(shown(), listed());
    EXPECT_EQ(inv().nItems, 4);
}

TEST_F(InventoryListTest, InsertBeforeWhatIsNotHeldIsAnAdd)
{
    std::vector<objItem*> items = props(2);
    for (objItem* item : items) inv().AddItem(*item);
    objItem* nuevo = prop("NUEVO");
    objItem* ajeno = prop("AJENO");  // in the scene, not held
    engine.BuildItemIndex();
    // Two ways for a target to be missing: an id that no item has, and a real item that is not
    // held. The second round repeats the add with NUEVO already in the list, so the count must
    // stay at 3.
    for (std::string_view id : {std::string_view("NO_EXISTE"), std::string_view("AJENO")}) {
        SCOPED_TRACE(std::string(id));
        inv().InsertItemBefore(*nuevo, id);
        EXPECT_EQ(listed().front(), "NUEVO");
        EXPECT_EQ(inv().nItems, 3);
        EXPECT_TRUE(nuevo->InInventory);
    }
    EXPECT_FALSE(ajeno->InInventory);
}

// Fault mended: the target's place is found in the list, so a target that no
// box shows still gets the item before it, and the whole bar is redrawn.
TEST_F(InventoryListTest, InsertBeforeATargetNoBoxShows)
{
    activate("mcPexo");
    objItem* mio = prop("MIO");
    objItem* ajeno = prop("AJENO");
    inv().AddItem(*mio, true, "mcPexo");
    // The newest goes first, so the list is AJENO, MIO. With mcPexo active and DisplayOwner on,
    // MIO alone has a box.
    inv().AddItem(*ajeno, true, "mcMorado");
    inv().DisplayOwner = true;
    inv().RefreshBoxes(0, 0);
    ASSERT_EQ(inv().FindBoxOfItem(*ajeno), -1);
    objItem* nuevo = prop("NUEVO");
    objItem* mesa = prop("MESA", "IFixed");
    engine.BuildItemIndex();
    // No owner is passed, so NUEVO takes mcPexo from the scene. That is why it gets a box while
    // AJENO, right behind it in the list, still has none.
    inv().InsertItemBefore(*nuevo, "AJENO");
    EXPECT_EQ(listed(), (Strings{"NUEVO", "AJENO", "MIO"}));
    EXPECT_EQ(shown(), (Strings{"NUEVO", "MIO"}));

    inv().InsertItemBefore(*mesa, "AJENO");
    EXPECT_TRUE(logged("no tiene el frame 'Inventory'"));
    EXPECT_EQ(inv().nItems, 3) << "the label check refuses it as an add does";
}

TEST_F(InventoryListTest, PurgeTakesAUsedItemOutOfTheList)
{
    std::vector<objItem*> items = props(3);
    for (objItem* item : items) inv().AddItem(*item);  // 2 1 0
    // COSA_1 is held and unused here, so the purge must do nothing.
    inv().PurgeUsedItem(*items[1]);
    EXPECT_EQ(inv().nItems, 3) << "only a used-up item is purged";
    // Using up and purging are separate steps: the drop takes the item out of the boxes, and the
    // purge then takes it out of the list and clears Used.
    inv().DropItem(*items[1]);
    EXPECT_EQ(listed(), (Strings{"COSA_2", "COSA_1", "COSA_0"})) << "used up, still listed";
    inv().PurgeUsedItem(*items[1]);
    EXPECT_EQ(listed(), (Strings{"COSA_2", "COSA_0"}));
    EXPECT_FALSE(items[1]->Used);
    EXPECT_FALSE(items[1]->InInventory);
    // COSA_0 is in box 1 both before and after the purge, but its place in the list falls from 2
    // to 1. A stored list place that was not renewed would no longer lead to it.
    EXPECT_EQ(inv().FindBoxOfItem(*items[0]), 1) << "the boxes' list places follow the purge";
}

TEST_F(InventoryListTest, IsOwnedBy)
{
    objItem* llave = prop("LLAVE");
    // Ownership needs an item that is given, held and of that owner. The checks break one
    // condition at a time: not yet held, another owner, a null item, and used up.
    EXPECT_FALSE(inv().IsOwnedBy("mcPexo", llave));
    inv().AddItem(*llave, true, "mcPexo");
    EXPECT_TRUE(inv().IsOwnedBy("mcPexo", llave));
    EXPECT_FALSE(inv().IsOwnedBy("mcMorado", llave));
    EXPECT_FALSE(inv().IsOwnedBy("mcPexo", nullptr));
    inv().DropItem(*llave);
    EXPECT_FALSE(inv().IsOwnedBy("mcPexo", llave));
}

TEST_F(InventoryListTest, VisibilityOfTheBar)
{
    inv().AddItem(*prop("LLAVE"));
    inv().SetVisible(false);
    EXPECT_FALSE(inv().Visible);
    EXPECT_FALSE(bar->visible);
    // This is the visibility of the whole box clip, which goes with the bar. Whether a box is
    // filled shows in its mcFondo instead.
    for (Clip* box : inv().Boxes) EXPECT_FALSE(box->visible);
    inv().SetVisible(true);
    EXPECT_TRUE(bar->visible);
    for (Clip* box : inv().Boxes) EXPECT_TRUE(box->visible) << "empty boxes too";
}

TEST_F(InventoryListTest, RefreshingWhileAScreenRunsHidesTheBar)
{
    objItem* llave = prop("LLAVE");
    inv().AddItem(*llave);
    Task screen{"PANTALLA", "SCREEN", "", "", nullptr, ""};
    engine.ScreenTask = &screen;
    // The drag is put together by hand, without pointer events, so that the refresh has one to
    // end.
    inv().Dragging = true;  // the key picked up
    inv().BoxDragged = 0;
    inv().ItemDragged = llave;
    inv().RefreshBoxes(0, 0);
    EXPECT_EQ(inv().BoxDragged, -1) << "hiding the bar ends the drag";
    EXPECT_EQ(inv().ItemDragged, nullptr);
    EXPECT_FALSE(inv().Visible);
    EXPECT_FALSE(bar->visible);
    EXPECT_FALSE(inv().BoxClip(0)->visible);
    EXPECT_EQ(shown(), (Strings{"LLAVE"})) << "the boxes are still filled";
    // The task is a local variable, so the engine must let go of it before the test returns and
    // the fixture is torn down.
    engine.ScreenTask = nullptr;
}

TEST_F(InventoryListTest, RefreshFromMinusOneOnlyClears)
{
    inv().AddItem(*prop("LLAVE"));
    // The second argument is the list place to start from. A start of -1 empties the boxes, fills
    // none and comes back as the result.
    EXPECT_EQ(inv().RefreshBoxes(0, -1), -1);
    EXPECT_EQ(inv().BoxItem(0), nullptr);
}

// A bar of three boxes over five items: the arrows and the page starts.
TEST_F(InventoryListTest, ScrollArrowsAndPaging)
{
    std::vector<objItem*> items = props(5);
    for (objItem* item : items) inv().AddItem(*item);  // 4 3 2 1 0
    // The count and the seven per-box arrays are indexed together, so they must all shrink to 3.
    // BoxItems and BoxListIndexes are resized apart because they hold other types than Clip
    // pointers.
    inv().nBoxes = 3;
    for (auto* v : {&inv().Boxes, &inv().ShowBoxes, &inv().DragBoxes, &inv().ShowCopies, &inv().DragCopies})
        v->resize(3);
    inv().BoxItems.resize(3);
    inv().BoxListIndexes.resize(3);
    Clip* prev = bare(root.get(), "prev");
    Clip* next = bare(root.get(), "next");
    Clip* prevOff = bare(root.get(), "prevOff");
    Clip* nextOff = bare(root.get(), "nextOff");
    inv().SetScrollArrows(prev, next, prevOff, nextOff);
    // Setting the arrows puts both in the off state, even with five items over three boxes; the
    // next refresh works out the real state.
    EXPECT_FALSE(prev->visible);
    EXPECT_TRUE(nextOff->visible);

    inv().RefreshBoxes(0, 0);
    EXPECT_EQ(shown(), (Strings{"COSA_4", "COSA_3", "COSA_2"}));
    EXPECT_FALSE(prev->visible);
    EXPECT_TRUE(prevOff->visible);
    EXPECT_TRUE(next->visible);
    EXPECT_FALSE(nextOff->visible);
    EXPECT_EQ(inv().PrevPageStart(), 0);
    // The boxes show list places 0 to 2, so the next page starts at 3, one after the last box. It
    // is asserted because the next refresh starts there.
    ASSERT_EQ(inv().NextPageStart(), 3);

    inv().RefreshBoxes(0, inv().NextPageStart());
    EXPECT_EQ(shown(), (Strings{"COSA_1", "COSA_0"}));
    EXPECT_TRUE(prev->visible);
    EXPECT_FALSE(next->visible);
    EXPECT_EQ(inv().NextPageStart(), 3) << "the last box is empty: the first box's place";
    // The page starts at place 3 and a page is three boxes long, so the previous one starts at 3 -
    // 3 = 0.
    EXPECT_EQ(inv().PrevPageStart(), 0);
}

}  // namespace
}  // namespace inventory_list_test

namespace inventory_art_test {
namespace {

// The game's own art: the box symbol of the bar and the props that rooms can
// pick up hold what the inventory needs.
class InventoryArtTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        const std::filesystem::path art = std::filesystem::path(PEXO_ASSETS_DIR) / "library";
        for (const auto& dir : {art, art / "room_sandbox"}) {
            platform::LoadReport report = library.loadDirectory(dir);
            // ADD_FAILURE does not stop the test, so every loading error of both folders is
            // reported, not just the first.
            for (const std::string& error : report.errors) ADD_FAILURE() << error;
        }
        scene = addScene("CUARTO_PRUEBA");
        engine.curScene = scene;
        // The boxes and the bar must be on the root under these names before
        // RegisterInventoryBoxes looks for them.
        for (int k = 0; k < 26; ++k) place(root.get(), "InventoryBox", "mcBox" + std::to_string(k + 1));
        place(root.get(), "InventoryBar", "mcFondoInventario");
        engine.RegisterInventoryBoxes();
    }
    Escena* scene = nullptr;
};

TEST_F(InventoryArtTest, BoxesAndCopiesOfTheGamesProps)
{
    ASSERT_EQ(engine.Inventory.nBoxes, 26);
    Clip* box = engine.Inventory.BoxClip(0);
    // A dotted path goes down through children, so "mcDragBox.mcBorder" is the border inside the
    // drag box, while "mcBorde" is a part of the box itself.
    for (const char* part : {"mcShowBox", "mcDragBox", "mcDragBox.mcBorder", "mcFondo", "mcBorde", "txtCounter"})
        EXPECT_NE(box->findPath(part), nullptr) << part;

    // Each symbol goes through a real add, so its Inventory frame must exist and hold mcGraph,
    // mcFondo and mcDrag.
    const char* symbols[] = {"SandboxCrate", "RoomSandboxLlave", "RoomSandboxMonedas", "mcFreddyIntro"};
    int n = 0;
    for (const char* symbol : symbols) {
        SCOPED_TRACE(symbol);
        const std::string clipName = "mcCosa" + std::to_string(n++);
        place(scene->Movie, symbol, clipName);
        // n was raised when the clip name was made, so the numbers differ by one: clip mcCosa0
        // goes with id COSA_1.
        objItem* item = engine.AddItem(clipName, "COSA_" + std::to_string(n), "W");
        engine.Inventory.AddItem(*item);
        Clip* copy = engine.Inventory.ShowCopyOf(*item);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->currentLabel(), "Inventory");
        ASSERT_NE(copy->child("mcGraph"), nullptr);
        ASSERT_NE(copy->child("mcFondo"), nullptr);
        EXPECT_EQ(copy->child("mcFondo")->alpha, 0);
        ASSERT_NE(copy->child("mcDrag"), nullptr);
        EXPECT_FALSE(copy->child("mcDrag")->visible);
    }
}

}  // namespace
}  // namespace inventory_art_test
