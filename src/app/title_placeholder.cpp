/*
 * Wires the two title buttons to the engine's start flags and starts the menu music; a missing
 * button is skipped.
 */
#include "app/title_placeholder.h"

#include "app/main_document.h"
#include "engine/engine.h"

void InitTitleScreen(Main& main, Engine& engine) {
    platform::Clip* title = main.rootChild("mcPresentation");
    if (!title) return;
    title->stop();
    main.showChild("mcSetupGame");
    platform::Clip* cont = title->child("btnContinue");
    platform::Clip* fresh = title->child("btnNewGame");
    if (cont) {
        cont->visible = engine.nSavedGames > 0;
        cont->buttonMode = true;
        // Each handler sets both flags before the game frame starts, so an earlier choice cannot
        // linger. The listeners hold main and engine by reference, so both must outlive them.
        cont->addListener(platform::PointerEventType::Click, "Title.continue", [&main, &engine](platform::PointerEvent&) {
            engine.ContinueSavedGame = true;
            engine.NewGame = false;
            main.gotoBeginGame();
        });
    }
    if (fresh) {
        fresh->buttonMode = true;
        fresh->addListener(platform::PointerEventType::Click, "Title.newGame", [&main, &engine](platform::PointerEvent&) {
            engine.NewGame = true;
            engine.ContinueSavedGame = false;
            main.gotoBeginGame();
        });
    }
    engine.StartMenuMusic();
}
