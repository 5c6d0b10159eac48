// The scene and item registries and the calls the room builders make:
// declaring scenes and items, the lookups every subsystem uses, and the
// per-scene set-up batch of loading.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/engine.h"
#include "engine/utilities.h"
#include "platform/room_registry.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

void hide(Clip* clip)
{
    if (clip) clip->visible = false;
}

// The registry number of an index entry, right-aligned in four characters.
std::string indexNumber(int n)
{
    std::string digits = std::to_string(n);
    // 7 becomes "   7", while 12345 keeps its five digits; numberAfter reads up to the '@', so a
    // wider number still parses.
    return digits.size() < 4 ? std::string(4 - digits.size(), ' ') + digits : digits;
}

}  // namespace

// --- scenes ----------------------------------------------------------------------------------

Escena* Engine::AddScene(const std::string& id, Clip* clip, const std::string& ambientSound)
{
    // The refusals come before curScene or the registry changes, so a failed call returns null and
    // leaves both as they were.
    if (!clip) {
        scene_hooks::log(*this, "ERROR!!!: no se encontro el movie :" + SceneMovieName(id) + " para  LA ESCENA :" + id);
        return nullptr;
    }
    if (clip->totalFrames() > 1) {
        scene_hooks::log(*this, "ERROR!!!: La escena: " + SceneMovieName(id) + " tiene mas de un frame!!!!!");
        scene_hooks::stopEngine(*this);
        return nullptr;
    }
    if (FindScene(id)) {
        scene_hooks::log(*this, "La escena: " + id + " ya existe");
        return nullptr;
    }

    clip->visible = false;
    if (!scene_hooks::debugMapShown(*this))
        if (Clip* walk = clip->child("mcWalkRange")) walk->alpha = 0;
    if (Clip* line = clip->child("mcProximityLine1")) {
        line->visible = false;
        hide(clip->child("mcProximityLine2"));
    }

    auto made = std::make_unique<Escena>(*this, id, clip, ambientSound);
    Escena* scene = made.get();
    // curScene must be set before the AddItem below, which files the item there and refuses to
    // work without it. It stays set on return, so the items added next land in this scene.
    curScene = scene;
    if (!AnyItemAdded) {
        AddItem(nullptr, "ANY", objItem::KindAny);
        AnyItemAdded = true;
    }
    scene->HideBlockWalks();
    scene->Index = Scenes.add(std::move(made));
    return scene;
}

// Names are compared exactly, case included. A null result means either an unknown name or, for
// CURRENT_SCENE, that no scene is current.
Escena* Engine::FindScene(std::string_view id) const
{
    if (id == "CURRENT_SCENE") return curScene;
    for (Escena* scene : Scenes)
        if (scene->Name == id) return scene;
    return nullptr;
}

Escena* Engine::FindSceneByMovie(std::string_view instanceName) const
{
    for (Escena* scene : Scenes)
        if (scene->Movie && scene->Movie->name() == instanceName) return scene;
    return nullptr;
}

std::string Engine::SceneMovieName(std::string_view id) { return "mc" + CapitalizeWords(id); }

std::string Engine::CapitalizeWords(std::string_view text) { return platform::camelCaseOfId(text); }

std::string Engine::Capitalize(std::string_view word)
{
    std::string out;
    out.reserve(word.size());
    for (char c : word) {
        // The cast is needed because toupper and tolower are undefined for negative char values.
        // "hELLO" comes out as "Hello".
        auto u = static_cast<unsigned char>(c);
        out += char(out.empty() ? std::toupper(u) : std::tolower(u));
    }
    return out;
}

// --- items -----------------------------------------------------------------------------------

objItem* Engine::AddItem(std::string_view clipName, std::string_view id, std::string_view kind,
                         std::string_view displayName, bool hideAll)
{
    // A clip name that is not found is logged only for KindWorld, and the item is still created,
    // without a clip.
    Clip* sceneClip = curScene ? curScene->Movie : nullptr;
    Clip* clip = sceneClip ? sceneClip->child(clipName) : nullptr;
    if (!clip && kind == objItem::KindWorld)
        scene_hooks::log(*this, "FATAL ERROR: NO EXISTE EL MOVIE:" + std::string(clipName) + " en la escena = " +
                                    (sceneClip ? sceneClip->name() : std::string()));
    return AddItem(clip, id, kind, displayName, hideAll);
}

// Returns null when no scene is under construction or when the scene already has this clip and id.
// Items without a clip skip the duplicate test, so several of them can share an id.
objItem* Engine::AddItem(Clip* clip, std::string_view id, std::string_view kind, std::string_view displayName,
                         bool hideAll)
{
    const std::string upperId = engine_text::upperCase(id);
    if (!curScene) {
        scene_hooks::log(*this, "ERROR!!!: no hay escena en construccion para el item: " + upperId);
        return nullptr;
    }
    if (clip && curScene->IsItemAdded(clip, upperId)) return nullptr;

    auto made = std::make_unique<objItem>(*this, clip, upperId, std::string(kind));
    objItem* item = made.get();
    item->Scene = curScene;
    if (!displayName.empty()) item->Messages.at(1) = std::string(displayName);
    curScene->AddItem(item);
    // Items owns the item from here on; the scene's list, MouseItem and InventoryItem are plain
    // pointers into it.
    item->Index = Items.add(std::move(made));
    if (item->Tipo == objItem::KindMouse) curScene->MouseItem = item;
    if (item->Tipo == objItem::KindInventory) curScene->InventoryItem = item;

    if (clip && item->Tipo != objItem::KindTerrain) {
        // These helpers are hidden but still used: Escena::PointIsWalkable hit-tests mcBase
        // whatever its visible flag says.
        for (std::string_view name : {"mcBase", "mcFront", "mcTarget", "mcDrag", "mcPanel", "mcRoll", "mcSincro"})
            hide(clip->child(name));
        if (Clip* fondo = clip->child("mcFondo")) fondo->alpha = 0;
        if (scene_hooks::debugMapShown(*this) || hideAll) hide(clip->child("mcSombra"));
        // Must be set before SyncAuxMovies, which reads the owner from the clip.
        clip->links.OwnerItem = item;
        SyncAuxMovies(clip);
    }
    return item;
}

// Puts the helper clips on the frame of the picture they belong to: the clip's own frame for a
// character, that of mcGraph for anything else. A clip without an owner counts as a character when
// it has an mcBlock child. Without mcGraph no helper moves, because SyncFrame ignores a null
// reference.
void Engine::SyncAuxMovies(Clip* clip)
{
    if (!clip) return;
    objItem* item = clip->links.OwnerItem;
    const bool character = item ? item->IsCharacter : clip->child("mcBlock") != nullptr;
    Clip* reference = character ? clip : clip->child("mcGraph");
    for (std::string_view name : {"mcDrag", "mcFront", "mcBase", "mcTarget", "mcPanel", "mcRoll", "mcSombra"})
        SyncFrame(clip->child(name), reference);
    // Front blocks and the front line are taken on the synchronised frame.
    if (item) item->CollectFrontBlocks();
}

// With the reference on frame 3, a five-frame clip goes to 3, while a clip of one or two frames
// stays where it is.
void Engine::SyncFrame(Clip* clip, Clip* reference)
{
    if (!clip || !reference) return;
    const int frame = reference->currentFrame();
    const int frames = clip->totalFrames();
    if (frames > 1 && frames >= frame) clip->gotoAndStop(frame);
}

// --- the item index ----------------------------------------------------------------------------

void Engine::BuildItemIndex()
{
    // Ids and numbers alternate between bars: ANY and DOOR at positions 1 and 2 give "|ANY|
    // 1@|DOOR|   2@|". An item registered later has no entry until this runs again.
    std::string index = "|";
    for (objItem* item : Items) {
        if (item->ID == "STARTUP") continue;  // one per scene, all with the same id
        if (item->ID.find_first_of("|@") != std::string::npos) {
            scene_hooks::log(*this, "ERROR!!!: el id del item: " + item->ID +
                                        " contiene '|' o '@' y no se puede buscar");
            continue;
        }
        index += item->ID + "|" + indexNumber(item->Index) + "@|";
    }
    ItemIndex = std::move(index);
}

namespace {

// The number the index text holds after the '|' that ends an id at from: up
// to the next '@', leading spaces aside; -1 when there is none.
int numberAfter(std::string_view index, size_t from)
{
    const size_t mark = index.find('@', from);
    if (mark == std::string_view::npos) return -1;
    // from_chars does not skip blanks, so the padding from indexNumber has to come off first.
    std::string_view field = index.substr(from, mark - from);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    int number = -1;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    if (error != std::errc() || end != field.data() + field.size()) return -1;
    return number;
}

}  // namespace

// Gives the position of the first entry with this id, or -1 when the id is unknown or the index is
// not built. Case counts, and AddItem stores ids in upper case.
int Engine::FindItemIndex(std::string_view id) const
{
    if (ItemIndex.empty()) return -1;
    if (id.find_first_of("|@") == std::string_view::npos) {
        // Such an id is found where it stands between two '|' for the first
        // time: every id of the text is read once, into a hashed table.
        if (ItemNumbersText != ItemIndex) {
            // The table is rebuilt whenever the text differs from the one it was made from, so
            // replacing ItemIndex is enough to refresh it.
            ItemNumbers.clear();
            const std::string_view index = ItemIndex;
            for (size_t open = index.find('|'); open != std::string_view::npos;) {
                const size_t close = index.find('|', open + 1);
                if (close == std::string_view::npos) break;
                const std::string_view segment = index.substr(open + 1, close - open - 1);
                // A segment with '@' is a number field, not an id. Of a repeated id the first
                // entry stays, the same one a plain search of the text would find.
                if (segment.find('@') == std::string_view::npos && !ItemNumbers.contains(segment))
                    ItemNumbers.emplace(std::string(segment), numberAfter(index, close + 1));
                open = close;
            }
            ItemNumbersText = ItemIndex;
        }
        const auto it = ItemNumbers.find(id);
        return it == ItemNumbers.end() ? -1 : it->second;
    }
    const std::string key = "|" + std::string(id) + "|";
    const size_t at = ItemIndex.find(key);
    if (at == std::string::npos) return -1;
    return numberAfter(ItemIndex, at + key.size());
}

// Reserved words are tried before ids. TARGET and DRAGGED_ITEM are special only when the task has
// an owning flow; otherwise they go through the ordinary lookup. The unnamed second parameter is
// ignored.
objItem* Engine::FindItem(std::string_view reference, std::string_view, Task* task)
{
    if (reference == "CURRENT_CHARACTER" || reference == "PLAYER") return curScene ? curScene->CurCharacterItem : nullptr;
    if (task && task->OwnerFlow) {
        if (reference == "TARGET") return task->OwnerFlow->TargetItem;
        if (reference == "DRAGGED_ITEM") return task->OwnerFlow->DragItem;
    }
    const DynValue resolved = ResolveDynamicVars(reference);
    if (!resolved.isText()) return nullptr;
    // The number comes from a text: only a registered position gives an item.
    return Items[FindItemIndex(resolved.text)];
}

// --- loading step 4 -------------------------------------------------------------------------------

void Engine::InitScenesBatch()
{
    // Batches count from 1. With a size of 5, batch 2 covers scenes 6 to 10, and of 21 scenes
    // batch 5 covers just the last; a later batch does nothing. curSceneBatch is not advanced
    // here.
    if (curSceneBatch < 1 || SceneBatchSize < 1) return;
    const int first = SceneBatchSize * (curSceneBatch - 1) + 1;
    const int last = std::min(SceneBatchSize * curSceneBatch, Scenes.count());
    for (int at = first; at <= last; ++at) {
        Escena* scene = Scenes[at];
        // Once both sizes are positive, Escena::Geometry uses them in place of the ones derived
        // from the bounds, so changing them after InitMap leaves grids sized for other cells.
        scene->CellWidth = scene->FineGrid ? 4 : 7;
        scene->CellHeight = scene->FineGrid ? 3 : 5;
        scene->BuildSortCharacters();
        for (objItem* item : scene->Items) {
            if (item->IsCharacter && item->mc && item->mc->name() == StartCharacterMovieName) {
                scene->ChangeCharacter(item->ID, true, false);
                break;
            }
        }
    }
}
