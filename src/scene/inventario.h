#pragma once
// The inventory: the items the player holds, newest first, and the bar of 26
// boxes on the root that shows them. A held item is an ordinary scene item
// whose scene clip is hidden; each box shows two copies made from the item's
// library symbol (the show copy, and the drag copy that moves while the item
// is picked up). The inventory refers to items and owns only the copies.
//
// The operations live in three files: the list and the boxes
// (inventory.cpp), picking an item up and using it on a target
// (inventory_drag.cpp, inventory_dispatch.cpp), and the hover labels
// (hover_labels.cpp). One object for the whole run, held by the engine.
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip.h"
#include "platform/pointer_event.h"

class Engine;
class objItem;
class Flow;
using platform::Clip;

class Inventario {
public:
    explicit Inventario(Engine& owner) : engine(owner) {}
    Inventario(const Inventario&) = delete;
    Inventario& operator=(const Inventario&) = delete;

    Engine& engine;

    // --- the list and the boxes (saved fields are marked) ------------------------------
    std::vector<objItem*> Items;  // saved; 0-based, newest first; used-up items stay listed
    int nItems = 0;               // saved
    int nBoxes = 0;               // saved; 26 after loading
    int nBoxesVisible = 0;        // saved; the index after the last box the last refresh filled
    std::vector<Clip*> Boxes;     // per box, the box clip (mcBox1..mcBox26)
    std::vector<Clip*> ShowBoxes;   // per box, its mcShowBox
    std::vector<Clip*> DragBoxes;   // per box, its mcDragBox
    std::vector<Clip*> ShowCopies;  // per box, the show copy of its item (none when empty)
    std::vector<Clip*> DragCopies;  // per box, the drag copy of its item (none when empty)
    int MaxInvMultipleCount = 99;
    bool Visible = true;        // saved
    bool DisplayOwner = false;  // saved
    int FirstIndex = 0;         // saved; stays 0
    Clip* ArrowPrev = nullptr;
    Clip* ArrowNext = nullptr;
    Clip* ArrowPrevOff = nullptr;
    Clip* ArrowNextOff = nullptr;
    int HitBoxIndex = -1;  // box hit by the last target search
    std::vector<objItem*> BoxItems;  // per box, the item it shows (none when empty)
    std::vector<int> BoxListIndexes; // per box, that item's index in Items (-1 when empty)

    // --- the gesture (all saved but HitBoxIndex) -----------------------------------------
    bool Dragging = false;
    int BoxDragged = -1;
    objItem* ItemDragged = nullptr;
    objItem* CurTargetItem = nullptr;
    Flow* CurFriend = nullptr;
    objItem* LastItemDragged = nullptr;
    objItem* LastItemTargeted = nullptr;
    bool AuxRelease = false;
    bool AnulaBoxOnPress = false;
    bool AnularDragBoxOnPress = false;
    Clip* LastBoxPressed = nullptr;
    bool swAuxDrag = false;
    int ConMsgInvBorde = 0;

    // --- hover labels (saved) ---------------------------------------------------------------
    objItem* ItemRolled = nullptr;
    bool LabelFromDragHit = false;

    // --- the list and the boxes (inventory.cpp) ------------------------------------------------
    void RegisterBox(Clip* box, std::string_view row);  // row "UP" or "DOWN"
    int RefreshBoxes(int firstBox, int firstListIndex);  // -1 when firstListIndex is -1
    void SetVisible(bool show);
    void AddItem(objItem& item, bool moveToFront = true, std::string_view owner = {}, bool refresh = true);
    void MoveToFront(objItem& item);
    int DropItem(objItem& item, bool refresh = true);  // 0 when refused
    void InsertItemBefore(objItem& item, std::string_view heldId);
    void PurgeUsedItem(objItem& item);
    bool IsOwnedBy(std::string_view characterClipName, const objItem* item) const;
    int FindBoxOfItem(const objItem& item) const;  // 0-based, -1 none
    void SetScrollArrows(Clip* prev, Clip* next, Clip* prevOff, Clip* nextOff);
    int PrevPageStart() const;
    int NextPageStart() const;
    void ClearBoxesFrom(int firstBox);
    void FillBox(int box, int listIndex);
    void EmptyBox(int box);
    void UpdateScrollArrows();
    void ResyncBoxListIndexes();
    Clip* BoxClip(int box) const;                // none outside 0..nBoxes-1
    objItem* BoxItem(int box) const;             // the item the box shows, none when empty
    Clip* ShowCopyOf(const objItem& item) const;  // none when no box shows it
    Clip* DragCopyOf(const objItem& item) const;
    // A box's parts by its 0-based number; none outside the registered boxes.
    Clip* ShowBoxAt(int box) const;
    Clip* DragBoxAt(int box) const;
    Clip* ShowCopyAt(int box) const;
    Clip* DragCopyAt(int box) const;

    // --- picking up and dropping (inventory_drag.cpp) ---------------------------------------------
    void OnBoxPress(platform::PointerEvent& event);
    void StartDrag(Clip* dragBox, bool fromMenu);
    void OnStagePress();
    void FindDropTarget();
    void FindPlainDropTarget();
    void CancelDrag();
    void CancelDragUnlessDraggable();
    void SelectLastDraggedItem();
    void SelectItem(objItem* item);
    void ReselectDraggedItem();
    bool CanPickItem(const objItem& item) const;
    void HideBoxBorders();
    void followPointer(Clip* dragBox);        // the drag box moves with the pointer
    void stopFollowingPointer();
    void releaseDragBox(int box);              // the drag copy back in its box, the gesture over
    void markSelected(int box, objItem& item);  // the box framed, its item picked up and named

    // --- the dispatch of clicks, walk presses and drops (inventory_dispatch.cpp) ---------------------
    void ProcessRelease(objItem* source, objItem* target, Flow* flow, bool fromClick);
    bool CanDropOn(const objItem& target) const;
    int CancelCurrentMouseWalkIfPossible(bool checkPoint);  // 1 go on, 0 keep the running flow

    // --- hover labels (hover_labels.cpp) ----------------------------------------------------------
    void ShowLabel(objItem* source, objItem* target, Flow* flow, bool fromDrag = false);
    void ShowBoxLabels();
    void OnItemRollOut(objItem* source, objItem* target, Flow* flow);
    void OnBoxRollOver(platform::PointerEvent& event);
    void OnBoxRollOut(platform::PointerEvent& event);
    void HideLabelsOnRelease();
};
