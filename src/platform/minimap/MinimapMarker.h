#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace minimap {

// A world object's mark on the minimap; enabled markers of active objects are drawn.
class MinimapMarker : public engine::Component {
  public:
    std::string icon = "dot";
    engine::Color color = engine::Color::White();
    float size = 1.0f;
    // The icon turns with the object's yaw (boats) or stays upright (marks, trail points).
    bool rotateWithObject = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace minimap
