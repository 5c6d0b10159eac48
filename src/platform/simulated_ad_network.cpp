/*
 * Plays the part of an ad network as a small state machine driven by advance(). A load sets
 * loading_, its answer may set ready_, and showing turns that into showing_; at most one of the
 * three is true at a time. Elapsed time is counted from the frame times passed in, and results
 * reach the game as posted events, with advance() ending in a dispatch.
 */
#include "platform/simulated_ad_network.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

namespace {

// parseAdMode() recognises only the modes listed here, so a new mode must be added here as well as
// in adModeName().
constexpr AdMode allModes[] = {AdMode::Unsupported, AdMode::Succeed, AdMode::Fail, AdMode::Timeout, AdMode::Late};

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower() is undefined for negative values, which a plain char may hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* adModeName(AdMode mode)
{
    switch (mode) {
    case AdMode::Unsupported: return "unsupported";
    case AdMode::Succeed: return "succeed";
    case AdMode::Fail: return "fail";
    case AdMode::Timeout: return "timeout";
    case AdMode::Late: return "late";
    }
    // Reached only by a value outside the enumerators.
    return "unsupported";
}

std::optional<AdMode> parseAdMode(std::string_view text)
{
    for (AdMode mode : allModes) {
        if (sameIgnoringCase(text, adModeName(mode))) return mode;
    }
    return std::nullopt;
}

// A non-empty variable replaces the setting even when it is not a mode: setting "succeed" with
// PEXO_ADS "foo" gives Unsupported and a warning that names PEXO_ADS, with no return to the
// setting.
AdModeChoice chooseAdMode(std::string_view setting, const EnvLookup& env)
{
    std::string text(setting);
    std::string from = "ad setting";
    if (auto value = nonEmptyVariable(env, "PEXO_ADS")) {
        text = *value;
        from = "PEXO_ADS";
    }
    if (auto mode = parseAdMode(text)) return {*mode, {}};
    return {AdMode::Unsupported, from + " \"" + text + "\" is not an ad mode (unsupported, succeed, fail, timeout, late); ads are off"};
}

SimulatedAdNetwork::SimulatedAdNetwork(AdMode mode, SimulatedAdTimings timings) : mode_(mode), timings_(timings) {}

AdCallResult SimulatedAdNetwork::initialise(std::string_view appId)
{
    if (!isSupported()) return AdCallResult::failure("ads are not supported on this device");
    if (appId.empty()) return AdCallResult::failure("no application id");
    initialised_ = true;
    return AdCallResult::success();
}

AdCallResult SimulatedAdNetwork::registerTestDevices(const std::vector<std::string>& deviceIds)
{
    if (!isSupported()) return AdCallResult::failure("ads are not supported on this device");
    testDevices_ = deviceIds;
    return AdCallResult::success();
}

AdCallResult SimulatedAdNetwork::loadInterstitial(std::string_view unitId)
{
    if (!isSupported()) return AdCallResult::failure("ads are not supported on this device");
    if (!initialised_) return AdCallResult::failure("the ad network is not initialised");
    if (unitId.empty()) return AdCallResult::failure("no interstitial unit id");
    // In Timeout mode nothing clears loading_, so after the first accepted load each later one is
    // refused here.
    if (loading_) return AdCallResult::failure("an interstitial is still loading");
    if (showing_) return AdCallResult::failure("an interstitial is showing");
    // The ready ad is given up at once, even if the new load then fails.
    ready_ = false;
    loading_ = true;
    loadElapsedMs_ = 0;
    return AdCallResult::success();
}

AdCallResult SimulatedAdNetwork::showInterstitial()
{
    if (!isSupported()) return AdCallResult::failure("ads are not supported on this device");
    if (showing_) return AdCallResult::failure("an interstitial is already showing");
    if (!ready_) return AdCallResult::failure("no interstitial is ready");
    // One load pays for one showing; another needs a new load.
    ready_ = false;
    showing_ = true;
    showElapsedMs_ = 0;
    post({AdEvent::Kind::ScreenPresented, false, 0, 0, {}});
    return AdCallResult::success();
}

// A load under way is left running, so its answer can still make an ad ready after this call.
void SimulatedAdNetwork::releaseAd()
{
    ready_ = false;
    if (showing_) close();
}

// Callers make sure an ad is showing, so each showing posts one ScreenDismissed.
void SimulatedAdNetwork::close()
{
    showing_ = false;
    post({AdEvent::Kind::ScreenDismissed, false, 0, 0, {}});
}

void SimulatedAdNetwork::closeByPlayer()
{
    if (showing_) close();
}

void SimulatedAdNetwork::clickThrough()
{
    if (!showing_) return;
    post({AdEvent::Kind::LeftApplication, false, 0, 0, {}});
    close();
}

std::string SimulatedAdNetwork::caption() const
{
    if (!showing_) return {};
    // Rounded up, so the count reaches 0 only when the time is used up: 5000 ms with 1200 elapsed
    // leaves 3.8, shown as 4.
    int secondsLeft = int(std::ceil((timings_.autoCloseMs - showElapsedMs_) / 1000.0));
    return "Simulated advertisement - click to close (closes in " + std::to_string(std::max(secondsLeft, 0)) + " s)";
}

void SimulatedAdNetwork::advance(double ms)
{
    // A bad frame time counts as zero rather than ending the call, so events are still dispatched.
    // A NaN let into the elapsed time would make its comparisons false from then on.
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    if (loading_) {
        loadElapsedMs_ += ms;
        switch (mode_) {
        case AdMode::Succeed:
        case AdMode::Late: {
            // With the default timings Late answers at 20000 ms and Succeed at 800 ms; otherwise
            // both behave the same.
            double wait = mode_ == AdMode::Late ? timings_.lateAnswerMs : timings_.answerMs;
            if (loadElapsedMs_ >= wait) {
                loading_ = false;
                ready_ = true;
                post({AdEvent::Kind::Received, true, timings_.width, timings_.height, {}});
            }
            break;
        }
        case AdMode::Fail:
            if (loadElapsedMs_ >= timings_.answerMs) {
                // Cleared without setting ready_, so the game may try another load.
                loading_ = false;
                post({AdEvent::Kind::FailedToReceive, false, 0, 0, "No fill (simulated network)"});
            }
            break;
        case AdMode::Timeout:
        // Timeout leaves the load pending on purpose; Unsupported cannot get here, as its loads
        // are refused.
        case AdMode::Unsupported:
            break;
        }
    }
    if (showing_) {
        showElapsedMs_ += ms;
        if (showElapsedMs_ >= timings_.autoCloseMs) close();
    }
    // Comes last, once this frame's answer and automatic close have been worked out.
    dispatchEvents();
}

}  // namespace platform
