#pragma once
// The engine's back-links on a clip: typed fields the engine writes and the
// frame steps read. The runtime only stores them; the engine's classes are
// declared here and defined by the engine.
#include <optional>
#include <string>

class Task;
class objItem;
class Escena;

namespace platform {

class Clip;

struct ClipLinks {
    Task* WaitingTask = nullptr;  // the task waiting for this clip's animation
    objItem* Padre = nullptr;     // the item whose clip this is (walk restarts ask it)
    Task* PadreTask = nullptr;    // countdown clocks: the event task whose time they show
    objItem* OwnerItem = nullptr; // the item that owns this clip
    Escena* Scene = nullptr;      // on scene clips: their scene
    bool IsAnimating = false;     // the engine set it playing and has not stopped it
    bool IsMoving = false;
    double ClipBaseXScale = 1;
    double ClipBaseYScale = 1;
    std::optional<bool> KeepMouse;  // scene children: keep pointer input when hiding items
    std::string Expresion;          // character heads: the expression shown
    std::string LastPosition;       // characters: the last stance side (LEFT, RIGHT, FRONT, BACK)
    std::string Position;           // inventory boxes: their row of the bar, UP or DOWN
    std::string Source;             // speech balloons: the kind of text shown last (SAY, TALK, POINTER...)
    // Dialogue option clips: the frames shown with and without the pointer
    // over them, the number (in its block's option list) of the option shown,
    // and the hit area that takes the touches in touch mode.
    int OverFrame = 0;
    int OutFrame = 0;
    int OptionNumber = 0;
    Clip* Button = nullptr;
};

}  // namespace platform
