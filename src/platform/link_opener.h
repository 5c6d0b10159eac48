#pragma once
// Opening a web address in the system's browser. Only http and https
// addresses are opened. What came of it is told to the caller, at once or a
// few frames later, so the game can say so when nothing opened.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why a page did not open, as the player is told it; the message beside it
// keeps the details for the log.
enum class LinkFailure {
    NoBrowser,       // nothing could be started to open it, or the opener found no browser
    BrowserFailed,   // the program that was to open it ended with a failure
    AddressRefused,  // not an address the game opens
};

struct LinkResult {
    bool ok = false;
    std::string error;
    LinkFailure why = LinkFailure::NoBrowser;  // when not ok

    static LinkResult success() { return {true, {}, LinkFailure::NoBrowser}; }
    static LinkResult failure(LinkFailure why, std::string message) { return {false, std::move(message), why}; }
    explicit operator bool() const { return ok; }
};

// Why an address must not be opened, or nothing when it may: the scheme is
// http or https (any case) followed by "://" and a host, and the address has
// only printable ASCII characters (no spaces, no control characters).
std::optional<std::string> checkWebAddress(std::string_view address);

class LinkOpener {
public:
    using Done = std::function<void(const LinkResult&)>;
    virtual ~LinkOpener() = default;
    // Opens the address and tells `done` exactly once whether it opened: at
    // once for a refused address or a program that cannot start, otherwise
    // from a later poll(). Never waits. `done` may be empty.
    virtual void open(std::string_view address, Done done) = 0;
    // Tells the outcomes learnt since the last call (once a frame; never waits).
    virtual void poll() {}
};

// Opens nothing and remembers the last address (headless runs, tests). Told
// to fail, it refuses every address as a machine without a browser would.
class RecordingLinkOpener : public LinkOpener {
public:
    void open(std::string_view address, Done done) override;
    const std::string& lastAddress() const { return lastAddress_; }
    int openCount() const { return openCount_; }
    // Every later open fails with this reason (told as why); nothing: they open again.
    void setFailure(std::optional<std::string> reason, LinkFailure why = LinkFailure::NoBrowser) {
        failure_ = std::move(reason);
        failureKind_ = why;
    }
    bool failing() const { return failure_.has_value(); }

private:
    std::string lastAddress_;
    int openCount_ = 0;
    std::optional<std::string> failure_;
    LinkFailure failureKind_ = LinkFailure::NoBrowser;
};

}  // namespace platform
