#pragma once
// The flow-control commands that other commands share: the DELAY step is
// also how a firing event task schedules its flow.
class Task;

namespace script {

// Makes the flow FriendToLunch of the item ItemName the pending flow (or,
// with StartAsFreeFlow, starts it at once as a free flow) and finishes the task.
void PerformDelay(Task& task);

}  // namespace script
