// Full-screen clips opened by SCREEN tasks, the verb menus' pointer tests and
// the skip-intro button.
//
// A screen clip waits for its task (links.WaitingTask) and may have an Init
// step registered in code as "<symbol>.Init": it reads the label to show
// from ScreenInitLabel and reports a failure in ScreenInitError.
#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/task.h"

void Engine::ShowScreen(Task& task) {
    if (task.ShowFondo)
        if (Clip* fondo = RootChild("mcFondo")) fondo->visible = true;

    // A newer screen ends the task of the older one. The older screen is let
    // go first, so that its task's finish does not hide the backdrop or the
    // screen that replaces it.
    if (curMovieScreen && curMovieScreen->visible) {
        Clip* older = curMovieScreen;
        older->visible = false;
        Task* waiting = older->links.WaitingTask;
        older->links.WaitingTask = nullptr;
        curMovieScreen = nullptr;
        if (waiting && waiting != &task && waiting->IsBusy()) waiting->Finish();
    }

    Clip* clip = RootChild(task.MovieName);
    if (!clip) {
        writeLog("El Screen: " + task.MovieName + " no existe en la raiz");
        return;
    }
    curMovieScreen = clip;
    clip->links.WaitingTask = &task;

    std::string label;
    if (!task.FrameLabel.empty()) {
        const DynValue resolved = ResolveDynamicVars(task.FrameLabel, &task);
        label = resolved.isText() ? resolved.text : task.FrameLabel;
        if (clip->totalFrames() > 1 && clip->currentFrame() != 1) clip->gotoAndStop(1);
        if (!clip->gotoAndStop(label)) {
            writeLog("El Screen: " + clip->name() + " no tiene el label: " + label);
            writeLog("Error: la etiqueta " + label + " no existe en " + clip->symbolName());
        }
    }

    ScreenInitLabel = label;
    ScreenInitError.clear();
    if (CallClipFunction(clip, "Init") && !ScreenInitError.empty()) {
        writeLog("Fallo en el Init del Screen: " + clip->name() + " para el label: " + label);
        writeLog(ScreenInitError);
    }

    clip->links.WaitingTask = &task;
    clip->visible = true;
    LastMovieScreen = clip;
}

bool Engine::IsMouseOverMenuScene() const {
    const Clip* menu = RootChild("mcMenuScene");
    const platform::Point p = services.stage.pointer();
    return menu && menu->hitTestPoint(p.x, p.y, true);
}

bool Engine::IsMouseOverMenuInv() const {
    const Clip* menu = RootChild("mcMenuInv");
    const platform::Point p = services.stage.pointer();
    return menu && menu->hitTestPoint(p.x, p.y, true);
}

bool Engine::IsMouseOverSceneItem() const {
    if (!curScene) return false;
    const platform::Point p = services.stage.pointer();
    for (const objItem* item : curScene->Items) {
        if (!item || !item->mc || !item->mc->visible || item->Tipo == objItem::KindTerrain || !item->HasMouseEvents)
            continue;
        const Clip* graph = item->mc->child("mcGraph");
        if (graph && graph->hitTestPoint(p.x, p.y) && graph->hitTestPoint(p.x, p.y, true)) return true;
    }
    return false;
}

void Engine::OnSkipIntroClick(platform::PointerEvent&) {
    CharacterAlwaysForward = false;
    ProcessScoreTimer = true;
    if (Clip* skip = RootChild("mcSkipIntroText")) skip->visible = false;
    if (Clip* version = RootChild("txtVersion")) version->visible = true;
    SkipIntroVisible = false;

    if (curScene && curScene->Personaje && curScene->CurCharacterItem) {
        Clip* character = curScene->Personaje;
        const std::string& expression = curScene->CurCharacterItem->NormalExpresion;
        character->links.Expresion = expression;
        if (Clip* head = character->child("mcCabeza")) head->gotoAndStop(expression);
    }
    // The conversation closes before its task is stopped with the others.
    if (DialogTask) {
        trace("CancelDialog");
        CancelRunningDialog();
    }
    if (Clip* xfiles = RootChild("mcXFiles")) xfiles->visible = false;
    StopAllTasks();
    if (SkipIntroFlow) InitTasks(SkipIntroFlow);
}

void Engine::ShowSkipIntro() {
    ProcessScoreTimer = false;  // the introduction's time does not count for the score
    if (Clip* skip = RootChild("mcSkipIntroText")) skip->visible = true;
    SkipIntroVisible = true;
}

void Engine::RestoreSkipIntro() {
    if (!SkipIntroVisible) return;
    if (Clip* skip = RootChild("mcSkipIntroText")) skip->visible = true;
    if (Clip* version = RootChild("txtVersion")) version->visible = false;
}

void Engine::HideSkipIntro() {
    ProcessScoreTimer = true;
    if (Clip* skip = RootChild("mcSkipIntroText")) skip->visible = false;
    SkipIntroVisible = false;
}
