// Placeholders until the text, dialogue, menu and screen layer is built.
#include "engine/engine.h"
#include "ui/block_admin.h"

// The dialogue runner fills these in.
std::unique_ptr<BlockAdmin> Engine::NewBlockAdmin(Clip*) { return std::make_unique<BlockAdmin>(); }
void Engine::SetAdjustPanelPosition(bool) {}
void Engine::SetOptionFrames() {}
void Engine::TickDialogTimer() {}
void Engine::CancelRunningDialog() {}
void Engine::ProcessDialog() {}

// The hints fill this in.
void Engine::ProcessTips() {}

// The talking faces fill this in.
void Engine::RefreshHeadExpressions() {}

// The pause and settings screen fills these in; until then opening it only
// shows it, with no buttons of its own.
void Engine::ShowExitMenuScreen(Clip& exitMenu) { exitMenu.visible = true; }
void Engine::RemoveMenuListeners(Clip&) {}
