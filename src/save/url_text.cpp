// An address made safe to pass inside another address's query: its colons and
// slashes are written as percent codes.
#include "engine/engine.h"

std::string Engine::EscapeUrlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ':') out += "%3A";
        else if (c == '/') out += "%2F";
        else out += c;
    }
    return out;
}
