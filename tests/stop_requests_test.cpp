// The system's requests to end a run in a window: the first is a close,
// those that come while the close's save runs wait for it, and only a save
// past its patience is cut short.
#include "app/stop_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::StopRequests;
using Action = StopRequests::Action;
using std::chrono::milliseconds;

// One moment of a run: whether a save the quit follows is under way then,
// and, for a signal at that moment, what it must do.
struct Moment {
    int atMs;
    bool saving;
    bool signal;
    Action expected = Action::Close;
};

TEST(StopRequests, SignalsDuringTheCloseSaveWaitForItUntilThePatienceIsOver) {
    struct Case {
        const char* what;
        std::vector<Moment> moments;
    };
    const Case cases[] = {
        {"nothing saves: each signal is a close", {{0, false, true, Action::Close}, {50, false, true, Action::Close}}},
        {"TERM then HUP at once, while the save runs",
         {{0, false, true, Action::Close}, {0, true, true, Action::Wait}, {300, true, false}}},
        {"TERM twice 50 ms apart", {{0, false, true, Action::Close}, {16, true, false}, {66, true, true, Action::Wait}}},
        {"a save still waiting after five seconds is cut short by one more",
         {{0, true, false}, {4999, true, true, Action::Wait}, {5000, true, true, Action::CutShort}}},
        {"the patience counts from the first moment the save was seen",
         {{0, true, false}, {3000, true, false}, {5000, true, true, Action::CutShort}}},
        {"a save that ended (play went on) and a new one: its own patience",
         {{0, true, false}, {4000, false, false}, {6000, true, false}, {10000, true, true, Action::Wait},
          {11000, true, true, Action::CutShort}}},
        {"after a failed save nothing saves: the signal is a close again",
         {{0, true, false}, {6000, false, true, Action::Close}}},
    };
    for (const Case& c : cases) {
        StopRequests requests;
        const StopRequests::Clock::time_point start{};
        for (const Moment& m : c.moments) {
            const auto now = start + milliseconds(m.atMs);
            requests.track(m.saving, now);
            if (m.signal) {
                EXPECT_EQ(requests.onSignal(now), m.expected) << c.what << ", at " << m.atMs << " ms";
            }
        }
    }
}

}  // namespace
