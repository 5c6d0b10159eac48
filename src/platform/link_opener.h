#pragma once
// Opening a web address in the system's browser. Only http and https
// addresses are opened; the caller logs a refusal or a failure and goes on.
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
    virtual ~LinkOpener() = default;
    virtual LinkResult open(std::string_view address) = 0;
};

// Opens nothing and remembers the last address (headless runs, tests).
class RecordingLinkOpener : public LinkOpener {
public:
    LinkResult open(std::string_view address) override;
    const std::string& lastAddress() const { return lastAddress_; }
    int openCount() const { return openCount_; }

private:
    std::string lastAddress_;
    int openCount_ = 0;
};

}  // namespace platform
