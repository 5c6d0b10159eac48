// Small clips of the art library that act once, when their first frame is
// shown: the link and store buttons, the enlarged touch areas of item
// graphics, and the clips that pick their frame by the player's language.
// No room of this game places them; they are what the engine offers the art.
//
// A link button has a hit area mcFondo and a look mcMovie (frame 1 normal,
// frame 2 under the pointer; it takes no clicks). A button with hover gives
// the pointer the hand and shows frame 2 while the pointer is over mcFondo,
// and takes both back when it leaves; one without shows the hand at once.
// What a click does is the button's own:
//   mcBotonMoreGames2            the root's openStorePage (set by the end screen; nothing before)
//   mcBotonMoreGames, mcBotonRanking
//                                the button's OnRelease: a click listener of the button clip itself
//                                under the key "OnRelease", when something installed one
//   mcSuscribePexoButton, mcSuscribePexoButtonBitmap (no hover)
//                                the protagonist's channel page
// The site link mcVeltoGamesLink has no mcFondo: its button mcVeltoLink opens
// the maker's home page in Spanish, its English-language page otherwise.
// Every address is a setting, opened through the engine's link opener.
#include <functional>
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/clip_runtime.h"
#include "platform/stage.h"
#include "ui/clip_callback.h"

namespace {

using platform::PointerEvent;
using platform::PointerEventType;

constexpr int kNormalFrame = 1;
constexpr int kOverFrame = 2;

enum class Hover { Yes, No };

void showLook(Clip& button, int frame)
{
    if (Clip* look = button.child("mcMovie")) look->gotoAndStop(frame);
}

void wireLinkButton(Clip& button, Hover hover, std::function<void(Clip& button, PointerEvent& event)> onClick)
{
    Clip* area = button.child("mcFondo");
    if (!area) return;
    if (Clip* look = button.child("mcMovie")) {
        look->mouseEnabled = false;
        look->mouseChildren = false;
    }
    showLook(button, kNormalFrame);
    Clip* self = &button;
    if (hover == Hover::Yes) {
        area->addListener(PointerEventType::RollOver, "onButtonRollOver", [self, area](PointerEvent&) {
            area->buttonMode = true;
            showLook(*self, kOverFrame);
        });
        area->addListener(PointerEventType::RollOut, "onButtonRollOut", [self, area](PointerEvent&) {
            area->buttonMode = false;
            showLook(*self, kNormalFrame);
        });
    } else {
        area->buttonMode = true;
    }
    area->addListener(PointerEventType::Click, "onButtonClick",
                      [self, onClick = std::move(onClick)](PointerEvent& event) { onClick(*self, event); });
}

// The touch areas: transparent but still hit by the pointer in touch mode, hidden without it.
void showTouchArea(Clip& area, bool touchMode)
{
    if (touchMode)
        area.alpha = 0;
    else
        area.visible = false;
}

// The option clips: frame 1 is the layout for Spanish and English, frame 2 for the other languages.
void showOptionLayout(Clip& option, const std::string& language)
{
    if (language == "Spanish" || language == "English")
        option.stop();
    else
        option.gotoAndStop(2);
}

}  // namespace

void Engine::RegisterSmallClipSteps()
{
    platform::ClipRuntime& runtime = services.stage.runtime();
    auto openStorePage = [this](Clip&, PointerEvent&) {
        if (main && main->openStorePage) main->openStorePage();
    };
    auto onRelease = [](Clip& button, PointerEvent& event) {
        if (button.hasListener(PointerEventType::Click, "OnRelease")) CallOwnClickListeners(button, event);
    };
    auto onSubscribeClick = [this](Clip&, PointerEvent&) {
        if (main) OpenLink(main->settings().subscribePageAddress);
    };
    runtime.registerStep("mcBotonMoreGames2.Frame1",
                         [openStorePage](Clip& c) { wireLinkButton(c, Hover::Yes, openStorePage); });
    runtime.registerStep("mcBotonMoreGames.Frame1", [onRelease](Clip& c) { wireLinkButton(c, Hover::Yes, onRelease); });
    runtime.registerStep("mcBotonRanking.Frame1", [onRelease](Clip& c) { wireLinkButton(c, Hover::Yes, onRelease); });
    runtime.registerStep("mcSuscribePexoButton.Frame1",
                         [onSubscribeClick](Clip& c) { wireLinkButton(c, Hover::Yes, onSubscribeClick); });
    runtime.registerStep("mcSuscribePexoButtonBitmap.Frame1",
                         [onSubscribeClick](Clip& c) { wireLinkButton(c, Hover::No, onSubscribeClick); });
    runtime.registerStep("mcVeltoGamesLink.Frame1", [this](Clip& link) {
        Clip* button = link.child("mcVeltoLink");
        if (!button) return;
        button->buttonMode = true;
        button->addListener(PointerEventType::Click, "onSiteLinkClick", [this](PointerEvent&) {
            if (!main) return;
            const MainSettings& s = main->settings();
            OpenLink(main->Language == "Spanish" ? s.makerSiteAddress : s.makerSiteEnglishAddress);
        });
    });

    runtime.registerStep("mcGraphTouchRectangle.Frame1", [this](Clip& area) { showTouchArea(area, TouchMode); });

    // The captions go to the frame labelled with the language. One that is
    // there already only stops: going to it again would run this step again.
    auto languageFrame = [this](Clip& clip) {
        if (!main) return;
        if (clip.frameOfLabel(main->Language) == clip.currentFrame())
            clip.stop();
        else
            main->showLanguageFrame(&clip, clip.symbolName());
    };
    runtime.registerStep("mcAccionEliminar.Frame1", languageFrame);
    runtime.registerStep("mcYoutubers_ComenzarLunet.Frame1", languageFrame);
    auto optionLayout = [this](Clip& option) { showOptionLayout(option, main ? main->Language : std::string()); };
    runtime.registerStep("mcMenuItem.Frame1", optionLayout);
    runtime.registerStep("mcYoutubers_symbOption.Frame1", optionLayout);
}
