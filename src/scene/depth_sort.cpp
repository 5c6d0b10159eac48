// Depth sorting: keeps the drawing order of a scene's clips right while its
// characters walk and its items move. It never rebuilds the whole order: for
// each item it decides on which side of the character the item belongs and
// moves only the clips on the wrong side, so the stacking the room's authors
// made by hand stays wherever no character is involved.
//
// Ordinary rooms sort one character at a time against their items (and let
// the touched sort rules restore their own order); MultiCharacter rooms
// interleave all their visible characters with the items of the main rule.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"

namespace {

constexpr const char* kDashes = "--------------------------------";  // 32

bool shows(const objItem* item) { return item && item->mc && item->mc->visible; }

// A character clip's foot box: its mcBlock, or the block its item stands in with.
Clip* footBox(Clip* character)
{
    if (!character) return nullptr;
    if (Clip* block = character->child("mcBlock")) return block;
    return character->links.Padre ? character->links.Padre->block() : nullptr;
}

}  // namespace

void Engine::CheckVisibility()
{
    if (VisibilityDisabled) return;
    Escena* scene = curScene;
    MultiCharacterMode = scene && scene->MultiCharacter && scene->nVisibleChars > 1;
    if (!scene) return;
    if (scene->MultiCharacter) {
        if (scene->UseMainRuleSort)
            scene->SortByMainRule();
        else
            SortBySlots(*scene);
        return;
    }
    if (nWalkingMovieCharacters() > 0) {
        // The list is copied: a sort never changes it, but the walkers are theirs.
        std::vector<MovieCharacterRecord*> walkers(WalkingMovieCharacters.begin(), WalkingMovieCharacters.end());
        for (MovieCharacterRecord* walker : walkers) {
            if (!walker) continue;
            CurWalkingMovie = walker->CurMovie;
            SortAgainstCharacter();
        }
        return;
    }
    CurWalkingMovie = scene->Personaje;
    SortAgainstCharacter();
}

void Engine::GetSortType(objItem& item, Clip* block, const platform::Rect& blockRect, bool force)
{
    if (CharacterAlwaysForward) {
        item.SortType = "FRONT";
        return;
    }
    if (CharacterAlwaysBackward || item.AlwaysForward) {
        item.SortType = "BACK";
        return;
    }
    if (item.AlwaysBackward) {
        item.SortType = "FRONT";
        return;
    }
    if (item.RectMovieRef.isEmpty) {
        writeLog("El item: " + item.ID + " tiene RectMovieRef=undefined .... GETSORTTYPE");
        item.SortType = "NONE";
        return;
    }
    bool hit = BlockMayTouch(blockRect, item.RectMovieRef);
    if (hit) {
        Clip* graph = item.graph();
        hit = graph && block && graph->hitTestObject(*block);
    }
    item.HitGraph = hit;
    const bool test = force || hit;
    if (test && item.HaveRule) {
        objItem& judge = item.ItemTableObject ? *item.ItemTableObject : item;
        item.SortType = judge.IsInFront(block, blockRect) ? "FRONT" : "BACK";
        return;
    }
    if (!test) {
        item.SortType = "NONE";
        return;
    }
    item.SortType = item.HitFrontBlocks(block) ? "FRONT" : "BACK";
}

void Engine::SortAgainstCharacter()
{
    Escena* scene = curScene;
    Clip* character = CurWalkingMovie;
    if (!character || !scene || !scene->Movie) return;
    Clip* container = scene->Movie;
    // A character of another scene (or one carried off) is not sorted
    // against this scene's items: its index here means nothing. (Told only
    // while the sort is logged: a walker elsewhere would say it every frame.)
    if (container->childIndex(character) < 0) {
        if (LogVisibility)
            writeLog("El personaje: " + character->name() + " no esta en la escena " + scene->Name +
                     " .... no se ordena su profundidad");
        return;
    }
    Clip* block = footBox(character);
    if (!block) return;
    const platform::Rect blockRect = block->getBounds(container);

    for (objItem* item : scene->GraphItems) {
        item->SortType = "NONE";
        item->SortValidated = !(item->mc && item->mc->name() != character->name() && item->mc->visible);
    }

    bool decided = false;
    std::vector<std::string> touchedRules;  // first-touched order
    for (objItem* item : scene->GraphItems) {
        if (item->SortValidated) continue;
        GetSortType(*item, block, blockRect, false);
        item->SortValidated = true;
        if (item->HaveRule && item->SortRule) item->SortRule->HasFrontCompuesto = false;
        if (item->SortType == "NONE") continue;
        decided = true;
        if (!item->HaveRule) continue;
        if (std::find(touchedRules.begin(), touchedRules.end(), item->RuleName) == touchedRules.end())
            touchedRules.push_back(item->RuleName);
        DepthSortRule* rule = scene->FindSortRule(item->RuleName);
        if (!rule || !rule->Strict) continue;
        // Touching one member of a strict rule gives every member a side.
        for (objItem* member : rule->Items) {
            if (member->SortType != "NONE") continue;
            GetSortType(*member, block, blockRect, true);
            member->SortValidated = true;
        }
    }
    if (!decided) return;

    for (int k = 1; k <= scene->nGraphItems(); ++k) {
        objItem* item = scene->GraphItems[k];
        if (!item->mc || item->mc == character) continue;
        const int itemIndex = container->childIndex(item->mc);
        const int characterIndex = container->childIndex(character);
        if (itemIndex < 0) continue;
        if (item->SortType == "FRONT" && itemIndex >= characterIndex) {
            container->swapChildrenAt(itemIndex, characterIndex);
            if (LogVisibility)
                writeLog("El item " + std::to_string(k) + " " + item->ID + " se manda detras del personaje");
        } else if (item->SortType == "BACK" && itemIndex < characterIndex) {
            container->setChildIndex(item->mc, container->numChildren() - 1);
            if (LogVisibility)
                writeLog("El item " + std::to_string(k) + " " + item->ID + " se cambia delante del personaje");
        }
    }
    LogDepthState("DESPUES DE SWAPDEPTHS POR SORTYPE");

    for (const std::string& name : touchedRules)
        if (DepthSortRule* rule = scene->FindSortRule(name); rule && rule->Enabled) rule->Process();
    LogDepthState("DESPUES SORT RULE Depths de los items y del personaje");
}

void Engine::LogDepthState(std::string_view title)
{
    if (!LogVisibility) return;
    const Clip* container = curScene ? curScene->Movie : nullptr;
    const int depth = container && CurWalkingMovie ? container->childIndex(CurWalkingMovie) : -1;
    writeLog(kDashes);
    writeLog("---------------LOG DE VISIBILIDAD-----------------");
    writeLog(title);
    writeLog("CurWalkingMovie.getDepth()=" + std::to_string(depth));
    writeLog("DETRAS");
    ListBySortType("FRONT");
    writeLog("DELANTE");
    ListBySortType("BACK");
}

void Engine::ListBySortType(std::string_view sortType)
{
    writeLog("SortType=" + std::string(sortType));
    const Clip* container = curScene ? curScene->Movie : nullptr;
    if (container) {
        std::vector<std::pair<int, const objItem*>> listed;
        for (const objItem* item : curScene->GraphItems)
            if (item->mc && item->SortType == sortType) listed.emplace_back(container->childIndex(item->mc), item);
        std::stable_sort(listed.begin(), listed.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [index, item] : listed)
            writeLog(" IterItem.ID= " + item->ID + " Depth=" + std::to_string(index));
    }
    writeLog(kDashes);
}

// --- the main-rule sort ------------------------------------------------------------------------------

namespace {

// Whether the character stands in front of the main rule's item.
bool characterInFront(objItem& item, objItem& character)
{
    if (item.AlwaysBackward) return true;
    if (item.AlwaysForward) return false;
    if (character.AlwaysForward) return true;
    if (character.AlwaysBackward) return false;
    return item.IsInFront(character.block(), character.RectMovieRef);
}

}  // namespace

void Escena::SortByMainRule()
{
    Clip* container = Movie;
    if (!container) return;
    const bool logging = engine.LogVisibility;

    // Front first: always in front, then by decreasing y, then always behind.
    // The exchanges leave equal-y characters in whatever order they produce.
    const int n = nSortCharacters();
    const auto yOf = [](const objItem* item) { return item->mc ? item->mc->y : 0.0; };
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            objItem* a = SortCharacters[i];
            objItem* b = SortCharacters[j];
            const bool exchange = (a->AlwaysForward != b->AlwaysForward || a->AlwaysBackward != b->AlwaysBackward)
                                      ? (b->AlwaysForward || a->AlwaysBackward)
                                      : yOf(b) > yOf(a);
            if (exchange) std::swap(SortCharacters.at(i), SortCharacters.at(j));
        }
    }

    SortedVisible.clear();
    if (logging) engine.writeLog("El orden de los caracteres es:");
    for (int i = 1; i <= n; ++i) {
        objItem* character = SortCharacters[i];
        // A character whose clip is not in this scene's clip has no place in its order.
        if (!shows(character) || container->childIndex(character->mc) < 0) continue;
        character->UpdateRectMovieRef();
        SortedVisible.add(character);
        if (logging)
            engine.writeLog("Visibles SortCharacters[" + std::to_string(i) + "].ID=" + character->ID);
    }

    // Placed clips stack downward from the top; the others keep their order below.
    int d = container->numChildren() - 1;
    int next = 1;
    const auto place = [&](Clip* clip) {
        if (container->childIndex(clip) < 0) return;
        container->setChildIndex(clip, d);
        --d;
    };

    if (DepthSortRule* rule = MainSortRule) {
        const int items = rule->nItems();
        for (int k = 1; k <= items; ++k) {
            objItem* item = rule->Items[k];
            if (!shows(item)) continue;
            while (next <= nSortedVisible()) {
                objItem* character = SortedVisible[next];
                if (logging)
                    engine.writeLog("El caracter " + character->ID + " podria estar delante del item " + item->ID);
                bool inFront = characterInFront(*item, *character);
                if (inFront && rule->LookAheadItems) {
                    // A later item that the character overlaps and stays behind
                    // wins over this one: the items up to it go in front.
                    int last = 0;
                    for (int j = k + 1; j <= items; ++j) {
                        objItem* later = rule->Items[j];
                        if (!shows(later) || later->AlwaysBackward) continue;
                        Clip* graph = later->graph();
                        Clip* block = character->block();
                        if (!graph || !block || !graph->hitTestObject(*block)) continue;
                        if (!later->IsInFront(block, character->RectMovieRef, true)) last = j;
                    }
                    if (last > 0) {
                        for (int m = k; m < last; ++m)
                            if (shows(rule->Items[m])) place(rule->Items[m]->mc);
                        k = last;
                        item = rule->Items[k];
                        inFront = false;
                        if (logging)
                            engine.writeLog("Se corrige con este item que esta al frente del caracter:" + item->ID);
                    }
                }
                if (!inFront) {
                    if (logging) engine.writeLog(item->ID + " está delante del caracter " + character->ID);
                    break;
                }
                if (logging) engine.writeLog("1..." + item->ID + " está detrás del caracter " + character->ID);
                place(character->mc);
                ++next;
            }
            place(item->mc);
        }
    }
    for (; next <= nSortedVisible(); ++next) place(SortedVisible[next]->mc);
}
