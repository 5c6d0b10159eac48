#include "platform/clip_runtime.h"

#include <algorithm>

namespace platform {

// Counts code points, not bytes, so Cyrillic text is not measured twice as wide.
static size_t codePoints(std::string_view s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TextMeasurer::Size ApproximateTextMeasurer::measure(const TextFieldDef& def, std::string_view text, double wrapWidth) const {
    double advance = def.size * 0.6, lineHeight = def.size * 1.2;
    double widest = 0;
    int lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        double w = double(codePoints(line)) * advance;
        if (wrapWidth > 0 && w > wrapWidth) {
            int wraps = int(w / wrapWidth) + 1;
            lines += wraps;
            widest = std::max(widest, wrapWidth);
        } else {
            lines += 1;
            widest = std::max(widest, w);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return {widest, lines * lineHeight};
}

}  // namespace platform
