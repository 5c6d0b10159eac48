/*
 * Runs frames on a virtual clock that moves on before the frame's work; at 25 frames a second each
 * step is 40 ms.
 */
#include "backends/headless.h"

namespace backends {

HeadlessLoop::HeadlessLoop(platform::Stage& stage, FrameTick tick) : stage_(stage), tick_(std::move(tick)) {}

void HeadlessLoop::runFrame() {
    const double frameMs = 1000.0 / stage_.frameRate();
    clock_.advance(frameMs);
    if (tick_) tick_(frameMs);
    else stage_.runFrame();
    ++framesRun_;
}

int HeadlessLoop::runFrames(int count, const std::function<bool()>& stop) {
    int ran = 0;
    while (ran < count && !(stop && stop())) {
        runFrame();
        ++ran;
    }
    return ran;
}

}  // namespace backends
