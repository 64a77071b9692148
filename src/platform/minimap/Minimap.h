#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace minimap {

class MarkerRegistry;

// A radar-style map centred on a transform (the player's boat), turned in LateUpdate.
// With rotateWithCenter the map turns so the centre's heading points up: the map's own object
// gets the local z Euler angle of the centre's yaw, which overlays on the map (a wind arrow)
// add to their own turn. Marker positions are map pixels from the map's centre (x right,
// y up); markers beyond `range` world units are outside and clamped to the rim when
// clampToEdge is set.
class Minimap : public engine::Component {
  public:
    engine::Transform* center = nullptr;
    float range = 100.0f;   // world units from the centre to the rim
    float radius = 100.0f;  // map pixels from the centre to the rim
    bool rotateWithCenter = true;
    bool clampToEdge = false;
    // The wind arrow drawn on the map (scene data; the race turns and animates it).
    engine::GameObject* windIndicator = nullptr;

    struct MarkerView {
        std::string objectName;
        std::string icon;
        engine::Color color;
        float size = 1.0f;
        engine::Vec2 position{0};
        float rotation = 0.0f;  // degrees, counter-clockwise on the map
        bool inside = true;
    };
    // The markers as of the last refresh, in creation order. Worked out when first read after
    // a refresh (the display reads them when it draws; a headless game never needs them).
    const std::vector<MarkerView>& markers() const;
    // The map's turn (the z Euler angle of its object), degrees.
    float mapRotation() const;
    // Map pixels of a world point under the current centre and turn.
    engine::Vec2 WorldToMap(const engine::Vec3& world) const;

    void Refresh();
    void LateUpdate() override { Refresh(); }

  private:
    // The centre, scale and turn of one refresh.
    struct Projection {
        engine::Vec3 origin{0};
        float scale = 0.0f;
        float turn = 0.0f;
        float cos = 1.0f, sin = 0.0f;
        engine::Vec2 Map(const engine::Vec3& world) const;
    };
    Projection CurrentProjection() const;
    void PlaceMarkers() const;

    mutable std::vector<MarkerView> views_;
    mutable bool viewsStale_ = true;
    mutable MarkerRegistry* registry_ = nullptr;  // the game's, found once
};

}  // namespace minimap
