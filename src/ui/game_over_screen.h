#pragma once
// The game-over screen: the root's clip mcPerdiste, opened by a SCREEN task on
// the frame labelled with the kind of death ("Arana", "Jeff2", ...; frame 1
// is a neutral frame). It plays the lose sound once and waits for its return
// button (mcVolverJuegoGameOver.btnCerrarSpanish), which finishes the task
// that opened it; the task's finish hides the screen.
//
// Its functions are steps registered in code under the screen's symbol:
// "<symbol>.Init" (ShowScreen calls it with Engine::ScreenInitLabel) and
// "<symbol>.CloseGameOver"; the return button's symbol runs the step
// "GameOverScreen.WireReturnButton" on its first frame.
#include <string_view>

#include "platform/clip.h"
#include "platform/sound.h"

class Engine;

class GameOverScreen {
public:
    static constexpr const char* Symbol = "GameOverScreen";
    static constexpr const char* WireStep = "GameOverScreen.WireReturnButton";
    static constexpr const char* LoseSoundName = "Pierde";

    explicit GameOverScreen(Engine& engine) : engine_(engine) {}

    // Goes to the label and stops; during play the other sounds stop and the
    // lose sound starts. False (with ScreenInitError set) for a label the
    // screen does not carry.
    bool Init(platform::Clip& screen, std::string_view label);
    // Finishes the task that opened the screen, then stops the lose sound.
    void CloseGameOver(platform::Clip& screen);
    // Wires the return button's btnCerrarSpanish. It is wired on every
    // showing, also while a saved game is being restored, so that a restored
    // screen can be closed; a press during the restore itself is ignored.
    void WireReturnButton(platform::Clip& returnButton);

    platform::ChannelHandle loseSound;

private:
    Engine& engine_;
};

// Registers the screen's steps on the engine's stage (symbol: the screen's).
void RegisterGameOverScreen(Engine& engine, std::string_view symbol = GameOverScreen::Symbol);
