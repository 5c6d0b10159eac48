#pragma once
// AdsWrapper: the game's wrapper around the full-screen ad network. It loads
// one interstitial at a time under the engine's 15-second time-out, shows it
// when asked (at start-up as soon as it arrives), and turns every failure,
// refused call, late answer or silent network into the same resume path as a
// closed ad, so that an ad never blocks the game.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ad_network.h"
#include "platform/timer.h"

class Main;

class AdsWrapper {
public:
    // A shown ad that never reports its end is closed after this (a watchdog:
    // the game is never left covered).
    static constexpr double ShowWatchdogMs = 120000;

    // A network that is not supported on this device clears Main's ShowAds.
    AdsWrapper(Main& main, platform::AdNetwork& network, platform::TimerService& timers);
    ~AdsWrapper();
    AdsWrapper(const AdsWrapper&) = delete;
    AdsWrapper& operator=(const AdsWrapper&) = delete;

    bool Initialized = false;

    void Init();
    void RequestStartupInterstitial() { PreloadInterstitial(); }
    void RequestInGameInterstitial() { PreloadInterstitial(); }
    void PreloadInterstitial();
    // False when the network refused to show a loaded ad (play has resumed).
    bool ShowInterstitial();
    bool showPendingInterstitial();
    void destroyAd();
    void OnAdTimeout();

    // The network's events.
    void onAdFailedToReceive(const platform::AdEvent& event);
    void onAdReceived(const platform::AdEvent& event);
    void onAdScreenPresented(const platform::AdEvent& event);
    void onAdScreenDismissed(const platform::AdEvent& event);
    void onAdLeaveApplication(const platform::AdEvent& event);

    bool awaitingDismissal() const { return awaitingDismissal_; }

private:
    void log(std::string_view text);
    bool onFirstFrame() const;
    void onWatchdog();

    Main& main_;
    platform::AdNetwork& network_;
    platform::TimerService& timers_;
    std::shared_ptr<platform::OneShotTimer> watchdog_;
    bool awaitingDismissal_ = false;
    // A load is under way and its answer still counts. An answer that comes
    // when none is awaited (after a time-out, or to a load that was refused
    // and released) is released unseen.
    bool awaitingAnswer_ = false;
};
