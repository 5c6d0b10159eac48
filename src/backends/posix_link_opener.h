#pragma once
// Opens web addresses with xdg-open (or the program in $BROWSER), started
// directly from an argument vector: no shell ever sees the address, so
// nothing in it is interpreted.
//
// Whether the page opened is learnt without waiting: each frame's poll()
// looks at the programs started. One that ended with status 0 opened the
// page; one that ended otherwise (xdg-open finds no browser, the browser
// fails) did not; one still running after a grace time is a browser that
// stays open, and counts as opened.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/link_opener.h"

namespace backends {

class PosixLinkOpener : public platform::LinkOpener {
public:
    // Starts a program from its argument vector (argv[0] is looked up in
    // PATH) and tells at once what came of it. Replaceable so a test can see
    // the vector without a browser.
    using Launcher = std::function<platform::LinkResult(const std::vector<std::string>& argv)>;
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds DefaultGrace{3000};

    explicit PosixLinkOpener(platform::EnvLookup env = platform::processEnvironment(), Launcher launcher = {},
                             std::chrono::milliseconds grace = DefaultGrace);
    ~PosixLinkOpener() override;
    PosixLinkOpener(const PosixLinkOpener&) = delete;
    PosixLinkOpener& operator=(const PosixLinkOpener&) = delete;

    // Refuses anything but an http(s) address; otherwise launches
    // commandFor(address). A program that cannot start fails at once; the
    // outcome of one that started comes from poll().
    void open(std::string_view address, Done done) override;
    void poll() override;

    // The argument vector for an address: $BROWSER's first entry when it is a
    // single program name (optionally followed by " %s") and not a shell,
    // else xdg-open; the address is always one element of its own.
    std::vector<std::string> commandFor(std::string_view address) const;

    static bool isShell(std::string_view program);

    // Collects launched programs that have ended (never waits). Called by
    // poll() and the destructor.
    void reapFinished();
    // Waits for every launched program to end (tests).
    void waitForChildren();
    std::size_t childCount() const { return children_.size() + pending_.size(); }
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        pid_t pid;
        std::string program;
        Clock::time_point started;
        Done done;
    };
    platform::LinkResult spawn(const std::vector<std::string>& argv, pid_t& pid);

    platform::EnvLookup env_;
    Launcher launcher_;
    std::chrono::milliseconds grace_;
    std::vector<Pending> pending_;  // started, outcome not told yet
    std::vector<pid_t> children_;   // told, still to be collected
};

}  // namespace backends
