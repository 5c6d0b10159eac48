/*
 * Binds a scene item to its clip and keeps the two consistent for the item's lifetime. The
 * constructor classifies the clip as character, arrow, terrain or plain object, records its
 * starting geometry, writes back-links from clip and graph to the item, and silences helper clips.
 * Pointer handlers and engine calls then reach the item through those links, and the destructor
 * removes them again if the clip still exists. The remaining methods work on that bound clip:
 * measuring its rectangle, restoring its starting look, running the walk loop and attaching
 * proximity clips, sort rules and a voice.
 */
#include "scene/obj_item.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "scene/depth_sort_rule.h"
#include "scene/disfraz.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "ui/voice.h"

namespace {

// The constructor attaches and the destructor removes the terrain listener under this same key; a
// mismatch would leave a listener holding a dead item.
constexpr std::string_view kTerrainPressKey = "objItem.onTerrainPress";

// A text shorter than the prefix is simply compared as it is, so no length check is needed.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

void hide(Clip* clip)
{
    if (clip) clip->visible = false;
}

void noPointerInput(Clip* clip)
{
    if (!clip) return;
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
}

}  // namespace

// A text of one to six digits is a frame number, anything else a label: "12" goes to frame 12,
// while "Walk_Front", "1234567" and an empty text are treated as labels. The six-digit limit keeps
// stoi within the range of int.
bool GotoFrame(Clip& clip, std::string_view frameOrLabel, bool play)
{
    const bool number = !frameOrLabel.empty() && frameOrLabel.size() <= 6 &&
                        std::all_of(frameOrLabel.begin(), frameOrLabel.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (number) {
        const int frame = std::stoi(std::string(frameOrLabel));
        return play ? clip.gotoAndPlay(frame) : clip.gotoAndStop(frame);
    }
    return play ? clip.gotoAndPlay(frameOrLabel) : clip.gotoAndStop(frameOrLabel);
}

objItem::objItem(Engine& e, Clip* clip, std::string id, std::string kind)
    : engine(e), ID(std::move(id)), Tipo(std::move(kind)), mc(clip)
{
    // Slot 0 is a filler, so that texts added later start at 1 and line up with the language index
    // used by DisplayName.
    Messages.add("");
    // An item without a clip keeps its ID and kind only; clipRef_ stays empty, so the destructor
    // has nothing to undo.
    if (!mc) return;

    if (mc->name() == "mcWalkRange") mc->mouseEnabled = true;
    ExportMovieName = mc->symbolName();
    // The mcBlock child alone decides that an item is a character; the kind passed in plays no
    // part.
    IsCharacter = mc->child("mcBlock") != nullptr;

    // Auxiliary graphs are faintly visible in a local build and fully transparent otherwise. Their
    // visible flag is left alone.
    if (startsWith(mc->name(), "mcAux"))
        if (Clip* g = mc->child("mcGraph")) g->alpha = scene_hooks::localBuild(engine) ? 0.2 : 0;

    if (IsCharacter) {
        MovieCharacter = engine.LinkMovieCharacter(*this);
        if (Clip* g = graph()) g->alpha = 0;  // hit-tested by an invisible graph
        mc->links.WaitingTask = engine.DummyTask;
    } else if (Clip* touch = mc->child("mcGraphTouch")) {
        // In touch mode the area must stay present to receive the pointer, so it is made
        // transparent; otherwise it is hidden altogether.
        if (engine.TouchMode)
            touch->alpha = 0;
        else
            touch->visible = false;
    }

    // An arrow of one frame never blocks walking; an arrow with more frames is
    // an object that can be picked up, so its base blocks.
    const int frames = mc->totalFrames();
    AlwaysWalkable = startsWith(ID, "FLECHA") && frames == 1;
    if (startsWith(mc->name(), "mcFlecha")) {
        if (frames == 1)
            AlwaysWalkable = true;
        else
            scene_hooks::log(engine,
                             "La flecha: " + ID + " tiene base bloqueable porque es item que va a inventario");
    }

    Clip* front = mc->child("mcFront");
    HasFrontCompuesto = front && front->child("mcFront1");

    mc->links.ClipBaseXScale = mc->scaleX;
    mc->links.ClipBaseYScale = mc->scaleY;
    // Size, place, scale and alpha are read before the frame moves below, because another frame
    // can have other bounds. RestoreVisualProperties returns to these values.
    InitialWidth = StartWidth = mc->width();
    InitialHeight = StartHeight = mc->height();
    StartX = mc->x;
    StartY = mc->y;
    StartXScale = mc->scaleX;
    StartYScale = mc->scaleY;
    StartAlpha = mc->alpha;

    // The pointer handlers find their item through this link, so the item must stay at one address
    // while the clip points to it.
    mc->links.Padre = this;

    Clip* ownGraph = mc->child("mcGraph");
    // Terrain is left on its own frames and keeps its helper clips as they are.
    if (ownGraph && Tipo != KindTerrain) {
        ownGraph->links.WaitingTask = engine.DummyTask;
        mc->links.WaitingTask = engine.DummyTask;
        mc->gotoAndStop("Escenary");  // a clip without the label stays where it is
        mc->links.IsAnimating = false;
        GotoFrame(*ownGraph, curGraphFrame, false);
        ownGraph->links.IsAnimating = false;
        HideAuxMovies();
    }
    if (Clip* g = graph()) g->links.Padre = this;

    // These helpers can overlap the graph, and would otherwise catch pointer events meant for it.
    for (std::string_view name : {"mcDrag", "mcFront", "mcBase", "mcTarget", "mcPanel", "mcSincro", "mcSombra"})
        noPointerInput(mc->child(name));

    // The handler captures the item itself, which is why the destructor has to remove it from a
    // clip that lives longer.
    if (Tipo == KindTerrain)
        mc->addListener(platform::PointerEventType::Down, std::string(kTerrainPressKey),
                        [this](platform::PointerEvent& event) { onTerrainPress(event); });
    // A weak reference lets the destructor ask whether the clip still exists, which the bare mc
    // pointer cannot tell.
    clipRef_ = mc->weak_from_this();
}

objItem::~objItem()
{
    // The clip may outlive the item (a test's display tree): leave no links to it.
    if (auto clip = clipRef_.lock()) {
        clip->removeListener(platform::PointerEventType::Down, kTerrainPressKey);
        // Each link is cleared only if it still names this item, since another item may have been
        // bound to the same clip in the meantime.
        if (clip->links.Padre == this) clip->links.Padre = nullptr;
        if (clip->links.OwnerItem == this) clip->links.OwnerItem = nullptr;
        for (std::string_view name : {"mcGraph", "mcBlock"})
            if (Clip* c = clip->child(name); c && c->links.Padre == this) c->links.Padre = nullptr;
    }
}

// Languages count from 1. With two texts, language 2 gives the second, while language 3 or 0 falls
// back to the first.
std::string objItem::DisplayName() const
{
    const int language = engine.curLanguageIndex;
    if (language >= 1 && nMessages() >= language) return Messages[language];
    return Messages[1];
}

void objItem::AddMessage(std::string text) { Messages.add(std::move(text)); }

Clip* objItem::graph() const { return GraphOf(mc); }

// The graph comes first and mcBlock stands in when there is none, so a character without mcGraph
// still has a clip to test and link.
Clip* objItem::GraphOf(Clip* clip)
{
    if (!clip) return nullptr;
    if (Clip* g = clip->child("mcGraph")) return g;
    return clip->child("mcBlock");
}

// Unlike GraphOf, this prefers mcBlock and accepts the graph only when graphStandsForBlock allows
// it.
Clip* objItem::block() const
{
    if (!mc) return nullptr;
    if (Clip* b = mc->child("mcBlock")) return b;
    return graphStandsForBlock ? mc->child("mcGraph") : nullptr;
}

// Measures in the scene movie's coordinates, or the clip's parent's when there is no scene movie.
// A character is measured by its foot box, other items by their graph. RectMovieRef keeps its old
// value when that clip is absent; -2 is returned just for a missing graph on a non-character.
int objItem::UpdateRectMovieRef()
{
    const Clip* space = Scene && Scene->Movie ? Scene->Movie : (mc ? mc->parent() : nullptr);
    if (IsCharacter) {
        Clip* footBox = block();
        if (!footBox) {
            scene_hooks::log(engine, "FATAL ERROR!!! No se pudo actualizar el graph rect para : " + ID +
                                         " porque no se encontró el mcBlock de Space Movies, posiblemente deba "
                                         "utilizar Control+Shift+S para completar los movies auxilitares ");
            StopAllTasksOfAllFlows(engine);
            return 0;
        }
        RectMovieRef = footBox->getBounds(space);
        return 0;
    }
    Clip* g = graph();
    if (!g) {
        scene_hooks::log(engine, "FATAL ERROR!!! No existe el graph para el movie:" + (mc ? mc->name() : std::string()) +
                                     " !!!!!!!!!!!!!");
        scene_hooks::stopEngine(engine);  // also removes the root's pointer listeners
        return -2;
    }
    RectMovieRef = g->getBounds(space);
    return 0;
}

void objItem::HideAuxMovies()
{
    // With the debug map on show the helper clips stay as they are, so they can be inspected.
    if (!mc || scene_hooks::debugMapShown(engine)) return;
    for (std::string_view name : {"mcYBase", "mcFront", "mcBase", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcRoll"})
        hide(mc->child(name));
}

void objItem::RestoreVisualProperties()
{
    if (!mc) return;
    // All seven start values are compared: a clip that was only faded or
    // squashed is restored too.
    if (mc->x == StartX && mc->y == StartY && mc->width() == StartWidth && mc->height() == StartHeight &&
        mc->scaleX == StartXScale && mc->scaleY == StartYScale && mc->alpha == StartAlpha)
        return;
    mc->x = StartX;
    mc->y = StartY;
    mc->setWidth(StartWidth);
    mc->setHeight(StartHeight);
    // Scale is written after size, so the stored scale, with its sign for mirrored art, is what
    // stands at the end whatever the size setters did to it.
    mc->scaleX = StartXScale;
    mc->scaleY = StartYScale;
    mc->alpha = StartAlpha;
    // A character's frames are on the clip itself, other items' on the graph.
    Clip* shown = IsCharacter ? mc : graph();
    if (!shown) return;
    shown->gotoAndStop(InitialFrame);
    shown->links.IsAnimating = false;
}

void objItem::PlayWalkCycle(std::string_view view)
{
    // Ignored unless the shared record says the character is walking, so a late call cannot
    // restart the loop after StopWalking.
    if (!mc || !MovieCharacter || !MovieCharacter->swWalking) return;
    // Exactly "Walk_" + the view, without side or alias; art without a back
    // loop walks with its front loop.
    engine.PlayWalkLoop(*mc, MovieCharacter, view.empty() ? std::string_view("Lateral") : view, false);
    mc->links.IsAnimating = true;
    engine.RefreshAllDisfraces("WALK_CYCLE", false, MovieCharacter);
}

// The registry owns the animator; Voice is a bare pointer to it and must not be deleted here.
VoiceAnimator* objItem::CreateVoice()
{
    auto voice = std::make_unique<VoiceAnimator>(engine);
    Voice = voice.get();
    Voice->Index = engine.Voices.add(std::move(voice));
    return Voice;
}

// Takes clip names separated by semicolons, looked up beside the item's clip.
// "mcProximityA;;mcProximityB" yields two, as empty parts are skipped; spaces are not trimmed. A
// bad name stops the engine and returns before HasProximity is set, though names accepted before
// it remain in the list.
void objItem::SetProximityMovies(std::string_view list)
{
    if (!mc) return;
    Clip* sceneClip = mc->parent();
    while (!list.empty()) {
        const size_t cut = list.find(';');
        const std::string_view name = list.substr(0, cut);
        list = cut == std::string_view::npos ? std::string_view{} : list.substr(cut + 1);
        if (name.empty()) continue;
        Clip* mirror = sceneClip ? sceneClip->child(name) : nullptr;
        if (!mirror) {
            scene_hooks::log(engine, "FATAL ERROR!!!!!!!.....El Movie Proximity:" + std::string(name) +
                                         " del item: " + ID + " no existe");
            scene_hooks::stopEngine(engine);
            return;
        }
        // sceneClip cannot be null here, because the mirror was found through it.
        if (!startsWith(name, "mcProximity")) {
            scene_hooks::log(engine, "FATAL ERROR: ITEM: " + ID + "...SCENE: " + sceneClip->name() +
                                         "... Espejo:" + std::string(name) +
                                         "...  Los movies espejos para proximidad deben empezar con 'mcProximity'");
            scene_hooks::stopEngine(engine);
            return;
        }
        mirror->gotoAndStop(1);
        mirror->visible = false;
        if (Clip* head = mirror->child("mcCabeza")) head->gotoAndStop(1);
        ProximityMovies.push_back(mirror);
    }
    HasProximity = true;
}

// The family is created on first use and keeps a count, so adding the same item twice counts it
// twice.
void objItem::AddToFamily(std::string_view name)
{
    ItemFamily* family = engine.FindItemFamily(name);
    if (!family) family = engine.AddItemFamily(name);
    family->nItems += 1;
}

void objItem::ProcessSortRule()
{
    if (!HaveRule || !Scene) return;
    // The rule is looked up by name on each call, so a rule that is disabled or absent at that
    // moment is skipped.
    if (DepthSortRule* rule = Scene->FindSortRule(RuleName); rule && rule->Enabled) rule->Process();
}

void objItem::stopAll(Clip* container)
{
    if (container) container->stopAll();
}

// Lets engine code start the loop from a clip alone; a clip that is not linked to an item is
// ignored.
void Engine::PlayWalkCycle(Clip& clip, std::string_view view)
{
    if (objItem* item = clip.links.Padre) item->PlayWalkCycle(view);
}
