// The system's requests to end the program are counted until the main loop
// takes them; the handlers that were there before come back afterwards.
#include <gtest/gtest.h>

#include <csignal>

#include <signal.h>

#include "backends/stop_signals.h"

namespace {

TEST(StopSignals, EachRequestIsCountedUntilTakenAndTheOldHandlersComeBack) {
    constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction before[3];
    for (int k = 0; k < 3; ++k) sigaction(kSignals[k], nullptr, &before[k]);
    {
        backends::StopSignals signals;
        EXPECT_EQ(signals.take(), 0);
        for (int signal : kSignals) std::raise(signal);  // the process goes on
        EXPECT_EQ(signals.take(), 3);
        EXPECT_EQ(signals.take(), 0);
        std::raise(SIGTERM);
        EXPECT_EQ(signals.take(), 1);
    }
    for (int k = 0; k < 3; ++k) {
        struct sigaction now {};
        sigaction(kSignals[k], nullptr, &now);
        EXPECT_EQ(now.sa_handler, before[k].sa_handler) << kSignals[k];
    }
}

}  // namespace
