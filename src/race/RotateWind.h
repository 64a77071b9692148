#pragma once

#include "platform/engine/core/Component.h"

namespace engine {
class Transform;
}
namespace minimap {
class Minimap;
}

namespace race {

class WindManager;

// The wind arrow on the minimap, turning with the wind and with the map.
class RotateWind : public engine::Component {
  public:
    float angle = 0.0f;
    WindManager* windManager = nullptr;
    minimap::Minimap* map = nullptr;
    engine::Transform* iconRect = nullptr;  // the icon's own transform (its object by default)

    void Start() override;
    void Update() override;
};

}  // namespace race
