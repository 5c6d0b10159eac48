#include "backends/sdl_window.h"

#include "backends/window_manager.h"

#include <algorithm>
#include <cmath>

namespace backends {

using platform::Point;
using platform::Stage;

int browserKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 65 + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return 48 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_RETURN2: return 13;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_NUMLOCKCLEAR: return 144;
    case SDLK_SCROLLLOCK: return 145;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
    }
}

SdlWindow::SdlWindow(Stage& stage, const TtfTextMeasurer* text, WindowCallbacks callbacks)
    : stage_(stage), text_(text), callbacks_(std::move(callbacks)) {}

SdlWindow::OpenResult SdlWindow::open(Stage& stage, const TtfTextMeasurer* text, const WindowOptions& options,
                                      WindowCallbacks callbacks) {
    OpenResult result;
    std::unique_ptr<SdlWindow> w(new SdlWindow(stage, text, std::move(callbacks)));
    // SDL counts subsystem starts, so this pairs with the SDL_QuitSubSystem of
    // the destructor even when audio or another window started video too.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        result.error = std::string("cannot start SDL video: ") + SDL_GetError();
        return result;
    }
    w->videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = std::max(options.width, 64), height = std::max(options.height, 64);
    w->windowed_ = {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height};
    // Fullscreen from the start is asked for as the window is made, never
    // changed after it shows: a window manager reads the state when it first
    // maps the window (a request after that races its own first placement),
    // and without one the borderless window starts over the whole display.
    // F11 then gives back the first window size, centred.
    SDL_Rect at{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height};
    if (options.fullscreen) {
        w->managedFullscreen_ = hasWindowManager();
        if (w->managedFullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        else if (SDL_GetDisplayBounds(0, &at) == 0) flags |= SDL_WINDOW_BORDERLESS;
        w->fullscreen_ = (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS)) != 0;
    }
    w->window_ = SDL_CreateWindow("Pexo", at.x, at.y, at.w, at.h, flags);
    if (!w->window_) {
        result.error = std::string("cannot open the window: ") + SDL_GetError();
        return result;
    }
    w->overlay_ = options.overlay;
    // No vertical sync: a present that waits for the display would hold back
    // the stage's own frames (250 a second while loading); run() limits the
    // drawing to the display's refresh rate instead.
    w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!w->sdlRenderer_) w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->sdlRenderer_) {
        result.error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return result;
    }
    // The logical size letterboxes the stage and makes SDL report mouse
    // positions (and touch positions, see fingerToStage) in stage coordinates.
    SDL_RenderSetLogicalSize(w->sdlRenderer_, int(Stage::Width), int(Stage::Height));
    w->renderer_ = std::make_unique<Renderer>(w->sdlRenderer_, text);
    w->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    w->hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    result.window = std::move(w);
    return result;
}

SdlWindow::~SdlWindow() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Under a window manager, fullscreen is its fullscreen state, asked for as
// SDL's desktop fullscreen: the manager takes its frame off, covers the whole
// screen (panels too) and gives the frame and the place back after. Moving an
// unframed window by hand there lands it off by the frame it had.
// Without a window manager (or when SDL cannot ask it) nobody would act on
// that request and SDL would believe in a size the window never got, drawing
// only a corner of the stage and mapping the pointer wrongly; fullscreen is
// then a borderless window moved and sized over the whole display.
// Either way the size the window really gets comes back as a size event, and
// the letterbox follows it (followOutputSize).
void SdlWindow::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (on) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0) return;
        // A maximized window's place and size are the manager's, not its own:
        // the manager keeps the size from before it, and maximizes it again.
        wasMaximized_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
        if (!wasMaximized_) {
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        }
        managedFullscreen_ =
            hasWindowManager() && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        if (!managedFullscreen_) {
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        SDL_RaiseWindow(window_);
    } else if (managedFullscreen_) {
        // The manager puts the window back where it was; SDL is told the size
        // again in case the manager kept another. A size asked of a maximized
        // window would take it out of that state (and lose the size from
        // before it): one that was maximized is asked to be so again.
        SDL_SetWindowFullscreen(window_, 0);
        if (wasMaximized_) SDL_MaximizeWindow(window_);
        else SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullscreen_ = on;
    dirty_ = true;
}

bool SdlWindow::followOutputSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || (w == outputW_ && h == outputH_)) return false;
    outputW_ = w;
    outputH_ = h;
    // Setting the logical size again recomputes the letterbox (viewport and
    // scale) for the new output, and with it the mapping of the pointer.
    SDL_RenderSetLogicalSize(sdlRenderer_, int(Stage::Width), int(Stage::Height));
    return true;
}

Point SdlWindow::fingerToStage(float x, float y) const {
    // With a logical size set, SDL's renderer has already made finger
    // positions relative to the letterboxed viewport (clamped to its edges),
    // so they only need the stage's size.
    return {double(std::clamp(x, 0.0f, 1.0f)) * Stage::Width, double(std::clamp(y, 0.0f, 1.0f)) * Stage::Height};
}

void SdlWindow::close() {
    if (closed_) return;
    if (callbacks_.closeRequested && !callbacks_.closeRequested()) return;  // the application ends it later
    closed_ = true;
}

void SdlWindow::releaseKeys() {
    // Keys held when the focus goes never see their release; let the game see one.
    std::set<int> held;
    held.swap(keysHeld_);
    for (int code : held) stage_.keyUp(code);
}

void SdlWindow::onKey(const SDL_KeyboardEvent& key, bool down) {
    SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_BACKSPACE || sym == SDLK_AC_BACK) {
        if (key.repeat) return;
        call(down ? callbacks_.backDown : callbacks_.backUp);
        return;
    }
    if (sym == SDLK_F11 || sym == SDLK_F3 || sym == SDLK_F4) {
        if (!down || key.repeat) return;
        if (sym == SDLK_F11) setFullscreen(!fullscreen_);
        else if (sym == SDLK_F4) call(callbacks_.walkMapToggle);
        else overlay_ = !overlay_;
        dirty_ = true;
        return;
    }
    int code = browserKeyCode(sym);
    if (code == 0) return;
    dirty_ = true;
    if (down) {
        keysHeld_.insert(code);
        stage_.keyDown(code);  // repeats are delivered too, as a browser does
    } else {
        keysHeld_.erase(code);
        stage_.keyUp(code);
    }
}

void SdlWindow::onWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: call(callbacks_.activate); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        releaseKeys();
        call(callbacks_.deactivate);
        break;
    case SDL_WINDOWEVENT_CLOSE: close(); break;
    case SDL_WINDOWEVENT_LEAVE:
        // What the pointer was over loses it (a caption goes with it).
        stage_.pointerLeave();
        dirty_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: dirty_ = true; break;
    default: break;
    }
}

void SdlWindow::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: close(); break;
    case SDL_WINDOWEVENT: onWindowEvent(e.window); break;
    case SDL_APP_WILLENTERBACKGROUND: call(callbacks_.deactivate); break;
    case SDL_APP_DIDENTERFOREGROUND: call(callbacks_.activate); break;
    case SDL_KEYDOWN: onKey(e.key, true); break;
    case SDL_KEYUP: onKey(e.key, false); break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
        stage_.pointerMove({double(e.motion.x), double(e.motion.y)});
        dirty_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Point p{double(e.button.x), double(e.button.y)};
        if (e.type == SDL_MOUSEBUTTONDOWN) stage_.pointerDown(p);
        else stage_.pointerUp(p);
        dirty_ = true;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // a mouse posing as a finger
        Point p = fingerToStage(e.tfinger.x, e.tfinger.y);
        // One finger drives the pointer; others are ignored until it lifts.
        if (e.type == SDL_FINGERDOWN) {
            if (fingerDown_) break;
            fingerDown_ = true;
            activeFinger_ = e.tfinger.fingerId;
            stage_.pointerMove(p);
            stage_.pointerDown(p);
        } else if (!fingerDown_ || e.tfinger.fingerId != activeFinger_) {
            break;
        } else if (e.type == SDL_FINGERMOTION) {
            stage_.pointerMove(p);
        } else {
            fingerDown_ = false;
            stage_.pointerUp(p);
        }
        dirty_ = true;
        break;
    }
    default: break;
    }
}

bool SdlWindow::pollEvents() {
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e)) handleEvent(e);
    return !closed_;
}

void SdlWindow::updateCursor() {
    if (stage_.systemPointerHidden != pointerHidden_) {
        pointerHidden_ = stage_.systemPointerHidden;
        SDL_ShowCursor(pointerHidden_ ? SDL_DISABLE : SDL_ENABLE);
    }
    bool hand = false;
    for (const platform::Clip* c = stage_.hitTarget(stage_.pointer()); c; c = c->parent())
        if (c->buttonMode) {
            hand = true;
            break;
        }
    if (hand != handShown_ && hand_ && arrow_) {
        SDL_SetCursor(hand ? hand_ : arrow_);
        handShown_ = hand;
    }
}

void SdlWindow::drawFrame() {
    if (!sdlRenderer_) return;
    const bool resized = followOutputSize();
    DrawOptions options;
    options.overlay = overlay_;
    // Frames that leave the picture as it was (a still title screen) draw
    // nothing; input and changes of the window always draw.
    const bool changed = renderer_->record(stage_, options);
    const bool draw = changed || dirty_ || resized;
    stageMoved_ = dirty_ = false;
    updateCursor();
    if (!draw) return;
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);  // the letterbox bars
    renderer_->replay();
    SDL_RenderPresent(sdlRenderer_);
    ++framesDrawn_;
}

double SdlWindow::displayRefreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 &&
        mode.refresh_rate >= 20)
        return mode.refresh_rate;
    return 60;  // drivers that do not know (virtual displays) report 0
}

void SdlWindow::run(const std::function<bool()>& frameTick) {
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    auto framePeriod = [&] {
        double fps = stage_.frameRate();
        if (!std::isfinite(fps)) fps = 25;
        return ticksPerSecond / std::clamp(fps, 1.0, 1000.0);
    };
    // The stage may tick faster than the display shows pictures (250 frames a
    // second while loading): a picture is drawn at most once per refresh of
    // the display, and only when something changed.
    const double drawPeriod = ticksPerSecond / displayRefreshRate();
    const double runStart = double(SDL_GetPerformanceCounter());
    double frameStart = runStart;
    double lastDraw = runStart - drawPeriod;
    auto drawWhenDue = [&] {
        if ((!dirty_ && !stageMoved_) || double(SDL_GetPerformanceCounter()) - lastDraw < drawPeriod) return;
        lastDraw = double(SDL_GetPerformanceCounter());
        drawFrame();
    };
    long frames = 0;
    while (pollEvents()) {
        if (!frameTick || !frameTick()) break;
        ++frames;
        if (closed_) break;
        stageMoved_ = true;  // the frame may have changed the picture
        drawWhenDue();

        // Wait for the next frame, handling input as it comes. The frame rate
        // is read again while waiting: unpausing from 1 frame a second must
        // not wait out the rest of that second.
        while (!closed_) {
            double due = frameStart + framePeriod();
            double now = double(SDL_GetPerformanceCounter());
            if (now >= due) {
                // Running late by more than a frame: start afresh rather than rush to catch up.
                frameStart = now - due > framePeriod() ? now : due;
                break;
            }
            drawWhenDue();
            double untilDraw = dirty_ || stageMoved_ ? std::max(lastDraw + drawPeriod - now, 0.0) : due - now;
            // Whole milliseconds, rounded up: polling through the last part of
            // one would spin the processor for nothing, and a frame started
            // under a millisecond late keeps the cadence (the next is due a
            // period after this one was due).
            const double waitFor = std::min(due - now, untilDraw) * 1000 / ticksPerSecond;
            const int waitMs = int(std::clamp(std::ceil(waitFor), 1.0, 10.0));
            // Polled, then slept, rather than SDL's wait: while waiting, SDL
            // has an event pushed from another of its threads wake it with a
            // message to the window over a second X connection, and one that
            // reaches the server after the window is gone ends the program
            // with an X error at the close.
            SDL_Event e;
            if (SDL_PollEvent(&e)) handleEvent(e);
            else SDL_Delay(Uint32(waitMs));
        }
    }
    const double seconds = (double(SDL_GetPerformanceCounter()) - runStart) / ticksPerSecond;
    stage_.log().write("Window: " + std::to_string(frames) + " frames and " + std::to_string(framesDrawn_) +
                       " pictures in " + std::to_string(long(seconds * 1000)) + " ms");
}

}  // namespace backends
