/*
 * Plain data for a label in the scene: what it says, its font and sizes, its colour and how it is
 * placed. Nothing here draws the label or checks the values, and anchor and alignment are set
 * independently.
 */
#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace engine {

// Text shown in the 3D scene (a label over an object).
class TextMesh : public Component {
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class Alignment { Left, Center, Right };
    std::string text;
    std::string font;
    float characterSize = 1.0f;
    int fontSize = 0;
    Anchor anchor = Anchor::UpperLeft;
    Alignment alignment = Alignment::Left;
    Color color = Color::White();
};

}  // namespace engine
