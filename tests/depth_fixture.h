#pragma once
// A room for the depth-sort tests: tables (a 100 x 100 graph whose front is
// the bottom strip, 20 high), chairs (the same graph, no front) and figures
// (feet at the clip's origin: a 20 x 10 foot box above it, a 100-high body),
// placed in one scene clip. The drawing order is read and set as the
// scene clip's child names, bottom first: "mcMesa,mcPj,mcSilla".
#include <sstream>
#include <string>
#include <string_view>

#include "scene/depth_sort_rule.h"
#include "scene_fixture.h"

namespace depth_test {

constexpr const char* kDepthArt = R"({"symbols": [
  {"name": "DepthBox", "shapes": [{"rect": [0, 0, 100, 100]}]},
  {"name": "DepthStrip", "shapes": [{"rect": [0, 0, 100, 20]}]},
  {"name": "DepthOneFront", "children": [{"name": "mcFront1", "symbol": "DepthStrip", "y": 80}]},
  {"name": "DepthTable", "children": [{"name": "mcGraph", "symbol": "DepthBox"},
                                      {"name": "mcFront", "symbol": "DepthOneFront"}]},
  {"name": "DepthChair", "children": [{"name": "mcGraph", "symbol": "DepthBox"}]},
  {"name": "DepthBody", "shapes": [{"rect": [-10, -100, 20, 100]}]},
  {"name": "DepthFeet", "shapes": [{"rect": [-10, -10, 20, 10]}]},
  {"name": "DepthFigure", "children": [{"name": "mcGraph", "symbol": "DepthBody"},
                                       {"name": "mcBlock", "symbol": "DepthFeet", "visible": false}]}
]})";

class SortRoomTest : public scene_test::SceneTest {
protected:
    SortRoomTest()
    {
        loadSymbols(kDepthArt);
        scene = addScene("CUARTO_PRUEBA");
        engine.curScene = scene;
    }

    // An item of the scene on a new clip of the symbol.
    objItem* add(std::string_view symbol, const std::string& clipName, const std::string& id, double x, double y)
    {
        place(scene->Movie, symbol, clipName, x, y);
        return engine.AddItem(clipName, id, "W");
    }
    objItem* table(const std::string& id, double x, double y) { return add("DepthTable", "mc" + id, id, x, y); }
    objItem* chair(const std::string& id, double x, double y) { return add("DepthChair", "mc" + id, id, x, y); }
    objItem* figure(const std::string& id, double x, double y) { return add("DepthFigure", "mc" + id, id, x, y); }

    // What loading does once the room is built.
    void ready()
    {
        scene->BuildGraphItems();
        scene->BuildSortCharacters();
        ASSERT_EQ(scene->UpdateRectMovieRefs(), 0);
    }
    DepthSortRule* rule(const std::string& name, std::initializer_list<const char*> members)
    {
        DepthSortRule* made = scene->AddSortRule(name);
        for (const char* id : members) made->AddItem(id);
        return made;
    }

    std::string order() const
    {
        std::string out;
        for (int i = 0; i < scene->Movie->numChildren(); ++i)
            out += (i ? "," : "") + scene->Movie->childAt(i)->name();
        return out;
    }
    void arrange(const std::string& names)
    {
        std::stringstream in(names);
        std::string name;
        for (int i = 0; std::getline(in, name, ','); ++i) {
            Clip* clip = scene->Movie->child(name);
            ASSERT_NE(clip, nullptr) << name;
            scene->Movie->setChildIndex(clip, i);
        }
    }

    Escena* scene = nullptr;
};

}  // namespace depth_test
