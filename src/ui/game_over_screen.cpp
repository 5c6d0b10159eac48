/*
 * Drives the game-over screen through three clip steps that share one GameOverScreen object, so
 * the lose sound started when the screen opens can still be stopped when it closes. Opening jumps
 * to the label first, and the texts and the sound follow only if that works. The return button's
 * click climbs the clip tree to its screen and runs the closing step there by name.
 */
#include "ui/game_over_screen.h"

#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/stage.h"
#include "script/task.h"
#include "ui/screen_texts.h"

bool GameOverScreen::Init(platform::Clip& screen, std::string_view label) {
    if (!screen.gotoAndStop(label)) {
        engine_.ScreenInitError = "GameOverScreen.Init: " + screen.name() + " no tiene el label: " + std::string(label);
        return false;
    }
    const int language = DocumentLanguageNumber(engine_);
    PutScreenTexts(screen, GameOverScreenTexts(), language);
    if (const auto* death = GameOverDeathText(label))
        if (platform::Clip* text = screen.child("txtMuerte"); text && text->isTextField())
            text->setText(std::string(TextInLanguage(*death, language)));
    if (engine_.GameState == Engine::StatePlaying) {
        engine_.StopAllSounds();
        // Replacing the handle would lose the means to stop the earlier sound, so that sound is
        // stopped first.
        if (loseSound) loseSound->stop();
        loseSound = engine_.PlaySound(LoseSoundName, 1, false, 0, true);
    }
    return true;
}

void GameOverScreen::CloseGameOver(platform::Clip& screen) {
    // The busy test keeps a second close from finishing the same task again.
    if (Task* task = screen.links.WaitingTask; task && task->IsBusy()) task->Finish();
    if (loseSound) {
        loseSound->stop();
        loseSound.reset();
    }
}

void GameOverScreen::WireReturnButton(platform::Clip& returnButton) {
    platform::Clip* button = returnButton.child("btnCerrarSpanish");
    if (!button) return;
    button->buttonMode = true;
    // The listener captures the engine and not this object, so the engine must outlive the button.
    Engine* engine = &engine_;
    button->addListener(platform::PointerEventType::Click, "GameOverScreen.onCloseClick",
                        [engine](platform::PointerEvent& e) {
                            if (engine->LoadingGame || !e.currentTarget) return;
                            // The screen that holds the button: the button's owner's owner.
                            platform::Clip* owner = e.currentTarget->parent();
                            platform::Clip* screen = owner ? owner->parent() : nullptr;
                            if (screen) engine->CallClipFunction(screen, "CloseGameOver");
                        });
}

void RegisterGameOverScreen(Engine& engine, std::string_view symbol) {
    // The step lambdas hold the shared pointer, which keeps the object alive after this function
    // returns.
    auto screen = std::make_shared<GameOverScreen>(engine);
    platform::ClipRuntime& runtime = engine.services.stage.runtime();
    Engine* e = &engine;
    // The label is read when the step runs, not at registration.
    runtime.registerStep(std::string(symbol) + ".Init",
                         [screen, e](platform::Clip& clip) { screen->Init(clip, e->ScreenInitLabel); });
    runtime.registerStep(std::string(symbol) + ".CloseGameOver",
                         [screen](platform::Clip& clip) { screen->CloseGameOver(clip); });
    runtime.registerStep(GameOverScreen::WireStep, [screen](platform::Clip& clip) { screen->WireReturnButton(clip); });
}
