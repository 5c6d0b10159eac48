#pragma once
// The desktop window: shows the stage scaled to fit (letterboxed), turns
// mouse, touch and keyboard into stage input, and runs the game's frames at
// the stage's frame rate.
#include <SDL.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "backends/renderer.h"
#include "backends/ttf_text_measurer.h"
#include "platform/stage.h"

namespace backends {

// What the window tells the application; any may be left empty.
struct WindowCallbacks {
    std::function<void()> activate;        // the window got the focus
    std::function<void()> deactivate;      // the window lost the focus
    std::function<void()> backDown;        // the device's back key (Backspace, AC Back) pressed
    std::function<void()> backUp;          // ... and released
    // The window is asked to close (its close button, the system's quit).
    // True: it closes and the loop ends after this; false: it stays, and the
    // application ends the loop later through frameTick (none: it closes).
    std::function<bool()> closeRequested;
    std::function<void()> walkMapToggle;   // F4: the debug drawing of the walk grid on or off
};

struct WindowOptions {
    bool fullscreen = false;
    bool overlay = false;  // start with the name/label overlay shown (F3 toggles it)
    int width = int(platform::Stage::Width);  // first size of the window when not fullscreen
    int height = int(platform::Stage::Height);
};

// The classic browser key code of an SDL key, or 0 for a key the game has no code for.
int browserKeyCode(SDL_Keycode key);

class SdlWindow {
public:
    struct OpenResult {
        std::unique_ptr<SdlWindow> window;  // none when it could not be opened
        std::string error;
    };
    // The stage and the measurer are not owned and must outlive the window;
    // text is not drawn without a measurer.
    static OpenResult open(platform::Stage& stage, const TtfTextMeasurer* text, const WindowOptions& options = {},
                           WindowCallbacks callbacks = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Runs frames until frameTick returns false or the window is closed.
    // Each frame: pending events, frameTick (one game frame), then a wait that
    // keeps to stage.frameRate(), read again every frame. Input that arrives
    // during the wait is handled at once. Pictures are drawn when something
    // changed, at most once per refresh of the display.
    void run(const std::function<bool()>& frameTick);

    // Handles every waiting event; false once the window has been closed.
    bool pollEvents();
    void handleEvent(const SDL_Event& event);
    // Draws the stage and presents it.
    void drawFrame();

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void setOverlay(bool on) { overlay_ = on; }
    bool overlay() const { return overlay_; }
    bool closed() const { return closed_; }

    // A touch position (normalised, as SDL delivers it) on the stage.
    platform::Point fingerToStage(float x, float y) const;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
    WindowCallbacks& callbacks() { return callbacks_; }

private:
    SdlWindow(platform::Stage& stage, const TtfTextMeasurer* text, WindowCallbacks callbacks);
    void onKey(const SDL_KeyboardEvent& key, bool down);
    void onWindowEvent(const SDL_WindowEvent& w);
    void close();
    void releaseKeys();
    void updateCursor();
    // Follows the renderer's output to the window's real size (letterbox and pointer mapping).
    bool followOutputSize();  // true when the output's size changed
    double displayRefreshRate() const;
    static void call(const std::function<void()>& f) {
        if (f) f();
    }

    platform::Stage& stage_;
    const TtfTextMeasurer* text_;
    WindowCallbacks callbacks_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool pointerHidden_ = false;  // as last applied from the stage
    bool fullscreen_ = false;
    bool wasMaximized_ = false;  // maximized when fullscreen began: maximized again after it
    bool managedFullscreen_ = false;  // fullscreen is the window manager's state, not our own sizing
    SDL_Rect windowed_{0, 0, int(platform::Stage::Width), int(platform::Stage::Height)};  // given back on leaving fullscreen
    long framesDrawn_ = 0;
    int outputW_ = 0, outputH_ = 0;  // the output size the letterbox was computed for
    bool overlay_ = false;
    bool closed_ = false;
    bool dirty_ = false;                // input changed something since the last drawing
    bool stageMoved_ = false;           // the stage ran a frame since the last drawing
    SDL_FingerID activeFinger_ = -1;    // the finger that drives the pointer
    bool fingerDown_ = false;
    std::set<int> keysHeld_;            // stage key codes down, released when the focus goes
};

}  // namespace backends
