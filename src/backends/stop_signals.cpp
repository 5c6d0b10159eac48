/*
 * Replaces the handlers of three signals for an object's lifetime and counts arrivals in one
 * file-wide atomic, which ordinary code reads and clears.
 */
#include "backends/stop_signals.h"

#include <atomic>
#include <csignal>
#include <iterator>

#include <signal.h>

namespace backends {
namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free counter");
std::atomic<int> arrived{0};

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction previous[std::size(kSignals)];

extern "C" void countStopSignal(int) { arrived.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal arriving during installation still counts.
    arrived.store(0);
    struct sigaction action {};
    action.sa_handler = countStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < std::size(kSignals); ++k) sigaction(kSignals[k], &action, &previous[k]);
}

StopSignals::~StopSignals() {
    for (std::size_t k = 0; k < std::size(kSignals); ++k) sigaction(kSignals[k], &previous[k], nullptr);
}

// Reads and zeroes in one step, so a signal can't be lost in between.
int StopSignals::take() { return arrived.exchange(0, std::memory_order_relaxed); }

}  // namespace backends
