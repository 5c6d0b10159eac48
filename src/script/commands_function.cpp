// FUNCTION: small utility steps chosen by the sub keyword. SHOWSKIP shows the
// skip-intro button (the score's play time pauses) and hides the version
// text; HIDESKIP does the opposite. The other subs are not built yet: each
// says so once per run and finishes at once, like a command not built yet.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "script/command_registry.h"
#include "script/task.h"

namespace {

void tellPending(Engine& e, const std::string& sub)
{
    const std::string key = "FUNCTION " + sub;
    std::vector<std::string>& told = e.PendingCommandsTold;
    if (std::find(told.begin(), told.end(), key) != told.end()) return;
    told.push_back(key);
    e.writeLog("La tarea " + key + " aun no esta construida (screens): se termina al instante");
}

void performFunction(Task& task)
{
    Engine& e = *task.engine;
    if (task.SubType == "SHOWSKIP") {
        e.ShowSkipIntro();
        if (Clip* version = e.RootChild("txtVersion")) version->visible = false;
    } else if (task.SubType == "HIDESKIP") {
        e.HideSkipIntro();
        if (Clip* version = e.RootChild("txtVersion")) version->visible = true;
    } else {
        tellPending(e, task.SubType);
    }
    task.Finish();
}

const script::CommandRegistrar registerFunction{"FUNCTION", script::simpleCommand(performFunction)};

}  // namespace
