// Loading and stopping work of flows that the flow interpreter fills in.
#include "script/flow.h"

// The flow interpreter resolves the tasks' parents and walk defaults here.
int Flow::PrepareTasks() { return 0; }

// The flow scheduler stops every running task here.
void StopAllTasksOfAllFlows(Engine&) {}
