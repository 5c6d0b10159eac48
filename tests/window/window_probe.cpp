// A test tool that drives a real window through the X server, as a player and
// a window manager would: find a window, click in it with a real pointer event
// (XTest), screenshot the screen, read a pixel back, ask the window to
// close (WM_DELETE_WINDOW), and maximize it or read its state as a window
// manager's frame button and pager do (EWMH).
//
//   window_probe wait NAME TIMEOUT_MS   prints "ID X Y WIDTH HEIGHT" (absolute)
//   window_probe click WIN X Y          button 1 at window-relative X,Y
//   window_probe key WIN KEYSYM         press and release a key (X keysym name: F11, Escape)
//   window_probe geometry WIN           prints "X Y WIDTH HEIGHT" (absolute) now
//   window_probe shot FILE.png          the whole screen
//   window_probe pixel FILE.png X Y     prints RRGGBB
//   window_probe close WIN              what a window manager's close button sends
//   window_probe maximize WIN on|off    what a frame's maximize button asks the manager for
//   window_probe state WIN              prints the window's _NET_WM_STATE atoms, sorted, or "none"
//
// Exit codes: 0 done, 1 failed (the reason on standard error), 2 bad usage.
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/snapshot.h"

// Last: Xlib defines macros (None, Status, Bool, ...) that clash with names in our headers.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

int fail(const std::string& message) {
    std::cerr << "window_probe: " << message << '\n';
    return kFailed;
}

std::optional<long> parseNumber(const std::string& text, int base = 10) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, base);
    if (*end != '\0') return std::nullopt;
    return value;
}

// Window ids are printed in hex, as xwininfo does; decimal is read too.
std::optional<Window> parseWindow(const std::string& text) {
    auto n = text.starts_with("0x") ? parseNumber(text.substr(2), 16) : parseNumber(text);
    if (!n || *n <= 0) return std::nullopt;
    return Window(*n);
}

// Report X errors (a window that went away) instead of ending the process;
// the request that caused one reports its own failure.
int reportXError(Display* display, XErrorEvent* e) {
    char text[256] = {};
    XGetErrorText(display, e->error_code, text, sizeof text);
    std::cerr << "window_probe: X error: " << text << '\n';
    return 0;
}

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window's place on the screen, or none when it is not there or not shown.
std::optional<Geometry> viewableGeometry(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return std::nullopt;
    Window child;
    Geometry g{0, 0, a.width, a.height};
    if (!XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &g.x, &g.y, &child)) return std::nullopt;
    return g;
}

// The shown window named NAME among PARENT's children and, a window manager
// having put each in a frame of its own, their children: topmost first.
std::optional<Window> findNamed(Display* d, Window parent, const std::string& name, int depth) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    // Children come bottom to top.
    for (unsigned i = count; i-- > 0 && !found;) {
        char* title = nullptr;
        if (XFetchName(d, children[i], &title) && title) {
            if (name == title && viewableGeometry(d, children[i])) found = children[i];
            XFree(title);
        }
        if (!found && depth > 0) found = findNamed(d, children[i], name, depth - 1);
    }
    if (children) XFree(children);
    return found;
}

std::optional<Window> findTopLevel(Display* d, const std::string& name) {
    return findNamed(d, DefaultRootWindow(d), name, 2);
}

int waitFor(Display* d, const std::string& name, long timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (auto w = findTopLevel(d, name)) {
            if (auto g = viewableGeometry(d, *w)) {
                std::printf("0x%lx %d %d %d %d\n", *w, g->x, g->y, g->width, g->height);
                return kOk;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return fail("no shown window named '" + name + "' after " + std::to_string(timeoutMs) + " ms");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int click(Display* d, Window w, int x, int y) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) return fail("the X server has no XTest extension");
    auto g = viewableGeometry(d, w);
    if (!g) return fail("the window is not shown");
    if (x < 0 || y < 0 || x >= g->width || y >= g->height)
        return fail("the point " + std::to_string(x) + "," + std::to_string(y) + " is outside the window (" +
                    std::to_string(g->width) + "x" + std::to_string(g->height) + ")");
    // Move first and let the application see the pointer arrive, as a hand would.
    XTestFakeMotionEvent(d, DefaultScreen(d), g->x + x, g->y + y, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    return kOk;
}

int key(Display* d, Window w, const std::string& name) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) return fail("the X server has no XTest extension");
    KeySym sym = XStringToKeysym(name.c_str());
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    if (code == 0) return fail("no key named '" + name + "'");
    auto g = viewableGeometry(d, w);
    if (!g) return fail("the window is not shown");
    // Without a window manager the focus follows the pointer: rest it on the window first.
    XTestFakeMotionEvent(d, DefaultScreen(d), g->x + g->width / 2, g->y + g->height / 2, CurrentTime);
    XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XSync(d, False);
    // Held for a few frames, as a finger would.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
    return kOk;
}

int geometry(Display* d, Window w) {
    auto g = viewableGeometry(d, w);
    if (!g) return fail("the window is not shown");
    std::printf("%d %d %d %d\n", g->x, g->y, g->width, g->height);
    return kOk;
}

int shot(Display* d, const std::string& file) {
    Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, root, &a)) return fail("cannot read the screen's size");
    XImage* image = XGetImage(d, root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image) return fail("cannot read the screen");
    // Each channel's mask, scaled to 8 bits.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0) return std::uint8_t(0);
        int shift = 0;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return std::uint8_t(((pixel >> shift) & mask) * 255 / mask);
    };
    backends::Image out;
    out.width = a.width;
    out.height = a.height;
    out.rgba.resize(size_t(a.width) * size_t(a.height) * 4);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            std::uint8_t* px = &out.rgba[(size_t(y) * size_t(a.width) + size_t(x)) * 4];
            px[0] = channel(p, image->red_mask);
            px[1] = channel(p, image->green_mask);
            px[2] = channel(p, image->blue_mask);
            px[3] = 255;
        }
    XDestroyImage(image);
    std::string error;
    if (!backends::writePng(out, file, error)) return fail("cannot write " + file + ": " + error);
    return kOk;
}

int pixel(const std::string& file, int x, int y) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return fail("cannot read " + file + ": " + png.message);
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return fail("cannot read " + file + ": " + png.message);
    }
    if (x < 0 || y < 0 || unsigned(x) >= png.width || unsigned(y) >= png.height)
        return fail("the point " + std::to_string(x) + "," + std::to_string(y) + " is outside " + file);
    const png_byte* p = &rgb[(size_t(y) * png.width + size_t(x)) * 3];
    std::printf("%02X%02X%02X\n", p[0], p[1], p[2]);
    return kOk;
}

// Sends a 32-bit client message about window w, of the type named, to
// target (the window itself, or the root for its manager) with the mask given.
int sendMessage(Display* d, Window w, Window target, long mask, const char* type, std::initializer_list<long> data,
                const std::string& what) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return fail("no such window");
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, type, False);
    e.xclient.format = 32;
    int i = 0;
    for (long value : data) e.xclient.data.l[i++] = value;
    if (!XSendEvent(d, target, False, mask, &e)) return fail("cannot send the " + what + " message");
    XSync(d, False);
    return kOk;
}

int closeWindow(Display* d, Window w) {
    return sendMessage(d, w, w, NoEventMask, "WM_PROTOCOLS", {long(XInternAtom(d, "WM_DELETE_WINDOW", False)), CurrentTime},
                       "close");
}

// Asks the window manager to add or remove both maximized states, as a
// pager or the frame's button does (a client message to the root window).
int maximize(Display* d, Window w, bool on) {
    return sendMessage(d, w, DefaultRootWindow(d), SubstructureRedirectMask | SubstructureNotifyMask, "_NET_WM_STATE",
                       {on ? 1L : 0L,  // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
                        long(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                        long(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
                        2L},  // from a pager or the user's own action
                       "maximize");
}

int state(Display* d, Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format,
                           &count, &left, &data) != Success)
        return fail("cannot read the window's state");
    std::vector<std::string> names;
    if (type == XA_ATOM && format == 32)
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(d, reinterpret_cast<Atom*>(data)[i]);
            if (name) {
                names.emplace_back(name);
                XFree(name);
            }
        }
    if (data) XFree(data);
    std::sort(names.begin(), names.end());
    std::string line;
    for (const std::string& n : names) line += (line.empty() ? "" : " ") + n;
    std::printf("%s\n", line.empty() ? "none" : line.c_str());
    return kOk;
}

int usage() {
    std::cerr << "usage: window_probe wait NAME TIMEOUT_MS | click WIN X Y | key WIN KEYSYM | geometry WIN | "
                 "shot FILE.png | pixel FILE.png X Y | close WIN | maximize WIN on|off | state WIN\n";
    return kUsage;
}

int run(const std::vector<std::string>& args) {
    if (args.empty()) return usage();
    const std::string& command = args[0];
    auto number = [&](size_t i) { return parseNumber(args[i]); };

    // Reading a file needs no display.
    if (command == "pixel") {
        if (args.size() != 4 || !number(2) || !number(3)) return usage();
        return pixel(args[1], int(*number(2)), int(*number(3)));
    }

    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) return fail("cannot open the X display (is DISPLAY set?)");
    XSetErrorHandler(reportXError);
    Display* d = display.get();

    if (command == "wait") {
        if (args.size() != 3 || !number(2) || *number(2) < 0) return usage();
        return waitFor(d, args[1], *number(2));
    }
    if (command == "click") {
        auto w = args.size() == 4 ? parseWindow(args[1]) : std::nullopt;
        if (!w || !number(2) || !number(3)) return usage();
        return click(d, *w, int(*number(2)), int(*number(3)));
    }
    if (command == "key") {
        auto w = args.size() == 3 ? parseWindow(args[1]) : std::nullopt;
        if (!w) return usage();
        return key(d, *w, args[2]);
    }
    if (command == "geometry") {
        auto w = args.size() == 2 ? parseWindow(args[1]) : std::nullopt;
        if (!w) return usage();
        return geometry(d, *w);
    }
    if (command == "shot") {
        if (args.size() != 2) return usage();
        return shot(d, args[1]);
    }
    if (command == "close") {
        auto w = args.size() == 2 ? parseWindow(args[1]) : std::nullopt;
        if (!w) return usage();
        return closeWindow(d, *w);
    }
    if (command == "maximize") {
        auto w = args.size() == 3 ? parseWindow(args[1]) : std::nullopt;
        if (!w || (args[2] != "on" && args[2] != "off")) return usage();
        return maximize(d, *w, args[2] == "on");
    }
    if (command == "state") {
        auto w = args.size() == 2 ? parseWindow(args[1]) : std::nullopt;
        if (!w) return usage();
        return state(d, *w);
    }
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    return run(std::vector<std::string>(argv + 1, argv + argc));
}
