// The checks a development run makes on the authoring machine: a walk that
// never began, a clip task that never ended, the abort button, and the clips
// left playing outside the scene when a main flow ends. The game's own
// configuration never runs them.
#include "script/development_checks.h"

#include <string>

#include "engine/engine.h"
#include "engine/main_document.h"
#include "scene/escena.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

const std::string kStars(20, '*');

// The longest a clip task may run in a development run before its flow is cut.
constexpr int kMaxClipTaskFrames = 1000;

void logAnimating(Engine& e, const Clip& clip, const std::string& sceneName)
{
    if (clip.links.IsAnimating)
        e.writeLog("AVISO: el movie " + clip.name() + " de la escena " + sceneName +
                   " sigue animandose fuera de la escena actual");
    for (int k = 0; k < clip.numChildren(); ++k)
        if (const Clip* child = clip.childAt(k)) logAnimating(e, *child, sceneName);
}

}  // namespace

namespace script {

bool DevelopmentCheck(Engine& e, Flow& flow, Task& task)
{
    if (!e.main || !e.main->isLocal()) return false;
    if (task.StartFrame <= 0 || task.State == Task::Finished || task.TaskType == "EVENT") return false;
    if (task.TaskType == "WALK" && task.SubType == "MOUSE" && task.State == Task::Idle && !e.IsAnyCharacterWalking()) {
        e.StopEngine();
        e.Inventory.SetVisible(false);
        e.StopAllSounds();
        e.GameOver = true;
        e.writeLog("Falló el juego en la escena: " + (e.curScene ? e.curScene->Name : std::string()) +
                   std::string(48, '!'));
        e.SaveLog();
        return true;
    }
    if ((task.TaskType == "ITEM" || task.TaskType == "MOVIE") && e.NewVersion - task.StartFrame > kMaxClipTaskFrames) {
        e.writeLog(kStars);
        e.writeLog("*******La Tarea: " + task.ID + " no terminó se aborta el flujo");
        e.FinishFlow(&flow);
        task.StartFrame = -1;
        return false;
    }
    if (e.AbortFlowRequested) {
        e.writeLog(kStars);
        e.writeLog("Se aborto el flujo por el boton auxiliar");
        e.writeLog("*******La Tarea: " + task.ID + " sigue ejecutandose");
        e.FinishFlow(&flow);
        task.StartFrame = -1;
        e.AbortFlowRequested = false;
        e.RemoveMouseListeners();
        e.StopEngine();
        return true;
    }
    return false;
}

}  // namespace script

void Engine::WarnAnimatingMovies()
{
    for (Escena* scene : Scenes)
        if (scene != curScene && scene->Movie) logAnimating(*this, *scene->Movie, scene->Name);
}
