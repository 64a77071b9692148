#pragma once

#include "platform/engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace race {

// The spray around a hull: its particle systems grow with the boat's speed.
class SpumeManager : public engine::Component {
  public:
    engine::ParticleSystem* engineSpumeBack = nullptr;
    engine::ParticleSystem* engineSpumeLeft = nullptr;
    engine::ParticleSystem* engineSpumeRight = nullptr;
    engine::ParticleSystem* engineSpumeLeftLittle = nullptr;
    engine::ParticleSystem* engineSpumeRightLittle = nullptr;
    float spumeSpeedMultiplier = 1.0f;
    float gravityMultiplier = 1.0f;
    // Written every frame by whatever moves the boat.
    float speed = 0.0f;

    void Update() override;
};

}  // namespace race
