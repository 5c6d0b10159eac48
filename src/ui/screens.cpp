// Full-screen clips opened by SCREEN tasks, the verb menus' pointer tests and
// the skip-intro button.
#include "engine/engine.h"

void Engine::ShowScreen(Task&) {}
bool Engine::IsMouseOverMenuScene() const { return false; }
bool Engine::IsMouseOverMenuInv() const { return false; }
bool Engine::IsMouseOverSceneItem() const { return false; }
void Engine::OnSkipIntroClick(platform::PointerEvent&) {}
void Engine::ShowSkipIntro() {}
void Engine::HideSkipIntro() {}
