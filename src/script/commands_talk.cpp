// TALK: a conversation. The task hands its first block to the dialogue
// runner (ui/block_admin.h) and waits; the runner finishes it when the chain
// ends, the conversation is cancelled or a block is unknown. Its finish
// closes the dialogue window and frees the engine's dialogue slot.
#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "script/command_registry.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block_admin.h"

namespace {

void performTalk(Task& task, bool)
{
    Engine& e = *task.engine;
    const bool freeFlow = task.IsFreeFlowTask();
    if (freeFlow && e.RootChildShows("mcPopUp2")) {
        e.writeLog("1.HidePopUp desde PerformTalk");
        e.HidePopUpNow(true);
    } else if (!freeFlow && e.RootChildShows("mcPopUp")) {
        e.writeLog("2.HidePopUp desde PerformTalk");
        e.HidePopUpNow(false);
    }
    // One conversation at a time: a TALK still waiting on the slot would
    // never be finished by the runner, and its flow would wait for ever.
    if (Task* older = e.DialogTask; older && older != &task && older->IsBusy()) {
        e.writeLog("La tarea " + older->ID + " deja su dialogo a la tarea " + task.ID);
        older->Finish();
        e.HidePopUp("TALK", older->IsFreeFlowTask());
    }
    e.RemoveAction("DIALOG_CANCELED");
    e.SetDialogsLocked(task.LockDialogs);
    e.DialogTask = &task;
    task.ApplyExpresion();
    e.services.stage.systemPointerHidden = false;  // the options are chosen with it
    BlockAdmin* runner = e.DialogManager;
    if (!runner) {
        e.writeLog("No hay administrador de dialogos: la tarea " + task.ID + " termina");
        task.Finish();
        return;
    }
    runner->MainMovie = e.curScene ? e.curScene->Personaje : nullptr;
    runner->BlockName = task.BlockName;
    runner->Started = false;
    // No block of this conversation has run yet: a press or a cancel before
    // its first step must not act on the last conversation's block.
    runner->curBlock = nullptr;
    runner->curBlockIndex = 0;
}

bool cleanUpTalk(Task& task)
{
    Engine& e = *task.engine;
    if (e.DialogManager) e.DialogManager->ShowWindow(false);
    else if (e.DialogWindow) e.DialogWindow->visible = false;
    e.HideDialogOptions();
    if (e.DialogTask == &task) e.DialogTask = nullptr;
    e.services.stage.systemPointerHidden = false;
    return false;
}

script::CommandHandler talkHandler()
{
    script::CommandHandler h;
    h.perform = performTalk;
    h.cleanUp = cleanUpTalk;
    return h;
}

const script::CommandRegistrar registerTalk{"TALK", talkHandler()};

}  // namespace
