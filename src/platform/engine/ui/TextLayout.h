#pragma once

#include <functional>
#include <string_view>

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

    // Glyphs of half an em: as many as fit on a line of the width; each hard break starts a
    // line. At least one line.
    static int EstimatedLineCount(std::string_view text, float width, int fontSize);

  private:
    Measurer measurer_;
};

}  // namespace engine
