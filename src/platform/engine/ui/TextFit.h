#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What laying a text out needs of the fonts, at a pixel size: the width of one line and the
// height of a line.
struct TextMetrics {
    std::function<float(std::string_view line, int pixelSize)> width;
    std::function<float(int pixelSize)> lineHeight;
};

// How a text sits in its rectangle once fitted.
struct FittedText {
    int fontSize = 0;   // the size it is drawn at
    bool cut = false;   // it ends with an ellipsis
    bool fits = false;  // every line inside the rectangle at that size
};

// Fits a text into a width and height, wrapped at spaces (and at its own line breaks) the way
// it is drawn: at fontSize when it fits, else at the largest smaller size, down to
// minFontSize (0: no smaller than fontSize), that fits. Beyond that, at minFontSize and when
// ellipsis is allowed, it keeps the lines that fit and ends the last one (and any word too wide for
// its line) with "…". shown receives what to draw: the text itself unless cut; its buffer is
// reused.
FittedText FitText(std::string_view text, float width, float height, int fontSize, int minFontSize,
                   bool ellipsis, const TextMetrics& metrics, std::string& shown);

}  // namespace engine
