/*
 * Estimates text size without a font, finds the size at which a field's text fits its box, and
 * places the laid-out text in that box. FittedTextSize tries sizes through fitsAt, which asks the
 * measurer it is given; TextBlock then takes the chosen size and the extent measured at it. No
 * state is kept between calls, so the caller carries both values across.
 */
#include "platform/clip_runtime.h"

#include <algorithm>
#include <cmath>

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
    // Equality counts the empty line after a final newline, so empty text is still one line high.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        double w = double(codePoints(line)) * advance;
        if (wrapWidth > 0 && w > wrapWidth) {
            // At size 10 a character is 6 wide, so 25 of them wrapped at 60 measure 150: int(2.5)
            // + 1 = 3 lines, 36 high.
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

namespace {

bool fitsAt(const TextFieldDef& def, std::string_view text, const TextMeasurer& measurer, double size) {
    TextFieldDef d = def;
    d.size = size;
    // For a box 100 wide the limit is 96 when wrapping and 92 when not.
    const double width = WrapWidth(def) > 0 ? WrapWidth(def) : std::max(1.0, def.rect.width - 2 * kFitMargin);
    if (!def.wordWrap) return measurer.measure(d, text, 0).width <= width;
    const double oneLine = measurer.measure(d, "X", 0).height;
    // A box lower than one line counts as one line high, so a single line is not shrunk for its
    // height alone.
    if (measurer.measure(d, text, width).height > std::max(def.rect.height, oneLine)) return false;
    // A word wider than the box would be broken between its letters.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n\r\t", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start && measurer.measure(d, text.substr(start, end - start), 0).width > width) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

double FittedTextSize(const TextFieldDef& def, std::string_view text, const TextMeasurer& measurer) {
    if (def.autoSize != AutoSize::None || text.empty() || fitsAt(def, text, measurer, def.size)) return def.size;
    const double smallest = std::max(1.0, def.size * kMinFitScale);
    // Size 12 goes on with 11, 10, 9, 8, 7; size 12.5 starts at 12.
    double size = std::floor(def.size);
    if (size >= def.size) size -= 1;
    // Whole sizes down to the smallest, but never more than a field's sizes
    // can span: past 2^53 a step of 1 no longer changes a double at all.
    for (int tried = 0; size > smallest && tried < kMaxFitSteps; ++tried, size -= 1)
        if (fitsAt(def, text, measurer, size)) return size;
    // Returned without a fit test, so the text may still overflow at this size.
    return smallest;
}

Rect TextBlock(const TextFieldDef& def, double size, TextMeasurer::Size laidOut) {
    const Rect& box = def.rect;
    // A size below the field's own is the sign that the text was shrunk. In a box at x 0, 100
    // wide, text 60 wide starts at 20, and text 120 wide at 2 instead of -10.
    if (size < def.size)
        return Rect::of(std::max(box.x + 2, box.x + (box.width - laidOut.width) / 2),
                        std::max(box.y + 2, box.y + (box.height - laidOut.height) / 2), laidOut.width, laidOut.height);
    double left = box.x + 2;
    if (def.align == TextAlign::Center) left = box.x + (box.width - laidOut.width) / 2;
    if (def.align == TextAlign::Right) left = box.right() - 2 - laidOut.width;
    return Rect::of(left, box.y + 2, laidOut.width, laidOut.height);
}

}  // namespace platform
