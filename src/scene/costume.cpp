// Costume rules: sub-clips of items and characters that show only while a
// condition on the game flags holds, and the moments they are re-applied.
#include <cctype>
#include <vector>

#include "engine/engine.h"
#include "engine/utilities.h"
#include "scene/costume.h"
#include "scene/disfraz.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"

namespace {

// Shows or hides sub-clips according to rules that pair a clip path with a condition on the game
// flags. The condition is parsed once, when the rule is built; each refresh then finds the
// sub-clip again, tests the condition and sets its visibility. Nothing here watches the flags, so
// a changed flag shows up only when one of the refresh methods is called. The engine lists the
// items and characters that own rules, so its sweeps visit only those. For characters, the
// matching copy in PrevScene is updated too, which keeps both scenes' clips alike.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        // The pieces are views into the caller's text, which must outlive them. Neighbouring
        // separators give an empty piece, and text without a separator comes back as one piece.
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

void setShown(Clip* clip, bool shown)
{
    // Accepts null, so callers can pass on the result of a path that led nowhere.
    if (clip && clip->visible != shown) clip->visible = shown;
}

}  // namespace

Clip* costume::subClip(Clip* owner, std::string_view path)
{
    if (!owner) return nullptr;
    Clip* at = owner;
    for (std::string_view level : split(path, '/')) {
        if (level.empty()) continue;
        at = at->child(level);
        if (!at) return nullptr;
    }
    // A path that names no level ends at the owner itself; returning null keeps a rule from hiding
    // the whole clip.
    return at == owner ? nullptr : at;
}

// --- one rule ------------------------------------------------------------------------------

Disfraz::Disfraz(std::string path, std::string condition) : MoviePath(std::move(path)), Action(std::move(condition))
{
    ParseConditions();
}

void Disfraz::ParseConditions()
{
    for (std::string_view piece : split(Action, ';')) {
        const std::vector<std::string_view> parts = split(piece, '@');
        // A piece without "@" is a flag that must be held: "PUSO_LENTES" becomes HAVE with that
        // value, while "DONTHAVE@LLEVA_POSTRE" splits into key and value. Only the value is
        // upper-cased, so keys must be written in capitals to match the checks.
        if (parts.size() == 1)
            Conditions.add({"HAVE", engine_text::upperCase(piece)});
        else
            Conditions.add({std::string(parts[0]), engine_text::upperCase(parts[1])});
    }
}

bool Disfraz::CheckConditions(const Engine& engine, const Clip* clip) const
{
    // All conditions must hold together; the first that fails decides the result.
    for (const auto& [key, value] : Conditions) {
        if (key == "HAVE") {
            if (!engine.HasAction(value)) return false;
        } else if (key == "DONTHAVE") {
            if (engine.HasAction(value)) return false;
        } else if (key == "FLIP") {
            if (!clip) return false;
            // A scale of exactly 0 passes both POSITIVE and NEGATIVE, as only the opposite sign is
            // refused.
            if (value == "POSITIVE" && clip->scaleX < 0) return false;
            if (value == "NEGATIVE" && clip->scaleX > 0) return false;
        }
    }
    return true;
}

// --- rules on items ---------------------------------------------------------------------------

void objItem::AddDisfraz(std::string_view path, std::string_view condition)
{
    if (!mc) {
        scene_hooks::log(engine, "FATAL ERROR: objItem.AddDisfraz El item: " + ID + " de la escena: " +
                                     (Scene ? Scene->Name : std::string()) +
                                     " no tiene un movie asociado o seguramente ya se elimino el movie y quedó el "
                                     "código en vano!!!");
        return;
    }
    // Both lists are told on every rule added; the engine's ignores an item ID it already has, so
    // an item with several rules is swept once.
    engine.AddDisfrazItem(this);
    if (Scene) Scene->AddDisfrazItem(this);
    Disfraces.push_back(std::make_unique<Disfraz>(Engine::DotsToSlashes(path), std::string(condition)));
}

void objItem::RefreshDisfraces(bool)
{
    if (!mc) return;
    for (const auto& rule : Disfraces) {
        std::vector<Clip*> targets;
        if (mc->visible) {
            targets.push_back(costume::subClip(mc, rule->MoviePath));
            Escena* leaving = engine.PrevScene;
            // Only character items have a counterpart looked up by name in the scene being left.
            // Either lookup may yield null, which setShown ignores.
            if (IsCharacter && leaving && leaving->Movie)
                targets.push_back(costume::subClip(leaving->Movie->child(mc->name()), rule->MoviePath));
        } else {
            // A hidden item outside the inventory keeps its sub-clips as they are.
            if (!InInventory) return;
            // A hidden inventory item is seen through its show and drag copies, so the rule is
            // applied to those and not to the item's own clip.
            targets.push_back(costume::subClip(engine.InventoryShowCopy(*this), rule->MoviePath));
            targets.push_back(costume::subClip(engine.InventoryDragCopy(*this), rule->MoviePath));
        }
        const bool holds = rule->CheckConditions(engine, nullptr);  // FLIP never holds for an item
        for (Clip* target : targets) setShown(target, holds);
    }
}

// --- rules on characters ------------------------------------------------------------------------

void MovieCharacterRecord::RefreshDisfraces(Engine& engine)
{
    for (const auto& rule : Disfraces) {
        // The Padre link is read just below, so a character without a current clip, or whose clip
        // has no item, is left untouched.
        if (!CurMovie || !CurMovie->links.Padre) return;
        Clip* oldCopy = nullptr;
        Escena* leaving = engine.PrevScene;
        if (CurMovie->links.Padre->IsCharacter && leaving && leaving->Movie)
            oldCopy = costume::subClip(leaving->Movie->child(MovieName), rule->MoviePath);
        Clip* target = costume::subClip(CurMovie, rule->MoviePath);
        // A path missing from the current clip skips the rule altogether, including the copy in
        // the scene being left.
        if (!target) continue;
        // The live clip is passed so that FLIP can read its sign; a refresh must therefore follow
        // any change of flip to show the right costume.
        const bool holds = rule->CheckConditions(engine, CurMovie);
        setShown(target, holds);
        setShown(oldCopy, holds);
    }
}

// --- the engine's lists and refreshes ----------------------------------------------------------------

void Engine::AddDisfrazItem(objItem* item)
{
    if (!item) return;
    for (objItem* listed : DisfrazItems)
        if (listed->ID == item->ID) return;
    DisfrazItems.add(item);
}

void Engine::AddDisfrazCharacter(MovieCharacterRecord* record)
{
    if (!record) return;
    for (MovieCharacterRecord* listed : DisfrazCharacters)
        if (listed->MovieName == record->MovieName) return;
    DisfrazCharacters.add(record);
}

void Engine::RefreshAllDisfraces(std::string_view, bool force, MovieCharacterRecord* record, objItem* item)
{
    // A given record or item narrows the call to that one owner, with the record taking
    // precedence. In both cases force plays no part; it matters only to the full sweep below.
    if (record) {
        if (record->nDisfraces() > 0) record->RefreshDisfraces(*this);
        return;
    }
    if (item) {
        if (item->nDisfraces() > 0) item->RefreshDisfraces();
        return;
    }
    for (objItem* listed : DisfrazItems) {
        Clip* clip = listed->mc;
        if (!clip) continue;
        Clip* graph = clip->child("mcGraph");
        // Without force, only items that are animating, themselves or through their mcGraph, are
        // refreshed. Visibility is not tested here, since a hidden item may still have inventory
        // copies to update.
        if (force || clip->links.IsAnimating || (graph && graph->links.IsAnimating)) listed->RefreshDisfraces();
    }
    for (MovieCharacterRecord* listed : DisfrazCharacters) {
        Clip* clip = listed->CurMovie;
        if (clip && clip->visible && (force || clip->links.IsAnimating)) listed->RefreshDisfraces(*this);
    }
}

void Engine::RefreshDisfrazCharacters()
{
    for (MovieCharacterRecord* listed : DisfrazCharacters) {
        Clip* clip = listed->CurMovie;
        // Unlike the sweep above, this ignores animation: a visible character of the current scene
        // is refreshed even when standing still.
        if (clip && clip->visible && listed->CurrentScene == curScene) listed->RefreshDisfraces(*this);
    }
}

void Engine::RefreshRecordDisfraces(MovieCharacterRecord& record) { record.RefreshDisfraces(*this); }
