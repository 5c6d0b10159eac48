#pragma once
// Whether a window manager looks after a window, so that it can be asked for
// the whole screen rather than moved and sized by hand.
#include <SDL.h>

namespace backends {

// True when SDL's display has a window manager: under X11 one that names
// itself on the root window (the EWMH check); every other video driver
// (Wayland, Windows, macOS) always has one. False for an X server without one.
// Needs SDL's video started.
bool hasWindowManager();

}  // namespace backends
