#pragma once

#include "platform/engine/core/Component.h"

namespace race {

// Removes a one-shot particle effect's object 2 s of game time after it starts.
class DestroyParticleSystem : public engine::Component {
  public:
    static constexpr float kLifetime = 2.0f;
    void Start() override;
};

}  // namespace race
