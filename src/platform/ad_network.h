#pragma once
// The full-screen (interstitial) ad network as the game's ad wrapper uses it:
// initialise, load one interstitial, show it when it is ready, release it,
// and five events in answer. Events are queued and delivered between frames,
// by advance() or dispatchEvents(), never inside a call.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AdEvent {
    enum class Kind { Received, FailedToReceive, ScreenPresented, ScreenDismissed, LeftApplication };
    Kind kind = Kind::Received;
    bool isInterstitial = false;  // Received
    int width = 0;                // Received
    int height = 0;               // Received
    std::string reason;           // FailedToReceive
};

const char* adEventName(AdEvent::Kind kind);

// A call the network refused (where a native extension would throw).
struct AdCallResult {
    bool ok = false;
    std::string error;

    static AdCallResult success() { return {true, {}}; }
    static AdCallResult failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

class AdNetwork {
public:
    using Listener = std::function<void(const AdEvent&)>;
    virtual ~AdNetwork() = default;

    virtual bool isSupported() const = 0;
    virtual AdCallResult initialise(std::string_view appId) = 0;
    virtual AdCallResult registerTestDevices(const std::vector<std::string>& deviceIds) = 0;
    // Starts loading one interstitial; it is not shown by itself when it
    // arrives. The answer is a Received or FailedToReceive event (or, on a bad
    // network, none at all: callers keep their own time-out).
    virtual AdCallResult loadInterstitial(std::string_view unitId) = 0;
    virtual bool isInterstitialReady() const = 0;
    // Shows the loaded interstitial: ScreenPresented, later ScreenDismissed.
    virtual AdCallResult showInterstitial() = 0;
    // Lets go of the current ad (a loaded one is dropped, a shown one closed).
    virtual void releaseAd() = 0;

    // The frame clock.
    virtual void advance(double ms) = 0;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    // Delivers the queued events in order; events queued by a listener are
    // delivered in the same call, after the others.
    void dispatchEvents();
    std::size_t queuedEvents() const { return queue_.size(); }

protected:
    void post(AdEvent event) { queue_.push_back(std::move(event)); }

private:
    Listener listener_;
    std::deque<AdEvent> queue_;
    bool dispatching_ = false;
};

}  // namespace platform
