#pragma once
// Opening a web address in the system's browser. Only http and https
// addresses are opened. What came of it is told to the caller, at once or a
// few frames later, so the game can say so when nothing opened.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LinkResult {
    bool ok = false;
    std::string error;

    static LinkResult success() { return {true, {}}; }
    static LinkResult failure(std::string message) { return {false, std::move(message)}; }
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
    // Every later open fails with this reason; nothing: they open again.
    void setFailure(std::optional<std::string> reason) { failure_ = std::move(reason); }
    bool failing() const { return failure_.has_value(); }

private:
    std::string lastAddress_;
    int openCount_ = 0;
    std::optional<std::string> failure_;
};

}  // namespace platform
