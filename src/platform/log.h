#pragma once
// A line log: kept in memory (checks and debug windows read it) and echoed
// to standard error when asked.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
public:
    void write(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }
    bool echo = false;  // also print each line to stderr

private:
    std::vector<std::string> lines_;
};

}  // namespace platform
