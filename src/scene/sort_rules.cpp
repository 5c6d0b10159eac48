// Sort rules (a room's authored front-to-back order among some of its items)
// and the slot sort, which files each character of a MultiCharacter room into
// the gap between two members of every rule and then stacks members and
// characters from the back to the front.
#include <memory>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

namespace {

bool shows(const objItem* item) { return item && item->mc && item->mc->visible; }

// Gives the clip the highest index of the container (nothing for a clip that is not its child).
void toTop(Clip* container, Clip* clip)
{
    if (container && clip && container->childIndex(clip) >= 0) container->bringToFront(clip);
}

// A missing item or clip counts as y 0, so the sort in SortSlot::Process needs no null checks.
double yOf(const objItem* item) { return item && item->mc ? item->mc->y : 0; }

bool hits(const Clip* a, const Clip* b) { return a && b && a->hitTestObject(*b); }

}  // namespace

// --- slots ---------------------------------------------------------------------------------------

void SortSlot::Process(Clip* container)
{
    const int n = nCharacters();
    if (n == 0) return;
    if (n > 1) {
        // Sorts by ascending y: 300, 120, 200 becomes 120, 300, 200 after the first round and 120,
        // 200, 300 after the second.
        for (int i = 1; i < n; ++i)
            for (int j = i; j <= n; ++j)
                if (yOf(Characters[i]) > yOf(Characters[j])) std::swap(Characters.at(i), Characters.at(j));
    }
    // Each lift goes above the one before, so the character with the greatest y ends in front.
    // AlwaysBackward characters are not lifted and stay under whatever is.
    for (objItem* character : Characters)
        if (character && !character->AlwaysBackward) toTop(container, character->mc);
    // A second pass puts AlwaysForward characters above the rest of the slot, whatever their y.
    for (objItem* character : Characters)
        if (character && character->AlwaysForward) toTop(container, character->mc);
}

// --- rules ---------------------------------------------------------------------------------------

DepthSortRule::DepthSortRule(std::string name, Escena* scene) : Name(std::move(name)), Scene(scene) { AddSlot(); }

// The constructor adds one slot and AddItem one per member, so n members have slots 0 to n: slot 0
// lies in front of member 1, slot n behind member n.
SortSlot* DepthSortRule::AddSlot()
{
    Slots.push_back(std::make_unique<SortSlot>(this));
    return Slots.back().get();
}

void DepthSortRule::ClearSlots()
{
    for (auto& slot : Slots) slot->Clear();
}

// SortBySlots calls this on each rule first; otherwise characters filed by the previous sort would
// still be in the slots.
void DepthSortRule::Reset()
{
    ClearSlots();
    Activated = false;
}

// An item remembers a single rule, so when two rules mark it the later one wins.
void DepthSortRule::mark(objItem& item)
{
    item.HaveRule = true;
    item.RuleName = Name;
    item.SortRule = this;
}

void DepthSortRule::MarkItems()
{
    for (objItem* item : Items)
        if (item) mark(*item);
}

void DepthSortRule::AddItem(std::string_view id)
{
    if (!Scene) return;
    objItem* item = Scene->FindItem(id);
    if (!item) {
        Scene->engine.writeLog("SORTRULE WARNING!!!: EL ITEM: " + std::string(id) +
                               " NO PERTENECE A LA ESCENA:" + Scene->Name);
        return;
    }
    if (!item->mc) {
        Scene->engine.writeLog("SORTRULE WARNING!!!: EL ITEM: " + std::string(id) +
                               " NO tiene un movie en la escena:" + Scene->Name);
        return;
    }
    // A refused item returns before this point, which keeps the slots one more than the members.
    AddSlot();
    // The table is looked up now, so it has to be in the scene before this item joins the rule.
    if (!item->ItemTable.empty()) item->ItemTableObject = Scene->FindItem(item->ItemTable);
    Items.add(item);
    if (Enabled) mark(*item);
}

// Puts earlier members in front of later ones by swapping child indices within the scene clip.
// Hidden members keep their place.
void DepthSortRule::Process()
{
    Clip* container = Scene ? Scene->Movie : nullptr;
    if (!container) return;
    const bool compareSides = Strict || Scene->engine.MultiCharacterMode;
    const int n = nItems();
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            objItem* a = Items[i];
            objItem* b = Items[j];
            if (!shows(a) || !shows(b)) continue;
            const int ia = container->childIndex(a->mc);
            const int ib = container->childIndex(b->mc);
            // Only a pair in the wrong order is swapped: with a at index 2 and b at 5, a moves to
            // 5 and b to 2. A negative index means the clip is not a direct child of the scene.
            if (ia < 0 || ib < 0 || ia >= ib) continue;
            // In strict or multi-character mode, members with different SortType values are never
            // swapped with each other.
            if (compareSides && a->SortType != b->SortType) continue;
            container->swapChildrenAt(ia, ib);
        }
    }
}

// --- the slot sort ---------------------------------------------------------------------------------

namespace {

// Marks the members of the rule that the character (its foot box and bounds)
// touches, directly or through another character standing on it; true when
// any member is touched.
bool touchMembers(Escena& scene, DepthSortRule& rule, objItem& character, Clip* block, const platform::Rect& rect)
{
    if (rule.ProcessAllItems) {
        for (objItem* m : rule.Items) {
            // Counting each member as a direct hit makes SortBySlots examine the whole list, even
            // after it has found a slot.
            m->HitCharacterSortRule = m->HitCharacterSortRuleDirect = true;
            m->HitCharacterSortRuleIndirect = false;
        }
        return rule.nItems() > 0;
    }
    bool touched = false;
    for (objItem* m : rule.Items)
        m->HitCharacterSortRule = m->HitCharacterSortRuleDirect = m->HitCharacterSortRuleIndirect = false;
    for (objItem* m : rule.Items) {
        if (!m->mc) continue;
        // The rectangle test comes first to spare the hit test on the graphic. Touching mcFront
        // counts only for members with HitFrontVisibility.
        const bool direct =
            (!m->RectMovieRef.isEmpty && BlockMayTouch(rect, m->RectMovieRef) && hits(m->graph(), block)) ||
            (m->HitFrontVisibility && hits(m->mc->child("mcFront"), block));
        if (direct) m->HitCharacterSortRule = m->HitCharacterSortRuleDirect = touched = true;
    }
    // Indirect contact goes one step: another character must touch this one and the member.
    // Members already hit are skipped and so keep their direct mark.
    for (objItem* other : scene.SortCharacters) {
        if (!other || other->ID == character.ID || !hits(other->block(), block)) continue;
        for (objItem* m : rule.Items) {
            if (m->HitCharacterSortRule || !hits(m->graph(), other->block())) continue;
            m->HitCharacterSortRule = m->HitCharacterSortRuleIndirect = touched = true;
        }
    }
    return touched;
}

}  // namespace

// Files each visible character into one slot of every rule, then rebuilds the stacking by lifting
// clips to the top from back to front. What is lifted last ends in front, so the order of the
// closing loops matters.
void Engine::SortBySlots(Escena& scene)
{
    Clip* container = scene.Movie;
    if (!container) return;
    for (DepthSortRule* rule : scene.SortRules) rule->Reset();

    for (objItem* character : scene.SortCharacters) {
        if (!shows(character)) continue;
        Clip* block = character->block();
        if (!block) continue;
        // Bounds are taken in the scene clip's coordinates for the comparisons with the members.
        const platform::Rect rect = block->getBounds(container);
        if (character->AlwaysForward) {
            for (DepthSortRule* rule : scene.SortRules) rule->Slot(0)->AddCharacter(character);
            if (LogSortSlots) writeLog(character->ID + "....Lo mandamos al frente(Slot 0)porque AlwaysForward=true");
            continue;
        }
        if (character->AlwaysBackward) {
            for (DepthSortRule* rule : scene.SortRules) rule->Slot(rule->nItems())->AddCharacter(character);
            if (LogSortSlots)
                writeLog(character->ID + "....Lo mandamos al fondo(último slot)porque AlwaysBackward=true");
            continue;
        }
        for (DepthSortRule* rule : scene.SortRules) {
            const bool ruleTouched = touchMembers(scene, *rule, *character, block, rect);
            bool found = false;
            bool behindAll = true;
            int slot = 0;
            for (int p = 1; p <= rule->nItems(); ++p) {
                objItem* m = rule->Items[p];
                // Until a slot is found, touched members are examined, or all of them if none is
                // touched. After that only direct hits can still change the result.
                const bool examined =
                    (!found || m->HitCharacterSortRuleDirect) && (m->HitCharacterSortRule || !ruleTouched);
                if (!examined) continue;
                const bool inFront = m->IsInFront(block, rect);
                if (inFront && !found) {
                    // Being in front of member p means slot p - 1. If the character is behind
                    // member 1 and in front of member 2, it goes into slot 1, between them.
                    slot = p - 1;
                    found = true;
                    behindAll = false;
                    if (LogSortSlots) writeLog("El caracter :" + character->ID + " esta delante de :" + m->ID);
                } else if (!inFront && found) {
                    // A direct hit that the character stands behind reopens the search. The slot
                    // chosen so far remains unless a later member gives a new one.
                    found = false;
                    if (LogSortSlots)
                        writeLog("Está detrás de un item de choque directo con front compuesto. "
                                 "volvemos a foja cero!!!!");
                }
            }
            // behindAll survives only if no examined member had the character in front of it. With
            // no members, this gives slot 0.
            if (behindAll) {
                slot = rule->nItems();
                if (LogSortSlots)
                    writeLog("El caracter :" + character->ID +
                             " esta detras de todos los items va al fondo (último slot)");
            }
            rule->Slot(slot)->AddCharacter(character);
        }
    }

    // AlwaysBackward members are lifted first, so everything lifted afterwards covers them.
    for (DepthSortRule* rule : scene.SortRules)
        for (int k = rule->nItems(); k >= 1; --k)
            if (objItem* m = rule->Items[k]; shows(m) && m->AlwaysBackward) toTop(container, m->mc);
    // For two members the order is slot 2, member 2, slot 1, member 1, slot 0. A character is
    // filed in every rule, so the last rule to lift it settles its place.
    for (DepthSortRule* rule : scene.SortRules) {
        for (int k = rule->nItems(); k >= 1; --k) {
            rule->Slot(k)->Process(container);
            objItem* m = rule->Items[k];
            if (!m->AlwaysBackward && !m->AlwaysForward) toTop(container, m->mc);
        }
        rule->Slot(0)->Process(container);
    }
    // AlwaysForward members were skipped above and are lifted last, over the characters too.
    for (DepthSortRule* rule : scene.SortRules)
        for (int k = rule->nItems(); k >= 1; --k)
            if (objItem* m = rule->Items[k]; shows(m) && m->AlwaysForward) toTop(container, m->mc);
}
