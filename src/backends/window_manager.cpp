#include "backends/window_manager.h"

#include <string_view>

#ifdef PEXO_HAVE_XLIB
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace backends {

#ifdef PEXO_HAVE_XLIB
namespace {

// The window that WINDOW's _NET_SUPPORTING_WM_CHECK property names, or 0.
::Window supportingWindow(Display* display, ::Window window, Atom check) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    ::Window found = 0;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        found = *reinterpret_cast<::Window*>(data);
    if (data) XFree(data);
    return found;
}

// A window manager that follows the EWMH names a window of its own on the
// root window, and that window names itself; a stale property left by one
// that has gone names a window that is no more (or not itself).
bool x11HasWindowManager(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;  // no one ever named the atom
    // A stale id may name no window at all: ignore the error that reading it raises.
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const ::Window wm = supportingWindow(display, DefaultRootWindow(display), check);
    const bool named = wm != 0 && supportingWindow(display, wm, check) == wm;
    XSync(display, False);
    XSetErrorHandler(previous);
    return named;
}

}  // namespace
#endif

bool hasWindowManager() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return true;
#ifdef PEXO_HAVE_XLIB
    // A connection of our own to the display SDL uses (it reads DISPLAY too).
    Display* display = XOpenDisplay(nullptr);
    if (!display) return true;
    const bool managed = x11HasWindowManager(display);
    XCloseDisplay(display);
    return managed;
#else
    return true;
#endif
}

}  // namespace backends
