#pragma once
// One-shot timers on the frame clock: the main loop advances the service once
// per frame, and a timer whose delay has passed reports completion then,
// between frames.
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class TimerService;

class OneShotTimer {
public:
    OneShotTimer(const OneShotTimer&) = delete;
    OneShotTimer& operator=(const OneShotTimer&) = delete;

    // Counts a full delay from now; does nothing while already running.
    void start();
    // Stops counting; a later start() counts the full delay again. A
    // completion that is due but not yet delivered is dropped.
    void stop();
    // stop(), and forgets that the timer has fired.
    void reset();

    bool running() const { return running_; }
    bool fired() const { return fired_; }
    double delayMs() const { return delayMs_; }
    double remainingMs() const { return running_ ? delayMs_ - elapsedMs_ : 0; }

    // Called once each time the delay passes. Replaces an earlier callback.
    void onComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

private:
    friend class TimerService;
    explicit OneShotTimer(double delayMs);

    double delayMs_;
    double elapsedMs_ = 0;
    bool running_ = false;
    bool fired_ = false;
    bool due_ = false;  // fired in this advance, callback not yet run
    std::function<void()> onComplete_;
};

class TimerService {
public:
    // The timer lives as long as the caller keeps it; a dropped timer never
    // fires.
    std::shared_ptr<OneShotTimer> createOneShot(double delayMs);

    // Counts every running timer on by a frame's time, then runs the
    // completions of those whose delay has passed, in the order they were
    // created.
    void advance(double ms);

private:
    std::vector<std::weak_ptr<OneShotTimer>> timers_;
};

}  // namespace platform
