// Head expressions of characters: the shared ApplyExpresion that speech,
// menus, walks and clip tasks call, and the EXPRESSION command that sets,
// locks and releases them.
#include <vector>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

void showExpresion(Clip* headOwner, const std::string& expresion)
{
    Clip* head = headOwner ? headOwner->child("mcCabeza") : nullptr;
    // A missing head or an unknown label leaves the picture as it is, so callers may pass
    // expressions that a given character does not have.
    if (head && head->hasLabel(expresion)) head->gotoAndStop(expresion);
}

}  // namespace

void Task::ApplyExpresion(std::optional<std::string> expresion, bool store, objItem* item)
{
    if (!engine) return;
    Engine& e = *engine;
    Clip* clip = nullptr;
    if (item) {
        // The target is the given item, else the item named by CharacterName, else the scene's
        // current character. A WALK task of sub CHARACTER skips its CharacterName and falls
        // through to the current character.
        clip = item->mc;
    } else if (!CharacterName.empty() && !(TaskType == "WALK" && SubType == "CHARACTER")) {
        item = e.FindItem(CharacterName, {}, this);
        if (!item) {
            e.writeLog("3.El item : " + CharacterName + " NO EXISTE!!!!!!!!");
            return;
        }
        clip = item->mc;
    } else if (e.curScene) {
        item = e.curScene->CurCharacterItem;
        clip = e.curScene->Personaje;
    }
    if (!item || !clip) return;

    // The head sits either directly on the clip or one level down in mcGraph. The clip found here
    // also carries the remembered expression.
    Clip* owner = clip->child("mcCabeza") ? clip : clip->child("mcGraph");
    if (!owner) {
        e.FatalError("FATAL ERROR !!!! EL mcGraph es UNDEFINED, seguro se ha creado un movie de nombre mcGraph en el "
                     "character: " +
                     clip->name() + " : entre a editar el movie y ejecute el comando: ScanGraph");
        return;
    }
    std::string& current = owner->links.Expresion;
    // A lock beats everything, even an expression passed in. Without an argument the order is the
    // task's own Expresion, then the remembered one, then the item's normal one.
    if (!item->LockedExpresion.empty()) {
        current = item->LockedExpresion;
        showExpresion(owner, current);
    } else if (!expresion && !Expresion.empty()) {
        current = Expresion;
        showExpresion(owner, current);
    } else if (!expresion && !current.empty()) {
        showExpresion(owner, current);
    } else if (!expresion) {
        current = item->NormalExpresion;
        showExpresion(owner, current);
    } else {
        showExpresion(owner, *expresion);
        // Without store the expression is shown but not remembered. If "Normal" is remembered and
        // "Happy" is passed with store false, the next call without an argument or a task
        // expression shows "Normal" again.
        if (store) current = *expresion;
    }
    if (item->IsCharacter) e.RefreshAllDisfraces("APPLY_EXPRESION", false, item->MovieCharacter);
}

namespace {

void performExpression(Task& task)
{
    Engine& e = *task.engine;
    // The clip name comes from the task, else from its ItemCharacter, else from the scene's
    // current character.
    std::string clipName = task.CharacterMovieName;
    if (clipName.empty() && task.ItemCharacter && task.ItemCharacter->mc) clipName = task.ItemCharacter->mc->name();
    if (clipName.empty() && e.curScene && e.curScene->Personaje) clipName = e.curScene->Personaje->name();

    // Several items can have clips of the same name, so the lock or release is applied to each of
    // them and not just to the first.
    std::vector<objItem*> copies;
    for (objItem* item : e.Items)
        if (item->mc && !clipName.empty() && item->mc->name() == clipName) copies.push_back(item);

    if (task.SubType == "LOCK") {
        for (objItem* item : copies) {
            item->LockedExpresion = task.val;
            item->NormalExpresion = task.val;
            item->mc->links.Expresion = task.val;
        }
    } else if (task.SubType == "RELEASE") {
        for (objItem* item : copies) {
            item->LockedExpresion.clear();
            item->NormalExpresion = "Normal";
            item->mc->links.Expresion = "Normal";
        }
        // The lock is already cleared, so ApplyExpresion below reaches the task's own expression
        // and shows "Normal".
        task.Expresion = "Normal";
    }
    task.ApplyExpresion();
    task.Finish();
}

const script::CommandRegistrar expression("EXPRESSION", script::simpleCommand(performExpression));

}  // namespace
