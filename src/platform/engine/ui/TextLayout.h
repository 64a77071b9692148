#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/ui/TextFit.h"

namespace engine {

class Game;

// How many lines a text takes when wrapped at word boundaries to a width (both in the
// interface's units) at a font size: measured with the display's fonts while a display draws
// the game (it lends them), otherwise estimated, so that a game without a display lays its
// texts out the same way every time.
class TextLayout {
  public:
    using Measurer = std::function<int(std::string_view text, float width, int fontSize)>;

    explicit TextLayout(Game&) {}

    int LineCount(std::string_view text, float width, int fontSize) const;
    // The display's measure; an empty one goes back to the estimate.
    void Use(Measurer measurer) { measurer_ = std::move(measurer); }
    bool measured() const { return static_cast<bool>(measurer_); }

    // How a text fits a rectangle (FitText), with the display's metrics while it lends them
    // (UseMetrics; empty ones go back to the estimate) and otherwise with the estimate's.
    FittedText Fit(std::string_view text, float width, float height, int fontSize, int minFontSize,
                   bool ellipsis, std::string& shown) const;
    void UseMetrics(TextMetrics metrics) { metrics_ = std::move(metrics); }
    // Glyphs of half an em, lines of 1.2 em.
    static const TextMetrics& EstimatedMetrics();

    // Glyphs of half an em: as many as fit on a line of the width; each hard break starts a
    // line. At least one line.
    static int EstimatedLineCount(std::string_view text, float width, int fontSize);

  private:
    Measurer measurer_;
    TextMetrics metrics_;
};

}  // namespace engine
