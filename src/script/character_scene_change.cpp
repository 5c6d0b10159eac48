// A character's move between scenes with the walk grids of both kept right:
// the clip is hidden and its base freed in the scene left, then blocked and
// shown in the scene entered. The active character's base is never touched
// here (the walker owns it).
#include <string>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"

void Engine::ChangeCharacterScene(std::string_view clipName, std::string_view sceneName, bool updateBases,
                                  bool hideInOldScene)
{
    MovieCharacterRecord* record = FindMovieCharacter(clipName);
    Escena* oldScene = record ? record->CurrentScene : nullptr;
    Escena* newScene = sceneName.empty() ? curScene : FindScene(sceneName);
    const bool active = curScene && curScene->Personaje && curScene->Personaje->name() == clipName;
    if (!newScene) {
        writeLog("FATAL ERROR: La escena : " + std::string(sceneName) + " no está registrada NO SE PODRA CAMBIAR el caracter :" +
                 std::string(clipName) + " a la escena: " + std::string(sceneName));
        if (oldScene) StopEngine();
        return;
    }
    const bool move = !oldScene || oldScene->Name != newScene->Name;
    if (move) {
        MoveCharacterToScene(clipName, *newScene);
        if (hideInOldScene && oldScene) {
            Clip* oldClip = oldScene->Movie ? oldScene->Movie->findPath(clipName) : nullptr;
            if (oldClip) {
                oldClip->visible = false;
                objItem* item = oldClip->links.OwnerItem;
                if (updateBases && !active && item) SetBaseBlocked(*oldScene, *item, false, true);
            } else {
                writeLog("Al parecer el character: " + std::string(clipName) + " esta arrancando en la escena: " +
                         oldScene->Name + " en Init Characters pero no existe como Movie");
            }
        }
    }
    Clip* clip = newScene->Movie ? newScene->Movie->findPath(clipName) : nullptr;
    if (!clip) return;
    if (updateBases && !active)
        if (objItem* item = clip->links.OwnerItem) SetBaseBlocked(*newScene, *item, true, true);
    clip->visible = true;
}
