#pragma once
// Pointer events: delivered to the topmost clip that takes the pointer, then
// bubbled up to the root and the stage.
#include <functional>

#include "platform/geometry.h"

namespace platform {

class Clip;

enum class PointerEventType { Down, Up, Move, Click, Over, Out, RollOver, RollOut };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    Clip* target = nullptr;         // where the event was delivered
    Clip* currentTarget = nullptr;  // whose listener runs now
    Point stage;                    // pointer position on the stage
    bool bubbles = true;
    bool propagationStopped = false;
    bool defaultPrevented = false;

    void stopPropagation() { propagationStopped = true; }
    void preventDefault() { defaultPrevented = true; }
    // Cancels the default action and stops propagation.
    void swallow() { preventDefault(); stopPropagation(); }
};

using PointerHandler = std::function<void(PointerEvent&)>;

}  // namespace platform
