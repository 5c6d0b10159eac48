#pragma once
// A fixed front-to-back order among some items of a scene: the room lists
// the members, the first one frontmost. The depth sort uses it to restore
// the authored order among the members a character touched, and (a scene's
// first rule) as the backbone that characters are slotted into.
//
// Each rule also has one sort slot per gap between its members: slot k holds
// the characters drawn in front of member k + 1 and behind member k; slot 0
// is in front of every member, slot nItems behind all of them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/registry.h"
#include "platform/clip.h"
#include "platform/geometry.h"

class Escena;
class objItem;
class DepthSortRule;

using platform::Clip;

// The cheap pre-test of the depth sorts: a character's foot box (block) may
// touch an item unless it lies wholly right of, left of or above the item's
// cached bounds. A box wholly below is left to the clips' overlap test.
inline bool BlockMayTouch(const platform::Rect& block, const platform::Rect& itemBounds)
{
    return !(block.left() > itemBounds.right() || block.right() < itemBounds.left() ||
             block.bottom() < itemBounds.top());
}

class SortSlot {
public:
    explicit SortSlot(DepthSortRule* padre) : Padre(padre) {}

    int nCharacters() const { return Characters.count(); }
    DepthSortRule* Padre = nullptr;
    List1<objItem*> Characters;

    void AddCharacter(objItem* character) { Characters.add(character); }
    void Clear() { Characters.clear(); }
    // Stacks the slot's characters at the top of the container: by rising y
    // (the lowest on the screen ends on top), those always behind left out,
    // those always in front raised once more.
    void Process(Clip* container);
};

class DepthSortRule {
public:
    DepthSortRule(std::string name, Escena* scene);

    int Index = 0;  // position in the engine's SortRules (the save refers to the rule by it)
    std::string Name;
    int nItems() const { return Items.count(); }
    Escena* Scene = nullptr;
    int nSlots() const { return int(Slots.size()); }  // nItems + 1
    bool LookAheadItems = false;  // main-rule sort: look past an item for a later one still in front
    bool Activated = false;
    bool Enabled = true;  // Process runs after a single-character sort; new members get the marks
    bool HasFrontCompuesto = false;
    bool Strict = true;  // Process compares only members on one side of the character
    bool ProcessAllItems = false;  // slot sort: every member counts as touched
    List1<objItem*> Items;  // frontmost first; an item may appear twice
    std::vector<std::unique_ptr<SortSlot>> Slots;  // 0-based

    // Adds a member by item id of the rule's scene; an unknown id or an item
    // without a clip is logged and left out.
    void AddItem(std::string_view id);
    // Restores the rule's order among its visible members' clips: the places
    // they hold are handed out again in list order, the first member taking
    // the highest. Strict rules (and every rule while several characters
    // are sorted) compare only members on the same side of the character.
    void Process();
    // Marks every member as belonging to this rule.
    void MarkItems();
    void Reset();  // empties the slots; no longer activated
    SortSlot* AddSlot();
    void ClearSlots();
    // The slot of index k (0 to nItems); none outside.
    SortSlot* Slot(int k) const { return k >= 0 && k < nSlots() ? Slots[size_t(k)].get() : nullptr; }

private:
    void mark(objItem& item);
};
