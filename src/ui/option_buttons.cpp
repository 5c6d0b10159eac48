// The dialogue window's three option buttons and the lock of its quit
// buttons. Each option clip (mcOption1..3) keeps the frames it shows with and
// without the pointer over it and the number of the option it shows. With the
// mouse the option clip itself takes the pointer; in touch mode its invisible
// hit area (mcOption1Button..3Button, the clip's Button link) does, because a
// finger has no hover and the hit area is larger than the line of text.
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "ui/block_admin.h"

namespace {

using platform::PointerEventType;

constexpr const char* kOverKey = "Engine.onOptionOver";
constexpr const char* kOutKey = "Engine.onOptionOut";
constexpr const char* kClickKey = "Engine.onOptionClick";

// The hit area of an option clip: its Button link, else its sibling named after it.
Clip* hitAreaOf(Clip& option) {
    if (option.links.Button) return option.links.Button;
    Clip* window = option.parent();
    return window ? window->child(option.name() + "Button") : nullptr;
}

// The option clip an event is about: the target itself when it holds the
// option's text, else the sibling named by the first nine characters of the
// target's name ("mcOption1Button" leads to "mcOption1").
Clip* optionOf(const platform::PointerEvent& event) {
    Clip* target = event.target ? event.target : event.currentTarget;
    if (!target) return nullptr;
    if (target->child("txtOpcion")) return target;
    Clip* window = target->parent();
    if (!window) return nullptr;
    return window->child(std::string_view(target->name()).substr(0, 9));
}

void show(Clip* clip, bool on) {
    if (clip) clip->visible = on;
}

}  // namespace

void Engine::AddOptionListeners(Clip* option, int overFrame, int outFrame, std::optional<int> optionNumber) {
    if (!option) return;
    option->links.OverFrame = overFrame;
    option->links.OutFrame = outFrame;
    if (optionNumber) option->links.OptionNumber = *optionNumber;
    // Listeners are keyed, so wiring a slot again (an enabled option shown
    // where a disabled one was) restores them without doubling them.
    auto handler = [this](void (Engine::*method)(platform::PointerEvent&)) {
        return [this, method](platform::PointerEvent& event) { (this->*method)(event); };
    };
    if (TouchMode) {
        Clip* button = hitAreaOf(*option);
        if (!button) return;
        button->buttonMode = true;
        button->mouseEnabled = true;
        button->addListener(PointerEventType::Click, kClickKey, handler(&Engine::onOptionClick));
        return;
    }
    // The hit area must not catch the pointer in front of the option clip.
    if (Clip* button = hitAreaOf(*option)) button->mouseEnabled = false;
    option->buttonMode = true;
    option->mouseEnabled = true;
    option->mouseChildren = false;
    option->addListener(PointerEventType::Over, kOverKey, handler(&Engine::onOptionOver));
    option->addListener(PointerEventType::Out, kOutKey, handler(&Engine::onOptionOut));
    option->addListener(PointerEventType::Click, kClickKey, handler(&Engine::onOptionClick));
}

void Engine::RemoveOptionListeners(Clip* option, Clip* hitArea) {
    if (TouchMode) {
        if (!hitArea && option) hitArea = hitAreaOf(*option);
        if (hitArea) hitArea->removeListener(PointerEventType::Click, kClickKey);
        return;
    }
    if (!option) return;
    option->removeListener(PointerEventType::Over, kOverKey);
    option->removeListener(PointerEventType::Out, kOutKey);
    option->removeListener(PointerEventType::Click, kClickKey);
}

// The pointer over an option changes nothing visible: the text is written
// back as it stands (the over and out frames are kept for the option display).
void Engine::onOptionOver(platform::PointerEvent& event) {
    Clip* option = optionOf(event);
    if (!option) return;
    if (Clip* text = option->child("txtOpcion")) text->setText(std::string(text->text()));
}

void Engine::onOptionOut(platform::PointerEvent&) {}

void Engine::onOptionClick(platform::PointerEvent& event) {
    Clip* option = optionOf(event);
    if (!option || option->links.OptionNumber < 1) return;
    ChooseDialogOption(option->links.OptionNumber);
}

void Engine::SetDialogsLocked(bool locked) {
    DialogsLocked = locked;
    Clip* window = DialogWindow;
    if (!window) return;
    show(window->child("btnQuitDialogSpanish"), false);
    show(window->child("btnQuitDialogEnglish"), false);
    Clip* help = window->child("mcDialogHelp");
    if (locked) {
        show(help, false);
        return;
    }
    show(help, true);
    // Only Spanish and English have a quit button of their own.
    if (main) show(window->child("btnQuitDialog" + main->Language), true);
}

// The option clips show their frame 3 under the pointer and 4 without it.
void Engine::SetOptionFrames() {
    if (!DialogManager) return;
    DialogManager->OptionFrame1 = 3;
    DialogManager->OptionFrame2 = 4;
}
