// The application events hub: listeners in order, cancelling and stopping
// propagation, listeners that remove themselves, exiting that desktop cannot
// cancel, and the exit and keep-awake requests.
#include "platform/app_events.h"

#include <gtest/gtest.h>

namespace {

using platform::AppEvent;
using platform::AppEvents;

TEST(AppEvents, ListenersHearEventsInTheOrderTheyWereAdded)
{
    AppEvents events;
    std::vector<std::string> heard;
    events.onActivate([&](AppEvent&) { heard.push_back("activate 1"); });
    events.onActivate([&](AppEvent&) { heard.push_back("activate 2"); });
    events.onDeactivate([&](AppEvent&) { heard.push_back("deactivate"); });
    events.activate();
    events.deactivate();
    EXPECT_EQ(heard, (std::vector<std::string>{"activate 1", "activate 2", "deactivate"}));
}

TEST(AppEvents, ASwallowedBackKeyKeepsItsDefaultFromHappening)
{
    AppEvents events;
    bool laterListenerHeard = false;
    events.onBackKeyDown([](AppEvent& e) {
        e.preventDefault();
        e.stopPropagation();
    });
    events.onBackKeyDown([&](AppEvent&) { laterListenerHeard = true; });
    AppEvent down = events.backKeyDown();
    EXPECT_TRUE(down.defaultPrevented);
    EXPECT_FALSE(laterListenerHeard);
    // Nobody listens to key-ups: the platform's default applies.
    EXPECT_FALSE(events.backKeyUp().defaultPrevented);
}

TEST(AppEvents, ExitingCanBeCancelledOnlyWhereThePlatformAllows)
{
    for (bool cancellable : {false, true}) {
        AppEvents events(cancellable);
        events.onExiting([](AppEvent& e) { e.preventDefault(); });
        AppEvent exiting = events.exiting();
        EXPECT_EQ(exiting.cancellable, cancellable);
        EXPECT_EQ(exiting.defaultPrevented, cancellable);
    }
    EXPECT_FALSE(AppEvents().exitingCancellable());  // desktop
}

TEST(AppEvents, AListenerCanSwitchFromKeyDownToKeyUpWhileHearing)
{
    // The held back key: the key-down listener removes itself and listens to
    // key-ups instead, and the other way round on release.
    AppEvents events;
    std::vector<std::string> heard;
    platform::ListenerId down = 0;
    platform::ListenerId up = 0;
    std::function<void()> listenDown;
    auto listenUp = [&] {
        up = events.onBackKeyUp([&](AppEvent&) {
            heard.push_back("up");
            events.removeListener(up);
            listenDown();
        });
    };
    listenDown = [&] {
        down = events.onBackKeyDown([&](AppEvent&) {
            heard.push_back("down");
            events.removeListener(down);
            listenUp();
        });
    };
    listenDown();
    events.backKeyDown();
    events.backKeyDown();  // nobody listens now
    events.backKeyUp();
    events.backKeyUp();
    events.backKeyDown();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "down"}));
}

TEST(AppEvents, AListenerRemovedByAnEarlierOneIsNotCalled)
{
    AppEvents events;
    bool secondHeard = false;
    platform::ListenerId second = 0;
    events.onDeactivate([&](AppEvent&) { events.removeListener(second); });
    second = events.onDeactivate([&](AppEvent&) { secondHeard = true; });
    events.deactivate();
    EXPECT_FALSE(secondHeard);
}

TEST(AppEvents, ExitAndKeepAwakeRequestsAreKept)
{
    AppEvents events;
    EXPECT_FALSE(events.exitRequested());
    EXPECT_FALSE(events.keepAwake());
    events.setKeepAwake(true);
    events.requestExit(0);
    events.requestExit(3);  // the first request's code stands
    EXPECT_TRUE(events.keepAwake());
    EXPECT_TRUE(events.exitRequested());
    EXPECT_EQ(events.exitCode(), 0);
}

}  // namespace
