/*
 * Keeps the moment a save was first seen running and weighs a signal by the time passed since
 * then.
 */
#include "app/stop_requests.h"

namespace app {

void StopRequests::track(bool saving, Clock::time_point now) {
    if (!saving) saveSince_.reset();
    else if (!saveSince_) saveSince_ = now;
}

StopRequests::Action StopRequests::onSignal(Clock::time_point now) const {
    if (!saveSince_) return Action::Close;
    return now - *saveSince_ >= patience_ ? Action::CutShort : Action::Wait;
}

}  // namespace app
