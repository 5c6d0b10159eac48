#pragma once
// Wall and stopwatch time for the log, the back key's double-press test and
// time stamps. The frame clock (what animations, sounds and timers follow) is
// not this: it is the main loop's advance(ms).
#include <cstdint>
#include <string>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds from an arbitrary start, never going back.
    virtual double monotonicMs() const = 0;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t epochMs() const = 0;
    // "2024-05-01 13:45:07", for log lines.
    virtual std::string dateTimeText() const = 0;
};

// The machine's clocks (local time for the text).
class SystemClock : public Clock {
public:
    double monotonicMs() const override;
    std::int64_t epochMs() const override;
    std::string dateTimeText() const override;
};

// A clock that moves only when told to (tests); its text is in UTC.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t epochMs = 0) : epochMs_(epochMs) {}
    void advance(double ms);
    double monotonicMs() const override { return monotonicMs_; }
    std::int64_t epochMs() const override { return epochMs_; }
    std::string dateTimeText() const override;

private:
    double monotonicMs_ = 0;
    std::int64_t epochMs_;
};

// "YYYY-MM-DD hh:mm:ss" of a time since 1970, in UTC or in local time.
std::string formatDateTime(std::int64_t epochMs, bool localTime);

}  // namespace platform
