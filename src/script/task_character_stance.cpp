// The stance a finishing task leaves its character in: the task's character
// (its item, whatever it is; a prop is told off as no character), else the
// current scene's active one, forced past a freeze.
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/task.h"

void Engine::StandTaskCharacter(Task& task)
{
    if (task.Position.empty()) return;
    objItem* item = task.ItemCharacter;
    Escena* scene = item ? item->Scene : curScene;
    if (!scene) return;
    if (!item && !scene->Personaje) return;
    scene->StandCharacter(task.Position, item, true);
}
