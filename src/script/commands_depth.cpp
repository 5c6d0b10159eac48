// The commands that drive the depth sort: VISIBILITY (switch the sort off
// and on, or ask for one at the end of the frame), SORT_RULE (enable,
// disable or apply a scene's sort rule) and CHARACTER_POSITION (put a
// character in front of or behind one clip of its scene). Each finishes in
// the frame it starts.
#include <string>

#include "engine/engine.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/task.h"

namespace {

void askForSort(Task& task)
{
    if (task.CheckVisibility) task.engine->CheckVisibilityEnterFrame = true;
}

void performVisibility(Task& task)
{
    Engine& e = *task.engine;
    if (task.SubType == "ENABLED")
        e.VisibilityDisabled = false;
    else if (task.SubType == "DISABLED")
        e.VisibilityDisabled = true;
    else if (task.SubType == "PROCESS")
        e.CheckVisibilityEnterFrame = true;
    task.Finish();
}

void performSortRule(Task& task)
{
    Engine& e = *task.engine;
    const std::string sceneName = script::ExpandedArgument(task, task.SceneName);
    Escena* scene = e.FindScene(sceneName);
    const bool process = task.SubType == "PROCESS";
    // PROCESS finds the rule by its name as written; STATE expands it first.
    const std::string ruleName = process ? task.SortRuleName : script::ExpandedArgument(task, task.SortRuleName);
    DepthSortRule* rule = scene ? scene->FindSortRule(ruleName) : nullptr;
    if (!rule) {
        e.writeLog("SORT_RULE: no se encontró la regla " + ruleName + " en la escena " + sceneName +
                   " .... tarea: " + task.ID);
    } else if (process) {
        rule->Process();
    } else if (task.SubType == "STATE") {
        if (task.val == "ENABLED") {
            rule->Enabled = true;
            rule->MarkItems();
            rule->Process();
        } else if (task.val == "DISABLED") {
            rule->Enabled = false;  // the members keep their marks
        }
    }
    askForSort(task);
    task.Finish();
}

// A task without its clip finishes (logged) rather than leave its flow
// waiting for ever.
void performCharacterPosition(Task& task)
{
    Engine& e = *task.engine;
    Escena* scene = nullptr;
    Clip* character = nullptr;
    if (task.ItemCharacter && task.ItemCharacter->mc) {
        scene = task.ItemCharacter->Scene;
        character = task.ItemCharacter->mc;
    } else if (e.curScene) {
        scene = e.curScene;
        character = scene->Personaje;
    }
    Clip* container = scene ? scene->Movie : nullptr;
    Clip* clip = container && !task.MovieName.empty() ? container->child(task.MovieName) : nullptr;
    const int clipIndex = container && clip ? container->childIndex(clip) : -1;
    const int characterIndex = container && character ? container->childIndex(character) : -1;
    if (clipIndex < 0 || characterIndex < 0) {
        e.writeLog("CHARACTER_POSITION: no se encontró el movie: " + task.MovieName + " o el caracter en la escena " +
                   (scene ? scene->Name : std::string()) + " .... tarea: " + task.ID);
        task.Finish();
        return;
    }
    const bool front = task.SubType == "FRONT";
    const bool back = task.SubType == "BACK";
    if ((front && clipIndex > characterIndex) || (back && clipIndex < characterIndex))
        container->swapChildrenAt(clipIndex, characterIndex);
    task.Finish();
    askForSort(task);
}

const script::CommandRegistrar registerVisibility{"VISIBILITY", script::simpleCommand(performVisibility)};
const script::CommandRegistrar registerSortRule{"SORT_RULE", script::simpleCommand(performSortRule)};
const script::CommandRegistrar registerCharacterPosition{"CHARACTER_POSITION",
                                                         script::simpleCommand(performCharacterPosition)};

}  // namespace
