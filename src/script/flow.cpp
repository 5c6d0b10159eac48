#include "script/flow.h"

#include "engine/engine.h"
#include "scene/obj_item.h"

Task* Flow::AddTask(std::string id, std::string type, std::string subType, std::string val, std::string parentId)
{
    const bool start = parentId == "START";
    const bool startInv = parentId == "START_INV";
    auto task = std::make_unique<Task>(std::move(id), std::move(type), std::move(subType), std::move(val), this,
                                       std::move(parentId));
    Task* added = task.get();
    Tasks.push_back(std::move(task));
    if (Item) added->Index = Item->engine.Tasks.add(added);
    if (start && !StartTask) StartTask = added;
    if (startInv && !StartInvTask) StartInvTask = added;
    return added;
}

Task* Flow::FindTask(std::string_view id) const
{
    for (const auto& task : Tasks)
        if (task->ID == id) return task.get();
    return nullptr;
}
