#pragma once
// The check that the rooms' data are whole, run once all room builders have
// run and the flows are linked: every task's command known; every item, clip,
// scene, label and sound a task names present in the rooms and the art; every
// segment played with WAIT ending on an end marker; every text in the seven
// languages; every DECIDE with branches whose targets exist; every parent a
// task of its flow; every DELAY and FREE_FLOW naming a flow that exists. Each
// problem is one line naming the room, the flow and the task.
#include <string>
#include <vector>

class Engine;

std::vector<std::string> CheckRoomData(Engine& engine);
