#pragma once
// The counter of failed item combinations: how many drops in a row found no
// flow, and how often the same failed pair was tried again. A failure-aware
// message list stays silent until enough failures were counted, and gives
// hints once the player keeps repeating one pair.
#include <string>

#include "scene/obj_item.h"

class PoolCounter {
public:
    int Index = 0;
    std::string Name;
    int RepeatCount = 0;
    int RepeatLimit = 1;  // repeats beyond this switch to the hint list
    int FailCount = 0;
    int FailLimit = 4;    // failures in a row before a failure-aware list speaks
    // The pair being counted and the one counted before it (none at first).
    const objItem* CurDraggedItem = nullptr;
    const objItem* CurTargetItem = nullptr;
    const objItem* LastDraggedItem = nullptr;
    const objItem* LastTargetItem = nullptr;
    // The previous pair's ids: pairs are compared by id.
    std::string LastDraggedID, LastTargetID;
    bool HasLastPair = false;

    // One drop of dragged on target; failed when no flow was found for it.
    void Process(const objItem* dragged, const objItem* target, bool failed)
    {
        CurDraggedItem = dragged;
        CurTargetItem = target;
        const std::string draggedId = dragged ? dragged->ID : std::string();
        const std::string targetId = target ? target->ID : std::string();
        if (failed) {
            const bool same = HasLastPair && draggedId == LastDraggedID && targetId == LastTargetID;
            RepeatCount = same ? RepeatCount + 1 : 0;
            ++FailCount;
        } else {
            RepeatCount = 0;
            FailCount = 0;
        }
        LastDraggedItem = dragged;
        LastTargetItem = target;
        LastDraggedID = draggedId;
        LastTargetID = targetId;
        HasLastPair = true;
    }
    // Both counts start again; the last pair is kept, so trying it once more
    // still counts as a repeat.
    void Reset() { RepeatCount = FailCount = 0; }
};
