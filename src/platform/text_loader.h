#pragma once
// Fetching a short text from a web address (the base of the share panel's
// address). The game itself fetches nothing and has no loader: a build that
// fetches gives one, and tests give a fake. What came of a load is told to
// exactly one of three handlers, at once or on a later frame.
#include <functional>
#include <string_view>

namespace platform {

struct TextLoadHandlers {
    std::function<void(std::string_view text)> loaded;
    std::function<void(std::string_view error)> ioError;        // the text could not be read
    std::function<void(std::string_view error)> securityError;  // the address may not be read from here
};

class TextLoader {
public:
    virtual ~TextLoader() = default;
    // Starts fetching the address; never waits. The handlers are copied.
    virtual void load(std::string_view address, const TextLoadHandlers& handlers) = 0;
};

}  // namespace platform
