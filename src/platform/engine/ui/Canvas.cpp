/*
 * Finds a canvas's scale from its own scaler, else from the nearest canvas above, else 1; enabling
 * a canvas also brings up the event system.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {

float Canvas::scaleFactor() const {
    if (auto* scaler = GetComponent<CanvasScaler>()) {
        const Screen& s = game().Service<Screen>();
        return scaler->ScaleFactorFor(s.width, s.height);
    }
    // A nested canvas takes the scale of the one above it.
    if (Transform* p = transform().parent()) {
        // The search starts at the parent's object, so this canvas cannot find itself and recurse
        // forever.
        if (auto* above = p->gameObject().GetComponentInParent<Canvas>())
            return above->scaleFactor();
    }
    return 1.0f;
}

void Canvas::OnEnable() {
    game().Service<EventSystem>();
}

}  // namespace engine
