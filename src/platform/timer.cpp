#include "platform/timer.h"

#include <algorithm>
#include <cmath>

namespace platform {

OneShotTimer::OneShotTimer(double delayMs) : delayMs_(std::isfinite(delayMs) ? std::max(delayMs, 0.0) : 0.0) {}

void OneShotTimer::start()
{
    if (running_) return;
    running_ = true;
    elapsedMs_ = 0;
}

void OneShotTimer::stop()
{
    running_ = false;
    due_ = false;
}

void OneShotTimer::reset()
{
    stop();
    elapsedMs_ = 0;
    fired_ = false;
}

std::shared_ptr<OneShotTimer> TimerService::createOneShot(double delayMs)
{
    auto timer = std::shared_ptr<OneShotTimer>(new OneShotTimer(delayMs));
    timers_.push_back(timer);
    return timer;
}

void TimerService::advance(double ms)
{
    std::erase_if(timers_, [](const auto& weak) { return weak.expired(); });
    if (!std::isfinite(ms) || ms < 0) ms = 0;

    std::vector<std::shared_ptr<OneShotTimer>> due;
    for (const auto& weak : timers_) {
        auto timer = weak.lock();
        if (!timer || !timer->running_) continue;
        timer->elapsedMs_ += ms;
        // Frame times do not add up exactly; a hair short counts as reached.
        if (timer->elapsedMs_ + 1e-6 >= timer->delayMs_) {
            timer->running_ = false;
            timer->fired_ = true;
            timer->due_ = true;
            due.push_back(std::move(timer));
        }
    }
    // Held here, so a callback may drop or restart any timer, its own too.
    for (auto& timer : due) {
        if (!timer->due_) continue;  // stopped by an earlier callback
        timer->due_ = false;
        auto callback = timer->onComplete_;
        if (callback) callback();
    }
}

}  // namespace platform
