// The simulated ad network: in every mode a request ends in an answer, a
// refusal or silence the caller's time-out covers, and every ad that is shown
// ends in ScreenDismissed, so the game is never left covered.
#include "platform/simulated_ad_network.h"

#include <gtest/gtest.h>

namespace {

using platform::AdEvent;
using platform::AdMode;
using platform::SimulatedAdNetwork;
using Kind = AdEvent::Kind;

// Steps the simulated network by hand in 40 ms frames and compares the events its listener hears
// with the list each case expects. An ad goes through initialise, loadInterstitial, a wait for
// Received, then showInterstitial and its closing. Calls answer at once with ok or an error, while
// events arrive later, from advance, so a test must run frames before it looks at the recorder.
// The last test needs no network: it checks how a setting and an environment variable choose the
// mode.
constexpr double frameMs = 40;
// At 40 ms a frame this is 375 frames.
constexpr double timeoutMs = 15000;  // the game's own wait for an answer

// Keeps whole events, so a test can compare their order by kind and still read the size or reason
// of one of them.
struct Recorder {
    std::vector<AdEvent> events;
    std::vector<Kind> kinds() const
    {
        std::vector<Kind> out;
        for (const auto& e : events) out.push_back(e.kind);
        return out;
    }
};

// The listener holds the recorder by reference, so the recorder must live through the last advance
// that can deliver an event.
void listen(SimulatedAdNetwork& ads, Recorder& recorder)
{
    ads.setListener([&recorder](const AdEvent& e) { recorder.events.push_back(e); });
}

// Runs frames until an event arrives or the time runs out; returns the time.
double runUntilEvent(SimulatedAdNetwork& ads, Recorder& recorder, double limitMs)
{
    double elapsed = 0;
    // Only events that arrive after this point end the wait, so the same recorder can serve
    // several waits in a row.
    std::size_t before = recorder.events.size();
    // The time is tested before each frame, so a limit that is not a multiple of 40 is overrun by
    // less than one frame. A result at or above the limit may mean that nothing came, so callers
    // check the recorder as well.
    while (elapsed < limitMs && recorder.events.size() == before) {
        ads.advance(frameMs);
        elapsed += frameMs;
    }
    return elapsed;
}

// An empty answer list stands for a refused load or for silence; loadAccepted tells the two apart.
struct ModeCase {
    AdMode mode;
    bool loadAccepted;
    std::vector<Kind> answerWithinTimeout;  // what the caller hears in 15 s
    bool readyAfterAnswer;
};

TEST(SimulatedAds, EveryModeReachesAnOutcome)
{
    // Timeout and Late have the same expectations because they differ only after the 15 seconds
    // watched here; the next test follows Late further.
    const ModeCase cases[] = {
        {AdMode::Unsupported, false, {}, false},
        {AdMode::Succeed, true, {Kind::Received}, true},
        {AdMode::Fail, true, {Kind::FailedToReceive}, false},
        {AdMode::Timeout, true, {}, false},
        {AdMode::Late, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::adModeName(c.mode));
        SimulatedAdNetwork ads(c.mode);
        Recorder recorder;
        listen(ads, recorder);
        EXPECT_EQ(ads.isSupported(), c.mode != AdMode::Unsupported);
        EXPECT_EQ(ads.initialise("app-id").ok, c.mode != AdMode::Unsupported);
        auto load = ads.loadInterstitial("unit-id");
        EXPECT_EQ(load.ok, c.loadAccepted);
        if (!load.ok) {
            EXPECT_FALSE(load.error.empty());
        }
        runUntilEvent(ads, recorder, timeoutMs);
        EXPECT_EQ(recorder.kinds(), c.answerWithinTimeout);
        EXPECT_EQ(ads.isInterstitialReady(), c.readyAfterAnswer);
        if (!c.readyAfterAnswer) {
            // Showing without a ready ad is refused at once: the caller resumes.
            EXPECT_FALSE(ads.showInterstitial().ok);
            EXPECT_FALSE(ads.isShowing());
        }
        if (c.answerWithinTimeout.size() == 1 && c.answerWithinTimeout[0] == Kind::Received) {
            EXPECT_TRUE(recorder.events[0].isInterstitial);
            EXPECT_GT(recorder.events[0].width, 0);
            EXPECT_GT(recorder.events[0].height, 0);
        }
        if (c.answerWithinTimeout.size() == 1 && c.answerWithinTimeout[0] == Kind::FailedToReceive) {
            EXPECT_FALSE(recorder.events[0].reason.empty());
        }
    }
}

TEST(SimulatedAds, ALateAnswerComesAfterTheTimeoutAndCanStillBeReleased)
{
    SimulatedAdNetwork ads(AdMode::Late);
    Recorder recorder;
    listen(ads, recorder);
    ASSERT_TRUE(ads.initialise("app").ok);
    ASSERT_TRUE(ads.loadInterstitial("unit").ok);
    // The limit is far beyond the 15 seconds, so the late answer has room to arrive. To pass the
    // next check it must come on frame 376, at 15040 ms, or later.
    double waited = runUntilEvent(ads, recorder, 60000);
    EXPECT_GT(waited, timeoutMs);
    // This also proves that an event ended the wait and not the limit.
    ASSERT_EQ(recorder.kinds(), std::vector<Kind>{Kind::Received});
    ads.releaseAd();  // the caller gave up: the ad is dropped unseen
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_FALSE(ads.showInterstitial().ok);
}

// One way for a shown ad to end. The action runs once, after ScreenPresented has been heard, and
// the list holds every event from the show onwards, that first one included.
struct ShowCase {
    const char* how;
    std::function<void(SimulatedAdNetwork&)> act;  // what happens while it shows
    std::vector<Kind> events;
};

TEST(SimulatedAds, EveryShownAdEndsDismissed)
{
    const ShowCase cases[] = {
        {"closes itself", [](SimulatedAdNetwork&) {}, {Kind::ScreenPresented, Kind::ScreenDismissed}},
        {"closed by the player", [](SimulatedAdNetwork& ads) { ads.closeByPlayer(); },
         {Kind::ScreenPresented, Kind::ScreenDismissed}},
        {"followed by the player", [](SimulatedAdNetwork& ads) { ads.clickThrough(); },
         {Kind::ScreenPresented, Kind::LeftApplication, Kind::ScreenDismissed}},
        {"released by the game", [](SimulatedAdNetwork& ads) { ads.releaseAd(); },
         {Kind::ScreenPresented, Kind::ScreenDismissed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SimulatedAdNetwork ads(AdMode::Succeed);
        Recorder recorder;
        ASSERT_TRUE(ads.initialise("app").ok);
        ASSERT_TRUE(ads.loadInterstitial("unit").ok);
        // No listener is set yet, so the recorder stays empty and this runs the full 375 frames.
        // Received passes unheard, and the recorded list then starts with the show.
        runUntilEvent(ads, recorder, timeoutMs);
        ASSERT_TRUE(ads.isInterstitialReady());
        listen(ads, recorder);

        ASSERT_TRUE(ads.showInterstitial().ok);
        EXPECT_TRUE(ads.isShowing());
        EXPECT_FALSE(ads.caption().empty());
        EXPECT_TRUE(recorder.events.empty());  // delivered between frames, not inside the call
        ads.advance(frameMs);
        // One frame must deliver ScreenPresented and nothing more, so the action below starts from
        // a known point.
        ASSERT_EQ(recorder.kinds(), std::vector<Kind>{Kind::ScreenPresented});
        EXPECT_FALSE(ads.loadInterstitial("unit").ok);  // not while it shows

        c.act(ads);
        // The wait ends at the first new event, which need not be the dismissal: a followed ad
        // reports LeftApplication before it. The loop below runs on until the queue is empty and
        // the ad is gone.
        double waited = runUntilEvent(ads, recorder, 60000);
        EXPECT_LE(waited, 10000);
        while (ads.queuedEvents() > 0 || ads.isShowing()) ads.advance(frameMs);
        EXPECT_EQ(recorder.kinds(), c.events);
        EXPECT_FALSE(ads.isShowing());
        EXPECT_TRUE(ads.caption().empty());
        EXPECT_FALSE(ads.isInterstitialReady());  // an ad is shown once
        // A new load is accepted without another initialise, so the network can serve one ad after
        // another.
        EXPECT_TRUE(ads.loadInterstitial("unit").ok);
    }
}

TEST(SimulatedAds, ALoadUnderWayRefusesAnotherEvenAfterARelease)
{
    SimulatedAdNetwork ads(AdMode::Timeout);
    ASSERT_TRUE(ads.initialise("app").ok);
    ASSERT_TRUE(ads.loadInterstitial("unit").ok);
    // Releasing does not cancel a request still waiting for its answer. In Timeout mode none
    // comes, so loading stays true and the second load is refused.
    ads.releaseAd();
    EXPECT_FALSE(ads.loadInterstitial("unit").ok);
    EXPECT_TRUE(ads.loading());
}

TEST(SimulatedAds, CallsOutOfOrderAreRefusedWithAReason)
{
    SimulatedAdNetwork ads(AdMode::Succeed);
    auto beforeInit = ads.loadInterstitial("unit");
    EXPECT_FALSE(beforeInit.ok);
    EXPECT_FALSE(beforeInit.error.empty());
    EXPECT_FALSE(ads.initialise("").ok);
    ASSERT_TRUE(ads.initialise("app").ok);
    EXPECT_FALSE(ads.loadInterstitial("").ok);
    EXPECT_TRUE(ads.registerTestDevices({"device-1"}).ok);
    EXPECT_EQ(ads.testDevices(), std::vector<std::string>{"device-1"});
    ads.releaseAd();  // with nothing loaded: harmless
    // Refused calls report through their return value alone; neither they nor the release leave an
    // event for the listener.
    EXPECT_EQ(ads.queuedEvents(), 0u);
}

TEST(SimulatedAds, AListenerMayCallBackIntoTheNetwork)
{
    // The wrapper releases the ad from its dismissed handler and loads the
    // next one: events it causes arrive after the current one, in order.
    SimulatedAdNetwork ads(AdMode::Succeed);
    Recorder recorder;
    ASSERT_TRUE(ads.initialise("app").ok);
    ASSERT_TRUE(ads.loadInterstitial("unit").ok);
    ads.setListener([&](const AdEvent& e) {
        recorder.events.push_back(e);
        if (e.kind == Kind::Received) {
            // The ad must already count as ready when Received is delivered, or a show from inside
            // the handler would be refused.
            EXPECT_TRUE(ads.showInterstitial().ok);
        }
        if (e.kind == Kind::ScreenPresented) ads.closeByPlayer();
        // The ad is over by now, so this release must not add a second ScreenDismissed, unlike a
        // release while the ad is showing.
        if (e.kind == Kind::ScreenDismissed) ads.releaseAd();
    });
    // A fixed 100 frames, 4000 ms, instead of a stop at the last expected event, so a repeated or
    // extra event would end up in the list.
    for (int i = 0; i < 100; ++i) ads.advance(frameMs);
    EXPECT_EQ(recorder.kinds(), (std::vector<Kind>{Kind::Received, Kind::ScreenPresented, Kind::ScreenDismissed}));
}

struct ModeChoiceCase {
    const char* setting;
    std::map<std::string, std::string> env;
    AdMode expected;
    bool warns;
};

TEST(SimulatedAds, TheModeComesFromTheSettingUnlessTheEnvironmentSaysOtherwise)
{
    // FAIL shows that letter case does not matter. With the setting succeed, PEXO_ADS=timeout
    // wins, while the unknown word sometimes gives Unsupported and a warning instead of falling
    // back to the setting.
    const ModeChoiceCase cases[] = {
        {"succeed", {}, AdMode::Succeed, false},
        {"FAIL", {}, AdMode::Fail, false},
        {"timeout", {}, AdMode::Timeout, false},
        {"late", {}, AdMode::Late, false},
        {"unsupported", {}, AdMode::Unsupported, false},
        {"succeed", {{"PEXO_ADS", "timeout"}}, AdMode::Timeout, false},
        {"succeed", {{"PEXO_ADS", ""}}, AdMode::Succeed, false},
        {"succeed", {{"PEXO_ADS", "sometimes"}}, AdMode::Unsupported, true},
        {"", {}, AdMode::Unsupported, true},
    };
    for (const auto& c : cases) {
        // The variables come from the case's own map, so each row states the whole environment it
        // depends on.
        auto choice = platform::chooseAdMode(c.setting, platform::fixedEnvironment(c.env));
        EXPECT_EQ(choice.mode, c.expected) << c.setting;
        EXPECT_EQ(!choice.warning.empty(), c.warns) << c.setting;
    }
}

}  // namespace
