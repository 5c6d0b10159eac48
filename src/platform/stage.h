#pragma once
// The stage: holds the root clip at identity, runs the frame cycle and
// delivers pointer and key input.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/clip_runtime.h"
#include "platform/log.h"

namespace platform {

struct KeyEvent {
    int keyCode = 0;
    bool down = true;
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
};

// Key codes the game reads (the classic browser key codes).
namespace keys {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Escape = 27, Space = 32;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int F1 = 112, F11 = 122, F12 = 123;
}  // namespace keys

class Stage {
public:
    static constexpr double Width = 800;
    static constexpr double Height = 480;
    using FrameListener = std::function<void()>;
    using KeyHandler = std::function<void(KeyEvent&)>;

    Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    ClipRuntime& runtime() { return runtime_; }
    Log& log() { return log_; }

    void setRoot(Clip::Ptr root);
    Clip* root() const { return root_.get(); }
    // The clip at a dotted path from the root ("mcBox1.mcFondo"); "" is the root.
    Clip* find(std::string_view path) const { return root_ ? root_->findPath(path) : nullptr; }

    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    uint64_t framesRun() const { return framesRun_; }

    // One frame: enter-frame listeners, every playing clip advances one frame,
    // the steps of frames reached by playing run, then exit-frame listeners.
    void runFrame();
    void addEnterFrameListener(std::string key, FrameListener f) { addKeyed(enterFrame_, std::move(key), std::move(f)); }
    void addExitFrameListener(std::string key, FrameListener f) { addKeyed(exitFrame_, std::move(key), std::move(f)); }
    void removeEnterFrameListener(std::string_view key) { removeKeyed(enterFrame_, key); }
    void removeExitFrameListener(std::string_view key) { removeKeyed(exitFrame_, key); }

    // Pointer input in stage coordinates. A press and a release on the same
    // target make a click; moves raise over and out.
    void pointerDown(Point p);
    void pointerUp(Point p);
    void pointerMove(Point p);
    // The pointer left the window: what it was over gets its out and roll-out
    // events. pointer() keeps the last point; the next move or press brings
    // the pointer back onto the stage.
    void pointerLeave();
    Point pointer() const { return pointer_; }
    bool pointerIsDown() const { return pointerDown_; }
    bool pointerOnStage() const { return pointerOnStage_; }
    // How many moves and presses the pointer has made: a caller can tell
    // whether it moved since a moment it noted.
    uint64_t pointerEvents() const { return pointerEvents_; }
    // The topmost clip that takes the pointer at p: invisible clips take none,
    // alpha-0 clips do, mouseEnabled/mouseChildren pass it to an ancestor.
    Clip* hitTarget(Point p) const;
    // Listeners on the stage itself run after the root's.
    void addPointerListener(PointerEventType type, std::string key, PointerHandler h);
    void removePointerListener(PointerEventType type, std::string_view key);

    void keyDown(int keyCode);
    void keyUp(int keyCode);
    bool isKeyDown(int keyCode) const;
    void addKeyListener(bool down, std::string key, KeyHandler h);
    void removeKeyListener(bool down, std::string_view key);

    // The system pointer is hidden (while a carried item stands for it); the
    // window applies it, a headless run only keeps it.
    bool systemPointerHidden = false;

private:
    template <class F> struct Keyed {
        std::string key;
        F fn;
    };
    template <class F> static void addKeyed(std::vector<Keyed<F>>& list, std::string key, F f) {
        for (const auto& k : list)
            if (k.key == key) return;
        list.push_back({std::move(key), std::move(f)});
    }
    template <class F> static void removeKeyed(std::vector<Keyed<F>>& list, std::string_view key) {
        std::erase_if(list, [&](const Keyed<F>& k) { return k.key == key; });
    }
    template <class F, class... A> static void runKeyed(const std::vector<Keyed<F>>& list, A&... args) {
        auto copy = list;
        for (auto& k : copy) k.fn(args...);
    }

    void deliver(PointerEventType type, Clip* target, bool bubbles);
    void updateHover(Clip* target);
    bool onStage(const Clip* c) const;

    ClipRuntime runtime_;
    Log log_;
    Clip::Ptr root_;
    double frameRate_ = 25;
    uint64_t framesRun_ = 0;
    std::vector<Keyed<FrameListener>> enterFrame_, exitFrame_;
    struct StagePointerListener {
        PointerEventType type;
        std::string key;
        PointerHandler fn;
    };
    std::vector<StagePointerListener> pointerListeners_;
    std::vector<Keyed<KeyHandler>> keyDown_, keyUp_;
    std::vector<bool> keysDown_ = std::vector<bool>(256, false);
    Point pointer_;
    bool pointerDown_ = false;
    bool pointerOnStage_ = true;
    uint64_t pointerEvents_ = 0;
    std::weak_ptr<Clip> pressTarget_, hoverTarget_;
};

}  // namespace platform
