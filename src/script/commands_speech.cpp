// SAY and SCREEN: a timed speech balloon, and a full-screen clip that waits
// until it is closed.
//
// SAY shows its text in its flow's balloon (ShowPanel) and waits for the
// balloon's display time, a click or a newer SAY; SYNC finishes at once and
// leaves the balloon up; CANCEL, CANCEL_MAIN and CANCEL_FREE close a balloon.
// SCREEN opens the root's screen clip named by MovieName (ShowScreen) and
// waits for the screen, its time-out, a newer screen or SCREEN END.
#include <string>

#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/task.h"

namespace {

void performSay(Task& task, bool)
{
    Engine& e = *task.engine;
    const std::string& sub = task.SubType;
    if (sub == "CANCEL" || sub == "CANCEL_MAIN" || sub == "CANCEL_FREE") {
        const bool free = sub == "CANCEL_FREE" || (sub == "CANCEL" && task.IsFreeFlowTask());
        if (free)
            e.ClosePanelFreeFlow(false);
        else
            e.ClosePanel(false);
        task.Finish();
        return;
    }
    if (!task.MessageListName.empty()) e.TakeListMessage(task, task.MessageListName);
    if (!task.Position.empty()) {
        objItem* speaker = task.ItemCharacter;
        Escena* scene = speaker && speaker->Scene ? speaker->Scene : e.curScene;
        if (scene) scene->StandCharacter(task.Position, speaker, true);
    }
    task.ApplyExpresion();
    e.ShowPanel(&task);
    if (sub == "SYNC") task.Finish();
}

void performScreen(Task& task, bool)
{
    Engine& e = *task.engine;
    if (task.SubType == "END") {
        // Closes whatever screen shows, by ending the task that waits for it.
        Task* waiting = e.curMovieScreen ? e.curMovieScreen->links.WaitingTask : nullptr;
        if (waiting && waiting != &task && waiting->IsBusy()) waiting->Finish();
        task.Finish();
        return;
    }
    if (!e.RootChild(task.MovieName)) {
        e.writeLog("El Screen: " + task.MovieName + " no existe en la raiz; la tarea " + task.ID + " termina");
        task.Finish();
        return;
    }
    if (task.ScreenTimeout > 0) {
        task.CurScreenDelay = 0;
        task.State = Task::PerFrame;
    }
    e.services.stage.systemPointerHidden = false;  // a screen is pressed with it
    e.HidePopUpNow();
    e.ScreenTask = &task;
    e.ShowScreen(task);
    if (task.SuspendScene && e.curScene) e.curScene->Suspend();
    if (task.HideInventory) e.SetInventoryVisible(false);
}

void processScreen(Task& task)
{
    if (task.CurScreenDelay >= task.ScreenTimeout)
        task.Finish();
    else
        ++task.CurScreenDelay;
}

// The finish of the task that a screen waits for hides the screen (and the
// backdrop); every SCREEN finish gives the scene and the inventory bar back.
bool cleanUpScreen(Task& task)
{
    Engine& e = *task.engine;
    if (e.curMovieScreen && e.curMovieScreen->links.WaitingTask == &task) {
        e.HideScreen();
        e.curMovieScreen->links.WaitingTask = nullptr;
    }
    if (task.SuspendScene && e.curScene) e.curScene->Resume();
    if (task.HideInventory) e.SetInventoryVisible(true);
    if (e.ScreenTask == &task) e.ScreenTask = nullptr;
    e.services.stage.systemPointerHidden = false;
    return false;
}

script::CommandHandler screenHandler()
{
    script::CommandHandler h;
    h.perform = performScreen;
    h.process = processScreen;
    h.cleanUp = cleanUpScreen;
    return h;
}

script::CommandHandler sayHandler()
{
    script::CommandHandler h;
    h.perform = performSay;
    return h;
}

const script::CommandRegistrar registerSay{"SAY", sayHandler()};
const script::CommandRegistrar registerScreen{"SCREEN", screenHandler()};

}  // namespace
