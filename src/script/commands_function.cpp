// FUNCTION: small utility steps chosen by the sub keyword: the debug walk
// map, the skip-intro button, stopping every sound, calling a clip's
// function, and reordering two children of the scene clip.
#include <string>

#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "script/command_registry.h"
#include "script/task.h"

namespace {

// "Main.Root.mcPuzzle.Reset": the clip before the last dot (the root when
// there is none), the function after it.
bool callClipFunction(Engine& e, const std::string& path)
{
    const size_t dot = path.rfind('.');
    const std::string function = dot == std::string::npos ? path : path.substr(dot + 1);
    Clip* root = e.services.stage.root();
    Clip* clip = dot == std::string::npos ? root : e.eval(root, path.substr(0, dot));
    return !function.empty() && e.CallClipFunction(clip, function);
}

// Exchanges the depths of two children of the current scene clip; with
// onlyWhenBelow, only when the first lies below the second, so it ends above.
void exchangeDepths(Engine& e, const Task& task, bool onlyWhenBelow)
{
    Clip* scene = e.curScene ? e.curScene->Movie : nullptr;
    Clip* a = scene ? scene->child(task.DepthMovieA) : nullptr;
    Clip* b = scene ? scene->child(task.DepthMovieB) : nullptr;
    if (!a || !b) {
        e.writeLog("FUNCTION " + task.SubType + ": no se encontraron los movies " + task.DepthMovieA + " y " +
                   task.DepthMovieB + " en la escena");
        return;
    }
    if (onlyWhenBelow && scene->childIndex(a) > scene->childIndex(b)) return;
    scene->swapChildren(a, b);
}

void performFunction(Task& task)
{
    Engine& e = *task.engine;
    const std::string& sub = task.SubType;
    if (sub == "SHOWMAP") {
        e.DrawMap(true);
    } else if (sub == "SHOWSKIP") {
        e.ShowSkipIntro();
        if (Clip* version = e.RootChild("txtVersion")) version->visible = false;
    } else if (sub == "HIDESKIP") {
        e.HideSkipIntro();
        if (Clip* version = e.RootChild("txtVersion")) version->visible = true;
    } else if (sub == "STOPALLSOUNDS") {
        e.StopAllSounds();
    } else if (sub == "CALL") {
        if (!callClipFunction(e, task.FunctionPath))
            e.writeLog("FATAL ERROR: No se pudo encontrar la funcion:" + task.FunctionPath);
    } else if (sub == "SWAPDEPTHS") {
        e.writeLog("FATAL ERROR!!!! : ESTA TAREA SE DESCONTINUO A FAVOR DE : SUBTYPE:ORDER_DEPTHS ... POR FAVOR CAMBIAR");
        e.StopEngine();
        return;  // the task does not finish
    } else if (sub == "SWAP_DEPTHS" || sub == "ORDER_DEPTHS") {
        exchangeDepths(e, task, sub == "ORDER_DEPTHS");
    } else {
        e.writeLog("FUNCTION: sub desconocido: " + sub);
    }
    task.Finish();
}

const script::CommandRegistrar registerFunction{"FUNCTION", script::simpleCommand(performFunction)};

}  // namespace
