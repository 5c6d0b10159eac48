// Placeholders until the flow scheduler and the task life cycle are built.
#include "engine/engine.h"

// The flow scheduler fills this in: the per-frame work of flows and tasks.
void Engine::ProcessFlows() {}

// The flow runtime fills this in: starting a flow as the main or a free flow.
void Engine::InitTasks(Flow*, Task*, objItem*, bool) {}

// The event tasks fill this in; until then no task takes a flag's name.
bool Engine::MatchEventTaskAction(std::string_view) { return false; }

// The task life cycle fills this in: ending a task (clips' end markers call it).
void Engine::FinishTask(Task&) {}
