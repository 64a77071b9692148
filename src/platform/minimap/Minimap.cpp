#include "platform/minimap/Minimap.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/minimap/MinimapMarker.h"

namespace minimap {

using engine::Mathf;
using engine::Vec2;
using engine::Vec3;

float Minimap::mapRotation() const {
    return transform().eulerAngles().z;
}

Vec2 Minimap::WorldToMap(const Vec3& world) const {
    Vec3 origin = center ? center->position() : Vec3(0);
    float scale = range > 0 ? radius / range : 0.0f;
    Vec2 p{(world.x - origin.x) * scale, (world.z - origin.z) * scale};
    // The map turns counter-clockwise by its rotation, so the centre's heading points up.
    float a = mapRotation() * Mathf::Deg2Rad;
    float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

void Minimap::Refresh() {
    if (rotateWithCenter && center) {
        transform().localRotation = engine::Quaternion::Euler(0, 0, center->eulerAngles().y);
    }
    // The markers come from the game's index of them; the views are overwritten in place, so
    // their names keep their room from frame to frame.
    std::size_t count = 0;
    const float turn = mapRotation();
    game().ForEachObjectOfType<MinimapMarker>([&](MinimapMarker& m) {
        if (!m.isActiveAndEnabled()) return;
        if (count == views_.size()) views_.emplace_back();
        MarkerView& v = views_[count++];
        v.objectName = m.gameObject().name();
        v.icon = m.icon;
        v.color = m.color;
        v.size = m.size;
        v.position = WorldToMap(m.transform().position());
        v.inside = glm::length(v.position) <= radius;
        if (!v.inside && clampToEdge && glm::length(v.position) > 0) {
            v.position = glm::normalize(v.position) * radius;
        }
        v.rotation =
            m.rotateWithObject ? Mathf::Repeat(turn - m.transform().eulerAngles().y, 360.0f) : 0.0f;
    });
    views_.resize(count);  // shrinking keeps the capacity
}

}  // namespace minimap
