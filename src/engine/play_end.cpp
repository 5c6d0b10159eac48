// The end of play: the story's last step empties the save, scores the
// counted play time, stops the engine and sends the root to the end screen.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/app_events.h"
#include "platform/stage.h"

namespace {
// The game's own end screen, where a missing label falls back to.
constexpr const char* kEndLabel = "Ganaste";
constexpr const char* kEndScene = "Scene 2";
}  // namespace

int Engine::ScoreForFrames(int scoreFrames) {
    // A score clock that never ran counts as one frame rather than divide by zero.
    const double frames = std::max(scoreFrames, 1);
    const double raw = 100.0 * (2000.0 * 25 * 60 / frames + 1000);
    const long score = long(std::floor(raw + 0.5)) + 20000;
    return score < 0 ? 1000 : int(std::min<long>(score, 2'000'000'000L));
}

int Engine::DigitSum(int value) {
    int sum = 0;
    for (long v = std::labs(long(value)); v > 0; v /= 10) sum += int(v % 10);
    return sum;
}

void Engine::FinishGame(bool stopSounds) {
    trace("FinishGame");
    if (Clip* skip = RootChild("mcSkipIntroText"); skip && skip->visible) {
        // The intro's skip button should be gone by now; ending anyway beats
        // the blank screen that waiting for it would leave.
        writeLog("NO SE HA OCULTADO EL BOTON DE SALTAR INTRO!!!!!!!!!!!!!!!!!");
        skip->visible = false;
        SkipIntroVisible = false;
    }
    GlobalSaveFinishGame();
    writeLog("Despues de GlobalSaveFinishGame");
    if (NewVersion2 == 1) NewVersion2 = NewVersion;
    Puntaje = ScoreForFrames(NewVersion2);
    pais = DigitSum(Puntaje);

    writeLog("Eliminamos todos los listeners");
    StopEngine();
    SetInventoryVisible(false);
    if (stopSounds) StopAllSounds();

    writeLog("Mandamos a :" + FinishGameLabel);
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    if (!root) return;
    if (root->gotoAndStop(FinishGameLabel, FinishGameScene)) return;
    writeLog("No se encontró el label: " + FinishGameLabel + " en la escena " + FinishGameScene +
             " ... o no existe la escena Scene2");
    // The engine has stopped: the game's own end screen, else a clean quit.
    if (root->gotoAndStop(kEndLabel, kEndScene)) return;
    services.appEvents.requestExit(0);
}
