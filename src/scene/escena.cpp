/*
 * Ties a room to its clip on the stage: the constructor takes the clip's placement and walk
 * bounds, and the room then keeps lists of items for other code to walk. Items go in first through
 * AddItem; BuildGraphItems and BuildSortCharacters then filter that list, so they see only what
 * has been added by then. Suspend and Resume hand the clip's placement over through the Current
 * fields. The ambient sound's channel, name and playing flag live in the engine, so all rooms
 * share one loop. Most methods accept a room without a clip and do nothing to the display.
 */
#include "scene/escena.h"

#include <algorithm>

#include "engine/engine.h"
#include "scene/depth_sort_rule.h"
#include "scene/engine_hooks.h"
#include "scene/obj_item.h"
#include "ui/voice.h"

namespace {

// mouseEnabled covers the clip itself and mouseChildren everything below it, so both must change
// to silence or wake a whole subtree.
void setPointerInput(Clip* clip, bool on)
{
    clip->mouseEnabled = on;
    clip->mouseChildren = on;
}

}  // namespace

Escena::Escena(Engine& e, std::string name, Clip* clip, std::string ambientSound)
    : engine(e), Name(std::move(name)), Movie(clip), AmbientalSound(std::move(ambientSound))
{
    // Without a clip the placement stays at the defaults (position 0, scale 1) and BoundsTerreno
    // stays empty.
    if (!Movie) return;
    Movie->links.Scene = this;
    // The weak reference lets the destructor find out whether the clip still exists, which the raw
    // Movie pointer cannot tell.
    clipRef_ = Movie->weak_from_this();
    DisableUnflaggedMouse();
    NormalY = CurrentY = Movie->y;
    NormalX = CurrentX = Movie->x;
    NormalXScale = CurrentXScale = Movie->scaleX;
    NormalYScale = CurrentYScale = Movie->scaleY;
    NormalWidth = Movie->width();
    NormalHeight = Movie->height();
    // Measured in the scene clip's own coordinates, so moving or scaling the room later does not
    // invalidate the bounds.
    if (Clip* walk = Movie->child("mcWalkRange")) BoundsTerreno = walk->getBounds(Movie);
    // The bottom line alone decides HasProximityLines; the front line may be null even when the
    // flag is set.
    if (Clip* bottom = Movie->child("mcProximityLineBottom")) {
        HasProximityLines = true;
        ProximityLineFront = Movie->child("mcProximityLineFront");
        ProximityLineBottom = bottom;
        if (ProximityLineFront) ProximityLineFront->visible = false;
        ProximityLineBottom->visible = false;
    }
}

Escena::~Escena()
{
    // The link is cleared only while it still names this scene, so a clip since taken over by
    // another scene keeps its new link.
    if (auto clip = clipRef_.lock(); clip && clip->links.Scene == this) clip->links.Scene = nullptr;
}

// --- items --------------------------------------------------------------------------------

void Escena::AddItem(objItem* item) { Items.add(item); }

bool Escena::IsItemAdded(const Clip* clip, std::string_view id) const
{
    // With a null clip only the id can match. Items without a clip are skipped even when their id
    // is equal.
    for (objItem* item : Items) {
        if (!item->mc) continue;
        if ((clip && item->mc->name() == clip->name()) || item->ID == id) {
            scene_hooks::log(engine, "!!! WARNING !!!!  El item : (" + (clip ? clip->name() : std::string()) + "," +
                                         std::string(id) + ") ya se agregó a la escena");
            return true;
        }
    }
    return false;
}

void Escena::AddGraphItem(objItem* item) { GraphItems.add(item); }

void Escena::BuildGraphItems()
{
    // Appends without clearing, so a second call would list the same items twice.
    for (objItem* item : Items)
        if (item->graph() && item->Tipo != objItem::KindTerrain) AddGraphItem(item);
}

void Escena::BuildSortCharacters()
{
    for (objItem* item : Items) {
        if (!item->IsCharacter && !item->SortAsCharacter) continue;
        SortCharacters.add(item);
        // The graph then serves as the foot box in depth tests.
        if (item->SortAsCharacter && item->mc && !item->mc->child("mcBlock")) item->graphStandsForBlock = true;
    }
}

int Escena::UpdateRectMovieRefs()
{
    for (objItem* item : GraphItems)
        if (item->UpdateRectMovieRef() == -2) return -2;
    return 0;
}

objItem* Escena::FindItem(std::string_view id) const
{
    // The first match in declaration order wins. Despite its wording, the log line stops nothing:
    // callers receive null and must handle it.
    for (objItem* item : Items)
        if (item->ID == id) return item;
    scene_hooks::log(engine, "FATAL ERROR ... NO SE ENCONTRO EL ITEM: " + std::string(id) + " EN LA ESCENA: " + Name);
    return nullptr;
}

objItem* Escena::FindItemByMovie(std::string_view clipName) const
{
    for (objItem* item : Items)
        if (item->mc && item->mc->name() == clipName) return item;
    return nullptr;
}

Clip* Escena::FindMovie(std::string_view path) const
{
    std::string dotted(path);
    // findPath gets dots as separators, so "a/b" is looked up as "a.b". A clip found without an
    // instance name counts as missing.
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    Clip* found = Movie ? Movie->findPath(dotted) : nullptr;
    if (!found || found->name().empty()) {
        scene_hooks::log(engine, "WARNING!!: El nombre: " + std::string(path) + " no es un clip de la escena " +
                                     (Movie ? Movie->name() : std::string()));
        return nullptr;
    }
    return found;
}

void Escena::ProcessVoices()
{
    for (objItem* item : Items)
        if (item->Voice) item->Voice->Process();
}

// --- pointer input of the scene clip's children --------------------------------------------------

void Escena::DisableUnflaggedMouse()
{
    if (!Movie) return;
    // KeepMouse has three states: unset is switched off here, true is switched on by
    // EnableFlaggedMouse, and an explicit false is left alone by both.
    for (int i = 0; i < Movie->numChildren(); ++i)
        if (Clip* child = Movie->childAt(i); !child->links.KeepMouse.has_value()) setPointerInput(child, false);
}

void Escena::EnableFlaggedMouse()
{
    if (!Movie) return;
    for (int i = 0; i < Movie->numChildren(); ++i)
        if (Clip* child = Movie->childAt(i); child->links.KeepMouse.value_or(false)) setPointerInput(child, true);
}

// --- sort rules and costume rules ------------------------------------------------------------------

DepthSortRule* Escena::AddSortRule(std::string name)
{
    auto made = std::make_unique<DepthSortRule>(std::move(name), this);
    // The raw pointer is taken before the move below hands ownership to the engine's registry; the
    // scene's list and MainSortRule only borrow it.
    DepthSortRule* rule = made.get();
    SortRules.add(rule);
    if (!MainSortRule) MainSortRule = rule;
    rule->Index = engine.SortRules.add(std::move(made));
    return rule;
}

DepthSortRule* Escena::FindSortRule(std::string_view name) const
{
    for (DepthSortRule* rule : SortRules)
        if (rule->Name == name) return rule;
    return nullptr;
}

void Escena::AddDisfrazItem(objItem* item)
{
    // Duplicates are judged by ID, not by pointer, so each ID is refreshed once per pass.
    for (objItem* listed : DisfrazItems)
        if (listed->ID == item->ID) return;
    DisfrazItems.add(item);
}

void Escena::RefreshAllDisfraces(std::string_view, objItem* item)
{
    if (item) {
        if (item->nDisfraces() > 0) item->RefreshDisfraces();
        return;
    }
    for (objItem* listed : DisfrazItems) listed->RefreshDisfraces();
}

// --- life cycle and ambient sound -------------------------------------------------------------------

void Escena::Start(bool playSound)
{
    if (!Movie) return;
    if (MaxDepth && Movie->parent()) Movie->parent()->bringToFront(Movie);
    Movie->visible = true;
    if (playSound) PlayAmbientalSound();
}

void Escena::Resume()
{
    if (!Movie) return;
    // Restores what the last Suspend stored, or the constructor's values if there was none: a room
    // suspended at scale 1.5 comes back at 1.5, not at NormalXScale.
    Movie->x = CurrentX;
    Movie->y = CurrentY;
    Movie->scaleX = CurrentXScale;
    Movie->scaleY = CurrentYScale;
    NewVersionSube = engine.NewVersion;
    setPointerInput(Movie, true);
}

void Escena::Suspend()
{
    if (!Movie) return;
    setPointerInput(Movie, false);
    CurrentX = Movie->x;
    CurrentY = Movie->y;
    CurrentXScale = Movie->scaleX;
    CurrentYScale = Movie->scaleY;
    NewVersionSube = engine.NewVersion;
}

void Escena::ChangeSceneSound(std::string_view sound, bool makeDefault, bool force)
{
    PlayAmbientalSound(sound, makeDefault, force);
}

void Escena::PlayAmbientalSound(std::string_view sound, bool makeDefault, bool force)
{
    // An owned copy, because the view may point into AmbientalSound or PrevAmbSound, both of which
    // can be overwritten below.
    const std::string name(sound.empty() ? std::string_view(AmbientalSound) : sound);
    if (name.empty()) return;

    const bool first = engine.PrevAmbSound.empty();
    if (!first && name == engine.PrevAmbSound && !force) return;  // the running loop goes on

    // The first ambient sound of the run silences everything else.
    if (first) engine.StopAllSounds();
    if (!scene_hooks::soundDisabled(engine)) {
        if (engine.AmbSoundChannel) {
            engine.AmbSoundChannel->stop();
            engine.AmbSoundChannel.reset();
        }
        if (engine.MusicOn) engine.AmbSoundChannel = engine.PlaySound(name, 9999);
        // Set even when MusicOn is false and no channel was made, so the flag does not prove that
        // AmbSoundChannel exists.
        engine.PlayingSceneMusic = true;
    }
    engine.PrevAmbSound = name;
    if (makeDefault) AmbientalSound = name;
}

void Escena::StopAmbientalSound()
{
    // Only the current room may stop the shared loop; otherwise a room being left could silence
    // the one that replaced it.
    if (!engine.curScene || engine.curScene->Name != Name) {
        scene_hooks::log(engine, "La escena :" + Name + " no es la actual, no puede detener su sonido ambiental");
        return;
    }
    if (!engine.PlayingSceneMusic) return;
    if (engine.AmbSoundChannel) {
        engine.AmbSoundChannel->stop();
        engine.AmbSoundChannel.reset();
    }
    engine.PlayingSceneMusic = false;
}

// --- the engine's passes over the scenes ---------------------------------------------------------

int Engine::UpdateRectMovieRefs()
{
    // The first -2 ends the pass, leaving the remaining scenes' items without an update.
    for (Escena* scene : Scenes)
        if (scene->UpdateRectMovieRefs() == -2) return -2;
    return 0;
}
