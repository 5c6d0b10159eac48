// Where characters are: the start placement at loading, moving a record from
// scene to scene, and the active character of each scene with the input
// locks it brings.
#include <cmath>

#include "engine/engine.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"

// --- loading step 3 ---------------------------------------------------------------------------

void Engine::PlaceStartCharacters()
{
    // The value from main is only a fallback: it is used when no start scene is set yet, and a
    // start character below still overrides it.
    if (StartSceneName.empty() && main && !main->StartSceneName.empty()) StartSceneName = main->StartSceneName;
    for (MovieCharacterRecord* record : MovieCharacters) {
        Escena* scene = record->StartScene.empty() ? nullptr : FindScene(record->StartScene);
        if (!scene) continue;
        if (record->StartCharacter) StartSceneName = scene->Name;  // a later start character wins
        MoveCharacterToScene(record->MovieName, *scene);
    }
}

// Moves the record, not the clip: each scene has its own clip of that name, and the record is
// pointed at the one in the new scene. An unknown name changes nothing.
void Engine::MoveCharacterToScene(std::string_view clipName, Escena& scene)
{
    if (clipName.empty()) return;
    MovieCharacterRecord* record = FindMovieCharacter(clipName);
    if (!record) return;
    Clip* clip = scene.FindMovie(clipName);
    if (!clip) {
        // The counts change only with a move that happens: the record stays where it was.
        writeLog("WARNING!!:  EL CARACTER : " + std::string(clipName) + " arranca en la escena : " + scene.Name +
                 " pero no existe el movie en dicha escena");
        return;
    }
    // Moving to the scene the record is already in takes one off and adds it back below, so the
    // count stays right.
    if (record->CurrentScene) record->CurrentScene->nVisibleChars -= 1;
    record->CurrentScene = &scene;
    record->CurItem = clip->links.Padre ? clip->links.Padre : scene.FindItemByMovie(clipName);
    // The item in the previous scene keeps its own link to the record. ChangeCharacter and
    // DeactivateCharacter read that link to find out that the character has gone elsewhere.
    if (record->CurItem) record->CurItem->MovieCharacter = record;
    record->CurMovie = clip;
    // A character without any group passes silently; the warning is for one whose group lacks this
    // scene.
    if (SceneGroup* group = FindSceneGroup(clipName, scene.Name))
        group->SetCurrentScene(scene.Name, *this);
    else if (SceneGroup* other = FindSceneGroupByCharacter(clipName))
        writeLog("WARNING!!!!! El grupo:" + other->ID + " asociado al caracter: " + std::string(clipName) +
                 " no tiene la escena : " + scene.Name + ", revisar el layer: 'Scene Family Groups'");
    scene.nVisibleChars += 1;
}

// Pairs each record with the items in all scenes whose clip has its name, and places every match.
// StartSceneName has to be settled before this runs, because it is compared below.
void Engine::LinkCharactersToItems()
{
    for (MovieCharacterRecord* record : MovieCharacters) {
        // The lateral detection needs one clip per record, so only the first match is probed.
        bool probed = false;
        for (Escena* scene : Scenes) {
            for (objItem* item : scene->Items) {
                if (!item->IsCharacter || !item->mc) continue;
                ProcessProximity(item->mc);
                Clip* clip = item->mc;
                if (clip->name() != record->MovieName) continue;
                if (!probed) {
                    probed = true;
                    DetectSameLateralFront(*record, *clip);
                    DetectMirrorLateral(*record, *clip);
                }
                // Only the item in the record's start scene becomes current. The fields are set
                // directly, and nVisibleChars is left alone.
                if (record->StartScene == scene->Name) {
                    item->StartScene = true;
                    record->CurrentScene = scene;
                    record->CurMovie = clip;
                    record->CurItem = item;
                }
                if (item->StartScene && record->StartCharacter) {
                    item->StartCharacter = true;
                    // With several start characters, the name is taken only in the scene that
                    // StartSceneName settled on.
                    if (StartSceneName == scene->Name) StartCharacterMovieName = clip->name();
                }
                // Looked up again in each scene, so the start clip belongs to the same scene as
                // the character; it is null where the scene has none.
                if (!record->StartMovieName.empty())
                    record->StartMovie = scene->Movie ? scene->Movie->child(record->StartMovieName) : nullptr;
                // Comes after item->StartScene is set, since a character without that flag is
                // hidden.
                scene->PlaceCharacterAtStart(item->ID, record->Expresion, record->Position, record->StartMovie,
                                             record->StartScaleSign);
            }
        }
    }
}

// --- the scene side ------------------------------------------------------------------------------

void Escena::PlaceCharacterAtStart(std::string_view id, std::string_view expression, std::string_view direction,
                                   Clip* startClip, std::string_view scaleSign)
{
    objItem* item = engine.FindItem(id);
    Clip* clip = item ? item->mc : nullptr;
    if (!clip) return;
    if (!item->StartScene) {
        clip->visible = false;  // the character does not start here
    } else {
        // The position is copied without conversion, so it matches the start clip only when both
        // clips share a parent's coordinates.
        if (startClip) {
            clip->x = startClip->x;
            clip->y = startClip->y;
        }
        clip->links.Expresion = std::string(expression);
        // A head with a single frame has no expressions to choose from, so a missing label is
        // logged only when there are more frames.
        if (Clip* head = clip->child("mcCabeza"); head && !head->gotoAndStop(expression) && head->totalFrames() > 1)
            scene_hooks::log(engine, "FATAL ERROR!!!!! .... El caracter: " + clip->name() +
                                         ".mcCabeza no tiene el label: " + std::string(expression));
        StandCharacter(direction.empty() ? std::string_view("FRONT") : direction, item);
        // Applied after the stance, so the requested sign holds whatever StandCharacter did to
        // scaleX. A scaleX of -0.8 becomes 0.8 with "POSITIVE" and stays -0.8 with any other text;
        // an empty text leaves it alone.
        if (!scaleSign.empty()) clip->scaleX = scaleSign == "POSITIVE" ? std::abs(clip->scaleX) : -std::abs(clip->scaleX);
    }
    if (item->StartCharacter) item->CanBlockBase = false;  // the player's character never blocks walk cells
    // From here on the steps also apply to characters that do not start in this scene.
    if (Clip* graph = clip->child("mcGraph")) {
        if (engine.TouchMode)
            graph->alpha = 0;
        else
            graph->visible = false;
    }
    if (Clip* foot = clip->child("mcBlock")) foot->visible = false;
    item->HideAuxMovies();
}

void Escena::ChangeCharacter(std::string_view id, bool skipMove, bool releaseBase, bool keepMouseState)
{
    // The input locks belong to the engine, so a scene that is not being played must not overwrite
    // them.
    const bool current = engine.curScene == this;
    if (!CurCharacter.empty() && id == CurCharacter) {
        // skipMove matters only when the character is already active: the record is then brought
        // to this scene. A real switch below does not move it.
        if (!skipMove && CurCharacterItem && CurCharacterItem->mc)
            engine.MoveCharacterToScene(CurCharacterItem->mc->name(), *this);
        if (!keepMouseState && current) ApplyCharacterMouseState();
        return;
    }
    objItem* item = engine.FindItem(id);
    // Checked before anything changes, so an unknown id leaves the present character active.
    if (!item) {
        scene_hooks::log(engine, "CHANGECHARACTER .... NO EXISTE EL ITEM : " + std::string(id));
        return;
    }
    // Frees the cells under the new character, which could not walk off its own blocked base;
    // neighbouring bases are blocked again in the same call.
    if (releaseBase) engine.SetBaseBlocked(*this, *item, false, true);
    objItem* old = CurCharacter.empty() ? nullptr : engine.FindItem(CurCharacter);
    item->RemoveMouseEvents();
    if (old) {
        old->AddMouseEvents();
        if (old->mc) {
            const MovieCharacterRecord* record = old->MovieCharacter;
            const bool elsewhere = record && record->CurrentScene != this;
            const Escena* playing = engine.curScene;
            const bool activeThere = playing && playing->CurCharacterItem == old;
            // The old clip is hidden only when its record says it is in another scene and it is
            // not the active character of the scene being played. Without a record it stays
            // visible.
            if (elsewhere && !activeThere) old->mc->visible = false;
        }
        // Must follow the hiding above: a character that remains visible becomes an obstacle,
        // while a hidden one gives its cells back.
        if (!old->AlwaysWalkable) engine.SetBaseBlocked(*this, *old, old->mc && old->mc->visible, true);
        old->ActiveCharacter = false;
    }
    CurCharacter = item->ID;
    CurCharacterItem = item;
    Personaje = item->mc;
    item->ActiveCharacter = true;
    if (!keepMouseState && current) ApplyCharacterMouseState();
}

// Sets the active character and nothing more: unlike ChangeCharacter, it leaves bases, mouse
// events and input locks alone. With an unknown id, CurCharacter keeps the id while the item and
// Personaje become null.
void Escena::ActivateCharacter(std::string_view id)
{
    scene_hooks::log(engine, "-------------------------------Entra a ActivateCharacter para " + std::string(id));
    if (CurCharacterItem) CurCharacterItem->ActiveCharacter = false;
    CurCharacter = std::string(id);
    CurCharacterItem = engine.FindItem(id);
    if (CurCharacterItem) CurCharacterItem->ActiveCharacter = true;
    Personaje = CurCharacterItem ? CurCharacterItem->mc : nullptr;
}

void Escena::DeactivateCharacter()
{
    if (!CurCharacterItem) return;  // nothing to give up
    objItem* item = CurCharacterItem;
    item->ActiveCharacter = false;
    // A character whose record has moved on must not remain visible here; one without a record is
    // left as it is.
    if (item->mc && item->MovieCharacter && item->MovieCharacter->CurrentScene != this) item->mc->visible = false;
    // Id, item and clip are cleared together, so a later ChangeCharacter finds no old character to
    // block or hide.
    CurCharacter.clear();
    CurCharacterItem = nullptr;
    Personaje = nullptr;
}

void Escena::ApplyCharacterMouseState()
{
    if (!engine.MouseStateCharacterMode) return;
    // Without a record there is nothing to apply, and the engine keeps the locks of whoever was
    // active before.
    const MovieCharacterRecord* r = CurCharacterItem ? CurCharacterItem->MovieCharacter : nullptr;
    if (!r) return;
    engine.WalkBlocked = r->WalkBlocked;
    engine.MenuSceneBlocked = r->MenuSceneBlocked;
    engine.InventoryBlocked = r->InventoryBlocked;
    engine.EnabledMenuItems = r->EnabledMenuItems;
    engine.DraggableItems = r->EnabledInventoryItems;
    engine.DisabledMenuItems = r->DisabledMenuItems;
    engine.NotDraggableItems = r->DisabledInventoryItems;
    engine.SceneDragBlocked = r->SceneDragBlocked;
    engine.EnabledSceneDragItems = r->EnabledSceneDragItems;
    engine.DisabledSceneDragItems = r->DisabledSceneDragItems;
    engine.InventoryDragBlocked = r->InventoryDragBlocked;
    engine.EnabledInventoryDragItems = r->EnabledInventoryDragItems;
    engine.DisabledInventoryDragItems = r->DisabledInventoryDragItems;
    // Comes after the copies, so a drag in progress is judged with the new character's lists in
    // place.
    if (engine.InventoryBlocked) engine.CancelDragUnlessDraggable();
}
