// The buttons of the exit screen that the title and game frames reset.
#include "engine/engine.h"

void Engine::ResetExitScreenButtons() {
    if (Clip* share = RootChild("mcFacebookShare")) share->visible = false;
    if (Clip* setup = RootChild("mcSetupGame")) setup->visible = true;
}
