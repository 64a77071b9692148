#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace engine {

// How a text's lines sit across its rectangle.
enum class TextAlignment { Left, Center, Right };

// A UI text element: what it shows and how.
class Text : public Component {
  public:
    std::string text;
    Color color = Color::Black();
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::Center;
    // A text too long for its rectangle is drawn smaller, down to this size (0: never smaller
    // than fontSize), and beyond that, when ellipsis is set, cut short with "…" (for texts
    // the game does not choose, such as a player's name).
    int minFontSize = 0;
    bool ellipsis = false;
};

}  // namespace engine
