/*
 * Answers how text fills a width or a rectangle, with lent measuring functions when present and
 * fixed glyph proportions otherwise. Line counting and fitting look at separate lent functions, so
 * one may be measured while the other is estimated.
 */
#include "platform/engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

int TextLayout::LineCount(std::string_view text, float width, int fontSize) const {
    return measurer_ ? std::max(1, measurer_(text, width, fontSize))
                     : EstimatedLineCount(text, width, fontSize);
}

// At width 100 and size 20 a glyph takes 10, so 10 fit on a line and 25 glyphs need (25 + 9) / 10
// = 3 lines. Words are not kept whole here. An empty line counts as one, so a trailing break adds
// a line.
int TextLayout::EstimatedLineCount(std::string_view text, float width, int fontSize) {
    const float em = static_cast<float>(std::max(1, fontSize));
    const int perLine = std::max(1, static_cast<int>(std::floor(width / (0.5f * em))));
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, (end == std::string_view::npos ? text.size() : end) - start);
        int glyphs = 0;
        for (unsigned char c : line) glyphs += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
        lines += std::max(1, (glyphs + perLine - 1) / perLine);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

const TextMetrics& TextLayout::EstimatedMetrics() {
    static const TextMetrics estimate{
        [](std::string_view line, int px) {
            int glyphs = 0;
            for (unsigned char c : line) glyphs += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
            return static_cast<float>(glyphs) * 0.5f * static_cast<float>(std::max(1, px));
        },
        [](int px) { return 1.2f * static_cast<float>(std::max(1, px)); }};
    return estimate;
}

FittedText TextLayout::Fit(std::string_view text, float width, float height, int fontSize,
                           int minFontSize, bool ellipsis, std::string& shown) const {
    // Both functions must be set; a half-filled pair is passed over for the estimate.
    const TextMetrics& m = metrics_.width && metrics_.lineHeight ? metrics_ : EstimatedMetrics();
    return FitText(text, width, height, fontSize, minFontSize, ellipsis, m, shown);
}

}  // namespace engine
