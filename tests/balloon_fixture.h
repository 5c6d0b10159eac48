#pragma once
// The balloon, screen and speech tests' fixture: the flow fixture's engine
// and scene, the real balloon art of the root (mcPopUp, mcPopUp2) set up as
// at the end of loading, a door (a prop with mcGraph) and Pexo, the player's
// character (mcGraph and mcPanel), and a frame that does the main loop's
// balloon work: counting shown frames, the flows, then the SAY timers.
#include <filesystem>
#include <functional>
#include <string>

#include "flow_fixture.h"

namespace balloon_test {

constexpr const char* kSpeakers = R"({"symbols": [
  {"name": "PuertaGraph", "shapes": [{"rect": [0, 0, 40, 80]}]},
  {"name": "Puerta", "children": [{"name": "mcGraph", "symbol": "PuertaGraph"}]},
  {"name": "PexoGraph", "shapes": [{"rect": [0, 0, 40, 100]}]},
  {"name": "PexoPanel", "shapes": [{"rect": [0, 0, 40, 20], "alpha": 0}]},
  {"name": "Pexo", "children": [{"name": "mcGraph", "symbol": "PexoGraph"},
                                {"name": "mcPanel", "symbol": "PexoPanel", "y": 40}]}
]})";

class BalloonTest : public flow_test::FlowTest {
protected:
    BalloonTest()
    {
        // The root's art, with the shared templates it uses.
        const std::filesystem::path art = std::filesystem::path(PEXO_ASSETS_DIR) / "library";
        for (const char* file : {"templates.json", "root.json"}) {
            platform::LoadReport report = library.loadFile(art / file);
            for (const std::string& error : report.errors) ADD_FAILURE() << error;
        }
        loadSymbols(kSpeakers);
        stage.runtime().host = &engine;
        balloon1 = place(root.get(), "PopUpBalloon", "mcPopUp");
        balloon2 = place(root.get(), "PopUpBalloon", "mcPopUp2");
        engine.SetUpPopUp(balloon1);
        engine.SetUpPopUp(balloon2);
        if (balloon1) engine.PopUpTextWidth = balloon1->child("txtPopUp")->width();
        if (balloon2) engine.PopUp2TextWidth = balloon2->child("txtPopUp")->width();
        engine.curDelayTexto = engine.curDelay + 1;
        engine.curDelayTextoFreeFlow = engine.curDelayFreeFlow + 1;

        door = place(sceneClip(), "Puerta", "mcPuerta", 100, 200);
        doorItem = engine.AddItem("mcPuerta", "PUERTA", "W", "Una puerta");
        pexoClip = place(sceneClip(), "Pexo", "mcPexo", 400, 210);
        pexo = engine.AddItem("mcPexo", "PEXO", "W", "Pexo");
        scene->CurCharacterItem = pexo;
        scene->CurCharacter = "PEXO";
        scene->Personaje = pexoClip;
    }
    ~BalloonTest() override { stage.runtime().host = nullptr; }

    // A bare clip with a w x h rectangle at its origin.
    Clip* box(Clip* parent, std::string name, double w, double h)
    {
        Clip* clip = bare(parent, std::move(name));
        platform::ShapeDef shape;
        shape.rect = platform::Rect::of(0, 0, w, h);
        clip->shapes().push_back(shape);
        return clip;
    }
    // A SAY task of a flow of its own that is not started (ShowPanel is called on it directly).
    Task* sayTask(std::string text, bool freeFlow = false)
    {
        Flow* f = flow("DICE_" + std::to_string(++saysMade));
        f->FreeFlow = freeFlow;
        Task* say = f->AddTask("S" + std::to_string(saysMade), "SAY", "", std::move(text), "");
        say->State = Task::Running;
        return say;
    }
    // The balloon without the tail that points at its speaker: the box the
    // placement rules place (in the balloon's own coordinates).
    static platform::Rect body(const Clip* balloon)
    {
        platform::Rect r;
        for (int i = 0; i < balloon->numChildren(); ++i) {
            const Clip* c = balloon->childAt(i);
            if (c->name() != "mc_globe_mcx" && c->name() != "mc_globe_mcx2") {
                r = r.united(c->getBounds(balloon));
                continue;
            }
            for (const auto& p : c->graphics().primitives())
                if (p.kind == platform::GraphicsPrimitive::Kind::Rect ||
                    p.kind == platform::GraphicsPrimitive::Kind::RoundRect)
                    r = r.united(c->localMatrix().apply(p.rect));
        }
        return r;
    }
    // The drawn primitives of a layer that make the tail.
    static int tailParts(const Clip* layer)
    {
        int n = 0;
        for (const auto& p : layer->graphics().primitives())
            if (p.kind == platform::GraphicsPrimitive::Kind::Triangle) ++n;
        return n;
    }
    // The system pointer, hidden before, shows once start() has run; hidden
    // again, it shows once the task finishes.
    void expectPointerShownAtStartAndFinish(Task& task, const std::function<void()>& start)
    {
        stage.systemPointerHidden = true;
        start();
        EXPECT_FALSE(stage.systemPointerHidden) << "at the start";
        stage.systemPointerHidden = true;
        task.Finish();
        EXPECT_FALSE(stage.systemPointerHidden) << "at the finish";
    }
    std::string text1() const { return balloon1->child("txtPopUp")->text(); }
    std::string text2() const { return balloon2->child("txtPopUp")->text(); }

    // The balloon work of one frame of the main loop, around the flow pass.
    void frame()
    {
        if (!engine.DialogTask) {
            if (balloon1->visible && engine.PanelTask && engine.curDelayTexto < engine.curDelay) ++engine.curDelayTexto;
            if (balloon2->visible && engine.PanelTaskFreeFlow &&
                engine.curDelayTextoFreeFlow < engine.curDelayFreeFlow)
                ++engine.curDelayTextoFreeFlow;
        }
        pass();
        engine.ProcessPanelDelays();
    }

    Clip* balloon1 = nullptr;
    Clip* balloon2 = nullptr;
    Clip* door = nullptr;
    objItem* doorItem = nullptr;
    Clip* pexoClip = nullptr;
    objItem* pexo = nullptr;
    int saysMade = 0;
};

}  // namespace balloon_test
