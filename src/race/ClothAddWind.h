#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Cloth;
}

namespace race {

class WindManager;

// Blows the scene's wind into the sail cloth of its object.
class ClothAddWind : public engine::Component {
  public:
    float windMultiplier = 1.0f;
    float currentWindDirection = 0.0f;
    engine::Vec3 windDirection{0};
    engine::Vec3 finalAcceleration{0};

    void Start() override;
    void Update() override;

  private:
    engine::Cloth* cloth_ = nullptr;
    WindManager* wind_ = nullptr;
};

}  // namespace race
