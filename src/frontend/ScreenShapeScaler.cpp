/*
 * Compares the shapes of the screen and the reference to pick which side the canvas matches;
 * heights of zero or less are turned away before they can divide.
 */
#include "frontend/ScreenShapeScaler.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/CanvasScaler.h"

namespace frontend {

void ScreenShapeScaler::Fit() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    const auto& screen = game().Service<engine::Screen>();
    if (!scaler || screen.height <= 0 || scaler->referenceResolution.y <= 0) return;
    const float reference = scaler->referenceResolution.x / scaler->referenceResolution.y;
    // For a 1920x1080 reference, a 1024x768 screen gives 0 (width) and a 2400x1080 one gives 1
    // (height).
    scaler->matchWidthOrHeight = screen.width / screen.height < reference ? 0.0f : 1.0f;
}

}  // namespace frontend
