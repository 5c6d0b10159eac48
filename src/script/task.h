#pragma once
// One step of a flow: a command with its sub keyword and argument, wired to
// the tasks of the same flow that must end before it starts.
//
// For now a plain record of the identity, wiring and timing fields that the
// items and the loading passes touch; the flow interpreter adds the command
// fields, Perform and Finish.
#include <string>
#include <utility>
#include <vector>

#include "engine/registry.h"

class Flow;
class objItem;

class Task {
public:
    // A parent of START or START_INV makes a start task; any other non-empty
    // parent is the first entry of ParentIDs; no parent makes the task MANUAL.
    Task(std::string id, std::string type, std::string subType, std::string value, Flow* flow, std::string parentId)
        : ID(std::move(id)), TaskType(std::move(type)), SubType(std::move(subType)), val(std::move(value)),
          OwnerFlow(flow) {
        IsStartTask = parentId == "START" || parentId == "START_INV";
        if (parentId.empty())
            LaunchMode = "MANUAL";
        else if (!IsStartTask)
            ParentIDs.push_back(std::move(parentId));
        if (val == "POSITIVE" || val == "NEGATIVE") Orientation = val;
    }

    // --- identity and wiring ---------------------------------------------------
    int Index = 0;  // position in the engine's task registry
    std::string ID;
    std::string TaskType;
    std::string SubType;
    std::string val;
    Flow* OwnerFlow = nullptr;
    std::string LaunchMode = "NORMAL";  // NORMAL or MANUAL
    bool IsStartTask = false;
    std::vector<std::string> ParentIDs;        // 0-based
    std::vector<Task*> Parents;                // resolved at loading
    std::vector<std::string> FinishParentIDs;  // 0-based
    std::vector<Task*> FinishParents;
    List1<std::string> Messages;  // the task's text per language
    int nParents() const { return int(ParentIDs.size()); }
    int nFinishParents() const { return int(FinishParentIDs.size()); }
    int nMessages() const { return Messages.count(); }

    // --- the item and character it acts on -----------------------------------------
    std::string ItemName;
    objItem* Item = nullptr;
    std::string CharacterName;
    objItem* ItemCharacter = nullptr;
    std::string Position;
    std::string Orientation;

    // --- state and timing ------------------------------------------------------------
    int State = 0;
    int StartFrame = 0;
    int FinishDelay = 0;      // frames after finishing, as the room data writes it
    int WaitFramesAtEnd = 0;  // frames the scheduler waits after finishing
    int curWaitFramesAtEnd = 0;
};
