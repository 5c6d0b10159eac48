// The shared menus of the root prepared at the last loading step for the
// input layout (touch or mouse), and the two menu choices: an inventory-menu
// option, and a verb, which first turns the active character towards the
// thing that was clicked.
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/main_document.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "script/task_records.h"

namespace {

// The first flag covers the clip itself and the second its descendants. Both must be off for the
// pointer to pass through to what lies beneath.
void setPointerInput(Clip* clip, bool on) {
    if (!clip) return;
    clip->mouseEnabled = on;
    clip->mouseChildren = on;
}

void hide(Clip* clip) {
    if (clip) clip->visible = false;
}

}  // namespace

void Engine::SetUpPopUp(Clip* balloon) {
    if (!balloon) return;
    if (Clip* text = balloon->child("txtPopUp"); text && text->textField()) {
        // Sizes itself from its left edge and wraps its words over several lines.
        platform::TextField& field = *text->textField();
        field.def.autoSize = platform::AutoSize::Left;
        field.def.wordWrap = true;
        field.def.multiline = true;
    }
    // Its frame is chosen once: the first serves Spanish and English, the
    // second every other language.
    if (main && balloon->totalFrames() > 1 && main->Language != "Spanish" && main->Language != "English")
        balloon->gotoAndStop(2);
    balloon->visible = false;
    setPointerInput(balloon, false);
    LastPopUpSource.clear();
}

// Prepares the three dialog options, using the root's window when DialogWindow is not set yet. A
// missing option or button is tolerated, and a button is hidden even when its option is absent.
void Engine::SetUpDialogOptions() {
    Clip* window = DialogWindow ? DialogWindow : RootChild("mcDialogWindow");
    if (!window) return;
    for (int n = 1; n <= 3; ++n) {
        Clip* option = window->child("mcOption" + std::to_string(n));
        Clip* button = window->child("mcOption" + std::to_string(n) + "Button");
        if (button) {
            button->alpha = 0;
            button->visible = false;
        }
        if (!option) continue;
        option->links.Button = button;
        AddOptionListeners(option, 3, 4);
        // With touch the option itself takes no pointer input and starts hidden; its button stays
        // reachable through links.Button. With a mouse the option is shifted relative to its
        // present position, so running this setup twice would move it twice.
        if (TouchMode) {
            setPointerInput(option, false);
            option->visible = false;
        } else {
            option->y -= 5 + 15 * (n - 1);  // 5, 20 and 35 pixels up
        }
    }
    window->visible = false;
}

void Engine::SetUpMenuInv() {
    Clip* menu = RootChild("mcMenuInv");
    if (!menu) return;
    for (int n = 1; n <= 4; ++n) {
        Clip* option = menu->child("mcOpcion" + std::to_string(n));
        if (!option) continue;
        // The number bound here, 1 to 4, is the index that onMenuInvOptionClick later uses in
        // TaskOptions, so clip names and task options must keep the same numbering.
        AddMenuInvOption(option, n);
        option->gotoAndStop(1);
    }
    menu->visible = false;
    hide(menu->child("mcTarget"));
    // The scale is multiplied, not assigned: a second run would give 1.44 times the original size
    // instead of 1.2.
    if (TouchMode) {
        menu->scaleX *= 1.2;
        menu->scaleY *= 1.2;
    }
}

// Chooses which clips receive the verb clicks. With a mouse the icons do, and the touch areas are
// hidden. With touch the icons ignore the pointer and the separate touch areas take the clicks.
void Engine::SetUpMenuScene() {
    Clip* menu = RootChild("mcMenuScene");
    if (!menu) return;
    if (!TouchMode) {
        for (const char* name : {"mcTouchHand", "mcTouchMouth", "mcTouchEye"}) hide(menu->child(name));
        for (const char* name : {"mcEye", "mcHand", "mcMouth"}) AddMenuSceneVerb(menu->child(name));
    } else {
        for (const char* name : {"mcHand", "mcMouth", "mcEye"}) setPointerInput(menu->child(name), false);
        for (const char* name : {"mcTouchEye", "mcTouchHand", "mcTouchMouth"}) {
            Clip* area = menu->child(name);
            if (!area) continue;
            // Transparent rather than hidden, because an invisible clip would receive no clicks.
            area->alpha = 0;
            area->buttonMode = true;
            AddMenuSceneVerb(area);
        }
    }
    hide(menu->child("mcTarget"));
    menu->visible = false;
}

void Engine::AddMenuInvOption(Clip* clip, int number) {
    if (!clip) return;
    clip->buttonMode = true;
    // Makes the option itself the target of a click, rather than one of the clips inside it.
    clip->mouseChildren = false;
    clip->addListener(platform::PointerEventType::Click, "Engine.onMenuInvOptionClick",
                      [this, clip, number](platform::PointerEvent&) { onMenuInvOptionClick(*clip, number); });
}

void Engine::AddMenuSceneVerb(Clip* clip) {
    if (!clip) return;
    clip->addListener(platform::PointerEventType::Click, "Engine.onMenuSceneVerbClick",
                      [this, clip](platform::PointerEvent&) { onMenuSceneVerbClick(*clip); });
}

// The waiting task is kept on the menu, the option's parent, so a click does nothing when no task
// waits there. GRAB starts a drag of the flow's DragMovie; any other target ID is launched as a
// task.
void Engine::onMenuInvOptionClick(Clip& option, int optionNumber) {
    Task* task = option.parent() ? option.parent()->links.WaitingTask : nullptr;
    if (!task) return;
    if (TaskOption* chosen = task->TaskOptions[optionNumber].get()) {
        if (chosen->TargetTaskID == "GRAB") StartDrag(task->OwnerFlow ? task->OwnerFlow->DragMovie : nullptr, true);
        else task->LaunchTask(chosen->TargetTaskID);
    }
    // Reached even when the option has no entry, so a click always ends the waiting task.
    task->Finish();
}

// Turns the active character towards the flow's target, launches the task of the chosen verb and
// then finishes the waiting one. Without a scene or an active character the turn is skipped, but
// the verb still runs.
void Engine::onMenuSceneVerbClick(Clip& verb) {
    Task* task = verb.parent() ? verb.parent()->links.WaitingTask : nullptr;
    if (!task) return;
    Clip* character = curScene ? curScene->Personaje : nullptr;
    objItem* active = curScene ? curScene->CurCharacterItem : nullptr;
    MovieCharacterRecord* record = character ? FindMovieCharacter(character->name()) : nullptr;

    if (character && active) {
        auto showExpression = [&] {
            // The head is looked up on every call because a change of pose can bring in a
            // different head clip. That is why the expression is applied both before and after the
            // turn.
            if (Clip* head = character->child("mcCabeza")) head->gotoAndStop(active->NormalExpresion);
        };
        showExpression();
        character->links.Expresion = active->NormalExpresion;
        const std::string facing = GetFacingDirection(*character, task->OwnerFlow ? task->OwnerFlow->TargetItem : nullptr);
        if (!active->Frozen && task->TurnToTarget) {
            // A character without a record counts as mirrored, with side art facing left. At
            // scaleX 0.8 and facing RIGHT it shows Stand_Lateral with scaleX -0.8; facing LEFT it
            // gets 0.8.
            const bool mirror = !record || record->MirrorLateral;
            const bool lateralFacesRight = record && record->LateralFacing == "RIGHT";
            // Drops the sign left by an earlier turn, so that the mirroring below starts from the
            // plain size and does not flip back and forth.
            const double size = std::fabs(character->scaleX);
            if (facing == "BACK" || facing == "FRONT") {
                character->scaleX = size;
                character->gotoAndStop(facing == "BACK" ? "Stand_Back" : "Stand_Front");
            } else if (facing == "RIGHT") {
                character->gotoAndStop(mirror ? "Stand_Lateral" : "Stand_Lateral_D");
                character->scaleX = lateralFacesRight ? size : -size;
            } else {
                character->gotoAndStop(mirror ? "Stand_Lateral" : "Stand_Lateral_I");
                character->scaleX = lateralFacesRight ? -size : size;
            }
            character->links.IsAnimating = false;
        }
        showExpression();
    }

    const std::string& name = verb.name();
    // Mouse and touch names lead to the same three tasks. Any other name launches nothing, yet the
    // waiting task still finishes.
    if (name == "mcMouth" || name == "mcTouchMouth") task->LaunchTask(task->MouthTaskID);
    else if (name == "mcHand" || name == "mcTouchHand") task->LaunchTask(task->HandTaskID);
    else if (name == "mcEye" || name == "mcTouchEye") task->LaunchTask(task->EyeTaskID);
    task->Finish();
    if (record) RefreshAllDisfraces("MENU_STAND", false, record);
}

// Gives the way a character at c must look to face r, with y growing downwards: left of it gives
// RIGHT, above it gives FRONT. The comparisons are strict, so a point on an edge counts as inside.
std::string Engine::GetFacingDirection(platform::Point c, const platform::Rect& r) {
    const double x = c.x, y = c.y;
    const int h = x < r.left() ? -1 : (x > r.right() ? 1 : 0);  // left of, inside, right of
    const int v = y < r.top() ? -1 : (y > r.bottom() ? 1 : 0);  // above, inside, below
    // Inside the box its middle height decides: for a box from 100 to 200, y 120 gives FRONT,
    // while y 150 or more gives BACK.
    if (h == 0 && v == 0) return r.top() + r.height / 2 > y ? "FRONT" : "BACK";
    if (v == 0) return h < 0 ? "RIGHT" : "LEFT";
    if (h == 0) return v < 0 ? "FRONT" : "BACK";
    // A corner: the larger distance decides; equal distances give the vertical answer.
    const double dx = std::fabs(x - (h < 0 ? r.left() : r.right()));
    const double dy = std::fabs(y - (v < 0 ? r.top() : r.bottom()));
    // For a box spanning 100 to 200 both ways, the point (50, 80) has dx 50 and dy 20 and gives
    // RIGHT; (90, 80) has dx 10 and dy 20 and gives FRONT.
    if (dx > dy) return h < 0 ? "RIGHT" : "LEFT";
    return v < 0 ? "FRONT" : "BACK";
}

// Measures against the most specific shape the target offers: mcBase, then mcGraph, then the whole
// clip. Without a target or its clip the character faces FRONT. The origin is converted to global
// coordinates, so the bounds must be in that space too.
std::string Engine::GetFacingDirection(const Clip& character, const objItem* target) const {
    const platform::Point origin = character.localToGlobal({0, 0});
    const Clip* box = nullptr;
    if (target && target->mc) {
        box = target->mc->child("mcBase");
        if (!box) box = target->mc->child("mcGraph");
        if (!box) box = target->mc;
    }
    if (!box) return "FRONT";
    return GetFacingDirection(origin, box->getBounds(nullptr));
}
