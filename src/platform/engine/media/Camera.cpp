/*
 * Finds the main camera by tag and turns screen pixels into world points, from the camera's
 * transform and the Screen service's size.
 */
#include "platform/engine/media/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Screen.h"

namespace engine {

Camera* Camera::main() {
    Game* g = Game::CurrentOrNull();
    if (!g) return nullptr;
    for (GameObject* o : g->FindGameObjectsWithTag("MainCamera")) {
        for (Camera* c : o->GetComponents<Camera>()) {
            if (c->isActiveAndEnabled()) return c;
        }
    }
    return nullptr;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Screen& s = game().Service<Screen>();
    const float w = std::max(s.width, 1.0f), h = std::max(s.height, 1.0f);
    // The clamp keeps the half angle between 0.5 and 89.5 degrees, so the tangent stays positive
    // and finite.
    const float halfFov = std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    // Half the view height at depth z is z * tan(halfFov). At 90 degrees, z = 10 and h = 720, a
    // pixel is 10 / 360 units.
    const float pixelsToUnits = screen.z * std::tan(halfFov) / (h / 2.0f);
    const Transform& t = transform();
    return t.position() + t.forward() * screen.z +
           t.right() * ((screen.x - w / 2.0f) * pixelsToUnits) +
           t.up() * ((screen.y - h / 2.0f) * pixelsToUnits);
}

}  // namespace engine
