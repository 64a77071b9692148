#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// Scales its canvas to the screen. With ScaleWithScreenSize the canvas is referenceResolution
// units wide and high at that screen size; at other sizes the scale blends the width and height
// ratios geometrically by matchWidthOrHeight (0 = width, 1 = height).
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // for ConstantPixelSize

    float ScaleFactorFor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
