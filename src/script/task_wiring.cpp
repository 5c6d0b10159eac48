// A task's wiring: translations, menu options, DECIDE branches, further
// parents and finish parents, the event tasks' flow lists, the resolution of
// parent ids at loading, the "*X" argument and launching by id.
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

// Splits at each ";" and keeps empty entries: "A;;B" gives "A", "" and "B", and "A;" gives "A" and
// "". Only an empty text gives no entries at all. Spaces are kept, so they count when listHas
// compares names.
std::vector<std::string> splitList(const std::string& list)
{
    std::vector<std::string> out;
    if (list.empty()) return out;
    size_t from = 0;
    while (true) {
        const size_t at = list.find(';', from);
        out.push_back(list.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

bool listHas(const std::vector<std::string>& list, std::string_view entry)
{
    for (const std::string& e : list)
        if (e == entry) return true;
    return false;
}

}  // namespace

// Texts must be added in language order, because the position that add returns is taken as the
// language index. The first text serves as a fallback until the current language's own arrives:
// with language 3, text 1 is shown, text 2 is only stored, and text 3 replaces text 1.
void Task::AddMessage(std::string text)
{
    const int at = Messages.add(std::move(text));
    const int current = engine ? engine->curLanguageIndex : 1;
    if (at != current && at != 1) return;
    if (TaskType == "SAY") SayText = Messages[at];
    if (TaskType == "XFILESTEXT") TextoXFiles = Messages[at];
}

// The current language goes into the option, whose own AddMessage needs it to pick the shown text.
// The list owns the option; the returned pointer is for adding translations.
TaskOption* Task::AddTaskOption(std::string text, std::string taskId)
{
    const int language = engine ? engine->curLanguageIndex : 1;
    const int at = TaskOptions.add(std::make_unique<TaskOption>(std::move(text), std::move(taskId), language));
    return TaskOptions[at].get();
}

TaskBranch* Task::AddCondition(std::string condition, std::string taskId)
{
    // Each branch is allocated on its own, so pointers handed out earlier stay valid when the
    // vector grows.
    Conditions.push_back(std::make_unique<TaskBranch>(std::move(condition), std::move(taskId)));
    return Conditions.back().get();
}

void Task::AddParent(std::string taskId)
{
    ParentIDs.push_back(std::move(taskId));
    // A task made without a parent is MANUAL; gaining one puts it back to NORMAL. Parents is not
    // touched here: ResolveParents has to run afterwards to fill it.
    LaunchMode = "NORMAL";
}

void Task::AddFinishParent(std::string taskId)
{
    FinishParentIDs.push_back(std::move(taskId));
    LaunchMode = "NORMAL";
}

void Task::SetIgnoredFlows(std::string list)
{
    // The split comes first because the next line moves the text away.
    IgnoredFlowList = splitList(list);
    IgnoredFlows = std::move(list);
}

void Task::SetIgnoredFlowItems(std::string list)
{
    IgnoredFlowItemList = splitList(list);
    IgnoredFlowItems = std::move(list);
}

void Task::SetAllowedFlows(std::string list)
{
    AllowedFlowList = splitList(list);
    AllowedFlows = std::move(list);
}

// Compares whole names, and only with the flow in curFlowFriend; other running flows are not
// looked at.
bool Task::IsIgnoredFlowRunning() const
{
    return engine && engine->curFlowFriend && listHas(IgnoredFlowList, engine->curFlowFriend->Name);
}

bool Task::IsIgnoredFlowItemRunning() const
{
    if (!engine || !engine->curFlowFriend || !engine->curFlowFriend->Item) return false;
    return listHas(IgnoredFlowItemList, engine->curFlowFriend->Item->ID);
}

// An empty list gives false, just as an unlisted flow does, so this answer alone does not tell "no
// restriction" from "not allowed".
bool Task::IsAllowedFlowRunning() const
{
    return engine && engine->curFlowFriend && listHas(AllowedFlowList, engine->curFlowFriend->Name);
}

int Task::ResolveParents()
{
    // Keeps Parents the same length and order as ParentIDs, with null for whatever is not
    // resolved. Starting from nulls also makes a repeated call safe from stale pointers.
    Parents.assign(ParentIDs.size(), nullptr);
    if (!OwnerFlow) return 0;
    const std::string owner = OwnerFlow->Item ? OwnerFlow->Item->ID : std::string();
    for (size_t k = 0; k < ParentIDs.size(); ++k) {
        const std::string& id = ParentIDs[k];
        if (id.empty()) continue;
        // Looks in the owner flow only, so the flow's tasks must have been added before this runs.
        Task* parent = OwnerFlow->FindTask(id);
        if (!parent) {
            if (engine) {
                std::string line = "No se encontró la tarea padre : " + id + " para la tarea: " + ID +
                                   " del flujo: " + OwnerFlow->Name + " sobre: " + owner;
                if (ParentScene) line += " de la escena: " + ParentScene->Name;
                engine->writeLog(line);
            }
            // An unknown parent is logged and left null, and the remaining ids are still resolved.
            continue;
        }
        // These end by launching another task, so they never count as finished parents.
        if (parent->TaskType == "DECIDE" || parent->TaskType == "MENU_SCENE" || parent->TaskType == "OPTIONS") {
            if (engine) {
                const std::string scene =
                    OwnerFlow->Item && OwnerFlow->Item->Scene ? OwnerFlow->Item->Scene->Name : std::string();
                engine->FatalError("CRITICAL ERROR!!!!! ESCENA: " + scene + " La tarea: " + ID +
                                   " del flujo: " + OwnerFlow->Name + " sobre: " + owner +
                                   " tiene como padre a una tarea que no puede ser padre: " + id +
                                   " por ser de tipo : " + parent->TaskType);
            }
            // Stops at the first forbidden parent: its entry and those after it stay null, and -2
            // is returned even when there is no engine to report to.
            return -2;
        }
        Parents[k] = parent;
    }
    return 0;
}

// Unlike ResolveParents, this neither logs an unknown id nor refuses any task type; the entry just
// stays null.
void Task::ResolveFinishParents()
{
    FinishParents.assign(FinishParentIDs.size(), nullptr);
    if (!OwnerFlow) return;
    for (size_t k = 0; k < FinishParentIDs.size(); ++k)
        if (!FinishParentIDs[k].empty()) FinishParents[k] = OwnerFlow->FindTask(FinishParentIDs[k]);
}

void Task::ResolveStarArgument()
{
    // The empty test must come before front(), which is undefined on an empty string. An argument
    // without the star leaves SceneName as it was.
    if (val.empty() || val.front() != '*' || !engine) return;
    // For "*X" the variable looked up is "X", and one without a value gives an empty SceneName.
    // val keeps its star, so the argument can be resolved again later with a newer value.
    SceneName = engine->GetDynamicVar(std::string_view(val).substr(1), this).value_or(std::string());
}

void Task::LaunchTask(std::string_view taskId)
{
    if (OwnerFlow) OwnerFlow->LaunchTask(taskId);
}
