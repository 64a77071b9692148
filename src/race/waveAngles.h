#pragma once

#include <memory>

#include "platform/engine/core/Component.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace race {

// Steers the water's two wave directions from the rotations of two objects.
class waveAngles : public engine::Component {
  public:
    engine::Transform* windDirection1 = nullptr;
    engine::Transform* windDirection2 = nullptr;
    std::shared_ptr<engine::Material> material;

    void Update() override;
};

}  // namespace race
