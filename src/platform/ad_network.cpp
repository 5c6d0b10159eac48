/*
 * Names the kinds of ad event and delivers queued events, oldest first, to the current listener.
 */
#include "platform/ad_network.h"

namespace platform {

const char* adEventName(AdEvent::Kind kind)
{
    switch (kind) {
    case AdEvent::Kind::Received: return "received";
    case AdEvent::Kind::FailedToReceive: return "failedToReceive";
    case AdEvent::Kind::ScreenPresented: return "screenPresented";
    case AdEvent::Kind::ScreenDismissed: return "screenDismissed";
    case AdEvent::Kind::LeftApplication: return "leftApplication";
    }
    return "unknown";
}

void AdNetwork::dispatchEvents()
{
    // A listener that calls this again returns here; the outer loop delivers whatever it queued.
    if (dispatching_) return;
    dispatching_ = true;
    while (!queue_.empty()) {
        AdEvent event = std::move(queue_.front());
        queue_.pop_front();
        // Without a listener the event is dropped.
        if (listener_) {
            auto listener = listener_;  // the listener may replace itself
            listener(event);
        }
    }
    dispatching_ = false;
}

}  // namespace platform
