#pragma once
// Opens web addresses with xdg-open (or the program in $BROWSER), started
// directly from an argument vector: no shell ever sees the address, so
// nothing in it is interpreted.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/link_opener.h"

namespace backends {

class PosixLinkOpener : public platform::LinkOpener {
public:
    // Starts a program from its argument vector (argv[0] is looked up in
    // PATH). Replaceable so a test can see the vector without a browser.
    using Launcher = std::function<platform::LinkResult(const std::vector<std::string>& argv)>;

    explicit PosixLinkOpener(platform::EnvLookup env = platform::processEnvironment(), Launcher launcher = {});
    ~PosixLinkOpener() override;
    PosixLinkOpener(const PosixLinkOpener&) = delete;
    PosixLinkOpener& operator=(const PosixLinkOpener&) = delete;

    // Refuses anything but an http(s) address; otherwise launches
    // commandFor(address). The browser's own failures are not seen here.
    platform::LinkResult open(std::string_view address) override;

    // The argument vector for an address: $BROWSER's first entry when it is a
    // single program name (optionally followed by " %s") and not a shell,
    // else xdg-open; the address is always one element of its own.
    std::vector<std::string> commandFor(std::string_view address) const;

    static bool isShell(std::string_view program);

    // Collects launched programs that have ended (never waits). Called by
    // open() and the destructor.
    void reapFinished();
    // Waits for every launched program to end (tests).
    void waitForChildren();
    std::size_t childCount() const { return children_.size(); }

private:
    platform::LinkResult spawn(const std::vector<std::string>& argv);

    platform::EnvLookup env_;
    Launcher launcher_;
    std::vector<pid_t> children_;
};

}  // namespace backends
