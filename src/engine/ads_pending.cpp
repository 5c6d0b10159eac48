// Placeholder until the ad-network wrapper is built.
#include "engine/engine.h"

// The ad-network wrapper fills this in: resuming play after an in-game ad.
void Engine::ResumeAfterAd() {}
