/*
 * Takes a full-screen ad through load, answer, show and close, and hands control back to the game
 * when any of these fails. Main's hooks create the wrapper and call Init, which installs the
 * network listener; a load then runs under the engine's time-out until an answer arrives or the
 * time runs out. An ad received on frame 1 is shown at once, while a later one stays loaded until
 * ShowInterstitial is called. The flags awaitingAnswer_ and awaitingDismissal_ decide which events
 * still count, so handlers clear them before releasing the ad and resuming.
 */
#include "engine/ad_wrapper.h"

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/stage.h"

namespace {
// The test build's own devices, which the network serves test ads to.
const std::vector<std::string> kTestDevices = {"pexo-test-device"};
}  // namespace

AdsWrapper::AdsWrapper(Main& main, platform::AdNetwork& network, platform::TimerService& timers)
    : main_(main), network_(network), timers_(timers) {
    if (!network_.isSupported()) {
        log("La red de anuncios no está disponible en este dispositivo");
        // With ShowAds off, the engine's request and show steps finish their tasks at once instead
        // of waiting for an ad.
        main_.ShowAds = false;
    }
}

AdsWrapper::~AdsWrapper() {
    // The listener and the watchdog callback both capture this, and the network, like a timer
    // still held elsewhere, can outlive the wrapper.
    network_.setListener({});
    if (watchdog_) watchdog_->onComplete({});
}

void AdsWrapper::log(std::string_view text) { main_.writeLog("[Anuncios] " + std::string(text)); }

bool AdsWrapper::onFirstFrame() const { return main_.Root && main_.Root->currentFrame() == 1; }

void AdsWrapper::Init() {
    if (Initialized) return;
    if (platform::AdCallResult r = network_.initialise(main_.AdsAppId); !r) {
        // RequestStartupAd reads ShowAds after Init to learn that a failed start has already
        // resumed. Initialized stays false, so a later Init tries again.
        main_.ShowAds = false;
        log("ERROR al iniciar la red de anuncios: " + r.error);
        main_.HandleAdError();
        return;
    }
    if (main_.TestVersion) network_.registerTestDevices(kTestDevices);
    network_.setListener([this](const platform::AdEvent& e) {
        switch (e.kind) {
        case platform::AdEvent::Kind::FailedToReceive: onAdFailedToReceive(e); break;
        case platform::AdEvent::Kind::Received: onAdReceived(e); break;
        case platform::AdEvent::Kind::ScreenPresented: onAdScreenPresented(e); break;
        case platform::AdEvent::Kind::ScreenDismissed: onAdScreenDismissed(e); break;
        case platform::AdEvent::Kind::LeftApplication: onAdLeaveApplication(e); break;
        }
    });
    Initialized = true;
}

void AdsWrapper::PreloadInterstitial() {
    Engine& engine = main_.engine();
    log("Preoading interstitial..");
    engine.AdTimeoutReached = false;
    engine.StartAdTimeout();
    if (platform::AdCallResult r = network_.loadInterstitial(main_.AdsInterstitialId); !r) {
        // Left running, the timer would reach OnAdTimeout and resume the game a second time.
        engine.StopAdTimeout();
        log("Can't load right now- did you wait for the old interstitial to finish?");
        destroyAd();
        main_.HandleAdError();
        return;
    }
    awaitingAnswer_ = true;
    log("Waiting for interstitial to preload.");
}

bool AdsWrapper::ShowInterstitial() {
    log("ShowAd....");
    if (!onFirstFrame()) main_.ShowAdBackground();
    return showPendingInterstitial();
}

// A true result does not prove that an ad is on screen: with none ready it is also returned, after
// HandleAdError has resumed play. Only a refused show gives false.
bool AdsWrapper::showPendingInterstitial() {
    if (!network_.isInterstitialReady()) {
        log("The interstitial is not yet preloaded!");
        destroyAd();
        main_.HandleAdError();
        return true;
    }
    log("Showing preloaded interstitial.");
    if (platform::AdCallResult r = network_.showInterstitial(); !r) {
        log("No se pudo mostrar el anuncio: " + r.error);
        destroyAd();
        main_.HandleAdError();
        return false;
    }
    awaitingDismissal_ = true;
    watchdog_ = timers_.createOneShot(ShowWatchdogMs);
    watchdog_->onComplete([this] { onWatchdog(); });
    watchdog_->start();
    return true;
}

void AdsWrapper::destroyAd() {
    log("Destroying ad.");
    network_.releaseAd();
    log("->ad destroyed");
}

void AdsWrapper::OnAdTimeout() {
    log("Se alcanzo el timeout para recibir anuncios");
    Engine& engine = main_.engine();
    engine.AdTimeoutReached = true;
    // From here on a late failure is only logged and a late ad is released, so neither resumes
    // play again.
    awaitingAnswer_ = false;
    destroyAd();
    engine.StopAdTimeout();
    main_.HandleAdError();
}

void AdsWrapper::onAdFailedToReceive(const platform::AdEvent& event) {
    log("ERROR receiving ad, reason: '" + event.reason + "'");
    if (!awaitingAnswer_) return;  // the answer to a load given up on
    awaitingAnswer_ = false;
    destroyAd();
    main_.engine().StopAdTimeout();
    main_.HandleAdError();
}

void AdsWrapper::onAdReceived(const platform::AdEvent& event) {
    Engine& engine = main_.engine();
    log("Received ad:" + std::string(event.isInterstitial ? "true" : "false") + ":" + std::to_string(event.width) +
        "x" + std::to_string(event.height));
    // The time-out of a newer request keeps running past an old answer.
    if (awaitingAnswer_) engine.StopAdTimeout();
    if (engine.AdTimeoutReached || !awaitingAnswer_) {
        destroyAd();  // too late: released unseen
        return;
    }
    awaitingAnswer_ = false;
    if (onFirstFrame()) {
        ShowInterstitial();  // the start-up ad shows as soon as it arrives
        return;
    }
    engine.AddAction("ADS_RETURNED");
    if (Task* task = engine.RequestAdTask) {
        // Emptied before the task finishes, so that a resume triggered meanwhile finds no request
        // to finish twice. The ad stays loaded for the show step.
        engine.RequestAdTask = nullptr;
        engine.FinishTask(*task);
    }
}

void AdsWrapper::onAdScreenPresented(const platform::AdEvent&) { log("Screen Presented."); }

void AdsWrapper::onAdLeaveApplication(const platform::AdEvent&) { log("Leave Application."); }

void AdsWrapper::onAdScreenDismissed(const platform::AdEvent&) {
    log("Screen Dismissed.!!!!");
    // After the watchdog has resumed the game, a late dismissal changes nothing.
    if (!awaitingDismissal_) return;
    awaitingDismissal_ = false;
    if (watchdog_) watchdog_->stop();
    destroyAd();
    main_.ResumeAfterAd();
}

// The flag keeps one show to one resume. An ad closed after 30000 ms clears it and stops the
// timer; with no close, this runs at 120000 ms, and a dismissal at 125000 ms is then ignored.
void AdsWrapper::onWatchdog() {
    if (!awaitingDismissal_) return;
    log("El anuncio no informó su cierre: se reanuda el juego");
    awaitingDismissal_ = false;
    destroyAd();
    main_.ResumeAfterAd();
}

// --- Main's hooks around the wrapper ---------------------------------------------

void Main::CreateAdsManager() {
    ownedAdsManager_ = std::make_unique<AdsWrapper>(*this, engine_.services.ads, engine_.services.timers);
    AdsManager = ownedAdsManager_.get();
}

void Main::InitAdNetwork() {
    if (AdsManager) AdsManager->Init();
}

void Main::RequestStartupAd() {
    writeLog("[Anuncios] Se pide el anuncio de inicio");
    InitAdNetwork();
    if (!AdsManager) {
        // An ad library this build does not support: start-up goes on without the ad.
        writeLog("Falló al intentar mostrar PreRoll Ad ... e=no hay gestor de anuncios para la libreria " + AdsLibrary);
        ShowAds = false;
        ResumeAfterAd();
        return;
    }
    if (!ShowAds) return;  // a failed start has resumed already
    AdsManager->RequestStartupInterstitial();
}

// On frame 1 the resume goes through Main; later, or without a Root, it goes through the engine,
// which also finishes the waiting ad tasks.
void Main::HandleAdError() {
    if (Root && Root->currentFrame() == 1) {
        writeLog("[Anuncios] Falló el anuncio de inicio: sigue el juego");
        ResumeAfterAd();
    } else {
        engine_.ResumeAfterAd();
    }
}

void Main::ShowAdBackground() {
    writeLog("[Anuncios] Se muestra el fondo de anuncio");
    AdBackgroundShownAt = engine_.services.clock.monotonicMs();
    showChild("mcAdBackground");
}

// The engine's resume calls this even when no background was shown, as after a load that failed.
void Main::HideAdBackground() {
    writeLog("[Anuncios] Se oculta el fondo de anuncio");
    hideChild("mcAdBackground");
}
