#pragma once
// A fixed front-to-back order among some items of a scene: the room lists
// the members, the first one frontmost. The depth sort uses it.
#include <string>
#include <string_view>
#include <utility>

#include "engine/registry.h"

class Escena;
class objItem;

class DepthSortRule {
public:
    DepthSortRule(std::string name, Escena* scene) : Name(std::move(name)), Scene(scene) {}

    int Index = 0;  // position in the engine's SortRules
    std::string Name;
    Escena* Scene = nullptr;
    bool LookAheadItems = false;
    bool Activated = false;
    bool Enabled = true;
    bool HasFrontCompuesto = false;
    bool Strict = true;
    bool ProcessAllItems = false;
    List1<objItem*> Items;  // frontmost first
    int nItems() const { return Items.count(); }

    // Adds a member by item id, and re-applies the rule's order (the depth
    // sort fills them in).
    void AddItem(std::string_view id);
    void Process();
};
