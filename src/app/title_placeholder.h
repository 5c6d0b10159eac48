#pragma once
// The title screen until its own screen is built: the clip mcPresentation
// with a "new game" button (btnNewGame) and a "continue" button (btnContinue,
// shown only when a saved game exists). Either choice starts the game frame.
class Main;
class Engine;

// Wires mcPresentation on the root's title frame; nothing when the root lacks it.
void InitTitleScreen(Main& main, Engine& engine);
