#pragma once
// The check that the rooms' data are whole, run once all room builders have
// run and the flows are linked: every task's command known; every item, clip,
// guide, mask, scene, label and sound a task names present in the rooms and
// the art, and every guide drawing nothing; every segment played with WAIT
// ending on an end marker before it plays into the next label's frames; every
// text in the seven languages; every DECIDE with branches whose targets exist;
// every parent a task of its flow; every DELAY and FREE_FLOW naming a flow
// that exists. Each problem is one line naming the room, the flow and the task.
//
// The loader runs it at every load. Where the engine stops on room data
// errors (the default of the test build) a problem stops the game before
// play; elsewhere each is logged once, and a task that could not run as
// written finishes with a log line when it starts instead of stopping or
// hanging the game.
#include <string>
#include <vector>

class Engine;
class Task;

struct RoomDataProblem {
    enum class AtRunTime {
        Runs,         // the task runs as written (a missing translation, an unknown parent)
        Finishes,     // the task cannot run: it finishes at once with a log line
        DoesNotWait,  // the task plays its segment but does not wait for an end marker it lacks
    };
    std::string text;
    Task* task = nullptr;  // none for items' and dialogue blocks' texts
    AtRunTime atRunTime = AtRunTime::Runs;
};

std::vector<RoomDataProblem> FindRoomDataProblems(Engine& engine);
// The lines alone.
std::vector<std::string> CheckRoomData(Engine& engine);

// The loader's step: logs every problem once; then either stops the engine
// with one clear error (false) or marks the affected tasks for run time.
bool ApplyRoomDataCheck(Engine& engine);
