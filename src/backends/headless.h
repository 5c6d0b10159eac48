#pragma once
// The headless main loop: no window, no sleeping. Frames run as fast as the
// machine allows on a virtual clock that moves 1000 / frame rate ms per
// frame (the rate read anew each frame, as the game changes it), so a run is
// the same every time.
#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/stage.h"

namespace backends {

class HeadlessLoop {
public:
    // One frame of the game, given the frame's length in ms (sound and timers
    // move on by it). Empty: the stage's frame cycle alone.
    using FrameTick = std::function<void(double frameMs)>;

    explicit HeadlessLoop(platform::Stage& stage, FrameTick tick = {});

    // Moves the virtual clock on by one frame, then runs the tick.
    void runFrame();
    // Runs count frames, or fewer when stop() is true before a frame.
    // Returns how many ran.
    int runFrames(int count, const std::function<bool()>& stop = {});

    // The virtual time: starts at 0 and moves only with frames.
    const platform::ManualClock& clock() const { return clock_; }
    double elapsedMs() const { return clock_.monotonicMs(); }
    std::uint64_t framesRun() const { return framesRun_; }

private:
    platform::Stage& stage_;
    FrameTick tick_;
    platform::ManualClock clock_;
    std::uint64_t framesRun_ = 0;
};

}  // namespace backends
