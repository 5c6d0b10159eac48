// Small screens that a SCREEN task opens, and the close button they hold.
//
// mcCloseScreen (symbol CloseScreenButton): its button btnCerrarSpanish
// calls the OnClose callback that the holding screen installed; without one
// a click does nothing. OnClose is a click listener of the close button clip
// itself under the key "OnClose"; the button's click is passed to it alone.
//
// The keypad mcIngresoCodigo (symbol CodeEntryScreen): ten digit buttons
// btnNum0..btnNum9 type into the display txtCodigo, at most maxDigits of
// them (4, or the task's ScreenParam); accept writes the typed code into the
// game variable "CLAVE_INGRESADA" and ends the screen's task; the close
// button ends it leaving the variable "UNDEFINED". The code is the player's
// text: it is kept literal, never read as a clip path.
//
// The close-up mcScreenEspejoTocador (symbol ScreenEspejoTocador): one frame
// per view; Init shows the view named by the task's label.
#include <cctype>
#include <string>

#include "engine/engine.h"
#include "platform/clip_runtime.h"
#include "platform/stage.h"
#include "script/task.h"
#include "ui/clip_callback.h"

namespace {

using platform::PointerEvent;
using platform::PointerEventType;

Engine* engineOf(const Clip& clip)
{
    return clip.runtime() ? dynamic_cast<Engine*>(clip.runtime()->host) : nullptr;
}

// Ends the task that the screen waits for (its finish hides the screen).
void finishWaitingTask(Clip& screen)
{
    if (Task* task = screen.links.WaitingTask; task && task->IsBusy()) task->Finish();
}

// --- the close button ------------------------------------------------------------------------

// Wired also while a saved game is restored: listeners are not saved, so a
// screen restored open would otherwise keep a button that closes nothing.
void wireCloseScreen(Clip& close)
{
    close.links.KeepMouse = true;
    Clip* button = close.child("btnCerrarSpanish");
    if (!button) return;
    button->buttonMode = true;
    button->addListener(PointerEventType::Click, "onCloseClick", [](PointerEvent& event) {
        // The close button's own listeners are OnClose alone.
        if (Clip* holder = event.currentTarget ? event.currentTarget->parent() : nullptr)
            CallOwnClickListeners(*holder, event);
    });
}

// The holding screen's callback for its close button (one at a time).
void installOnClose(Clip& screen, void (*onClose)(Clip& screen))
{
    Clip* close = screen.child("mcCloseScreen");
    if (!close) return;
    wireCloseScreen(*close);
    close->removeListener(PointerEventType::Click, "OnClose");
    close->addListener(PointerEventType::Click, "OnClose", [onClose](PointerEvent& event) {
        if (Clip* holder = event.currentTarget ? event.currentTarget->parent() : nullptr) onClose(*holder);
    });
}

// --- the keypad ------------------------------------------------------------------------------

constexpr int kDefaultDigits = 4;
constexpr int kMostDigits = 16;  // a display wider than the art holds is refused
constexpr const char* kCodeVariable = "CLAVE_INGRESADA";

std::string displayText(const Clip& pad)
{
    const Clip* field = pad.child("txtCodigo");
    return field ? field->text() : std::string();
}

void setDisplay(Clip& pad, std::string text)
{
    if (Clip* field = pad.child("txtCodigo")) field->setText(std::move(text));
}

void noPointer(Clip* clip)
{
    if (!clip) return;
    clip->mouseEnabled = false;
    clip->mouseChildren = false;
}

void appendDigit(Clip& pad, char digit, int maxDigits)
{
    const std::string shown = displayText(pad);
    if (int(shown.size()) < maxDigits) setDisplay(pad, shown + digit);
}

// Empties the display and wires the ten digits for that many digits at most.
void wireDigits(Clip& pad, int maxDigits)
{
    setDisplay(pad, {});
    for (int n = 0; n <= 9; ++n) {
        const std::string digit = std::to_string(n);
        noPointer(pad.child("mcNum" + digit));
        Clip* button = pad.child("btnNum" + digit);
        if (!button) continue;
        button->buttonMode = true;
        button->removeListener(PointerEventType::Click, "onDigitClick");
        button->addListener(PointerEventType::Click, "onDigitClick", [maxDigits](PointerEvent& event) {
            Clip* pressed = event.currentTarget;
            Clip* holder = pressed ? pressed->parent() : nullptr;
            // The digit is the seventh character of the button's name: "btnNum5" gives 5.
            const std::string& name = pressed ? pressed->name() : std::string();
            if (!holder || name.size() < 7 || !std::isdigit(static_cast<unsigned char>(name[6]))) return;
            appendDigit(*holder, name[6], maxDigits);
        });
    }
    noPointer(pad.child("txtnum10"));
    noPointer(pad.child("txtnum11"));
}

void closeKeypad(Clip& pad) { finishWaitingTask(pad); }

void onAcceptClick(Clip& pad)
{
    const std::string code = displayText(pad);
    if (Engine* e = engineOf(pad)) {
        e->CodigoIngresado = code;
        e->SetPlayerDynamicVar(kCodeVariable, code);
    }
    finishWaitingTask(pad);
}

void keypadFrame1(Clip& pad)
{
    wireDigits(pad, kDefaultDigits);
    auto wire = [&pad](const char* name, void (*onClick)(Clip&)) {
        Clip* button = pad.child(name);
        if (!button) return;
        button->buttonMode = true;
        button->addListener(PointerEventType::Click, name, [onClick](PointerEvent& event) {
            if (Clip* holder = event.currentTarget ? event.currentTarget->parent() : nullptr) onClick(*holder);
        });
    };
    wire("btnAceptarTablero", onAcceptClick);
    wire("btnLimpiarTablero", [](Clip& holder) { setDisplay(holder, {}); });
    installOnClose(pad, closeKeypad);
}

// The digit limit is the task's ScreenParam when it is a sensible number, else
// the default: a limit never carries over from an earlier task.
int digitsFor(Engine& e, const Task* task)
{
    if (!task || task->ScreenParam.empty()) return kDefaultDigits;
    int digits = 0;
    for (char c : task->ScreenParam) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || digits > kMostDigits) {
            digits = -1;
            break;
        }
        digits = digits * 10 + (c - '0');
    }
    if (digits < 1 || digits > kMostDigits) {
        e.writeLog("El teclado no acepta " + task->ScreenParam + " digitos; se usan " + std::to_string(kDefaultDigits));
        return kDefaultDigits;
    }
    return digits;
}

void keypadInit(Clip& pad)
{
    Engine* e = engineOf(pad);
    if (!e) return;
    wireDigits(pad, digitsFor(*e, pad.links.WaitingTask));
    e->SetPlayerDynamicVar(kCodeVariable, "UNDEFINED");
}

// --- the close-up ----------------------------------------------------------------------------

void closeUpFrame1(Clip& screen) { screen.stop(); }

void closeUpInit(Clip& screen)
{
    Engine* e = engineOf(screen);
    installOnClose(screen, finishWaitingTask);
    if (!e || e->ScreenInitLabel.empty()) return;
    if (!screen.gotoAndStop(e->ScreenInitLabel))
        e->ScreenInitError = "La vista " + e->ScreenInitLabel + " no existe en " + screen.name();
}

}  // namespace

void Engine::RegisterSmallScreenSteps()
{
    platform::ClipRuntime& runtime = services.stage.runtime();
    runtime.registerStep("CloseScreenButton.Frame1", wireCloseScreen);
    runtime.registerStep("CodeEntryScreen.Frame1", keypadFrame1);
    runtime.registerStep("CodeEntryScreen.Init", keypadInit);
    runtime.registerStep("ScreenEspejoTocador.Frame1", closeUpFrame1);
    runtime.registerStep("ScreenEspejoTocador.Init", closeUpInit);
}
