// Placeholders until the ad-network wrapper is built: no advertisement runs,
// so the start-up never waits for one.
#include "app/main_document.h"
#include "engine/engine.h"
#include "platform/ad_network.h"

// The ad-network wrapper fills this in: it creates AdsManager and adds it to
// the root. A device without ad support clears ShowAds at once; a network
// that is there is left unused until the wrapper exists.
void Main::CreateAdsManager() {
    if (!engine_.services.ads.isSupported()) {
        ShowAds = false;
        return;
    }
    writeLog("El envoltorio de anuncios aun no existe: no se muestran anuncios");
    ShowAds = false;
}

// The ad-network wrapper fills these in: initialising the network and asking
// for the start-up interstitial.
void Main::InitAdNetwork() {}
void Main::RequestStartupAd() { ResumeAfterAd(); }
