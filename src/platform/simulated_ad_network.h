#pragma once
// An ad network that runs on the frame clock without any network, in one of
// a few behaviours chosen by a setting (or $PEXO_ADS):
//   unsupported  the device has no ad network: isSupported() is false and
//                every call is refused;
//   succeed      a load is answered with an interstitial; showing it covers
//                the game with a placeholder until the player closes it or
//                it closes itself;
//   fail         a load is answered with a failure;
//   timeout      a load is never answered;
//   late         a load is answered, but only after the game's time-out.
// Whatever the behaviour, a shown ad always ends in ScreenDismissed.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ad_network.h"
#include "platform/environment.h"

namespace platform {

enum class AdMode { Unsupported, Succeed, Fail, Timeout, Late };

std::optional<AdMode> parseAdMode(std::string_view text);  // the names above, any case
const char* adModeName(AdMode mode);

// The mode from the game's setting, unless $PEXO_ADS names another. A name
// that is not a mode gives Unsupported and a warning for the log.
struct AdModeChoice {
    AdMode mode = AdMode::Unsupported;
    std::string warning;
};
AdModeChoice chooseAdMode(std::string_view setting, const EnvLookup& env);

struct SimulatedAdTimings {
    double answerMs = 800;       // succeed and fail: time until a load is answered
    double lateAnswerMs = 20000; // late: beyond the game's 15-second time-out
    double autoCloseMs = 5000;   // a shown ad closes itself after this
    int width = 800;             // size reported with a received ad
    int height = 480;
};

class SimulatedAdNetwork : public AdNetwork {
public:
    explicit SimulatedAdNetwork(AdMode mode, SimulatedAdTimings timings = {});

    AdMode mode() const { return mode_; }

    bool isSupported() const override { return mode_ != AdMode::Unsupported; }
    AdCallResult initialise(std::string_view appId) override;
    AdCallResult registerTestDevices(const std::vector<std::string>& deviceIds) override;
    // Refused while a load is under way (its answer is still to come, even
    // after releaseAd()) or an ad is showing. A ready ad is replaced.
    AdCallResult loadInterstitial(std::string_view unitId) override;
    bool isInterstitialReady() const override { return ready_; }
    AdCallResult showInterstitial() override;
    void releaseAd() override;
    void advance(double ms) override;

    // The placeholder that covers the game while an ad shows (the window
    // draws it and routes a click on it to closeByPlayer()).
    bool isShowing() const { return showing_; }
    std::string caption() const;
    void closeByPlayer();
    // The player follows the ad: LeftApplication, then the ad closes.
    void clickThrough();

    bool initialised() const { return initialised_; }
    bool loading() const { return loading_; }
    const std::vector<std::string>& testDevices() const { return testDevices_; }

private:
    void close();

    AdMode mode_;
    SimulatedAdTimings timings_;
    bool initialised_ = false;
    std::vector<std::string> testDevices_;
    bool loading_ = false;
    double loadElapsedMs_ = 0;
    bool ready_ = false;
    bool showing_ = false;
    double showElapsedMs_ = 0;
};

}  // namespace platform
