#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

double SystemClock::monotonicMs() const
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

std::int64_t SystemClock::epochMs() const
{
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

std::string SystemClock::dateTimeText() const
{
    return formatDateTime(epochMs(), true);
}

void ManualClock::advance(double ms)
{
    if (!std::isfinite(ms) || ms <= 0) return;
    monotonicMs_ += ms;
    epochMs_ += std::int64_t(std::llround(ms));
}

std::string ManualClock::dateTimeText() const
{
    return formatDateTime(epochMs_, false);
}

std::string formatDateTime(std::int64_t epochMs, bool localTime)
{
    // Floor division, so times before 1970 fall in the right second.
    std::int64_t seconds = epochMs / 1000 - (epochMs % 1000 < 0 ? 1 : 0);
    auto t = std::time_t(seconds);
    // The game has one thread; the shared buffer of these calls is safe here.
    const std::tm* parts = localTime ? std::localtime(&t) : std::gmtime(&t);
    if (!parts) return "(no date)";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", parts);
    return text;
}

}  // namespace platform
