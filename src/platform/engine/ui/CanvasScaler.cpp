/*
 * Computes the canvas scale for a screen size, falling back to 1 when a size or the fixed factor
 * is not positive.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0) {
        return 1.0f;
    }
    // Blending logarithms gives a geometric mean: ratios 2 and 0.5 at match 0.5 become 1 and -1,
    // blend to 0 and give scale 1.
    float w = std::log2(screenWidth / referenceResolution.x);
    float h = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(Mathf::Lerp(w, h, matchWidthOrHeight));
}

}  // namespace engine
