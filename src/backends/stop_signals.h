#pragma once
// The system's requests to end the program (SIGTERM, SIGHUP, and SIGINT from
// a terminal), counted for the main loop to read: the handler does nothing
// but raise a lock-free counter, which is safe in a signal handler. While an
// instance lives its handlers are installed; the previous ones come back
// when it ends. One instance at a time.
namespace backends {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // How many requests arrived since the last call (0: none).
    int take();
};

}  // namespace backends
