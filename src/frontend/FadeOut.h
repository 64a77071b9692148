#pragma once

#include "platform/engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace frontend {

// Fades its object's sound out: a full volume reaches silence after 3 seconds of game time.
class FadeOut : public engine::Component {
  public:
    static constexpr float kSeconds = 3.0f;

    void Start() override;
    void Update() override;

  private:
    engine::AudioSource* source_ = nullptr;
};

}  // namespace frontend
