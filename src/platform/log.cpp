/*
 * Appends lines to a growing list, which is searched case-sensitively, one line at a time from the
 * oldest.
 */
#include "platform/log.h"

#include <iostream>

namespace platform {

void Log::write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo) std::cerr << line << '\n';
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace platform
