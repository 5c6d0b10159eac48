// DECIDE and the condition language: terms KEY@VALUE joined by ";", all of
// which must hold, tested left to right. The first branch that holds (or
// ELSE) has its target launched, then the DECIDE task finishes; when none
// holds the engine stops.
#include <cctype>
#include <cmath>

#include "engine/main_document.h"
#include "platform/stage.h"
#include "engine/engine.h"
#include "engine/utilities.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/command_registry.h"
#include "script/conditions.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

// toNumber answers NaN for text that is no number, so that is the whole test; DynVarCompare uses
// it to choose between text and number comparison.
bool isNumber(std::string_view text) { return !std::isnan(engine_text::toNumber(text)); }

// The stage position of a clip's origin.
platform::Point originOf(const Clip& clip) { return clip.localToGlobal({0, 0}); }

// What one EvaluateBranch call hands to its terms. It holds references only, so it must not
// outlive that call, and writing stopAll here writes straight into the caller's flag.
struct TermContext {
    Engine& e;
    Task& task;
    const TaskBranch& branch;
    bool& stopAll;
};

// The branch's named character wins; without a name it is the scene's current one. A name that is
// not found gives null and does not fall back to the current character.
objItem* characterItem(TermContext& c)
{
    if (!c.branch.CharacterName.empty()) return c.e.FindItem(c.branch.CharacterName, {}, &c.task);
    return c.e.curScene ? c.e.curScene->CurCharacterItem : nullptr;
}

// Same choice as characterItem, but for the clip: an unnamed branch takes Personaje straight from
// the scene, with no item needed. Null means no scene, no such item or an item without a clip.
Clip* characterClip(TermContext& c)
{
    if (!c.branch.CharacterName.empty()) {
        objItem* item = c.e.FindItem(c.branch.CharacterName, {}, &c.task);
        return item ? item->mc : nullptr;
    }
    return c.e.curScene ? c.e.curScene->Personaje : nullptr;
}

// The zone of HIT_CHAR and the pointer tests: the branch's clip, its first
// clip, the value from the root, the value inside the scene clip.
Clip* zoneClip(TermContext& c, std::string_view value)
{
    auto fromRoot = [&](std::string_view path) { return c.e.FindClipFromRoot(path); };
    if (Clip* z = fromRoot(c.branch.MovieName)) return z;
    if (Clip* z = fromRoot(c.branch.MovieNameA)) return z;
    if (Clip* z = fromRoot(value)) return z;
    if (!value.empty() && c.e.curScene && c.e.curScene->Movie) return c.e.curScene->Movie->findPath(value);
    return nullptr;
}

// Compares x and y as the clips hold them, without the stage conversion of originOf, so both clips
// need a common coordinate space. The limits are inclusive: with DeltaX 5, x of 100 and 105 match
// and 106 does not.
bool withinTolerance(const Clip& a, const Clip& b, const TaskBranch& branch)
{
    return std::fabs(a.x - b.x) <= branch.DeltaX && std::fabs(a.y - b.y) <= branch.DeltaY;
}

bool dynvarTerm(TermContext& c, const std::string& value)
{
    // The order matters: the first operator of this table found anywhere in the text decides the
    // split, wherever it stands. With ">" ahead of ">=", "HP>=10" would split into "HP" and "=10"
    // instead of "HP" and "10".
    static const char* const kOperators[] = {"!=", ">=", "<=", ">", "<", "==", "="};
    for (const char* op : kOperators) {
        const size_t at = value.find(op);
        if (at == std::string::npos) continue;
        const std::string name = value.substr(0, at);
        std::string rest = value.substr(at + std::char_traits<char>::length(op));
        // A value with several of this operator uses only the first two pieces.
        if (const size_t more = rest.find(op); more != std::string::npos) rest.resize(more);
        // An unset variable is compared as empty text, and so is an operand that does not resolve
        // to text. The name is used exactly as cut, spaces included.
        const std::string left = c.e.GetDynamicVar(name, &c.task).value_or(std::string());
        const DynValue operand = c.e.ResolveDynamicVars(rest, &c.task);
        const std::string right = operand.isText() ? operand.text : std::string();
        return DynVarCompare(left, op, right);
    }
    c.e.writeLog("No se detectó el operador de la condicional de variable: " + value);
    return false;
}

// Tests one term, with the value already expanded by EvaluateBranch. Keys match exactly, case
// included. False means either "does not hold" or "could not be tested", so for many key pairs the
// negated key is not the complement of the other: both fail when their clip, item or scene is
// missing. Only stopAll tells the caller to give up altogether.
bool term(TermContext& c, std::string_view key, std::string value)
{
    Engine& e = c.e;
    // An empty key holds, so an empty condition or one that ends in ";" does not fail on its last,
    // empty piece.
    if (key.empty() || key == "ELSE") return true;
    if (key == "HAVE") return e.HasAction(engine_text::upperCase(value));
    if (key == "DONTHAVE") return !e.HasAction(engine_text::upperCase(value));
    if (key == "HAVE_FAMILY" || key == "DONTHAVE_FAMILY") {
        ItemFamily* family = e.FindItemFamily(engine_text::upperCase(value));
        // An unknown family counts as incomplete, so DONTHAVE_FAMILY holds for it.
        const bool complete = family && family->IsComplete();
        return key == "HAVE_FAMILY" ? complete : !complete;
    }
    if (key == "FREE_FLOW_RUNNING") return e.nFreeFlows() > 0;
    // One blocked kind of input or a single entry in one of the disabled lists is enough for this
    // to hold.
    if (key == "MOUSE_IS_BLOCKED")
        return e.WalkBlocked || e.MenuSceneBlocked || e.InventoryBlocked || e.SceneDragBlocked ||
               e.InventoryDragBlocked || !e.DisabledMenuItems.empty() || !e.NotDraggableItems.empty() ||
               !e.DisabledSceneDragItems.empty() || !e.DisabledInventoryDragItems.empty();
    if (key == "MOUSE_STATE_GLOBAL") return !e.MouseStateCharacterMode;
    if (key == "MOUSE_STATE_CHARACTER") return e.MouseStateCharacterMode;
    if (key == "TIMER_RUNNING") return e.TimerRunning;
    if (key == "IS_FROZEN") {
        objItem* item = e.FindItem(engine_text::upperCase(value));
        if (!item) {
            e.writeLog("IS_FROZEN No existe el item: " + value + " en la escena actual!!!!! REVISAR!!!");
            return false;
        }
        return item->Frozen;
    }
    if (key == "ORIENTATION_DESIGN" || key == "NOT_ORIENTATION_DESIGN") {
        objItem* item = e.FindItem(engine_text::upperCase(value));
        if (!item || !item->mc) return false;
        // Only the sign of the scale counts, not its size: a clip that started at 1 and is now 0.5
        // still has its design orientation, at -1 it is mirrored. A scale of 0 counts with the
        // negative ones.
        const bool same = (item->mc->scaleX > 0) == (item->StartXScale > 0);
        return key == "ORIENTATION_DESIGN" ? same : !same;
    }
    if (key == "CURDELAY_IS") return e.curFlowFriend && e.curFlowFriend->Name == value;
    if (key == "CANCELED_DELAY_IS") return e.CanceledDelay && e.CanceledDelay->Name == value;
    if (key == "CHAR_ORIENTATION" || key == "CHAR_POSITION") {
        const size_t eq = value.find('=');
        // The value must be CLIP=POSITION with exactly one "="; otherwise the term just fails. A
        // well-formed value whose clip has no item in the scene is fatal instead and stops
        // everything.
        if (eq == std::string::npos || value.find('=', eq + 1) != std::string::npos) return false;
        const std::string clipName = value.substr(0, eq);
        objItem* item = e.curScene ? e.curScene->FindItemByMovie(clipName) : nullptr;
        if (!item || !item->mc) {
            e.FatalError("FATAL ERROR!!! ... el caracter : " + clipName + " no existe en la escena actual");
            c.stopAll = true;
            return false;
        }
        return e.LastPositionOf(*item->mc) == value.substr(eq + 1);
    }
    if (key == "DYNVAR") return dynvarTerm(c, value);
    if (key == "DYNVAR_IS" || key == "DYNVAR_ISNOT") {
        const size_t eq = value.find('=');
        // Without "=" there is nothing to compare: DYNVAR_IS fails and DYNVAR_ISNOT holds.
        if (eq == std::string::npos) return key == "DYNVAR_ISNOT";
        const std::string left = e.GetDynamicVar(value.substr(0, eq), &c.task).value_or(std::string());
        const DynValue operand = e.ResolveDynamicVars(value.substr(eq + 1), &c.task);
        // An operand that is not text never equals the variable, even an empty one, whereas
        // dynvarTerm treats it as empty text. EvaluateBranch has upper-cased the name and operand;
        // the variable's own value is compared as it comes.
        const bool equal = operand.isText() && left == operand.text;
        return key == "DYNVAR_IS" ? equal : !equal;
    }
    if (key == "MOVIE_IS_WALKABLE" || key == "MOVIE_ISNOT_WALKABLE") {
        Clip* clip = e.curScene && e.curScene->Movie ? e.curScene->Movie->findPath(value) : nullptr;
        if (!clip) return false;
        // Only the clip's origin is tested against the walkable area, not its whole shape.
        const platform::Point p = originOf(*clip);
        const bool walkable = e.PointIsWalkableInScene(p.x, p.y);
        return key == "MOVIE_IS_WALKABLE" ? walkable : !walkable;
    }
    if (key == "TARGETITEM_IS_WALKABLE" || key == "TARGETITEM_ISNOT_WALKABLE") {
        objItem* item = e.FindItem(engine_text::upperCase(value));
        // The point tested is the origin of the item's mcTarget child, not that of the item
        // itself; without that child both keys fail.
        Clip* target = item && item->mc ? item->mc->child("mcTarget") : nullptr;
        if (!target) return false;
        const platform::Point p = originOf(*target);
        const bool walkable = e.PointIsWalkableInScene(p.x, p.y);
        return key == "TARGETITEM_IS_WALKABLE" ? walkable : !walkable;
    }
    if (key == "IN_SCENE") return e.curScene && e.curScene->Name == engine_text::upperCase(value);
    // With no current scene the NOT_ keys hold, here and for the scene family, while the positive
    // ones fail.
    if (key == "NOT_IN_SCENE") return !e.curScene || e.curScene->Name != engine_text::upperCase(value);
    if (key == "PREVIOUS_SCENE") return e.PrevScene && e.PrevScene->Name == engine_text::upperCase(value);
    if (key == "IN_SCENE_FAMILY") return e.curScene && e.curScene->SceneGroupName == engine_text::upperCase(value);
    if (key == "NOT_IN_SCENE_FAMILY") return !e.curScene || e.curScene->SceneGroupName != engine_text::upperCase(value);
    if (key == "CHARACTER_IN_CURSCENE" || key == "CHARACTER_NOTIN_CURSCENE") {
        Escena* scene = e.GetCharacterScene(value);
        if (!scene) return false;
        return key == "CHARACTER_IN_CURSCENE" ? scene == e.curScene : scene != e.curScene;
    }
    if (key == "CURCHAR_IS" || key == "CURCHAR_ISNOT") {
        Clip* active = e.curScene ? e.curScene->Personaje : nullptr;
        if (!active) return false;
        return key == "CURCHAR_IS" ? active->name() == value : active->name() != value;
    }
    if (key == "CURCHAR_HAS_ITEM") {
        Clip* active = e.curScene ? e.curScene->Personaje : nullptr;
        return active && e.Inventory.IsOwnedBy(active->name(), e.FindItem(value));
    }
    if (key == "CURCHAR_IS_VISIBLE" || key == "CURCHAR_IS_NOT_VISIBLE") {
        Clip* active = e.curScene ? e.curScene->Personaje : nullptr;
        if (!active) return false;
        return key == "CURCHAR_IS_VISIBLE" ? active->visible : !active->visible;
    }
    // Only the game's language is upper-cased, so the condition has to give its value in capitals.
    if (key == "LANGUAGE_IS") return e.main && engine_text::upperCase(e.main->Language) == value;
    if (key == "TARGET_ITEM") {
        Flow* flow = c.task.OwnerFlow;
        return flow && flow->TargetItem && flow->TargetItem->ID == value;
    }
    if (key == "DRAGGED_ITEM") {
        Flow* flow = c.task.OwnerFlow;
        return flow && flow->DragItem && flow->DragItem->ID == value;
    }
    if (key == "MATCHXY_CHAR") {
        Clip* clip = e.curScene && e.curScene->Movie ? e.curScene->Movie->child(value) : nullptr;
        Clip* character = characterClip(c);
        return clip && character && withinTolerance(*clip, *character, c.branch);
    }
    if (key == "MATCHXY_MOVIES") {
        Clip* a = e.FindClipFromRoot(c.branch.MovieNameA);
        Clip* b = e.FindClipFromRoot(c.branch.MovieNameB);
        return a && b && withinTolerance(*a, *b, c.branch);
    }
    if (key == "HIT_CHAR" || key == "DONTHIT_CHAR") {
        Clip* zone = zoneClip(c, value);
        // A missing zone stops all flows for both keys, whereas a missing character further down
        // only fails the term.
        if (!zone) {
            c.stopAll = true;
            return false;
        }
        objItem* named = c.branch.CharacterName.empty() ? nullptr : characterItem(c);
        // A named character in another scene cannot hit the zone. DONTHIT_CHAR skips this check
        // and goes on to test the position of that character's clip.
        if (key == "HIT_CHAR" && named && named->Scene != e.curScene) return false;
        Clip* character = characterClip(c);
        if (!character) return false;
        const platform::Point p = originOf(*character);
        const bool hit = zone->hitTestPoint(p.x, p.y, true);
        return key == "HIT_CHAR" ? hit : !hit;
    }
    if (key == "DEPTH_ITEM_GREATER_THAN_CHAR" || key == "DEPTH_ITEM_LESS_THAN_CHAR") {
        objItem* item = e.FindItem(c.branch.ItemName, {}, &c.task);
        Clip* character = characterClip(c);
        if (!item || !item->mc || !item->mc->parent() || !character || !character->parent()) return false;
        // Each depth is an index within the clip's own parent, so the two are only comparable as
        // stacking order when the parents are the same. Both keys accept equality: 4 against 4
        // satisfies either one.
        const int itemDepth = item->mc->parent()->childIndex(item->mc);
        const int charDepth = character->parent()->childIndex(character);
        return key == "DEPTH_ITEM_GREATER_THAN_CHAR" ? itemDepth >= charDepth : itemDepth <= charDepth;
    }
    if (key == "MENUSCENE_STATE") {
        if (value == "ENABLED") return !e.MenuSceneBlocked;
        if (value == "DISABLED") return e.MenuSceneBlocked;
        // A value other than ENABLED or DISABLED holds, as an unknown key does.
        return true;
    }
    if (key == "MOUSE_OVER_MOVIE" || key == "MOUSE_NOT_OVER_MOVIE") {
        Clip* clip = zoneClip(c, value);
        if (!clip) {
            e.writeLog("NO SE HA DEFINIDO EL MOVIE PARA " + std::string(key) + " !!!!!!");
            return false;
        }
        // UseLiveMouse picks the current pointer position; otherwise the stored release position
        // is tested, which need not be where the pointer is now.
        const double x = c.branch.UseLiveMouse ? e.MouseX : e.ReleaseXMouse;
        const double y = c.branch.UseLiveMouse ? e.MouseY : e.ReleaseYMouse;
        const bool over = clip->hitTestPoint(x, y, true);
        return key == "MOUSE_OVER_MOVIE" ? over : !over;
    }
    if (key == "HAVE_TOUCH_SCREEN") return e.TouchMode;
    if (key == "HAVE_MOBILE_DEVICE") return e.main && e.main->IsInstalledApp;
    if (key == "HAVE_SOUND_ENABLED") return e.AudioDetected;
    if (key == "TEST_VERSION") return e.main && e.main->TestVersion;
    return true;  // an unknown key holds
}

}  // namespace

bool DynVarCompare(std::string_view left, std::string_view op, std::string_view right)
{
    // "!=" between texts compares them as texts: "abc" != "abc" is false.
    if (op == "!=" && (!isNumber(left) || !isNumber(right))) return left != right;
    // A comparison that yields no result counts as false, so the term fails.
    return Engine::CompareValues(left, op, right).value_or(false);
}

// Cuts the condition at each ";" and stops at the first term that fails, so later terms are not
// run and their logs or fatal errors do not occur. stopAll is only ever set here, never cleared:
// the caller must pass it in as false. A false result can also mean a stop or a finished game, so
// check those before trying another branch.
bool EvaluateBranch(Task& task, const TaskBranch& branch, bool& stopAll)
{
    Engine& e = *task.engine;
    TermContext context{e, task, branch, stopAll};
    std::string_view text = branch.Condition;
    while (true) {
        const size_t cut = text.find(';');
        const std::string_view piece = text.substr(0, cut);
        const size_t at = piece.find('@');
        // Only the first "@" separates, so a value may contain more of them. A piece without "@"
        // is all key with an empty value, as in TIMER_RUNNING.
        const std::string_view key = piece.substr(0, at);
        std::string value = at == std::string_view::npos ? std::string() : std::string(piece.substr(at + 1));
        // DYNVAR_IS alone is upper-cased as written; DYNVAR_ISNOT is expanded first.
        if (key != "DYNVAR_IS") {
            // Expansion comes after the split, so a ";" or "@" inside a variable's value cannot
            // create new terms. A result that is not text becomes an empty value.
            const DynValue resolved = e.ResolveDynamicVars(value, &task);
            value = resolved.isText() ? resolved.text : std::string();
        }
        if (key == "DYNVAR_IS" || key == "DYNVAR_ISNOT") value = engine_text::upperCase(value);
        if (!term(context, key, std::move(value)) || stopAll || e.GameOver) return false;
        if (cut == std::string_view::npos) return true;
        // Drops the tested piece and its ";": "HAVE@A;IN_SCENE@B" leaves "IN_SCENE@B" for the next
        // pass.
        text.remove_prefix(cut + 1);
    }
}

namespace {

// Tries the branches in list order and launches at most one target. Each way out finishes the
// task, except when a term has ended the game.
void performDecide(Task& task)
{
    Engine& e = *task.engine;
    for (int k = 0; k < task.nConditions(); ++k) {
        const TaskBranch& branch = *task.Conditions[size_t(k)];
        // A condition that is exactly ELSE is taken without evaluation, so branches listed after
        // it are never reached.
        if (branch.Condition == "ELSE") {
            e.writeLog("Entra al ELSE");
            task.LaunchTask(branch.TargetTaskID);
            task.Finish();
            return;
        }
        bool stopAll = false;
        const bool holds = EvaluateBranch(task, branch, stopAll);
        // Returns before the task is finished or a target launched: once the game is over, no
        // further branch may run.
        if (e.GameOver) return;
        // No later branch is tried after a stop, not even ELSE. The task is finished first, then
        // the running flows are stopped.
        if (stopAll) {
            task.Finish();
            e.StopAllTasks();
            return;
        }
        if (holds) {
            e.writeLog("Se cumplió la condición(" + std::to_string(k) + ")= <" + branch.Condition + ">");
            task.LaunchTask(branch.TargetTaskID);
            task.Finish();
            return;
        }
    }
    // Reached when no branch held, which includes an empty list of conditions.
    task.Finish();
    e.FatalError("FATAL ERROR !!!! No se lanzo ninguna tarea!!! Tal vez no hay una condicion ELSE en el condicional!!!!");
}

// Constructed during static initialization, which ties the name DECIDE to performDecide without an
// explicit call in this code.
const script::CommandRegistrar decide("DECIDE", script::simpleCommand(performDecide));

}  // namespace
