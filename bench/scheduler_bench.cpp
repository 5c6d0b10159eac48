// The flow scheduler's pass per frame at the game's size: 21 scenes, 300
// flows of six tasks each, a main flow and two free flows running (one task
// waiting a flag each frame, others waiting), and two enabled countdowns.
#include <benchmark/benchmark.h>

#include "../tests/support/engine_world.h"

#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/ad_network.h"
#include "platform/app_events.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/link_opener.h"
#include "platform/memory_storage.h"
#include "platform/random_source.h"
#include "platform/room_registry.h"
#include "platform/simulated_ad_network.h"
#include "platform/sound.h"
#include "platform/stage.h"
#include "platform/timer.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"

namespace {

// Sets up an engine whose flows stay busy without ending, then times the scheduler's pass over
// them. The constructor adds scenes, holders, flows and tasks first, then indexes the items and
// links their tasks, and only then raises the timers' actions and starts three flows. All of that
// happens before the timed loop, which does nothing but call ProcessFlows.
struct World : EngineWorld {
    World()
    {
        std::vector<Flow*> flows;
        for (int s = 0; s < 21; ++s) {
            const std::string id = "CUARTO_" + std::to_string(s);
            Clip* clip = root->addChild(platform::Clip::create(Engine::SceneMovieName(id), &stage.runtime()));
            // Moves on with the loop, which leaves CUARTO_20 as the current scene.
            engine.curScene = engine.AddScene(id, clip, {});
            objItem* holder = engine.AddItem(nullptr, "DELAY_" + id, "D");
            for (int f = 0; f < 15; ++f) {
                Flow* flow = holder->AddFriend("FLUJO_" + std::to_string(f));
                flow->AddTask("DUMMY", "DUMMY", "", "", "START");
                // Nothing here adds the action NUNCA, and the limit of 1 << 30 frames (about a
                // billion) keeps the wait from running out, so the flow stays alive.
                flow->AddTask("ESPERA", "WAIT_FOR_ACTION", "", "NUNCA", "DUMMY")->WaitForActionFrames = 1 << 30;
                flow->AddTask("DATOS", "DATA", "", "", "DUMMY");
                flow->AddTask("DESPUES", "DUMMY", "", "", "ESPERA")->FinishDelay = 5;
                flow->AddTask("DECIDE", "DECIDE", "", "", "DESPUES")->AddCondition("ELSE", "NADA");
                flow->AddTask("FIN", "ACTION", "ADD", "FIN", "DATOS");
                flows.push_back(flow);
            }
            if (s < 2) {
                Flow* watch = holder->AddFriend("TIMER");
                Task* timer = watch->AddTask("TIMER", "EVENT", "TIMER", "", "");
                timer->TimerSeconds = 10000000;  // never fires however long the benchmark runs
                // Must match the names passed to AddAction below: scene 0 gives
                // ACTIVA_TIMER_CUARTO_0.
                timer->EnableAction = "ACTIVA_TIMER_" + id;
                timer->SceneBound = false;
                timer->FriendToLunch = "FLUJO_0";
            }
        }
        engine.BuildItemIndex();
        for (objItem* item : engine.Items) {
            item->PrepareFriends();
            item->LinkFriendTasks();
        }
        engine.ListEventScenes();
        engine.AddAction("ACTIVA_TIMER_CUARTO_0");
        engine.AddAction("ACTIVA_TIMER_CUARTO_1");
        engine.InitTasks(flows[0]);
        // The list holds 15 flows per scene, without the TIMER ones, so 40 is FLUJO_10 of scene 2
        // and 200 is FLUJO_5 of scene 13. The last argument starts them as free flows beside the
        // main one.
        engine.InitTasks(flows[40], nullptr, nullptr, true);
        engine.InitTasks(flows[200], nullptr, nullptr, true);
    }
};

void SchedulerPassAtTheGamesSize(benchmark::State& state)
{
    World world;
    for (auto _ : state) world.engine.ProcessFlows();
    // Had a flow ended, the passes would have had less to do and the time would mislead, so the
    // run is reported as an error.
    if (world.engine.nFreeFlows() != 2 || !world.engine.curFlowFriend) state.SkipWithError("the flows ended");
}
BENCHMARK(SchedulerPassAtTheGamesSize);

}  // namespace
