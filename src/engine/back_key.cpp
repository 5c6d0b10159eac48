// The device's back key: a press asks for the pause (or its end); a held key
// does not fire a stream of requests: it dims the game from its first repeat
// and is taken as one more request when it is let go.
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/stage.h"

namespace {

// Keeps the key in the game: no default action (leaving the application), no
// other listener.
void swallow(platform::AppEvent& event) {
    event.preventDefault();
    event.stopPropagation();
}

}  // namespace

void Engine::onBackKeyDown(platform::AppEvent& event) {
    if (ShowingAd) return swallow(event);
    if (GameOver) return;  // the platform's own action applies
    // While the key is held only its release is listened to; its repeats stay
    // in the game without asking again.
    if (BackKeyRepeating) return swallow(event);
    const double now = services.clock.monotonicMs();
    const double elapsed = now - LastBackKeyTime;
    LastBackKeyTime = now;
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    if (elapsed < BackKeyRepeatMs) {
        BackKeyRepeating = true;
        if (root) root->alpha = 0.5;
    }
    writeLog("Presiono tecla BACK!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", true);
    if (!BackKeyRepeating) HandleBackPressed();
    swallow(event);
}

void Engine::onBackKeyUp(platform::AppEvent& event) {
    if (ShowingAd) return swallow(event);
    if (!BackKeyRepeating) return;  // key-ups are listened to only while the key is held
    BackKeyRepeating = false;
    HandleBackPressed();
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    if (root) root->alpha = 1;
    swallow(event);
}
