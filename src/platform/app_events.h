#pragma once
// The native application's events, gathered in one hub: the window backend
// reports focus changes, the close request and the back key here; the engine
// listens. Also holds the requests going the other way: exit with a code and
// keep the screen awake, which the main loop and the window read.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// An event the listeners may cancel (prevent its default action) or keep from
// later listeners.
struct AppEvent {
    bool cancellable = true;
    bool defaultPrevented = false;
    bool propagationStopped = false;

    // Has no effect on an event that cannot be cancelled.
    void preventDefault()
    {
        if (cancellable) defaultPrevented = true;
    }
    void stopPropagation() { propagationStopped = true; }
};

using ListenerId = std::uint64_t;

class AppEvents {
public:
    using Listener = std::function<void(AppEvent&)>;

    // On desktop the system's close cannot be refused, so exiting is not
    // cancellable there.
    explicit AppEvents(bool exitingCancellable = false) : exitingCancellable_(exitingCancellable) {}
    AppEvents(const AppEvents&) = delete;
    AppEvents& operator=(const AppEvents&) = delete;

    ListenerId onActivate(Listener listener) { return activate_.add(std::move(listener)); }
    ListenerId onDeactivate(Listener listener) { return deactivate_.add(std::move(listener)); }
    ListenerId onExiting(Listener listener) { return exiting_.add(std::move(listener)); }
    ListenerId onBackKeyDown(Listener listener) { return backDown_.add(std::move(listener)); }
    ListenerId onBackKeyUp(Listener listener) { return backUp_.add(std::move(listener)); }
    // Removes a listener of any kind; safe from inside a listener.
    void removeListener(ListenerId id);

    // Called by the window backend. Each returns the event as the listeners
    // left it: a back key whose default was prevented stays in the game; an
    // exiting event whose default was prevented (where that is allowed)
    // keeps the application running.
    AppEvent activate() { return activate_.dispatch(true); }
    AppEvent deactivate() { return deactivate_.dispatch(true); }
    AppEvent exiting() { return exiting_.dispatch(exitingCancellable_); }
    AppEvent backKeyDown() { return backDown_.dispatch(true); }
    AppEvent backKeyUp() { return backUp_.dispatch(true); }
    bool exitingCancellable() const { return exitingCancellable_; }

    // The game asks to end the process (the main loop ends it after the frame).
    void requestExit(int code);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }

    // Keep the screen from blanking while the game runs (the window reads it).
    void setKeepAwake(bool on) { keepAwake_ = on; }
    bool keepAwake() const { return keepAwake_; }

private:
    class ListenerList {
    public:
        explicit ListenerList(ListenerId& nextId) : nextId_(nextId) {}
        ListenerId add(Listener listener);
        bool remove(ListenerId id);
        AppEvent dispatch(bool cancellable);

    private:
        ListenerId& nextId_;
        std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> listeners_;
    };

    ListenerId nextId_ = 1;
    ListenerList activate_{nextId_};
    ListenerList deactivate_{nextId_};
    ListenerList exiting_{nextId_};
    ListenerList backDown_{nextId_};
    ListenerList backUp_{nextId_};
    bool exitingCancellable_;
    bool exitRequested_ = false;
    int exitCode_ = 0;
    bool keepAwake_ = false;
};

}  // namespace platform
