#pragma once
// A fresh engine with one current scene for the flow and task tests, plus a
// pass counter: pass 0 is the start of a flow (InitTasks), pass n the n-th
// call of the scheduler. Each task's start and finish log lines are recorded
// with the pass in which they were written.
#include <map>
#include <string>

#include "scene_fixture.h"
#include "script/command_registry.h"

namespace flow_test {

class FlowTest : public scene_test::SceneTest {
protected:
    FlowTest()
    {
        scene = addScene("CUARTO_PRUEBA");
        engine.curScene = scene;
        holder = engine.AddItem(nullptr, "DELAY_CUARTO_PRUEBA", "D");
    }

    // A flow of the delay holder (its tasks start at START whatever the target).
    Flow* flow(std::string name) { return holder->AddFriend(std::move(name)); }
    // Loading: frames at end, parents, event defaults.
    void prepare()
    {
        engine.BuildItemIndex();
        for (objItem* item : engine.Items) {
            item->PrepareFriends();
            item->LinkFriends();
            ASSERT_EQ(item->LinkFriendTasks(), 0);
        }
        engine.ListEventScenes();
    }
    void start(Flow* f, bool freeFlow = false)
    {
        engine.InitTasks(f, nullptr, nullptr, freeFlow);
        collect();
    }
    void pass(int count = 1)
    {
        for (int k = 0; k < count; ++k) {
            ++passes;
            engine.ProcessFlows();
            collect();
        }
    }
    // The pass in which the task's start / finish line was last written (-1: never).
    int started(const std::string& id) const { return find(starts, id); }
    int finished(const std::string& id) const { return find(finishes, id); }
    int flowEnded(const std::string& name) const { return find(flowEnds, name); }

    Escena* scene = nullptr;
    objItem* holder = nullptr;
    int passes = 0;

private:
    static int find(const std::map<std::string, int>& m, const std::string& key)
    {
        auto it = m.find(key);
        return it == m.end() ? -1 : it->second;
    }
    void collect()
    {
        const auto& lines = stage.log().lines();
        for (; seen < lines.size(); ++seen) {
            const std::string& line = lines[seen];
            record(line, "Empieza la tarea:  ", " de Tipo", starts);
            record(line, "Finaliza la Tarea : ", "", finishes);
            record(line, "Termino el flujo: ", " sobre", flowEnds);
            record(line, "Termino el Flujo Libre: ", " sobre", flowEnds);
        }
    }
    void record(const std::string& line, const std::string& marker, const std::string& end,
                std::map<std::string, int>& into)
    {
        const size_t at = line.find(marker);
        if (at == std::string::npos) return;
        const size_t from = at + marker.size();
        const size_t to = end.empty() ? std::string::npos : line.find(end, from);
        into[line.substr(from, to == std::string::npos ? std::string::npos : to - from)] = passes;
    }
    size_t seen = 0;
    std::map<std::string, int> starts, finishes, flowEnds;
};

}  // namespace flow_test
