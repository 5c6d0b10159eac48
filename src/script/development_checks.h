#pragma once
// The development run's checks of the scheduler's tick pass.
class Engine;
class Flow;
class Task;

namespace script {

// One task's checks in a development run (none otherwise); true when the
// engine was stopped and the tick pass must end.
bool DevelopmentCheck(Engine& e, Flow& flow, Task& task);

}  // namespace script
