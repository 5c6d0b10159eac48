#pragma once
// A callback that a clip carries for whoever holds or installs it (a close
// button's OnClose, a link button's OnRelease) is a click listener of that
// clip itself, kept under the callback's name. A click on one of the clip's
// parts is handed to the clip's own click listeners alone: it goes no further
// up, so no listener above runs for it as well.
#include "platform/clip.h"
#include "platform/pointer_event.h"

inline void CallOwnClickListeners(platform::Clip& clip, platform::PointerEvent& event)
{
    event.stopPropagation();
    platform::PointerEvent own = event;
    own.propagationStopped = false;
    own.target = &clip;
    clip.dispatch(own);
}
