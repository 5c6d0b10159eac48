// The inventory's list and its boxes: which held items the bar shows, in
// which box, and the two copies of each shown item.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "platform/library.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/inventario.h"
#include "scene/obj_item.h"

namespace {

constexpr const char* kInventoryLabel = "Inventory";

bool isHeld(const objItem& item) { return item.InInventory && !item.Used; }

void hide(Clip* clip)
{
    if (clip) clip->visible = false;
}

}  // namespace

// --- registration -------------------------------------------------------------------------------

void Inventario::RegisterBox(Clip* box, std::string_view row)
{
    if (!box) return;
    Clip* showBox = box->child("mcShowBox");
    Clip* dragBox = box->child("mcDragBox");
    Clip* hitArea = box->child("mcFondo");
    if (!showBox || !dragBox || !hitArea) {
        engine.writeLog("ERROR: la caja de inventario " + box->name() + " no tiene mcShowBox, mcDragBox o mcFondo");
        return;
    }
    ++nBoxes;
    if (Clip* counter = box->child("txtCounter")) {
        counter->visible = false;
        counter->mouseEnabled = false;
    }
    hitArea->links.Position = std::string(row);

    hide(dragBox->child("mcBorder"));
    hide(hitArea);
    hide(box->child("mcBorde"));
    hide(engine.RootChild("mcMsgInvBorde"));

    showBox->mouseEnabled = false;
    showBox->mouseChildren = false;
    dragBox->mouseEnabled = false;
    dragBox->mouseChildren = false;
    hitArea->mouseChildren = false;
    hitArea->buttonMode = true;
    using platform::PointerEventType;
    hitArea->addListener(PointerEventType::Down, "Inventario.OnBoxPress",
                         [this](platform::PointerEvent& e) { OnBoxPress(e); });
    hitArea->addListener(PointerEventType::RollOver, "Inventario.OnBoxRollOver",
                         [this](platform::PointerEvent& e) { OnBoxRollOver(e); });
    hitArea->addListener(PointerEventType::RollOut, "Inventario.OnBoxRollOut",
                         [this](platform::PointerEvent& e) { OnBoxRollOut(e); });

    Boxes.push_back(box);
    ShowBoxes.push_back(showBox);
    DragBoxes.push_back(dragBox);
    ShowCopies.push_back(nullptr);
    DragCopies.push_back(nullptr);
    BoxItems.push_back(nullptr);
    BoxListIndexes.push_back(-1);

    dragBox->setWidth(showBox->width());
    dragBox->setHeight(showBox->height());
    dragBox->x = showBox->x;
    dragBox->y = showBox->y;
}

// --- filling the boxes ---------------------------------------------------------------------------

namespace {

// Whether the bar may show the item with this active character (none: all pass).
bool passesOwnerFilter(const objItem& item, const Clip* character, bool displayOwner)
{
    if (!character) return true;
    const bool owned = item.Owner == character->name();
    return displayOwner ? owned : (!item.ForceOwner || owned);
}

}  // namespace

int Inventario::RefreshBoxes(int firstBox, int firstListIndex)
{
    firstBox = std::max(firstBox, 0);
    ClearBoxesFrom(firstBox);
    if (firstListIndex == -1) return -1;
    firstListIndex = std::max(firstListIndex, 0);

    const Clip* character = engine.curScene ? engine.curScene->Personaje : nullptr;
    int b = firstBox;
    // Four passes: the items pinned first, second and third, then the rest, each in list order.
    for (int pass = 1; pass <= 4 && b < nBoxes; ++pass) {
        for (int k = firstListIndex; k < nItems && b < nBoxes; ++k) {
            objItem* item = Items[k];
            if (!item) continue;
            const bool inPass = pass == 1   ? item->AlwaysFirstInInventory
                                : pass == 2 ? item->AlwaysSecondInInventory
                                : pass == 3 ? item->AlwaysThirdInInventory
                                            : !(item->AlwaysFirstInInventory || item->AlwaysSecondInInventory ||
                                                item->AlwaysThirdInInventory);
            if (!inPass || !item->mc || item->Used || !passesOwnerFilter(*item, character, DisplayOwner)) continue;
            FillBox(b, k);
            ++b;
        }
    }
    nBoxesVisible = b;
    for (int box = b; box < nBoxes; ++box) EmptyBox(box);
    UpdateScrollArrows();

    if (engine.ScreenTask) SetVisible(false);
    if (engine.RootChildShows("mcFondoInventario")) SetVisible(true);
    return 0;
}

void Inventario::ClearBoxesFrom(int firstBox)
{
    for (int box = std::max(firstBox, 0); box < nBoxes; ++box) {
        BoxItems[box] = nullptr;
        hide(Boxes[box]->child("txtCounter"));
    }
}

namespace {

// Takes a copy off the bar; the item it showed forgets it.
void discardCopy(Clip*& copy)
{
    if (!copy) return;
    if (objItem* owner = copy->links.OwnerItem; owner && owner->InventoryMovie == copy) owner->InventoryMovie = nullptr;
    copy->removeFromParent();  // its container held the only reference
    copy = nullptr;
}

// Scales a copy into its box keeping its proportions, centred, with a small
// margin: what it draws (its caption included) stays inside the box. A copy
// that draws nothing measurable is given the box's size.
void fitIntoBox(Clip& copy, const platform::Rect& box)
{
    constexpr double kMargin = 0.9;
    const platform::Rect drawn = copy.visibleBounds(&copy);
    if (drawn.isEmpty || !(drawn.width > 0) || !(drawn.height > 0) || box.isEmpty) {
        copy.setHeight(box.height);
        copy.setWidth(box.width);
        return;
    }
    const double scale = std::min(box.width / drawn.width, box.height / drawn.height) * kMargin;
    copy.scaleX = copy.scaleY = scale;
    copy.x = box.x + (box.width - drawn.width * scale) / 2 - drawn.x * scale;
    copy.y = box.y + (box.height - drawn.height * scale) / 2 - drawn.y * scale;
}

}  // namespace

void Inventario::FillBox(int box, int listIndex)
{
    if (box < 0 || box >= nBoxes || listIndex < 0 || listIndex >= nItems || !Items[listIndex]) return;
    objItem& item = *Items[listIndex];
    Clip* boxClip = Boxes[box];
    Clip* showBox = ShowBoxes[box];
    Clip* dragBox = DragBoxes[box];

    discardCopy(ShowCopies[box]);
    discardCopy(DragCopies[box]);
    BoxItems[box] = nullptr;
    BoxListIndexes[box] = -1;

    if (Clip* counter = boxClip->child("txtCounter")) {
        const bool stacked = item.InvMultiple && item.InvMultipleCount > 1;
        counter->visible = stacked;
        if (stacked) counter->setText(std::to_string(item.InvMultipleCount));
    }
    const platform::Rect size = showBox->getBounds(showBox);

    // Makes one copy: stopped at "Inventory", sized to the box, its graph on
    // the item's look, its hit areas out of sight. None when it cannot be made.
    auto makeCopy = [&](const char* suffix) -> Clip::Ptr {
        const std::string name = (item.mc ? item.mc->name() : item.ID) + suffix;
        Clip::Ptr copy = engine.services.library.instantiate(item.ExportMovieName, name, engine.services.stage.runtime());
        if (!copy) {
            engine.writeLog("ERROR: no se pudo crear la copia de inventario " + name + " del simbolo " +
                            item.ExportMovieName + " para el item: " + item.ID);
            return nullptr;
        }
        copy->links.OwnerItem = &item;
        copy->gotoAndStop(kInventoryLabel);
        Clip* graph = copy->child("mcGraph");
        if (!graph) {
            engine.writeLog("No se encontró el movie Graph en el item: " + item.ID +
                            " revisar los frames del item y verificar que los movies se llamen : mcGraph!!!!!!!!!!");
            engine.StopEngine();
            return nullptr;
        }
        if (graph->totalFrames() > 1) {
            graph->links.WaitingTask = engine.DummyTask;
            if (!GotoFrame(*graph, item.curGraphFrame, false))
                engine.writeLog("No se ha definido el label: " + item.curGraphFrame + " para el item: " + item.ID);
        }
        hide(copy->child("mcDrag"));
        if (Clip* fondo = copy->child("mcFondo")) fondo->alpha = 0;
        fitIntoBox(*copy, size);
        return copy;
    };

    Clip::Ptr show = makeCopy("_x");
    if (!show) return;
    item.InventoryMovie = show.get();
    item.BoxIndex = box;
    BoxItems[box] = &item;
    BoxListIndexes[box] = listIndex;
    ShowCopies[box] = showBox->addChild(std::move(show));

    Clip::Ptr drag = makeCopy("_y");
    if (!drag) return;
    DragCopies[box] = dragBox->addChild(std::move(drag));

    dragBox->x = showBox->x;
    dragBox->y = showBox->y;
    dragBox->setHeight(showBox->height());
    dragBox->setWidth(showBox->width());
    if (Clip* hitArea = boxClip->child("mcFondo")) hitArea->visible = true;

    item.RefreshDisfraces();
}

void Inventario::EmptyBox(int box)
{
    if (box < 0 || box >= nBoxes || (!DragCopies[box] && !ShowCopies[box])) return;
    BoxItems[box] = nullptr;
    BoxListIndexes[box] = -1;
    discardCopy(ShowCopies[box]);
    discardCopy(DragCopies[box]);
    hide(Boxes[box]->child("mcFondo"));
}

void Inventario::SetVisible(bool show)
{
    if (Clip* bar = engine.RootChild("mcFondoInventario")) bar->visible = show;
    Visible = show;
    if (!show) CancelDrag();
    for (Clip* box : Boxes) box->visible = show;
}

// --- the list --------------------------------------------------------------------------------------

namespace {

// Takes every entry of the item out of the list; true when one was there.
bool removeEntries(std::vector<objItem*>& items, const objItem& item)
{
    const auto before = items.size();
    std::erase_if(items, [&](const objItem* entry) { return entry && entry->ID == item.ID; });
    return items.size() != before;
}

// The label check that every way into the inventory makes first.
bool canBeHeld(Engine& engine, const objItem& item)
{
    if (Engine::HasFrameLabel(item.mc, kInventoryLabel)) return true;
    engine.writeLog("FATAL ERROR: El movie:" + (item.mc ? item.mc->name() : std::string("null")) +
                    "no tiene el frame 'Inventory'");
    return false;
}

// What taking an item into the inventory does to it outside the list: its
// owner, and its scene clip hidden (freeBase then frees its walk base).
void takeIntoInventory(Engine& engine, objItem& item, std::string_view owner)
{
    if (!owner.empty())
        item.Owner = std::string(owner);
    else if (engine.curScene && engine.curScene->Personaje)
        item.Owner = engine.curScene->Personaje->name();
    item.InInventory = true;
    item.Used = false;
    if (item.mc) item.mc->visible = false;
}

void freeBase(Engine& engine, objItem& item)
{
    if (item.Scene) engine.SetBaseBlocked(*item.Scene, item, false, true);
}

}  // namespace

void Inventario::AddItem(objItem& item, bool moveToFront, std::string_view owner, bool refresh)
{
    if (!canBeHeld(engine, item)) return;
    const bool held = isHeld(item);
    if (moveToFront && !(item.InvMultiple && held)) MoveToFront(item);
    if (!item.InvMultiple && held) {
        if (refresh) RefreshBoxes(0, 0);
        return;
    }
    if (item.InvMultiple) {
        item.InvMultipleCount = std::min(item.InvMultipleCount + 1, MaxInvMultipleCount);
        if (held) {
            if (refresh) RefreshBoxes(0, 0);
            return;
        }
    }
    if (item.Used && std::find(Items.begin(), Items.end(), &item) != Items.end()) {
        // Used up but still listed: it comes back at its place.
        takeIntoInventory(engine, item, owner);
        if (refresh) RefreshBoxes(0, 0);
        freeBase(engine, item);
        return;
    }
    // A new entry at the head; an entry left over from an earlier stay goes first.
    removeEntries(Items, item);
    Items.insert(Items.begin(), &item);
    nItems = int(Items.size());
    takeIntoInventory(engine, item, owner);
    freeBase(engine, item);
    RefreshBoxes(0, 0);
}

void Inventario::MoveToFront(objItem& item)
{
    auto it = std::find_if(Items.begin(), Items.end(), [&](const objItem* e) { return e && e->ID == item.ID; });
    if (it == Items.end()) return;
    objItem* entry = *it;
    Items.erase(it);
    Items.insert(Items.begin(), entry);
}

int Inventario::DropItem(objItem& item, bool refresh)
{
    if (!item.InInventory) {
        engine.writeLog("WARNING!!!!!! DROP TIEM : El item " + item.ID + " no esta en el Inventario");
        return 0;
    }
    if (item.Used && !item.InvMultiple) {
        engine.writeLog("WARNING!!!!!! El item esta en el Inventario pero ya se utilizo");
        return 0;
    }
    if (item.Used && item.InvMultiple && item.InvMultipleCount <= 0) {
        engine.writeLog("WARNING!!!!!! El item (multiple) esta en el Inventario pero ya se agoto el stock");
        return 0;
    }
    // The same rule whether a box shows the item or not (the owner filter or
    // the end of the bar may hide it): a stack loses one unit, and the item
    // is used up when it does not stack or the stack is empty.
    if (item.InvMultiple) item.InvMultipleCount = std::max(item.InvMultipleCount - 1, 0);
    if (!item.InvMultiple || item.InvMultipleCount == 0) {
        item.Used = true;
        item.InInventory = false;
    }
    if (refresh) RefreshBoxes(0, 0);
    return 1;
}

void Inventario::InsertItemBefore(objItem& item, std::string_view heldId)
{
    objItem* target = engine.FindItem(heldId);
    if (!target || !isHeld(*target) || target == &item) {
        AddItem(item);
        return;
    }
    if (!canBeHeld(engine, item)) return;
    const bool wasHeld = isHeld(item);
    if (item.InvMultiple) item.InvMultipleCount = std::min(item.InvMultipleCount + 1, MaxInvMultipleCount);

    // The entry goes before the target wherever it was (never twice).
    removeEntries(Items, item);
    auto at = std::find(Items.begin(), Items.end(), target);
    Items.insert(at, &item);
    nItems = int(Items.size());
    if (!wasHeld) {
        takeIntoInventory(engine, item, {});
        freeBase(engine, item);
    }
    // From box 0: a partial refresh from the target's box would show a pinned
    // item a second time, and a target filtered out of the bar has no box.
    RefreshBoxes(0, 0);
    item.InInventory = true;
}

void Inventario::PurgeUsedItem(objItem& item)
{
    if (!item.Used) return;
    if (removeEntries(Items, item)) {
        nItems = int(Items.size());
        item.Used = false;
        item.InInventory = false;
        item.InventoryMovie = nullptr;
    }
    ResyncBoxListIndexes();
}

void Inventario::ResyncBoxListIndexes()
{
    for (int k = 0; k < nItems; ++k)
        for (int box = 0; box < nBoxes; ++box)
            if (BoxListIndexes[box] != -1 && BoxItems[box] && Items[k] && BoxItems[box]->ID == Items[k]->ID)
                BoxListIndexes[box] = k;
}

bool Inventario::IsOwnedBy(std::string_view characterClipName, const objItem* item) const
{
    return item && isHeld(*item) && item->Owner == characterClipName;
}

int Inventario::FindBoxOfItem(const objItem& item) const
{
    for (int box = 0; box < nBoxes; ++box) {
        const int k = BoxListIndexes[box];
        if (k >= 0 && k < nItems && Items[k] && Items[k]->ID == item.ID) return box;
    }
    return -1;
}

// --- scroll arrows and paging (the bar of this game never scrolls) ----------------------------------

void Inventario::SetScrollArrows(Clip* prev, Clip* next, Clip* prevOff, Clip* nextOff)
{
    ArrowPrev = prev;
    ArrowNext = next;
    ArrowPrevOff = prevOff;
    ArrowNextOff = nextOff;
    hide(prev);
    hide(next);
    if (prevOff) prevOff->visible = true;
    if (nextOff) nextOff->visible = true;
}

void Inventario::UpdateScrollArrows()
{
    if (!ArrowPrev && !ArrowNext && !ArrowPrevOff && !ArrowNextOff) return;
    if (nBoxes == 0) return;
    auto unusedIn = [&](int from, int to) {
        for (int k = std::max(from, 0); k < std::min(to, nItems); ++k)
            if (Items[k] && !Items[k]->Used) return true;
        return false;
    };
    const int last = BoxListIndexes[nBoxes - 1];
    const int first = BoxListIndexes[0];
    const bool follow = last != -1 && unusedIn(last + 1, nItems);
    const bool precede = first != -1 && unusedIn(0, first);
    if (ArrowPrev) ArrowPrev->visible = precede;
    if (ArrowPrevOff) ArrowPrevOff->visible = !precede;
    if (ArrowNext) ArrowNext->visible = follow;
    if (ArrowNextOff) ArrowNextOff->visible = !follow;
}

int Inventario::PrevPageStart() const
{
    if (nBoxes == 0 || BoxListIndexes[0] == -1) return -1;
    int found = 0;
    for (int k = std::min(BoxListIndexes[0], nItems) - 1; k >= 0; --k)
        if (Items[k] && !Items[k]->Used && ++found == nBoxes) return k;
    return 0;
}

int Inventario::NextPageStart() const
{
    if (nBoxes == 0) return -1;
    const int first = BoxListIndexes[0];
    const int last = BoxListIndexes[nBoxes - 1];
    if (last == -1 || last >= nItems - 1) return first;
    for (int k = last + 1; k < nItems; ++k)
        if (Items[k] && !Items[k]->Used) return k;
    return first;
}

// --- accessors ------------------------------------------------------------------------------------------

Clip* Inventario::BoxClip(int box) const { return box >= 0 && box < nBoxes ? Boxes[box] : nullptr; }

objItem* Inventario::BoxItem(int box) const { return box >= 0 && box < nBoxes ? BoxItems[box] : nullptr; }

namespace {

Clip* clipAt(const std::vector<Clip*>& list, int box)
{
    return box >= 0 && box < int(list.size()) ? list[size_t(box)] : nullptr;
}

}  // namespace

Clip* Inventario::ShowBoxAt(int box) const { return clipAt(ShowBoxes, box); }
Clip* Inventario::DragBoxAt(int box) const { return clipAt(DragBoxes, box); }
Clip* Inventario::ShowCopyAt(int box) const { return clipAt(ShowCopies, box); }
Clip* Inventario::DragCopyAt(int box) const { return clipAt(DragCopies, box); }

Clip* Inventario::ShowCopyOf(const objItem& item) const
{
    const int box = item.BoxIndex;
    return box >= 0 && box < nBoxes && BoxItems[box] == &item ? ShowCopies[box] : nullptr;
}

Clip* Inventario::DragCopyOf(const objItem& item) const
{
    const int box = item.BoxIndex;
    return box >= 0 && box < nBoxes && BoxItems[box] == &item ? DragCopies[box] : nullptr;
}
