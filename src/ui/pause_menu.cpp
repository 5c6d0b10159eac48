// The pause, exit and settings menu: the root's clip mcExit. During a game it
// is the pause menu (continue, save, save and quit, quit, how to play and the
// settings); on the title screen the settings and exit menu. It never opens or
// closes itself: the pause machine shows it and runs the saves its buttons
// ask for; this file prepares the clip, shows the form that fits and wires
// each control to what it changes.
#include <array>
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/stage.h"

namespace {

using platform::PointerEvent;
using platform::PointerEventType;

constexpr std::array kButtons = {"mcContinue", "mcSave", "mcSaveExit", "mcExit"};
constexpr std::array kBoxes = {"mcEfectoSonido",   "mcSonidoAmbiental", "mcShortTimeCheck",
                               "mcNormalTimeCheck", "mcLongTimeCheck",   "mcAutoSave"};
constexpr std::array kTimeBoxes = {"mcShortTimeCheck", "mcNormalTimeCheck", "mcLongTimeCheck"};
// The setting captions that follow the settings' visibility (the AutoSave
// row has its own rule).
constexpr std::array kSettingCaptions = {"mcSoundEffectsLabel",      "mcAmbMusicLabel",
                                         "mcReadingTimeLabel",       "mcShortReadingTimeLabel",
                                         "mcNormalReadingTimeLabel", "mcLongReadingTimeLabel"};
// Every caption that shows the current language, as paths inside the menu.
constexpr std::array kCaptions = {
    "mcSaving",
    "mcSoundEffectsLabel",
    "mcAmbMusicLabel",
    "mcAutoSaveLabel",
    "mcReadingTimeLabel",
    "mcShortReadingTimeLabel",
    "mcNormalReadingTimeLabel",
    "mcLongReadingTimeLabel",
    "mcContinue.mcTexto",
    "mcSave.mcTexto",
    "mcExit.mcTexto",
    "mcSaveExit.mcTexto",
    "mcTextoComoJugar",
    "mcTextoJuegoPausa",
    "mcInstrucciones2.mcInstrucciones",
    "mcInstrucciones2.mcCerrar",
    "mcMovieConfirmMusic.mcNoActivate.mcTexto",
    "mcMovieConfirmMusic.mcActivate.mcTexto",
    "mcMovieConfirmMusic.mcConfirmAmbSound",
    "mcMovieConfirmMusic.mcTituloBateria",
    // The exit confirmation of the second frame.
    "mcTextoConfirmarSalida",
    "mcYes.mcTexto",
    "mcNo.mcTexto",
};
// Outside a game continue takes the place the hidden save buttons leave free.
constexpr double kContinueYOutsideGame = 91;

void setVisible(Clip& menu, std::string_view path, bool show) {
    if (Clip* c = menu.findPath(path)) c->visible = show;
}

// A button or a box: the hand cursor, and its parts leave every press to it.
void makeButton(Clip* clip) {
    if (!clip) return;
    clip->buttonMode = true;
    clip->mouseChildren = false;
}

void onClick(Clip* clip, std::string key, std::function<void()> handler) {
    if (!clip) return;
    clip->addListener(PointerEventType::Click, std::move(key),
                      [handler = std::move(handler)](PointerEvent& e) {
                          e.stopPropagation();
                          handler();
                      });
}

void offClick(Clip* clip, std::string_view key) {
    if (clip) clip->removeListener(PointerEventType::Click, key);
}

// A press that lands on a panel's background goes nowhere else.
void swallowPresses(Clip* clip) {
    if (!clip) return;
    for (PointerEventType type : {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click})
        clip->addListener(type, "mcExit.swallow", [](PointerEvent& e) { e.stopPropagation(); });
}

void setBox(Clip* box, bool on) {
    if (box) box->gotoAndStop(on ? 2 : 1);
}

bool boxIsOn(const Clip* box) { return box && box->currentFrame() == 2; }

// The vertical place the art gives continue (its placement in the menu's symbol).
double artContinueY(const Clip& menu, const Clip& button) {
    if (const platform::Symbol* symbol = menu.symbol())
        for (const platform::ChildPlacement& c : symbol->children)
            if (c.instanceName == "mcContinue") return c.y;
    return button.y;
}

std::string yesNo(bool flag) { return flag ? "true" : "false"; }

// A game is under way once play began and the start button is gone.
bool gameUnderWay(const Engine& e) {
    const Clip* startButton = e.RootChild("mcComenzar");
    return e.GameState != Engine::StateNotStarted && (!startButton || !startButton->visible);
}

Engine* engineOf(const Clip& clip) { return clip.runtime() ? dynamic_cast<Engine*>(clip.runtime()->host) : nullptr; }

}  // namespace

// The menu's functions that other screens call on the clip by name
// (CallClipFunction): the title screen's language choice.
void Engine::RegisterPauseMenuSteps() {
    services.stage.runtime().registerStep("PauseMenu.ChangeLanguage", [](Clip& menu) {
        if (Engine* e = engineOf(menu)) e->putCaptionsOnLanguage(menu);
    });
}

// --- the clip's own operations ---------------------------------------------------------

void Engine::InitExitMenu(Clip& menu) {
    // The exit button is wired again by the form that is shown.
    offClick(menu.child("mcExit"), "mcExit.onExitClick");
    for (const char* panel : {"mcInstrucciones2", "mcTextoJuegoPausa", "mcMovieConfirmMusic", "mcSaving"})
        setVisible(menu, panel, false);
    if (Clip* saving = menu.child("mcSaving")) {
        saving->mouseEnabled = false;
        saving->mouseChildren = false;
    }
    for (const char* name : kButtons) makeButton(menu.child(name));
    for (const char* name : kBoxes) makeButton(menu.child(name));
    makeButton(menu.child("btnMainComoJugar"));

    setBox(menu.child("mcSonidoAmbiental"), MusicOn);
    setBox(menu.child("mcEfectoSonido"), SoundEffectsOn);
    setBox(menu.child("mcAutoSave"), AutoSave);
    // Exactly one reading time is marked: a value outside the three choices
    // (a damaged settings file) reads as normal, as the texts' timing does.
    const int chosen = ReadingTime == 0 || ReadingTime == 2 ? ReadingTime : 1;
    for (int k = 0; k < int(kTimeBoxes.size()); ++k) setBox(menu.child(kTimeBoxes[size_t(k)]), k == chosen);
    // Every caption on the current language, not only the AutoSave caption
    // that sets itself: a menu shown before any language choice is not a
    // mixture of the art's language and the player's.
    putCaptionsOnLanguage(menu);

    // The music question.
    if (Clip* confirm = menu.child("mcMovieConfirmMusic")) {
        Clip* yes = confirm->child("mcActivate");
        Clip* no = confirm->child("mcNoActivate");
        makeButton(yes);
        makeButton(no);
        onClick(yes, "mcExit.onActivateClick", [this, confirm] {
            writeLog("CONFIRMACION DE MUSICA AMBIENTAL - ACTIVAR!!!!");
            confirm->visible = false;
            EnableAmbientMusic();
        });
        onClick(no, "mcExit.onNoActivateClick", [this, confirm] {
            writeLog("CONFIRMACION DE MUSICA AMBIENTAL - NO ACTIVAR!!!!");
            confirm->visible = false;
        });
        swallowPresses(confirm->child("mcBackground"));
    }
    // How to play.
    if (Clip* help = menu.child("mcInstrucciones2")) {
        if (Clip* caption = help->child("mcCerrar")) caption->mouseEnabled = caption->mouseChildren = false;
        Clip* close = help->child("mcBotonCerrar");
        makeButton(close);
        onClick(close, "mcExit.onCloseInstructionsClick", [help] { help->visible = false; });
        swallowPresses(help);
    }
    // The audio toggle: frame 1 only at full volume.
    if (Clip* audio = menu.child("movBotonAudio")) {
        makeButton(audio);
        const double volume = GameState == StatePaused && PrevVolume >= 0 ? PrevVolume : services.sound.masterVolume();
        audio->gotoAndStop(volume == 1 ? 1 : 2);
        // The toggle is not one of the settings and stays in sight while a
        // save is written; nothing in the menu may be pressed meanwhile.
        onClick(audio, "mcExit.onAudioClick", [this] {
            if (!SaveRequested) ToggleAudio();
        });
    }
}

void Engine::ShowSettings(Clip& menu, bool show) {
    setVisible(menu, "mcMovieConfirmMusic", false);
    for (const char* name : kSettingCaptions) setVisible(menu, name, show);
    for (const char* name : {"mcBordeSetupOptions", "mcEfectoSonido", "mcSonidoAmbiental"})
        setVisible(menu, name, show);
    for (const char* name : kTimeBoxes) setVisible(menu, name, show);
    const bool autoSaveRow = show && LocalStorageEnabled && SaveGameEnabled;
    setVisible(menu, "mcAutoSave", autoSaveRow);
    setVisible(menu, "mcAutoSaveLabel", autoSaveRow);
}

void Engine::ShowPauseControls(Clip& menu, bool show) {
    Clip* cont = menu.child("mcContinue");
    if (gameUnderWay(*this)) {
        for (const char* name : {"mcContinue", "mcTextoJuegoPausa", "mcExit", "mcTextoComoJugar", "btnMainComoJugar"})
            setVisible(menu, name, show);
        const bool saving = show && LocalStorageEnabled && SaveGameEnabled;
        setVisible(menu, "mcSave", saving);
        setVisible(menu, "mcSaveExit", saving);
        if (cont) cont->y = artContinueY(menu, *cont);
    } else {
        for (const char* name : {"mcTextoJuegoPausa", "mcSave", "mcSaveExit"}) setVisible(menu, name, false);
        setVisible(menu, "mcExit", true);
        setVisible(menu, "mcContinue", true);
        if (cont) cont->y = kContinueYOutsideGame;
    }
    ShowSettings(menu, show);
}

void Engine::ShowExitMenuScreen(Clip& menu) {
    menu.gotoAndStop(1);
    InitExitMenu(menu);
    setVisible(menu, "mcMovieConfirmMusic", false);
    menu.visible = true;
    menu.alpha = 1;
    menu.mouseEnabled = menu.mouseChildren = true;
    RemoveMenuListeners(menu);
    ShowPauseControls(menu, false);
    ShowSettings(menu, true);
    setVisible(menu, "mcExit", true);
    // The title form: no saving, and the background is left unwired.
    auto click = [&menu](const char* name, const char* handler, std::function<void()> fn) {
        onClick(menu.child(name), std::string("mcExit.") + handler, std::move(fn));
    };
    click("mcExit", "onExitClick", [this] { onExitMenuExitClick(); });
    wireExitMenuSettings(menu);
    click("mcContinue", "onContinueClick", [this] { HandleBackPressed(); });
}

void Engine::AddMenuListeners(Clip& menu) {
    auto click = [&menu](const char* name, const char* handler, std::function<void()> fn) {
        onClick(menu.child(name), std::string("mcExit.") + handler, std::move(fn));
    };
    click("mcExit", "onExitClick", [this] { onExitMenuExitClick(); });
    click("mcSave", "onSaveClick", [this] { onExitMenuSaveClick(false); });
    click("mcSaveExit", "onSaveExitClick", [this] { onExitMenuSaveClick(true); });
    click("mcContinue", "onContinueClick", [this] { HandleBackPressed(); });
    click("mcExitMovieBackground", "onBackgroundClick", [] {});
    wireExitMenuSettings(menu);
}

void Engine::RemoveMenuListeners(Clip& menu) {
    offClick(menu.child("mcExit"), "mcExit.onExitClick");
    offClick(menu.child("mcContinue"), "mcExit.onContinueClick");
    offClick(menu.child("mcSave"), "mcExit.onSaveClick");
    offClick(menu.child("mcSaveExit"), "mcExit.onSaveExitClick");
    offClick(menu.child("mcExitMovieBackground"), "mcExit.onBackgroundClick");
}

void Engine::ChangeExitMenuLanguage() {
    if (Clip* menu = RootChild("mcExit")) putCaptionsOnLanguage(*menu);
}

void Engine::putCaptionsOnLanguage(Clip& menu) {
    if (!main || main->Language.empty()) return;
    for (const char* path : kCaptions)
        if (Clip* caption = menu.findPath(path)) main->showLanguageFrame(caption, "mcExit.ChangeLanguage");
}

void Engine::EnableAmbientMusic() {
    if (Clip* menu = RootChild("mcExit")) setBox(menu->child("mcSonidoAmbiental"), true);
    MusicOn = true;
    SaveSettings();
}

void Engine::ToggleAudio() {
    // While paused the live volume is 0 and the music stopped: the toggle
    // sets the volume that play resumes with, and the settings record it.
    if (GameState == StatePaused && PrevVolume >= 0) {
        PrevVolume = PrevVolume == 1 ? 0 : 1;
        if (!GameOver) SaveSettings();
    } else {
        SetMasterVolume(services.sound.masterVolume() == 1 ? 0 : 1);
    }
    const double volume = GameState == StatePaused && PrevVolume >= 0 ? PrevVolume : services.sound.masterVolume();
    writeLog("ToggleAudio volume=" + std::string(volume == 1 ? "1" : "0"));
    if (Clip* menu = RootChild("mcExit"))
        if (Clip* audio = menu->child("movBotonAudio")) audio->gotoAndStop(volume == 1 ? 1 : 2);
}

void Engine::ShowExitConfirmation(Clip& menu) {
    menu.gotoAndStop(2);
    menu.visible = true;
    menu.alpha = 1;
    menu.mouseEnabled = menu.mouseChildren = true;
    Clip* yes = menu.child("mcYes");
    Clip* no = menu.child("mcNo");
    makeButton(yes);
    makeButton(no);
    onClick(yes, "mcExit.onYesClick", [this] {
        SaveLog();
        services.appEvents.requestExit(0);
    });
    onClick(no, "mcExit.onNoClick", [this] { HandleBackPressed(); });
    putCaptionsOnLanguage(menu);
}

// --- the controls ----------------------------------------------------------------------

// The settings keep their handlers in every form of the menu.
void Engine::wireExitMenuSettings(Clip& menu) {
    auto click = [&menu](const char* name, const char* handler, std::function<void()> fn) {
        onClick(menu.child(name), std::string("mcExit.") + handler, std::move(fn));
    };
    click("mcEfectoSonido", "onSoundEffectsClick", [this, &menu] {
        Clip* box = menu.child("mcEfectoSonido");
        SoundEffectsOn = !boxIsOn(box);
        setBox(box, SoundEffectsOn);
        if (gameUnderWay(*this)) SetRootVolume(SoundEffectsOn ? 1 : 0);
        SaveSettings();
    });
    click("mcSonidoAmbiental", "onAmbientMusicClick", [this, &menu] {
        Clip* box = menu.child("mcSonidoAmbiental");
        if (!boxIsOn(box)) {  // switching music on asks first
            setVisible(menu, "mcMovieConfirmMusic", true);
            return;
        }
        setBox(box, false);
        MusicOn = false;
        SaveSettings();
    });
    for (int k = 0; k < int(kTimeBoxes.size()); ++k) {
        static constexpr std::array handlers = {"onShortTimeClick", "onNormalTimeClick", "onLongTimeClick"};
        click(kTimeBoxes[size_t(k)], handlers[size_t(k)], [this, &menu, k] {
            for (int other = 0; other < int(kTimeBoxes.size()); ++other)
                setBox(menu.child(kTimeBoxes[size_t(other)]), other == k);
            ReadingTime = k;
            SaveSettings();
        });
    }
    click("mcAutoSave", "onAutoSaveClick", [this, &menu] {
        Clip* box = menu.child("mcAutoSave");
        AutoSave = !boxIsOn(box);
        setBox(box, AutoSave);
        SaveSettings();
    });
    click("btnMainComoJugar", "onHowToPlayClick", [&menu] { setVisible(menu, "mcInstrucciones2", true); });
}

// Save, or save and quit: the pause machine writes the save on a following
// frame, then resumes play or quits. A second request while one is pending
// is ignored.
void Engine::onExitMenuSaveClick(bool thenQuit) {
    if (SaveRequested) return;
    Clip* menu = RootChild("mcExit");
    if (!menu) return;
    // A save to go on playing must not wait at the menu's rate of 1 frame per
    // second; one followed by the quit takes the frames of the open pause.
    if (!thenQuit && main && main->InitialFrameRate > 0) services.stage.setFrameRate(main->InitialFrameRate);
    RemoveMenuListeners(*menu);
    setVisible(*menu, "mcSaving", true);
    ShowPauseControls(*menu, false);
    SaveFrameCounter = 0;
    SaveRequested = true;
    if (thenQuit) ExitAfterSave = true;
}

void Engine::onExitMenuExitClick() {
    writeLog("onExitClick AutoSave=" + yesNo(AutoSave));
    const int rootFrame = main && main->Root ? main->Root->currentFrame() : 0;
    writeLog("onExitClick Main.currentFrame=" + std::to_string(rootFrame));
    // During a game with AutoSave on (and somewhere to save to), save first.
    if (GameState != StateNotStarted && AutoSave && LocalStorageEnabled && SaveGameEnabled) {
        onExitMenuSaveClick(true);
        return;
    }
    if (SaveRequested) return;  // a save is on its way; the quit follows it
    SaveLog();
    services.appEvents.requestExit(0);
}
