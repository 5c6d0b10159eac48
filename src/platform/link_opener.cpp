/*
 * Decides whether an address may go to a browser, and offers an opener that records addresses
 * instead of opening them. Its open starts with the check, and a refused address leaves the
 * recorded state untouched. The callback, if there is one, runs last and at once, so it sees the
 * state already updated.
 */
#include "platform/link_opener.h"

#include <cctype>

namespace platform {

namespace {

constexpr std::size_t maxAddressLength = 8192;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The prefix must be lower-case, as only the text is lowered; the cast keeps negative char
        // values out of tolower.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> checkWebAddress(std::string_view address)
{
    if (address.empty()) return "empty address";
    if (address.size() > maxAddressLength) return "address too long";
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return "address with a space, control or non-ASCII character refused";
    }
    std::size_t afterScheme = 0;
    if (startsWithIgnoringCase(address, "https://")) {
        afterScheme = 8;
    } else if (startsWithIgnoringCase(address, "http://")) {
        afterScheme = 7;
    } else {
        return "only http and https addresses are opened: " + std::string(address.substr(0, 64));
    }
    std::string_view rest = address.substr(afterScheme);
    // For "host/page" this is 4; with none of these characters it is npos, and substr takes the
    // whole rest.
    std::size_t hostEnd = rest.find_first_of("/?#");
    if (rest.substr(0, hostEnd).empty()) return "address without a host: " + std::string(address);
    return std::nullopt;
}

void RecordingLinkOpener::open(std::string_view address, Done done)
{
    LinkResult result = LinkResult::success();
    if (auto error = checkWebAddress(address)) {
        result = LinkResult::failure(LinkFailure::AddressRefused, *error);
    } else {
        lastAddress_ = std::string(address);
        if (failure_) result = LinkResult::failure(failureKind_, *failure_);
        else ++openCount_;
    }
    if (done) done(result);
}

}  // namespace platform
