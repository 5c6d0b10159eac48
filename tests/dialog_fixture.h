#pragma once
// The dialogue tests' fixture: the balloon fixture's room (a door, Pexo the
// player's character, both balloons) plus the root's dialogue window set up
// as at the end of loading, the dialogue runner made as on the first frame of
// the main loop, a head with expressions on Pexo, and a frame that does the
// main loop's dialogue work in its order: the timer tick, the flows, the
// runner's step, the SAY timers.
#include <memory>
#include <string>

#include "balloon_fixture.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"

namespace dialog_test {

constexpr const char* kHeads = R"({"symbols": [
  {"name": "Cabeza", "frames": 3, "autoPlay": false, "labels": {"Normal": 1, "Alegre": 2, "Triste": 3},
   "shapes": [{"rect": [0, 0, 20, 20]}]}
]})";

class DialogTest : public balloon_test::BalloonTest {
protected:
    DialogTest()
    {
        loadSymbols(kHeads);
        window = place(root.get(), "DialogWindow", "mcDialogWindow", 100, 250);
        engine.SetDialogWindow(window);
        engine.SetUpDialogOptions();
        runner = engine.NewBlockAdmin(window);
        engine.DialogManager = runner.get();
        engine.SetOptionFrames();
        head = place(pexoClip->child("mcGraph"), "Cabeza", "mcCabeza");
        engine.curLanguageIndex = 1;
    }
    ~DialogTest() override { engine.DialogManager = nullptr; }

    // A spoken line registered with the runner.
    Block* line(std::string name, std::string speaker, std::string text, std::string next, bool endsDialog = false)
    {
        auto block = std::make_unique<Block>(engine, std::move(name), std::move(speaker), std::move(next), "B");
        block->Text = std::move(text);
        block->EndsDialog = endsDialog;
        return runner->AddBlock(std::move(block));
    }
    Block* options(std::string name)
    {
        return runner->AddBlock(std::make_unique<Block>(engine, std::move(name), "", "", "O"));
    }
    // A flow whose start task is a TALK of the block, with a DUMMY after it.
    Task* talk(std::string firstBlock, std::string flowName = "HABLA")
    {
        talkFlow = flow(std::move(flowName));
        Task* t = talkFlow->AddTask("T", "TALK", "", std::move(firstBlock), "START");
        talkFlow->AddTask("DESPUES", "DUMMY", "", "", "T");
        return t;
    }
    void run(bool freeFlow = false)
    {
        prepare();
        start(talkFlow, freeFlow);
    }
    // One frame of the main loop's dialogue work.
    void frame()
    {
        if (engine.DialogTask) engine.TickDialogTimer();
        frame_balloonCounters();
        pass();
        engine.ProcessDialog();
        engine.ProcessPanelDelays();
        ++frames;
    }
    // Frames until the balloon shows (or stops showing) the text; the count run, -1 when it never did.
    int framesUntil(Clip* balloon, bool shown, int limit = 400)
    {
        for (int k = 1; k <= limit; ++k) {
            frame();
            if (balloon->visible == shown) return k;
        }
        return -1;
    }
    Clip* option(int n) const { return window->child("mcOption" + std::to_string(n)); }
    std::string optionText(int n) const { return option(n)->child("txtOpcion")->text(); }
    void click(Clip* clip)
    {
        platform::PointerEvent event;
        event.type = platform::PointerEventType::Click;
        event.target = clip;
        event.currentTarget = clip;
        clip->dispatch(event);
    }

    Clip* window = nullptr;
    Clip* head = nullptr;
    std::unique_ptr<BlockAdmin> runner;
    Flow* talkFlow = nullptr;
    int frames = 0;

private:
    void frame_balloonCounters()
    {
        if (engine.DialogTask) return;
        if (balloon1->visible && engine.PanelTask && engine.curDelayTexto < engine.curDelay) ++engine.curDelayTexto;
        if (balloon2->visible && engine.PanelTaskFreeFlow && engine.curDelayTextoFreeFlow < engine.curDelayFreeFlow)
            ++engine.curDelayTextoFreeFlow;
    }
};

}  // namespace dialog_test
