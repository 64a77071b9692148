#include "platform/minimap/Minimap.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/minimap/MarkerRegistry.h"
#include "platform/minimap/MinimapMarker.h"

namespace minimap {

using engine::Mathf;
using engine::Vec2;
using engine::Vec3;

float Minimap::mapRotation() const {
    return transform().eulerAngles().z;
}

Minimap::Projection Minimap::CurrentProjection() const {
    Projection p;
    p.origin = center ? center->position() : Vec3(0);
    p.scale = range > 0 ? radius / range : 0.0f;
    p.turn = mapRotation();
    // The map turns counter-clockwise by its rotation, so the centre's heading points up.
    const float a = p.turn * Mathf::Deg2Rad;
    p.cos = std::cos(a);
    p.sin = std::sin(a);
    return p;
}

Vec2 Minimap::Projection::Map(const Vec3& world) const {
    const Vec2 p{(world.x - origin.x) * scale, (world.z - origin.z) * scale};
    return {p.x * cos - p.y * sin, p.x * sin + p.y * cos};
}

Vec2 Minimap::WorldToMap(const Vec3& world) const {
    return CurrentProjection().Map(world);
}

void Minimap::Refresh() {
    if (rotateWithCenter && center) {
        transform().localRotation = engine::Quaternion::Euler(0, 0, center->eulerAngles().y);
    }
    viewsStale_ = true;
}

const std::vector<Minimap::MarkerView>& Minimap::markers() const {
    if (viewsStale_) {
        viewsStale_ = false;
        PlaceMarkers();
    }
    return views_;
}

void Minimap::PlaceMarkers() const {
    // The markers shown come from the game's registry of them (hidden ones are not in it); the
    // views are overwritten in place, so their names keep their room from frame to frame.
    std::size_t count = 0;
    const Projection projection = CurrentProjection();  // once for every marker
    if (!registry_) registry_ = &game().Service<MarkerRegistry>();
    for (MinimapMarker* marker : registry_->shown()) {
        MinimapMarker& m = *marker;
        if (count == views_.size()) views_.emplace_back();
        MarkerView& v = views_[count++];
        v.objectName = m.gameObject().name();
        v.icon = m.icon;
        v.color = m.color;
        v.size = m.size;
        v.position = projection.Map(m.transform().position());
        v.inside = glm::length(v.position) <= radius;
        if (!v.inside && clampToEdge && glm::length(v.position) > 0) {
            v.position = glm::normalize(v.position) * radius;
        }
        v.rotation = m.rotateWithObject
                         ? Mathf::Repeat(projection.turn - m.transform().eulerAngles().y, 360.0f)
                         : 0.0f;
    }
    views_.resize(count);  // shrinking keeps the capacity
}

}  // namespace minimap
