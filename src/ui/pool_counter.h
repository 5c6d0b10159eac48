#pragma once
// The counter of failed item combinations: how many drops in a row found no
// flow, and how often the same failed pair was tried again.
#include <string>

#include "scene/obj_item.h"

class PoolCounter {
public:
    int Index = 0;
    std::string Name;
    int RepeatCount = 0;
    int RepeatLimit = 1;
    int FailCount = 0;
    int FailLimit = 4;
    std::string LastDraggedID, LastTargetID;

    // One drop of dragged on target; failed when no flow was found for it.
    void Process(const objItem* dragged, const objItem* target, bool failed)
    {
        const std::string draggedId = dragged ? dragged->ID : std::string();
        const std::string targetId = target ? target->ID : std::string();
        if (failed) {
            RepeatCount = (draggedId == LastDraggedID && targetId == LastTargetID) ? RepeatCount + 1 : 0;
            ++FailCount;
        } else {
            RepeatCount = 0;
            FailCount = 0;
        }
        LastDraggedID = draggedId;
        LastTargetID = targetId;
    }
    void Reset() { RepeatCount = FailCount = 0; }
};
