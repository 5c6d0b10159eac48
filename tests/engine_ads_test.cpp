// Each mode of the simulated ad network reaching play: the start-up ad holds
// the first frame until it is dismissed, fails or times out; mid-roll
// requests raise "ADS_RETURNED" or time out; a late ad is destroyed unseen;
// a shown ad gives the auto-save its time back and releases a pause.
#include <gtest/gtest.h>

#include "engine/ad_wrapper.h"
#include "engine_fixture.h"
#include "platform/simulated_ad_network.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

using engine_test::GameTest;

class Ads : public GameTest {
protected:
    void startWith(std::string mode) {
        adsSetting = std::move(mode);
        start(engine_test::emptyScenes({"CUARTO_DORMITORIO", "CUARTO_INICIO"}));
    }
    platform::SimulatedAdNetwork& network() { return dynamic_cast<platform::SimulatedAdNetwork&>(game->ads()); }
    // Frames while the root stands on frame 1 (at most limit); how many ran.
    int framesOnFirstFrame(int limit) {
        int n = 0;
        while (root()->currentFrame() == 1 && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    // From the first frame to play.
    void toPlay() {
        framesOnFirstFrame(10000);
        ASSERT_EQ(root()->currentFrame(), 2);
        frames(2);
        ASSERT_EQ(root()->currentFrame(), 5);
        clickNewGame();
        ASSERT_GT(untilPlaying(), 0);
        ASSERT_EQ(engine().GameState, Engine::StatePlaying);
    }
    Task* adTask(const std::string& id, const std::string& type) {
        if (!holder) holder = engine().AddItem(nullptr, "DELAY_ADS", "D");
        Flow* flow = holder->AddFriend("ADS_" + id);
        return flow->AddTask(id, type);
    }
    objItem* holder = nullptr;
};

// At 250 frames a second a frame is 4 ms: 15 seconds are 3750 frames.
constexpr int kTimeoutFrames = 15000 / 4;

TEST_F(Ads, WithoutAnAdNetworkTheFirstFramePlaysOnAtOnce) {
    startWith("unsupported");
    EXPECT_FALSE(main().ShowAds);
    EXPECT_EQ(framesOnFirstFrame(10), 1);
}

TEST_F(Ads, AnAdLibraryThisBuildDoesNotSupportGivesUpTheStartupAdAndPlaysOn) {
    adsSetting = "succeed";  // a network that would serve an ad
    MainSettings settings;
    settings.AdsLibraryChoice = "OtherInterstitials";
    start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}), settings);
    EXPECT_FALSE(main().ShowAds);
    EXPECT_TRUE(logged("ERROR: la libreria de anuncios OtherInterstitials no está soportada"));
    EXPECT_TRUE(logged("Falló al intentar mostrar PreRoll Ad ... e="));
    EXPECT_LE(framesOnFirstFrame(50), 1);
    EXPECT_EQ(root()->currentFrame(), 2);
}

TEST_F(Ads, TheStartupAdHoldsTheFirstFrameUntilTheNetworkAnswers) {
    struct Case {
        const char* mode;
        int atLeast, atMost;   // frames the root stays on frame 1
        const char* logLine;   // what ended the wait
    };
    const Case cases[] = {
        {"fail", 150, 260, "ERROR receiving ad, reason: 'No fill (simulated network)'"},
        {"timeout", kTimeoutFrames - 5, kTimeoutFrames + 5, "Se alcanzo el timeout para recibir anuncios"},
        {"late", kTimeoutFrames - 5, kTimeoutFrames + 5, "Se alcanzo el timeout para recibir anuncios"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        game.reset();
        stage.log().clear();
        startWith(c.mode);
        EXPECT_TRUE(main().ShowAds);
        const int held = framesOnFirstFrame(10000);
        EXPECT_GE(held, c.atLeast);
        EXPECT_LE(held, c.atMost);
        EXPECT_TRUE(logged(c.logLine));
        EXPECT_FALSE(network().isShowing());
        EXPECT_EQ(root()->currentFrame(), 2);
    }
}

TEST_F(Ads, AStartupAdThatArrivesShowsUntilThePlayerClosesIt) {
    startWith("succeed");
    framesOnFirstFrame(400);  // received after 0.8 s and shown at once
    ASSERT_TRUE(network().isShowing());
    EXPECT_EQ(root()->currentFrame(), 1);
    EXPECT_FALSE(child("mcAdBackground")->visible);  // the first frame shows no cover
    frames(50);
    EXPECT_EQ(root()->currentFrame(), 1);
    network().closeByPlayer();
    frame();  // the dismissal arrives after the frame and lets the timeline play on
    EXPECT_TRUE(logged("Screen Dismissed.!!!!"));
    EXPECT_TRUE(logged("Juego ya cargado hace rato ... termina anuncio ... play"));
    frame();
    EXPECT_EQ(root()->currentFrame(), 2);
    EXPECT_FALSE(main().AdsManager->awaitingDismissal());
}

TEST_F(Ads, AStartupAdBeforeThePreloaderEndsWaitsForTheLoader) {
    startWith("fail");
    main().GameLoaded = false;
    framesOnFirstFrame(300);
    EXPECT_EQ(root()->currentFrame(), 1);  // the preloader continues when it reaches 100 %
    EXPECT_TRUE(main().PlayWhenLoaded);
    EXPECT_TRUE(child("mcPreloader")->visible);
    EXPECT_TRUE(logged("Juego aun no carga ... anuncio listo ... esperamos al loader"));
}

TEST_F(Ads, AMidRollRequestRaisesTheFlagOrTimesOut) {
    struct Case {
        const char* mode;
        bool flag;
        bool waits;  // the request waits for an answer (else it ends at once)
    };
    // The simulated "timeout" network never answers the start-up's load, so it
    // refuses every later one: the request ends at once, without the flag.
    const Case cases[] = {{"succeed", true, true}, {"fail", false, true}, {"timeout", false, false},
                          {"late", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        game.reset();
        holder = nullptr;
        stage.log().clear();
        startWith(c.mode);
        framesOnFirstFrame(10000);
        network().closeByPlayer();  // a start-up ad that showed
        toPlay();
        if (std::string(c.mode) == "late") {
            // The start-up's answer comes after its time-out: released unseen.
            int n = 0;
            while (!logged("Received ad:") && n++ < 1000) frame();
            EXPECT_FALSE(network().isShowing());
            EXPECT_FALSE(engine().HasAction("ADS_RETURNED"));
        }
        Task* request = adTask("AD_REQ", "REQUEST_AD");
        engine().AddAction("ADS_RETURNED");  // from an earlier request: cleared first
        engine().PerformRequestAd(*request);
        EXPECT_FALSE(engine().HasAction("ADS_RETURNED"));
        EXPECT_EQ(engine().RequestAdTask, c.waits ? request : nullptr);
        // At 25 frames a second: the answer in 0.8 s, the time-out at 15 s, a late ad at 20 s.
        int n = 0;
        while (engine().RequestAdTask && n < 400) {
            frame();
            ++n;
        }
        EXPECT_EQ(engine().RequestAdTask, nullptr);
        EXPECT_EQ(engine().HasAction("ADS_RETURNED"), c.flag);
        if (std::string(c.mode) == "late") {
            EXPECT_GE(n, 370);
        }
        frames(200);  // past a late answer: destroyed unseen, no flag
        EXPECT_EQ(engine().HasAction("ADS_RETURNED"), c.flag);
        EXPECT_FALSE(network().isShowing());
        EXPECT_EQ(network().isInterstitialReady(), c.flag);  // a received ad waits for SHOW_AD
    }
}

TEST_F(Ads, AShownAdStopsTheMusicCoversTheGameAndResumesWithTheAutoSaveCredit) {
    startWith("succeed");
    framesOnFirstFrame(400);
    network().closeByPlayer();
    toPlay();
    engine().PerformRequestAd(*adTask("AD_REQ", "REQUEST_AD"));
    frames(40);
    ASSERT_TRUE(engine().HasAction("ADS_RETURNED"));

    engine().NewVersion = 10000;
    engine().NewVersionSaved = 10000 - 200 * 20;  // 200 s since the last save
    engine().SecondsSinceLastSave = 200;
    Task* show = adTask("AD_SHOW", "SHOW_AD");
    engine().PerformShowAd(*show);
    EXPECT_TRUE(engine().ShowingAd);
    EXPECT_EQ(engine().ShowAdTask, show);
    EXPECT_TRUE(network().isShowing());
    EXPECT_TRUE(child("mcAdBackground")->visible);
    EXPECT_TRUE(game->appEvents().backKeyDown().defaultPrevented);  // keys are swallowed
    EXPECT_FALSE(engine().BackPressed);
    engine().HandleBackPressed();  // the player paused just before the ad
    frames(4);
    ASSERT_EQ(engine().GameState, Engine::StatePaused);

    network().closeByPlayer();
    frame();
    EXPECT_FALSE(engine().ShowingAd);
    EXPECT_EQ(engine().ShowAdTask, nullptr);
    EXPECT_FALSE(child("mcAdBackground")->visible);
    EXPECT_EQ(engine().NewVersionSaved, 10000 - 200 * 20 + 30 * 20);  // the next save up to 30 s later
    EXPECT_DOUBLE_EQ(engine().SecondsSinceLastSave, 170);
    frame();  // closing the ad released the pause
    EXPECT_EQ(engine().GameState, Engine::StatePlaying);
}

TEST_F(Ads, TheAutoSaveCreditIsCappedAndSkippedWhenLongOverdue) {
    startWith("unsupported");
    toPlay();
    struct Case {
        int sinceSave;  // seconds
        int saved, now;
        int expectSaved;
    };
    for (Case c : {Case{311, 0, 311 * 20, 0}, Case{310, 0, 310 * 20, 600}, Case{10, 5000, 5200, 5200}}) {
        SCOPED_TRACE(c.sinceSave);
        engine().SecondsSinceLastSave = c.sinceSave;
        engine().NewVersionSaved = c.saved;
        engine().NewVersion = c.now;
        engine().ResumeAfterAd();
        EXPECT_EQ(engine().NewVersionSaved, c.expectSaved);
    }
}

TEST_F(Ads, ShowingWithoutALoadedAdResumesAtOnce) {
    startWith("succeed");
    framesOnFirstFrame(400);
    network().closeByPlayer();
    toPlay();
    Task* show = adTask("AD_SHOW", "SHOW_AD");
    engine().PerformShowAd(*show);
    EXPECT_TRUE(logged("The interstitial is not yet preloaded!"));
    EXPECT_FALSE(engine().ShowingAd);
    EXPECT_EQ(engine().ShowAdTask, nullptr);
}

// A network whose shown ad never reports its end.
class SilentNetwork : public platform::AdNetwork {
public:
    bool isSupported() const override { return true; }
    platform::AdCallResult initialise(std::string_view) override { return platform::AdCallResult::success(); }
    platform::AdCallResult registerTestDevices(const std::vector<std::string>&) override {
        return platform::AdCallResult::success();
    }
    platform::AdCallResult loadInterstitial(std::string_view) override { return platform::AdCallResult::success(); }
    bool isInterstitialReady() const override { return true; }
    platform::AdCallResult showInterstitial() override { return platform::AdCallResult::success(); }
    void releaseAd() override { ++released; }
    void advance(double) override {}
    int released = 0;
};

TEST_F(Ads, AShownAdThatNeverReportsItsEndIsClosedByTheWatchdog) {
    startWith("unsupported");
    toPlay();
    SilentNetwork silent;
    platform::TimerService timers;
    AdsWrapper wrapper(main(), silent, timers);
    wrapper.Init();
    engine().ShowingAd = true;
    wrapper.ShowInterstitial();
    EXPECT_TRUE(wrapper.awaitingDismissal());
    timers.advance(AdsWrapper::ShowWatchdogMs - 1);
    EXPECT_TRUE(engine().ShowingAd);
    timers.advance(1);
    EXPECT_FALSE(engine().ShowingAd);  // keys and the settings button work again
    EXPECT_FALSE(wrapper.awaitingDismissal());
    EXPECT_GE(silent.released, 1);
    wrapper.onAdScreenDismissed({});  // a dismissal after all changes nothing
    EXPECT_FALSE(engine().ShowingAd);
}

}  // namespace
