#pragma once
// What the system's requests to end the program (stop signals) do to a run in
// a window. The first is taken as a close of the window (during play the game
// saves first); those that arrive while that save runs are the same request
// and wait for it, as a logout that sends TERM and HUP at once, or a second
// TERM, expects. Only a save still running after the patience may be cut
// short by one more, which ends the program unsaved.
#include <chrono>
#include <optional>

namespace app {

class StopRequests {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds DefaultPatience{5};

    explicit StopRequests(Clock::duration patience = DefaultPatience) : patience_(patience) {}

    enum class Action {
        Close,     // take it as a close of the window
        Wait,      // the save at the close is under way: it finishes first
        CutShort,  // the save has run past the patience: end unsaved
    };
    // Whether a save that the quit follows (the close's, or the pause menu's
    // save and quit) is under way at now: told once a frame, after a close,
    // and before a signal is weighed. The patience counts from the first
    // moment it was seen under way.
    void track(bool saving, Clock::time_point now);
    // What a signal that arrived at now does.
    Action onSignal(Clock::time_point now) const;
    Clock::duration patience() const { return patience_; }

private:
    Clock::duration patience_;
    std::optional<Clock::time_point> saveSince_;
};

}  // namespace app
